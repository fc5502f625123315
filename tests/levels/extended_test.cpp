// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The 80-bit extended reals of the level file.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

#include "levels/extended.h"

using namespace levels;

namespace {

using Bytes = std::array<uint8_t, 10>;

// Doubles are compared by their bits because == would take -0.0 for 0.0 and would fail on a NaN
// even when it came back unchanged.
uint64_t Bits(double d) { return std::bit_cast<uint64_t>(d); }

struct KnownValue {
    double value;
    Bytes bytes;
};

// Bytes run from the lowest: eight of significand, whose top bit is the explicit integer bit, then
// two of sign and exponent, biased by 0x3FFF. So -200 is -1.5625 * 2^7: the significand's top byte
// is 0xC8, the exponent 0x3FFF + 7 = 0x4006, and the sign bit makes it 0xC006, stored as 06 C0. A
// double's subnormals are normal here: 2^-1074 gets exponent 0x3BCD and a leading 1.
const KnownValue kKnown[] = {
    {1.0, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
    {-1.0, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xBF}},
    {0.0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {-0.0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}},
    {2.0, {0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0x40}},
    {0.5, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x3F}},
    {-200.0, {0, 0, 0, 0, 0, 0, 0, 0xC8, 0x06, 0xC0}},
    {37.0, {0, 0, 0, 0, 0, 0, 0, 0x94, 0x04, 0x40}},
    {0.1, {0x00, 0xD0, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xFB, 0x3F}},
    {std::numeric_limits<double>::infinity(), {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}},
    {-std::numeric_limits<double>::infinity(), {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF}},
    {DBL_MAX, {0x00, 0xF8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x43}},
    {DBL_MIN, {0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x3C}},
    {std::numeric_limits<double>::denorm_min(), {0, 0, 0, 0, 0, 0, 0, 0x80, 0xCD, 0x3B}},
    {3 * std::numeric_limits<double>::denorm_min(), {0, 0, 0, 0, 0, 0, 0, 0xC0, 0xCE, 0x3B}},
};

TEST(Extended, KnownValuesEncodeAndDecode) {
    for (const KnownValue& k : kKnown) {
        SCOPED_TRACE(k.value);
        EXPECT_EQ(ToBytes(FromDouble(k.value)), k.bytes);
        EXPECT_EQ(Bits(ToDouble(FromBytes(k.bytes.data()))), Bits(k.value));
    }
}

TEST(Extended, NanStaysNanAndKeepsItsPayload) {
    const double nan = std::bit_cast<double>(uint64_t{0x7FF8000000012345});
    const Ext80 e = FromDouble(nan);
    EXPECT_EQ(e.signExponent, 0x7FFF);
    // The 52 fraction bits move up by 11, the difference between 64 and 53 bits of precision. The
    // quiet bit goes from 51 to 62 and, with the integer bit at 63, gives the leading 0xC.
    EXPECT_EQ(e.significand, 0xC000000000000000ull | (uint64_t{0x12345} << 11));
    EXPECT_EQ(Bits(ToDouble(e)), Bits(nan));
}

// Extended values that a double cannot hold exactly, rounded to nearest, ties to even.
struct Rounding {
    const char* what;
    uint16_t signExponent;
    uint64_t significand;
    double expected;
};

// For a normal result the low 11 of the 64 bits are dropped, so one double ulp is 0x800 and a tie
// is 0x400. 0xC00 is one ulp and a half: the kept part is odd, so it goes up to 0x1000, two ulps.
// Below exponent 0x3C01 fewer bits are kept, and the tie sits higher.
const Rounding kRounding[] = {
    {"one ulp of extended above 1", 0x3FFF, 0x8000000000000001ull, 1.0},
    {"just below half a double ulp", 0x3FFF, 0x80000000000003FFull, 1.0},
    {"tie, even below", 0x3FFF, 0x8000000000000400ull, 1.0},
    {"tie, odd below rounds up", 0x3FFF, 0x8000000000000C00ull, 1.0 + 2 * DBL_EPSILON},
    {"above half rounds up", 0x3FFF, 0x8000000000000401ull, 1.0 + DBL_EPSILON},
    {"carry into the exponent", 0x3FFF, 0xFFFFFFFFFFFFFC00ull, 2.0},
    {"negative tie", 0xBFFF, 0x8000000000000C00ull, -(1.0 + 2 * DBL_EPSILON)},
    {"too large", 0x43FF, 0x8000000000000000ull, std::numeric_limits<double>::infinity()},
    {"largest extended", 0x7FFE, 0xFFFFFFFFFFFFFFFFull, std::numeric_limits<double>::infinity()},
    {"rounds up past DBL_MAX", 0x43FE, 0xFFFFFFFFFFFFFC00ull, std::numeric_limits<double>::infinity()},
    {"far too small", 0x0001, 0x8000000000000000ull, 0.0},
    {"extended denormal", 0x0000, 0x0000000000000001ull, 0.0},
    {"half the smallest subnormal: tie to 0", 0x3BCC, 0x8000000000000000ull, 0.0},
    {"0.75 of the smallest subnormal", 0x3BCC, 0xC000000000000000ull, std::numeric_limits<double>::denorm_min()},
    {"subnormal rounds to the smallest normal", 0x3C00, 0xFFFFFFFFFFFFFFFFull, DBL_MIN},
    {"unnormal (no integer bit) reads by its value", 0x4000, 0x4000000000000000ull, 1.0},
};

