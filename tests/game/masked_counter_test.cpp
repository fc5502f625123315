// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The masked counters: the stored word is never the value, and the value always comes back.
#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "game/internal/masked_counter.h"

namespace {

// Checks that TMaskedCounter gives back what was set while its stored bits differ from it, for
// several rotations and for edge values as well as random ones.
TEST(MaskedCounter, StoredWordNeverEqualsTheValue) {
    // The fixed seed makes a run repeatable, so a failing value turns up again.
    std::mt19937 random(12345);
    for (unsigned rotation : {1u, 7u, 13u, 19u, 27u, 31u}) {
        TMaskedCounter counter(rotation);
        std::vector<int32_t> values = {0, 1, -1, 3, 5, 99, 290, INT_MAX, INT_MIN};
        for (int i = 0; i < 20000; ++i) values.push_back(int32_t(random()));
        for (int32_t v : values) {
            counter.Set(v);
            ASSERT_NE(counter.RawBits(), uint32_t(v)) << "rotation " << rotation << " value " << v;
            ASSERT_EQ(counter.Get(), v);
        }
    }
}

TEST(MaskedCounter, StartsAtZeroAndEqualValuesLookDifferent) {
    TMaskedCounter a(7), b(13);
    EXPECT_EQ(a.Get(), 0);
    EXPECT_NE(a.RawBits(), 0u);
    a.Set(1000);
    b.Set(1000);
    // The same 1000 under rotations 7 and 13 must leave different bits.
    EXPECT_NE(a.RawBits(), b.RawBits());
}

}  // namespace
