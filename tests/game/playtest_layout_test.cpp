// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Every menu and dialog as the player sees it, walked with the keys and the mouse through the
// real program and renderer (the playtest harness, under a display): at each stop the screen
// layout of the dump (tools/playtest/screen_layout.h) must have every printed line in its
// frame, nothing overlapping what is read or pressed, every pointer region over its button
// and everything on the picture. One run of the program per process.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"
#include "game_folder.h"
#include "platform/log.h"
#include "playtest/harness.h"
#include "playtest/screen_layout.h"
#include "playtest/script.h"
#include "scene/program.h"
#include "scores/records_menu.h"
#include "state/game_state.h"

namespace {

/// A port on 127.0.0.1 that nothing listens on: sending a result there fails at once.
int ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t length = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    ::close(fd);
    return ntohs(addr.sin_port);
}

/// One stop of the walk: what the player does (one action a frame), how many frames after
/// the last it is looked at, where it must be then.
struct TStop {
    const char* name;
    std::vector<std::string> actions;  ///< script lines without "at FRAME"
    int settle;                        ///< frames from the actions to the look
    uint8_t state;                     ///< GameState expected there
};

/// The pointer onto the middle of a menu-space box (X -16..16, Y 12..-12) and a click.
std::vector<std::string> ClickAt(double x0, double x1, double y0, double y1) {
    char move[64];
    std::snprintf(move, sizeof move, "move %.4f %.4f", ((x0 + x1) / 2 + 16) / 32, (12 - (y0 + y1) / 2) / 24);
    return {move, "click left"};
}

}  // namespace

