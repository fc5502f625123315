// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// What the player reads, as the playtest dump reports it: the wheel turned to the high scores
// and the monitor lowered with their table, then a level in play with the in-game display.
// Each checkpoint reads the dump the harness writes (not the program's objects), so a text a
// menu prints but the dump leaves out, or puts in the wrong place, fails here.
// One run of the program per process.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "dump_pieces.h"
#include "game/game.h"
#include "game_folder.h"
#include "platform/log.h"
#include "playtest/harness.h"
#include "playtest/script.h"
#include "scene/program.h"
#include "state/game_state.h"

namespace {

/// The object of one member of the dump's "texts" array, found by its text; empty if absent.
std::string TextEntry(const std::string& dump, const std::string& text) {
    const size_t at = dump.find("\"text\": \"" + text + "\"");
    if (at == std::string::npos) return {};
    return dump.substr(at, dump.find('}', at) - at);
}

/// The number after "key": in a piece of the dump, NaN when the key is missing.
double NumberOf(const std::string& piece, const std::string& key, size_t from = 0) {
    const size_t at = piece.find("\"" + key + "\": ", from);
    if (at == std::string::npos) return std::nan("");
    return std::strtod(piece.c_str() + at + key.size() + 4, nullptr);
}

struct TPrinted {
    const char* text;
    double x, y, height;
    const char* font;
    double blue;  ///< the colour's blue channel tells the menu colour from the display's white
};

struct TCheckpoint {
    const char* what;
    int frame;
    int gameState;
    std::vector<TPrinted> texts;  ///< each must be in the dump, as given
    bool nothingElse;             ///< no other text on screen
};

}  // namespace

TEST(PlaytestTexts, TheDumpShowsTheMenusAndTheTextsTheyPrint) {
    const std::filesystem::path folder = FolderWithGameData();
    platform::SetLogFile("");

    // The wheel forward twice to the high scores, then the monitor down.
    // In play, the bonus that takes a life is caught.
    const char* script =
        "at 10 tap Right\n"
        "at 100 tap Right\n"
        "at 180 tap Enter\n"
        "at 330 bonus 7\n";
    const int kGameStart = 320, kLifeTaken = 330;
    const int kSignGone = kLifeTaken + int(kLifeSignSeconds / 0.013L) + 3;
    const std::vector<TCheckpoint> checkpoints = {
        {"main menu, the monitor parked above", 50, gsMainMenu, {}, true},
        {"high-score table on the monitor, with the focus",
         300,
         gsRecordsMenu,
         {{" 1   Anonymous0   10000", -2.8, 8.5 - 0.76, 0.3, "records", 1.0117648},
          {" 5   Anonymous0    6000", -2.8, 8.5 - 0.76 * 5, 0.3, "records", 1.0117648}},
         false},
        {"level 1 in play, the display",
         kGameStart + 5,
         gsPlaying,
         {{"04:50", -10.8, 11.25, 0.5, "hud", 1},
          {"0", -9.2 - 0.35, 10.25, 0.5, "hud", 1},
          {"5", -13.6, 10.8, 0.5, "hud", 1},  // the easy mode the start menu left
          {"1", 15, 10.8, 0.5, "hud", 1}},
         false},
    };

    PlaytestOptions options;
    options.dir = folder.string();
    options.frames = kSignGone + 1;
    std::string why;
    ASSERT_TRUE(ParseScript(script, &options.script, &why)) << why;
    int checked = 0;
    options.onFrame = [&](TProgram& program, int frame) {
        if (frame == kGameStart) {
            program.Game.BuildLevelScene();
            program.Game.StartNewGame();
            program.State.GameState = gsPlaying;
        }
        for (const TCheckpoint& c : checkpoints) {
            if (c.frame != frame) continue;
            SCOPED_TRACE(c.what);
            ++checked;
            const std::string dump = DumpState(program, frame);
            EXPECT_EQ(NumberOf(dump, "GameState"), c.gameState);
            for (const TPrinted& p : c.texts) {
                SCOPED_TRACE(p.text);
                const std::string entry = TextEntry(dump, p.text);
                ASSERT_FALSE(entry.empty()) << dump.substr(dump.find("\"texts\""));
                EXPECT_NEAR(NumberOf(entry, "x"), p.x, 1e-5);
                EXPECT_NEAR(NumberOf(entry, "y"), p.y, 1e-5);
                EXPECT_NEAR(NumberOf(entry, "height"), p.height, 1e-6);
                EXPECT_NE(entry.find(std::string("\"font\": \"") + p.font + "\""), std::string::npos) << entry;
                const size_t colour = entry.find("\"color\"");
                ASSERT_NE(colour, std::string::npos);
                // Fourth number of the colour array: skip r, g to reach b.
                const char* cursor = entry.c_str() + entry.find('[', colour) + 1;
                char* end = nullptr;
                for (int channel = 0; channel < 2; ++channel) {
                    std::strtod(cursor, &end);
                    cursor = end + 1;
                }
                EXPECT_NEAR(std::strtod(cursor, nullptr), p.blue, 1e-6) << entry;
            }
            if (c.nothingElse) {
                EXPECT_NE(dump.find("\"texts\": []"), std::string::npos);
            }
        }
        if (frame == kLifeTaken + 2 || frame == kSignGone) {
            // The life lost shows: the lives in red and "-1 LIFE" over the bat, for a while.
            SCOPED_TRACE(frame);
            ++checked;
            const std::string dump = DumpState(program, frame);
            const bool sign = frame == kLifeTaken + 2;
            const std::string lives = TextEntry(dump, "4");
            ASSERT_FALSE(lives.empty()) << dump.substr(dump.find("\"texts\""));
            EXPECT_NEAR(NumberOf(lives, "x"), -13.6, 1e-5);
            const size_t colour = lives.find('[');
            ASSERT_NE(colour, std::string::npos);
            const double green = std::strtod(lives.c_str() + lives.find(',', colour) + 1, nullptr);
            if (sign)
                EXPECT_LT(green, 0.7) << lives;
            else
                EXPECT_EQ(green, 1) << lives;
            const std::string minus = TextEntry(dump, "-1 LIFE");
            EXPECT_EQ(minus.empty(), !sign) << minus;
            if (sign) {
                EXPECT_LT(NumberOf(minus, "y"), -6);  // by the bat at the bottom of the field
                EXPECT_NEAR(NumberOf(minus, "x") + 0.35 * 7 / 2, program.Game.Bat.X / 5.052, 0.01);
            }
        }
        if (frame == 300) {
            // The menus section agrees with what is printed: the records face, the monitor
            // down and the table visible.
            const std::string dump = DumpState(program, frame);
            const std::string main = MenuEntry(dump, "main");
            EXPECT_EQ(NumberOf(main, "item"), 3);
            EXPECT_NE(main.find("\"monitor_ready\": true"), std::string::npos) << main;
            const std::string records = MenuEntry(dump, "records");
            EXPECT_NE(records.find("\"visible\": true"), std::string::npos) << records;
            EXPECT_EQ(NumberOf(records, "table"), 0);
            EXPECT_EQ(NumberOf(records, "view"), 1);
            EXPECT_NE(MenuEntry(dump, "exit").find("\"visible\": false"), std::string::npos);
        }
    };
    const PlaytestResult result = RunPlaytest(options);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(checked, int(checkpoints.size()) + 2);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
