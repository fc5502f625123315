// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The level file's 80-bit reals, decoded from their bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "game/internal/extended.h"

namespace {

// Checks the decoder on bytes written out by hand, then the encoder against both the decoder and
// the compiler's own memory image of a value. Each known case goes through Put, which lays out the
// ten bytes directly, so the decoder is tested without help from the encoder.
struct TKnownBytes {
    uint64_t Significand;
    uint16_t SignExponent;
    long double Value;
};

// Low byte first, significand before sign and exponent: 1.0 becomes seven zero bytes, then 80, FF,
// 3F.
void Put(const TKnownBytes& k, uint8_t* out) {
    for (int i = 0; i < 8; ++i) out[i] = uint8_t(k.Significand >> (8 * i));
    out[8] = uint8_t(k.SignExponent);
    out[9] = uint8_t(k.SignExponent >> 8);
}

TEST(Extended, DecodesHandWrittenBytes) {
    const TKnownBytes cases[] = {
        {0x8000000000000000ull, 0x3FFF, 1.0L},
        {0xA000000000000000ull, 0xC000, -2.5L},  // 1.25 * 2^1, negative
        {0x8000000000000000ull, 0x3FFE, 0.5L},
        {0x9100000000000000ull, 0x4007, 290.0L},  // 1.1328125 * 2^8
        {0, 0, 0.0L},
        {0x0000000000000001ull, 0x0000, std::ldexp(1.0L, -16445)},  // smallest denormal
        {0x4000000000000000ull, 0x3FFF, 0.5L},                      // integer bit clear: taken at face value
    };
    for (const TKnownBytes& k : cases) {
        uint8_t b[10];
        Put(k, b);
        EXPECT_EQ(DecodeExtended(b), k.Value) << std::hex << k.Significand << " " << k.SignExponent;
    }
}

// An exponent of all ones marks both; the significand decides: its top bit alone means infinity, a
// further bit NaN. NaN equals nothing, not even itself, so == can't test it.
TEST(Extended, InfinitiesAndNaNsAreReported) {
    uint8_t b[10];
    Put({0x8000000000000000ull, 0xFFFF, 0}, b);
    EXPECT_TRUE(std::isinf(DecodeExtended(b)) && DecodeExtended(b) < 0);
    Put({0xC000000000000000ull, 0x7FFF, 0}, b);
    EXPECT_TRUE(std::isnan(DecodeExtended(b)));
}

TEST(Extended, EncodeMatchesTheMachineLayoutAndRoundTrips) {
    const long double values[] = {0.0L,        1.0L,        -1.0L,
                                  12.3L,       -50.0L,      0.013333L,
                                  1e300L,      -3.5e-4000L, std::numeric_limits<long double>::max(),
                                  65.0L / 3.0L};
    for (long double v : values) {
        uint8_t mine[10];
        EncodeExtended(v, mine);
        EXPECT_EQ(DecodeExtended(mine), v);
        // On x86-64 the compiler's long double is the same 80-bit format: a cross-check.
        uint8_t machine[16] = {};
        std::memcpy(machine, &v, sizeof v);
        // Only ten bytes carry the value; the rest of the 16 is padding with no defined content.
        EXPECT_EQ(0, std::memcmp(mine, machine, 10)) << static_cast<double>(v);
    }
}

}  // namespace
