// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// DirectInput scan code -> Windows virtual-key code, for registering the hot keys.
#pragma once

#include <cstdint>

/// The virtual key of a scan code; 0 where it has none. The table is built at compile time.
uint8_t ScanToVirtualKey(uint8_t scan);
