// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// 80-bit extended reals as the level file stores them: a 64-bit significand with an explicit
// integer bit, then a 16-bit word holding the sign (top bit) and a 15-bit exponent biased by
// 16383, little-endian. Decoded from the bytes themselves, so nothing depends on how the
// compiler lays out its own long double.
#pragma once

#include <cstdint>

constexpr int kExtendedBytes = 10;

/// Value of the 10 bytes at `bytes`. Infinities and NaNs come back as such (the caller
/// decides whether it accepts them).
long double DecodeExtended(const uint8_t* bytes);
/// Writes `value` as 10 bytes (level writers and test fixtures). Values below the smallest
/// normal number are written as zero.
void EncodeExtended(long double value, uint8_t* bytes);