TEST(PlaytestLayout, EveryMenuAndDialogKeepsItsTextsAndButtonsInPlace) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs a display (scripts/test starts Xvfb)";
    const std::filesystem::path folder = FolderWithGameData();
    platform::SetLogFile("");
    std::ofstream(folder / "data" / "server.cfg")
        << "host=127.0.0.1:" << ClosedPort() << "\nalphabet=Q7WE3RT9YUP1ASD5FGH2JKL8ZXC4VBN6\nkey=M\n";

    // Wheel faces: 1 start game, 2 help, 3 records, 4 quit, 5 options. Enter lowers the
    // monitor with the face's menu; Esc gives the focus back to the wheel and raises it.
    const int kDown = 150, kUp = 100, kTurn = 110;
    const std::vector<TStop> stops = {
        {"main menu", {}, 40, gsMainMenu},
        {"start game", {"tap Enter"}, kDown, gsStartGameMenu},
        {"help", {"tap Esc"}, kUp, gsMainMenu},
        {"", {"tap Right"}, kTurn, gsMainMenu},
        {"help", {"tap Enter"}, kDown, gsHelpMenu},
        {"", {"tap Esc"}, kUp, gsMainMenu},
        {"", {"tap Right"}, kTurn, gsMainMenu},
        {"records", {"tap Enter"}, kDown, gsRecordsMenu},
        {"records 6-10", ClickAt(2.6, 6.4, 3, 4), 10, gsRecordsMenu},
        {"records, normal table", ClickAt(-1, 4.1, 9.6, 11), 10, gsRecordsMenu},
        {"clear question", ClickAt(-9.6, -5.3, 5.3, 7.1), 10, gsClearRecordsConfirm},
        {"", ClickAt(0, 5, 3, 4.5), 10, gsRecordsMenu},
        {"", ClickAt(-6.6, -1.3, 9.6, 11), 10, gsRecordsMenu},  // back to the easy table
        {"", {"tap Esc"}, kUp, gsMainMenu},
        {"", {"tap Right"}, kTurn, gsMainMenu},
        {"quit question", {"tap Enter"}, kDown, gsExitConfirm},
        {"", {"tap Esc"}, kUp, gsMainMenu},
        {"", {"tap Right"}, kTurn, gsMainMenu},
        {"options, display", {"tap Enter"}, kDown, gsOptionsMenu},
        {"options, keys", ClickAt(1.3, 5.5, 9.9, 11), 10, gsOptionsMenu},
        {"key capture", ClickAt(2.6, 7.3, 7.7, 8.5), 10, gsBindLeftKey},
        {"", {"tap Left"}, 10, gsOptionsMenu},
        {"options, sound", ClickAt(5.9, 10, 9.9, 11), 10, gsOptionsMenu},
        {"", {"tap Esc"}, kUp, gsMainMenu},
        {"", {"tap Right"}, kTurn, gsMainMenu},
        // A game on the normal table: its mode chosen with a click, then play.
        {"", {"tap Enter"}, kDown, gsStartGameMenu},
        {"", ClickAt(-1, 4.1, 6.3, 7.5), 10, gsStartGameMenu},
        {"play", ClickAt(-9.3, -3.7, 2.8, 5.5), 400, gsPlaying},
        {"pause", {"tap P"}, 10, gsPaused},
        {"", {"tap P"}, 10, gsPlaying},
        {"exit to menu question", {"tap Esc"}, 10, gsExitGameMenu},
        {"name entry", {"tap Enter"}, 10, gsNameEntry},
        {"typing the name", {"tap Enter", "tap B", "tap R", "tap I", "tap N", "tap D", "tap L", "tap E"}, 10,
         gsNameEntryName},
        {"typing the country", {"tap Enter", "tap M", "tap O", "tap S", "tap S"}, 10, gsNameEntryCountry},
        {"", {"tap Enter"}, 5, gsNameEntry},
        {"send question", {"tap Enter"}, 5, gsAskSendResult},
        {"sending", {"tap Enter"}, 0, gsSendingResult},
        {"send failed", {}, 30, gsSendFailed},
        {"records after the new score", {"tap Esc"}, 250, gsRecordsMenu},
    };

    PlaytestOptions options;
    options.dir = folder.string();
    options.render = true;
    std::ostringstream script;
    std::vector<int> at;  // the frame each stop is looked at
    int frame = 1;
    for (const TStop& s : stops) {
        frame += 5;
        // One action a frame: a key typed into a name is taken one a frame.
        for (size_t k = 0; k < s.actions.size(); ++k)
            script << "at " << frame + int(k) << " " << s.actions[k] << "\n";
        frame += std::max(0, int(s.actions.size()) - 1) + s.settle;
        at.push_back(frame);
    }
    options.frames = frame + 5;
    // BM_LAYOUT_PICTURES=DIR keeps a screenshot (with the pointer regions) and a dump of every
    // stop there, to look at.
    if (const char* keep = std::getenv("BM_LAYOUT_PICTURES")) {
        options.regions = true;
        for (size_t i = 0; i < stops.size(); ++i) {
            if (!*stops[i].name) continue;
            std::string file = stops[i].name;
            for (char& c : file) c = c == ' ' || c == ',' ? '_' : c;
            options.screenshots.push_back({at[i], std::string(keep) + "/" + file + ".png"});
            options.dumps.push_back({at[i], std::string(keep) + "/" + file + ".json"});
        }
    }
    std::string why;
    ASSERT_TRUE(ParseScript(script.str(), &options.script, &why)) << why;

    std::vector<std::pair<std::string, std::string>> seen;  // stop, fault
    int looked = 0;
    options.onFrame = [&](TProgram& program, int f) {
        // The score that earns a place in the normal table, made before the game is left.
        if (GameState == gsPlaying) program.Game.SetScore(123456);
        for (size_t i = 0; i < stops.size(); ++i) {
            if (at[i] != f) continue;
            const TStop& s = stops[i];
            EXPECT_EQ(int(GameState), int(s.state)) << "at " << (*s.name ? s.name : "a step") << " (frame " << f << ")";
            if (!*s.name) continue;
            ++looked;
            const TScreenLayout layout = ScreenLayout(program);
            for (const std::string& fault : LayoutFaults(layout)) seen.push_back({s.name, fault});
            if (std::string(s.name).rfind("records", 0) == 0 && std::string(s.name) != "records after the new score") {
                // The table's scores, right-aligned by spaces, end in one column (the names
                // of the first tables are all as wide: a line is one print of a display face).
                std::vector<float> ends;
                for (const TTextBox& t : layout.texts)
                    if (t.text.size() > 2 && std::isdigit(static_cast<unsigned char>(t.text[1]))) ends.push_back(t.box.x1);
                ASSERT_EQ(ends.size(), 5u) << s.name;
                for (float end : ends) EXPECT_NEAR(end, ends[0], 1.0f) << s.name << ": the scores are not in a column";
            }
            if (std::string(s.name) == "records after the new score") {
                // The new entry's table and view are shown.
                EXPECT_EQ(int(program.Scores.RecordsMenu.TableIndex), 1);
                EXPECT_EQ(int(program.Scores.RecordsMenu.View), 1);
            }
        }
    };
    const PlaytestResult result = RunPlaytest(options);
    EXPECT_EQ(result.exitCode, 0);

    int named = 0;
    for (const TStop& s : stops) named += *s.name ? 1 : 0;
    EXPECT_EQ(looked, named);
    for (const auto& [stop, fault] : seen) ADD_FAILURE() << stop << ": " << fault;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
