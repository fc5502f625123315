// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// 80-bit x87 extended reals as the level file stores them, encoded and decoded bit by bit so
// that the result does not depend on what the compiler makes of `long double`.
#pragma once

#include <array>
#include <cstdint>

namespace levels {

/// An extended real: 64-bit significand with an explicit integer bit, and a 16-bit word with
/// the sign in its top bit and the exponent (biased by 16383) below it.
struct Ext80 {
    uint64_t significand = 0;
    uint16_t signExponent = 0;
    bool operator==(const Ext80&) const = default;
};

/// Exact: every double (zeros, subnormals, infinities, NaN payloads) has an extended twin.
Ext80 FromDouble(double value);
/// Rounds to nearest, ties to even; too large gives an infinity, too small a subnormal or zero.
double ToDouble(Ext80 value);
/// True when ToDouble loses nothing, so FromDouble(ToDouble(v)) == v.
bool IsExactDouble(Ext80 value);

/// The 10 bytes as the file holds them: significand little-endian, then the sign-exponent word.
std::array<uint8_t, 10> ToBytes(Ext80 value);
Ext80 FromBytes(const uint8_t* bytes);

}  // namespace levels
