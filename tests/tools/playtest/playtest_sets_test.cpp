// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// A player's level set chosen in the start-game menu and played, through the real main loop:
// the set's line in the dump and on the monitor, then a game on the chosen set's levels.
// One run of the program per process.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "dump_pieces.h"
#include "game/game.h"
#include "game_folder.h"
#include "platform/log.h"
#include "playtest/harness.h"
#include "playtest/script.h"
#include "scene/program.h"
#include "state/game_state.h"

namespace {

TEST(PlaytestSets, ASetChosenInTheStartGameMenuIsPlayed) {
    const std::filesystem::path folder = FolderWithGameData();
    platform::SetLogFile("");
    const std::filesystem::path sets = folder / "sets";
    std::filesystem::create_directories(sets);
    std::ofstream(sets / "garden.lvl") << "set \"Moss Garden\"\nlevel\nblock cube 1 0 0\nlevel\nblock cube 2 8 0\n";

    // The monitor down with the start-game menu, the set's line, the next set, then play.
    const char* script =
        "at 10 tap Enter\n"
        "at 200 tap Down\n"
        "at 210 tap Right\n"
        "at 230 tap Up\n"
        "at 240 tap Enter\n";
    PlaytestOptions options;
    options.dir = folder.string();
    options.levelSetFolders = {sets.string()};
    options.frames = 700;
    std::string why;
    ASSERT_TRUE(ParseScript(script, &options.script, &why)) << why;
    bool sawLine = false, sawChoice = false, played = false;
    options.onFrame = [&](TProgram& program, int frame) {
        if (frame == 205) {
            const std::string start = MenuEntry(DumpState(program, frame), "start_game");
            EXPECT_NE(start.find("\"level_sets\": 2"), std::string::npos) << start;
            EXPECT_NE(start.find("\"level_set_name\": \"Brindlemoss\""), std::string::npos) << start;
            EXPECT_NE(start.find("\"selected\": 5"), std::string::npos) << start;
            sawLine = true;
        }
        if (frame == 220) {
            const std::string dump = DumpState(program, frame);
            EXPECT_NE(MenuEntry(dump, "start_game").find("\"level_set_name\": \"Moss Garden\""), std::string::npos);
            EXPECT_NE(dump.find("\"text\": \"Moss Garden\""), std::string::npos) << dump.substr(dump.find("\"texts\""));
            sawChoice = true;
        }
        if (frame == 690) {
            EXPECT_EQ(program.State.GameState, gsPlaying);
            EXPECT_EQ(program.Game.LevelSetName, "Moss Garden");
            EXPECT_EQ(program.Game.ReadLevelCount(), 2);
            played = true;
        }
    };
    const PlaytestResult result = RunPlaytest(options);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(sawLine && sawChoice && played);
    // The set's tables have a file of their own; the shipped one is as a first start left it.
    EXPECT_TRUE(std::filesystem::exists(folder / "data" / "records-Moss_Garden-502db6f8.dat"));
}

}  // namespace
