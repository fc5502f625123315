// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// A game in play whose window loses the focus waits for its player: in a window the game
// pauses (the ball and the clock stand still while the player is elsewhere), coming back shows
// the pause and P resumes; in full screen the game pauses and is minimised as by the minimise
// key (the engine is closed and opened again on the player's return).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/internal/main_loop.h"
#include "game_folder.h"
#include "platform/log.h"
#include "playtest/harness.h"
#include "playtest/script.h"
#include "scene/program.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "state/shell_flags.h"

namespace {

namespace fs = std::filesystem;

struct Seen {
    std::map<int, uint8_t> state;
    std::map<int, long double> clock;
    std::map<int, float> ballZ;
    std::map<int, int32_t> window;
};

Seen RunAway(const std::string& script, bool fullScreen) {
    const fs::path folder = FolderWithGameData(true);
    platform::SetLogFile("");
    PlaytestOptions options;
    options.dir = folder.string();
    options.frames = 700;
    options.seed = 4;
    // The autopilot starts a game from the main menu and keeps its ball in play; full screen
    // is switched to before that, as applying the options does it.
    options.autopilot = true;
    std::string why;
    EXPECT_TRUE(ParseScript(script, &options.script, &why)) << why;
    Seen seen;
    options.onFrame = [&](TProgram& program, int frame) {
        if (frame == 1 && fullScreen) {
            program.Saved.LiveSettings.Windowed = program.Saved.EditedSettings.Windowed = 0;
            program.Menus.OptMenu.DisplayChanged = 1;
            program.Shell.LeaveEngineLoop = true;
        }
        seen.state[frame] = program.State.GameState;
        seen.clock[frame] = program.Game.LevelClock;
        seen.ballZ[frame] = float(program.Game.Balls[0].Z);
        seen.window[frame] = program.Menus.Window;
    };
    const PlaytestResult result = RunPlaytest(options);
    EXPECT_EQ(result.exitCode, 0);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return seen;
}

TEST(PlaytestFocus, LosingTheFocusInPlayPausesTheGameUntilPResumesIt) {
    struct Case {
        const char* name;
        const char* away;  // at 300
        const char* back;  // at 400
        bool fullScreen;
    };
    const Case cases[] = {
        {"a window clicked away from", "focus out", "focus in", false},
        {"a window minimised", "minimize", "restore", false},
        {"full screen left", "focus out", "focus in", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Seen seen =
            RunAway(std::string("at 300 ") + c.away + "\nat 400 " + c.back + "\nat 500 tap P\n", c.fullScreen);
        EXPECT_EQ(seen.state.at(299), gsPlaying);
        EXPECT_NE(seen.ballZ.at(250), seen.ballZ.at(299));  // the ball was moving
        EXPECT_EQ(seen.state.at(300), gsPaused);
        // Away and back: the ball and the clock stand still, the game shows its pause.
        EXPECT_EQ(seen.ballZ.at(301), seen.ballZ.at(499));
        EXPECT_EQ(seen.clock.at(301), seen.clock.at(499));
        EXPECT_EQ(seen.state.at(499), gsPaused);
        EXPECT_EQ(seen.state.at(500), gsPlaying);
        EXPECT_NE(seen.ballZ.at(500), seen.ballZ.at(520));
        // Full screen keeps its minimise: the engine is closed and opened again on a new window.
        EXPECT_EQ(seen.window.at(299) != seen.window.at(301), c.fullScreen);
    }
}

}  // namespace
