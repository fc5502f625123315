// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The level file the build makes from the level sources reads cleanly, level by level.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "game/internal/level_file.h"

namespace {

// Walks the built level file from level 1 up to the count in its header. The checks inside the
// loop are EXPECTs, so one bad level does not hide faults in later ones.
TEST(ShippedLevels, EveryLevelReadsToItsEnd) {
    std::ifstream in(BM_LEVEL_FILE, std::ios::binary);
    ASSERT_TRUE(in) << BM_LEVEL_FILE;
    const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const int32_t count = LevelFileCount(file);
    ASSERT_GE(count, 1);
    TParsedLevel level;
    for (int32_t n = 1; n <= count; ++n) {
        EXPECT_TRUE(ParseLevel(file, n, &level)) << "level " << n << ": " << level.Problem;
        EXPECT_FALSE(level.Blocks.empty()) << "level " << n;
        bool breakable = false;
        // Material 8 cannot be broken, so a level made of nothing else would leave the flag false.
        for (const TLevelBlockRecord& block : level.Blocks) breakable |= block.Material <= 7;
        EXPECT_TRUE(breakable) << "level " << n << " has nothing to break";
    }
}

}  // namespace
