// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// A game on the shipped level file, inside the real main loop: the level scene is built and a
// game started the way the main menu does it, then the level runs its banner and its clock.
// One run of the program per process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "game/game.h"
#include "platform/log.h"
#include "playtest/harness.h"
#include "scene/program.h"
#include "state/game_state.h"
#include "temp_folder.h"

TEST(PlaytestLevel, FirstLevelOfTheShippedFileComesUpAndItsClockRuns) {
    const std::filesystem::path folder = MakeTempFolder("bm-level-play-");
    std::filesystem::create_directories(folder / "data");
    std::filesystem::copy_file(BM_LEVEL_FILE, folder / "data" / "Levels.dat");
    platform::SetLogFile("");

    PlaytestOptions options;
    options.dir = folder.string();
    options.frames = 400;
    bool checked = false;
    long double largestBanner = 0;
    int bannerEnded = 0;
    options.onFrame = [&](TProgram& program, int frame) {
        if (frame >= 4) {
            largestBanner = std::max(largestBanner, program.Game.LevelBanner.Size);
            if (!program.Game.LevelBanner.Active && bannerEnded == 0) bannerEnded = frame;
        }
        if (frame == 3) {
            ASSERT_FALSE(program.Game.BuiltFlag);
            program.Game.BuildLevelScene();
            program.Game.StartNewGame();
            program.State.GameState = gsPlaying;
        }
        if (frame == 4) {
            EXPECT_EQ(program.Game.GetLevel(), 1);
            EXPECT_EQ(program.Game.LevelClock, 290);
            EXPECT_FALSE(program.Game.LevelBlocks.empty());
            for (const TBlock* block : program.Game.LevelBlocks) EXPECT_TRUE(block->InUse);
            EXPECT_EQ(program.Game.ContactTableSize(), program.Game.LevelBlocks.size());
            EXPECT_TRUE(program.Game.LevelBanner.Active);
        }
        if (frame == 399) {
            EXPECT_EQ(program.State.GameState, gsPlaying);
            // The loading pauses of the level start do not count as the first frame's time:
            // the banner zooms to its size in 20 frames, pulses twice and shrinks again.
            EXPECT_LE(largestBanner, 1.06L);
            EXPECT_NEAR(bannerEnded, 3 + 168, 4);
            // The clock ran in the frames after it, 0.01333 units a frame.
            EXPECT_NEAR(double(program.Game.LevelClock), 290 - (399 - bannerEnded) * 0.01333, 0.05);
            EXPECT_GT(program.Game.Effects.ActiveCounts().Bubbles, 0);  // a level opens with bubbles rising
            checked = true;
        }
    };
    const PlaytestResult result = RunPlaytest(options);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(checked);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
