// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The random generator: range, repeatability, and no modulo bias.
#include <gtest/gtest.h>

#include "state/random.h"

TEST(Random, StaysInRangeAndRepeatsFromASeed) {
    TRandom random;
    random.Seed(42);
    std::vector<int32_t> first;
    for (int i = 0; i < 1000; ++i) {
        const int32_t n = 1 + i % 7;
        const int32_t r = random(n);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, n);
        first.push_back(r);
    }
    random.Seed(42);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(random(1 + i % 7), first[size_t(i)]);
    EXPECT_EQ(random(0), 0);
    EXPECT_EQ(random(-5), 0);
    for (int i = 0; i < 100; ++i) {
        const int32_t s = random.Sign();
        ASSERT_TRUE(s == 1 || s == -1);
    }
}

TEST(Random, LargeRangesAreUniform) {
    // For n = 1.5 * 2^30, taking a 32-bit draw modulo n would put three quarters of the
    // results below 2^30 instead of two thirds.
    TRandom random;
    random.Seed(7);
    const int32_t n = 1610612736;
    const int draws = 200000;
    int below = 0;
    for (int i = 0; i < draws; ++i) below += random(n) < (1 << 30) ? 1 : 0;
    EXPECT_NEAR(double(below) / draws, 2.0 / 3.0, 0.006);
}
