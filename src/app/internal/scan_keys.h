// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// DirectInput scan code -> Windows virtual-key code, for registering the hot keys.
#pragma once

#include <cstdint>

/// 0 where a scan code has no virtual key. Filled by FillScanToVirtualKey.
extern uint8_t ScanToVirtualKey[256];
void FillScanToVirtualKey();
