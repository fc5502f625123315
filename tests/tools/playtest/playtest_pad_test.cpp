// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The game with a game pad alone, through the playtest harness and the real main loop: the
// pad walks the menus into a game, moves the bat, launches the ball, pauses and leaves; a
// pad unplugged in play pauses the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "game/game.h"
#include "game_folder.h"
#include "platform/log.h"
#include "playtest/harness.h"
#include "scene/program.h"
#include "state/game_state.h"

namespace {

struct Seen {
    std::map<int, uint8_t> state;     ///< GameState after each frame
    std::map<int, long double> batX;  ///< the bat's position after each frame
    std::map<int, bool> launched;     ///< ball 1 launched after each frame
    uint8_t difficulty = 0;           ///< of the last frame in play
};

Seen RunWithPad(const std::string& script, int frames) {
    const std::filesystem::path folder = FolderWithGameData();
    platform::SetLogFile("");
    PlaytestOptions options;
    options.dir = folder.string();
    options.frames = frames;
    std::string error;
    EXPECT_TRUE(ParseScript(script, &options.script, &error)) << error;
    Seen seen;
    options.onFrame = [&](TProgram& program, int frame) {
        seen.state[frame] = program.State.GameState;
        seen.batX[frame] = program.Game.Bat.X;
        seen.launched[frame] = program.Game.Balls[0].Launched != 0;
        if (program.State.GameState == gsPlaying) seen.difficulty = program.State.Difficulty;
    };
    const PlaytestResult result = RunPlaytest(options);
    EXPECT_EQ(result.exitCode, 0);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return seen;
}

}  // namespace

// Into a game on the hard difficulty: A lowers the monitor (the start-game menu takes the
// focus when it is down), right and A choose hard, A plays.
constexpr const char* kStartHardGame =
    "at 20 pad a\n"
    "at 200 pad dpright\n"
    "at 205 pad a\n"
    "at 210 pad a\n";

TEST(PlaytestPad, PlaysThroughTheMenusAndAGameWithThePadAlone) {
    const Seen seen = RunWithPad(std::string(kStartHardGame) +
                                     "at 600 axis x -1       # the stick holds the bat to the left\n"
                                     "at 640 axis x 0\n"
                                     "at 660 pad a           # launch\n"
                                     "at 700 pad start       # pause\n"
                                     "at 720 pad start       # and on again\n"
                                     "at 740 pad b           # the exit menu over the game\n"
                                     "at 760 pad dpleft      # yes (the first) to no\n"
                                     "at 770 pad dpright     # and back to yes\n"
                                     "at 780 pad a           # leave the game\n",
                                 900);
    EXPECT_EQ(seen.state.at(190), gsStartGameMenu);
    EXPECT_EQ(seen.difficulty, 2);
    EXPECT_EQ(seen.state.at(590), gsPlaying);
    EXPECT_LT(seen.batX.at(640), seen.batX.at(599) - 1) << "the stick moved the bat";
    EXPECT_EQ(seen.batX.at(660), seen.batX.at(641)) << "the stick let go";
    EXPECT_FALSE(seen.launched.at(659));
    EXPECT_TRUE(seen.launched.at(661)) << "A launched the ball";
    EXPECT_EQ(seen.state.at(710), gsPaused);
    EXPECT_EQ(seen.state.at(730), gsPlaying);
    EXPECT_EQ(seen.state.at(750), gsExitGameMenu);
    EXPECT_EQ(seen.state.at(899), gsMainMenu) << "yes left the game for the menus";
}

TEST(PlaytestPad, UnpluggingThePadInPlayPausesTheGame) {
    const Seen seen = RunWithPad(std::string(kStartHardGame) +
                                     "at 600 pad a           # the ball is in play\n"
                                     "at 660 unplug\n"
                                     "at 700 plug            # back: the game waits for the player\n"
                                     "at 740 pad start\n",
                                 800);
    EXPECT_EQ(seen.state.at(659), gsPlaying);
    EXPECT_EQ(seen.state.at(660), gsPaused);
    EXPECT_EQ(seen.state.at(739), gsPaused);
    EXPECT_EQ(seen.state.at(741), gsPlaying);
}
