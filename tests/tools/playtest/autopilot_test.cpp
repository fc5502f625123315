// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Long games played by the harness's autopilot through the real main loop and the real
// input path: the game can be played through, and nothing leaves the field or stops being a
// number on the way. One run of the program per process.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "game/game.h"
#include "game_folder.h"
#include "platform/log.h"
#include "playtest/autopilot.h"
#include "playtest/harness.h"
#include "scene/program.h"
#include "state/game_state.h"

namespace {

struct TRun {
    int levelReached = 0;
    int framesPlayed = 0;
    std::string fault;
};

TRun Play(int difficulty, int frames) {
    const std::filesystem::path folder = FolderWithGameData(true);
    platform::SetLogFile("");
    TRun run;
    PlaytestOptions options;
    options.dir = folder.string();
    options.frames = frames;
    options.startLevel = 1;
    options.difficulty = difficulty;
    options.autopilot = true;
    options.onFrame = [&](TProgram& program, int) {
        if (program.State.GameState != gsPlaying) return;
        ++run.framesPlayed;
        if (program.Game.GetLevel() > run.levelReached) run.levelReached = program.Game.GetLevel();
        if (run.fault.empty()) run.fault = FieldFault(program.Game);
    };
    const PlaytestResult result = RunPlaytest(options);
    EXPECT_EQ(result.exitCode, 0);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return run;
}

}  // namespace

TEST(Autopilot, PlaysTheFirstThreeLevelsOfTheNormalGameThrough) {
    const TRun run = Play(1, 120000);
    EXPECT_GE(run.levelReached, 4);
    EXPECT_EQ(run.fault, "");
}

class AutopilotEndurance : public ::testing::TestWithParam<int> {};

TEST_P(AutopilotEndurance, TwentyThousandFramesKeepEverythingInTheField) {
    const TRun run = Play(GetParam(), 20000);
    EXPECT_GT(run.framesPlayed, 15000);
    EXPECT_GE(run.levelReached, 2);
    EXPECT_EQ(run.fault, "");
}

INSTANTIATE_TEST_SUITE_P(Difficulties, AutopilotEndurance, ::testing::Values(0, 1, 2));
