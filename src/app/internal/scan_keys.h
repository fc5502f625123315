// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// DirectInput scan code -> Windows virtual-key code, for registering the hot keys.
#pragma once

#include <array>
#include <cstdint>

/// Indexed by scan code; 0 where a scan code has no virtual key. Built at compile time.
extern const std::array<uint8_t, 256> kScanToVirtualKey;