TEST(Extended, DecodingRoundsToNearestEven) {
    for (const Rounding& r : kRounding) {
        SCOPED_TRACE(r.what);
        // Ext80 takes the significand first, the reverse of the table's order.
        const Ext80 e{r.significand, r.signExponent};
        EXPECT_EQ(Bits(ToDouble(e)), Bits(r.expected));
        // This holds for the unnormal row too: its value is exactly 1.0, but its encoding still
        // does not count as an exact double.
        EXPECT_FALSE(IsExactDouble(e));
    }
}

// A fixed stream of double bit patterns over the whole range, edges included.
std::vector<double> SampleDoubles() {
    std::vector<double> out = {0.0,
                               -0.0,
                               1.0,
                               -1.0,
                               DBL_MIN,
                               -DBL_MIN,
                               DBL_MAX,
                               -DBL_MAX,
                               std::numeric_limits<double>::denorm_min(),
                               0x1.fffffffffffffp-1023,
                               std::numeric_limits<double>::infinity()};
    // A xorshift generator: the seed must not be zero, since zero would only ever yield zero.
    // Being fixed, it gives the same samples on each run, so a failure can be repeated.
    uint64_t s = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 200000; ++i) {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        const double d = std::bit_cast<double>(s);
        // NaN patterns are dropped: a signalling one may turn quiet when converted to long double,
        // and its bits would no longer match.
        if (!std::isnan(d)) out.push_back(d);
    }
    return out;
}

// The asserts stop at the first bad value instead of reporting up to 200000 of them.
TEST(Extended, EveryDoubleSurvivesTheRoundTrip) {
    for (double d : SampleDoubles()) {
        const Ext80 e = FromDouble(d);
        ASSERT_EQ(Bits(ToDouble(e)), Bits(d)) << d;
        ASSERT_TRUE(IsExactDouble(e)) << d;
        ASSERT_EQ(FromBytes(ToBytes(e).data()), e);
    }
}

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
// Where the compiler's long double is the x87 format, the codec must agree with the FPU.
TEST(Extended, AgreesWithTheFpuWhereLongDoubleIsExtended) {
    for (double d : SampleDoubles()) {
        const long double ld = d;
        uint8_t hw[sizeof(long double)] = {};
        std::memcpy(hw, &ld, sizeof ld);
        const Bytes ours = ToBytes(FromDouble(d));
        // Only ten bytes hold the value; the rest of a long double is padding.
        ASSERT_EQ(0, std::memcmp(hw, ours.data(), 10)) << d;
    }
    uint64_t s = 0x0123456789ABCDEFull;
    for (int i = 0; i < 200000; ++i) {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        // Exponents around the double range, integer bit set (the FPU rejects unnormals).
        const uint16_t se = static_cast<uint16_t>((s & 0x8000) | (0x3BB0 + (s >> 48) % 0x0860));
        // The exponent runs from 0x3BB0 to 0x440F, from below the smallest subnormal (0x3BCD) to
        // past the overflow at 0x43FF, so results of zero, subnormals and infinity all occur. It
        // stays clear of bit 15, which carries the sign.
        const Ext80 e{(s * 0x2545F4914F6CDD1Dull) | (uint64_t{1} << 63), se};
        long double ld = 0;
        const Bytes bytes = ToBytes(e);
        std::memcpy(&ld, bytes.data(), 10);
        ASSERT_EQ(Bits(static_cast<double>(ld)), Bits(ToDouble(e))) << std::hex << se << " " << e.significand;
    }
}
#endif

}  // namespace
