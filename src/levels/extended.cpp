// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "extended.h"

#include <bit>
#include <cstring>

namespace levels {
namespace {

constexpr int kExtBias = 16383;
constexpr int kDoubleBias = 1023;
constexpr uint64_t kIntegerBit = uint64_t{1} << 63;
constexpr uint64_t kFractionMask = (uint64_t{1} << 52) - 1;

uint64_t DoubleBits(double d) { return std::bit_cast<uint64_t>(d); }
double FromBits(uint64_t bits) { return std::bit_cast<double>(bits); }

// Keeps the top bits of `sig` above `shift` bits, rounding the dropped ones to nearest even.
uint64_t ShiftRound(uint64_t sig, int shift) {
    if (shift <= 0) return sig;
    if (shift > 64) return 0;
    const uint64_t kept = shift == 64 ? 0 : sig >> shift;
    const uint64_t dropped = shift == 64 ? sig : sig & ((uint64_t{1} << shift) - 1);
    const uint64_t half = uint64_t{1} << (shift - 1);
    if (dropped > half || (dropped == half && (kept & 1))) return kept + 1;
    return kept;
}

}  // namespace

Ext80 FromDouble(double value) {
    const uint64_t bits = DoubleBits(value);
    const uint16_t sign = (bits >> 63) ? 0x8000 : 0;
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
    const uint64_t fraction = bits & kFractionMask;
    Ext80 out;
    if (exponent == 0x7FF) {
        out.signExponent = sign | 0x7FFF;
        // A NaN comes out quiet, as the FPU loads it; its payload is kept.
        out.significand = fraction == 0 ? kIntegerBit : kIntegerBit | (uint64_t{1} << 62) | (fraction << 11);
        return out;
    }
    if (exponent == 0) {
        if (fraction == 0) {
            out.signExponent = sign;
            return out;
        }
        const int lead = std::countl_zero(fraction);  // the subnormal becomes a normal extended
        const int top = 63 - lead;
        out.significand = fraction << lead;
        out.signExponent = sign | static_cast<uint16_t>(top - 1074 + kExtBias);
        return out;
    }
    out.significand = kIntegerBit | (fraction << 11);
    out.signExponent = sign | static_cast<uint16_t>(exponent - kDoubleBias + kExtBias);
    return out;
}

double ToDouble(Ext80 value) {
    const uint64_t sign = static_cast<uint64_t>(value.signExponent >> 15) << 63;
    const int exponent = value.signExponent & 0x7FFF;
    uint64_t sig = value.significand;
    if (exponent == 0x7FFF) {
        if ((sig & ~kIntegerBit) == 0) return FromBits(sign | (uint64_t{0x7FF} << 52));
        return FromBits(sign | (uint64_t{0x7FF} << 52) | (uint64_t{1} << 51) | ((sig >> 11) & kFractionMask));
    }
    if (sig == 0) return FromBits(sign);
    // value = sig * 2^(e - 63), e the unbiased exponent of the integer bit.
    const int lead = std::countl_zero(sig);
    sig <<= lead;
    const int e = (exponent == 0 ? 1 : exponent) - kExtBias - lead;
    if (e > kDoubleBias) return FromBits(sign | (uint64_t{0x7FF} << 52));
    if (e >= 1 - kDoubleBias) {
        uint64_t mant = ShiftRound(sig, 11);
        int biased = e + kDoubleBias;
        if (mant >> 53) {
            mant >>= 1;
            ++biased;
        }
        if (biased >= 0x7FF) return FromBits(sign | (uint64_t{0x7FF} << 52));
        return FromBits(sign | (static_cast<uint64_t>(biased) << 52) | (mant & kFractionMask));
    }
    // Subnormal double: the fraction counts units of 2^-1074 (a carry into bit 52 makes the
    // smallest normal, which the same bit pattern already means).
    const uint64_t mant = ShiftRound(sig, -1011 - e);
    return FromBits(sign | mant);
}

bool IsExactDouble(Ext80 value) { return FromDouble(ToDouble(value)) == value; }

std::array<uint8_t, 10> ToBytes(Ext80 value) {
    std::array<uint8_t, 10> out{};
    for (int i = 0; i < 8; ++i) out[i] = static_cast<uint8_t>(value.significand >> (8 * i));
    out[8] = static_cast<uint8_t>(value.signExponent);
    out[9] = static_cast<uint8_t>(value.signExponent >> 8);
    return out;
}

Ext80 FromBytes(const uint8_t* bytes) {
    Ext80 out;
    for (int i = 0; i < 8; ++i) out.significand |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    out.signExponent = static_cast<uint16_t>(bytes[8] | (bytes[9] << 8));
    return out;
}

}  // namespace levels
