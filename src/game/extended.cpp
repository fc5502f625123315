// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "game/internal/extended.h"

#include <cmath>
#include <limits>

namespace {
constexpr int kBias = 16383;
constexpr int kMaxExponent = 0x7FFF;
}  // namespace

// Reads ten little-endian bytes: eight of significand, then a word with the sign in bit 15 and the
// exponent below it.
long double DecodeExtended(const uint8_t* bytes) {
    uint64_t significand = 0;
    for (int i = 7; i >= 0; --i) significand = (significand << 8) | bytes[i];
    const unsigned word = unsigned(bytes[8]) | (unsigned(bytes[9]) << 8);
    const bool negative = (word & 0x8000u) != 0;
    const int exponent = int(word & 0x7FFFu);

    long double value;
    if (exponent == kMaxExponent) {
        // The integer bit is not part of the test: only the 63 fraction bits tell an
        // infinity from a NaN.
        if ((significand << 1) == 0)
            value = std::numeric_limits<long double>::infinity();
        else
            value = std::numeric_limits<long double>::quiet_NaN();
    } else {
        // Denormals use the exponent of the smallest normal number.
        const int e = (exponent == 0 ? 1 : exponent) - kBias - 63;
        // The significand is taken as an integer whose top bit weighs 2^63, hence the extra -63.
        // For 1.0 it is 2^63 with exponent 16383, so e = -63.
        value = std::ldexp(static_cast<long double>(significand), e);
    }
    // Applied last, so zeros and infinities keep their sign too.
    return negative ? -value : value;
}

void EncodeExtended(long double value, uint8_t* bytes) {
    uint64_t significand = 0;
    // signbit also catches -0.0, which a comparison with zero would miss.
    unsigned word = std::signbit(value) ? 0x8000u : 0u;
    if (std::isnan(value)) {
        word |= kMaxExponent;
        significand = 0xC000000000000000ull;
    } else if (std::isinf(value)) {
        word |= kMaxExponent;
        significand = 0x8000000000000000ull;
    } else if (value != 0) {
        int e = 0;
        const long double m = std::frexp(std::fabs(value), &e);  // m in [0.5, 1)
        // frexp gives 1.0 as 0.5 x 2^1, so e - 1 + 16383 = 16383.
        const int biased = e - 1 + kBias;
        // Too large for the format: stored as infinity.
        if (biased >= kMaxExponent) {
            word |= kMaxExponent;
            significand = 0x8000000000000000ull;
        } else if (biased > 0) {
            // m x 2^64 lies in [2^63, 2^64), so the explicit integer bit is set. A biased exponent
            // of 0 or less skips this and leaves a signed zero.
            significand = static_cast<uint64_t>(std::ldexp(m, 64));
            word |= unsigned(biased);
        }
    }
    for (int i = 0; i < 8; ++i) bytes[i] = uint8_t(significand >> (8 * i));
    bytes[8] = uint8_t(word);
    bytes[9] = uint8_t(word >> 8);
}
