// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Every menu and dialog as the player sees it, walked with the keys and the mouse through the
// real program and renderer (the playtest harness, under a display): at each stop the screen
// layout of the dump (tools/playtest/screen_layout.h) must have every printed line in its
// frame, nothing overlapping what is read or pressed, every pointer region over its button
// and everything on the picture; and every high-score table, with names of every width, has
// its scores in one column inside its frame. One run of the program per test.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "game/game.h"
#include "game_folder.h"
#include "platform/log.h"
#include "playtest/harness.h"
#include "playtest/screen_layout.h"
#include "playtest/script.h"
#include "scene/program.h"
#include "scores/internal/conn_thread.h"
#include "scores/internal/records_menu.h"
#include "state/game_state.h"
#include "state/settings.h"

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

/// The script of a walk, one action a frame and five frames before each stop's actions; `at`
/// gets the frame each stop is looked at. Returns the frame of the last look.
int WalkScript(const std::vector<TStop>& stops, std::ostringstream& script, std::vector<int>& at) {
    int frame = 1;
    for (const TStop& s : stops) {
        frame += 5;
        // One action a frame: a key typed into a name is taken one a frame.
        for (size_t k = 0; k < s.actions.size(); ++k) script << "at " << frame + int(k) << " " << s.actions[k] << "\n";
        frame += std::max(0, int(s.actions.size()) - 1) + s.settle;
        at.push_back(frame);
    }
    return frame;
}

/// The lines of the high-score table among the printed ones: a rank, then the rest.
std::vector<const TTextBox*> TableLines(const TScreenLayout& layout) {
    std::vector<const TTextBox*> lines;
    for (const TTextBox& t : layout.texts)
        if (t.text.size() > 2 && std::isdigit(static_cast<unsigned char>(t.text[1]))) lines.push_back(&t);
    return lines;
}

// Wheel faces: 1 start game, 2 help, 3 records, 4 quit, 5 options. Enter lowers the monitor
// with the face's menu; Esc gives the focus back to the wheel and raises it.
constexpr int kDown = 150, kUp = 100, kTurn = 110;

}  // namespace

TEST(PlaytestLayout, EveryMenuAndDialogKeepsItsTextsAndButtonsInPlace) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs a display (scripts/test starts Xvfb)";
    const std::filesystem::path folder = FolderWithGameData();
    platform::SetLogFile("");
    std::ofstream(folder / "data" / "server.cfg")
        << "host=127.0.0.1:" << ClosedPort() << "\nalphabet=Q7WE3RT9YUP1ASD5FGH2JKL8ZXC4VBN6\nkey=M\n";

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
        {"typing the name",
         {"tap Enter", "tap B", "tap R", "tap I", "tap N", "tap D", "tap L", "tap E"},
         10,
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
    options.frames = WalkScript(stops, script, at) + 5;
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
        if (program.State.GameState == gsPlaying) program.Game.SetScore(123456);
        // The refused send fails on its worker thread as soon as the machine lets it (the first
        // send also opens libcurl): waiting for it here keeps the walk's frames the same under
        // any load. Bounded, so a worker that never ends fails the next stop instead of hanging.
        if (program.State.GameState == gsSendingResult && program.Scores.Sending) {
            for (int wait = 0; wait < 2000 && program.Scores.Sending->Result.load() < TConnThrd::Failed; ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        for (size_t i = 0; i < stops.size(); ++i) {
            if (at[i] != f) continue;
            const TStop& s = stops[i];
            EXPECT_EQ(int(program.State.GameState), int(s.state))
                << "at " << (*s.name ? s.name : "a step") << " (frame " << f << ")";
            if (!*s.name) continue;
            ++looked;
            const TScreenLayout layout = ScreenLayout(program);
            for (const std::string& fault : LayoutFaults(layout)) seen.push_back({s.name, fault});
            if (std::string(s.name).rfind("records", 0) == 0 && std::string(s.name) != "records after the new score") {
                // The table's scores, right-aligned by spaces, end in one column.
                const std::vector<const TTextBox*> lines = TableLines(layout);
                ASSERT_EQ(lines.size(), 5u) << s.name;
                for (const TTextBox* t : lines)
                    EXPECT_NEAR(t->box.x1, lines[0]->box.x1, 1.0f) << s.name << ": the scores are not in a column";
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

TEST(PlaytestLayout, EveryHighScoreTableKeepsItsScoresInOneColumnWhateverTheNames) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs a display (scripts/test starts Xvfb)";
    const std::filesystem::path folder = FolderWithGameData();
    platform::SetLogFile("");

    // Names as wide and as narrow as letters come, long, short and empty. Every score ends in
    // 0, so the ends of the lines' letters stand in one column exactly when the last digits do.
    const char* const names[3][10] = {
        {"brindle", "Anonymous1", "WWWWWWWWWW", "iiiiiiiiii", "", "Mo", "Zoe", "lilli", "Maximilian", "Bo"},
        {"Anonymous1", "brindle", "Ada", "mmmmmmmmmm", "Illi", "Q", "", "Wolfgang", "tiny", "Jimmy"},
        {"Ilil", "MMMMMMMMMM", "brindle", "Anonymous1", "x", "", "Kathleen", "fifi", "Wim", "ZZZ"},
    };
    const int32_t scores[10] = {123450, 98760, 50000, 10000, 9990, 5550, 1230, 900, 50, 0};
    TRecordTables mixed;
    for (int t = 0; t < 3; ++t)
        for (int n = 0; n < 10; ++n) {
            mixed.Tables[t][n].Name.Set(names[t][n]);
            mixed.Tables[t][n].Score = scores[n];
        }

    // The records face, then for the default tables and again for the mixed names: each
    // table's tab, its two views, and back to entries 1-5.
    const std::vector<std::string> tabs[3] = {ClickAt(-6.6, -1.3, 9.6, 11), ClickAt(-1, 4.1, 9.6, 11),
                                              ClickAt(4.6, 9.6, 9.6, 11)};
    const std::vector<std::string> toggle = ClickAt(2.6, 6.4, 3, 4);
    const char* const looks[2][3][2] = {
        {{"easy 1-5", "easy 6-10"}, {"normal 1-5", "normal 6-10"}, {"hard 1-5", "hard 6-10"}},
        {{"mixed easy 1-5", "mixed easy 6-10"},
         {"mixed normal 1-5", "mixed normal 6-10"},
         {"mixed hard 1-5", "mixed hard 6-10"}},
    };
    struct TLook {
        int set, table, view;
    };
    std::vector<TStop> stops = {{"", {"tap Right"}, kTurn, gsMainMenu},
                                {"", {"tap Right"}, kTurn, gsMainMenu},
                                {"", {"tap Enter"}, kDown, gsRecordsMenu}};
    std::vector<TLook> lookOf(stops.size(), TLook{-1, 0, 0});
    for (int set = 0; set < 2; ++set)
        for (int t = 0; t < 3; ++t) {
            stops.push_back({looks[set][t][0], tabs[t], 10, gsRecordsMenu});
            lookOf.push_back({set, t, 1});
            stops.push_back({looks[set][t][1], toggle, 10, gsRecordsMenu});
            lookOf.push_back({set, t, 2});
            stops.push_back({"", toggle, 10, gsRecordsMenu});
            lookOf.push_back({-1, 0, 0});
        }

    PlaytestOptions options;
    options.dir = folder.string();
    options.render = true;
    std::ostringstream script;
    std::vector<int> at;
    options.frames = WalkScript(stops, script, at) + 5;
    std::string why;
    ASSERT_TRUE(ParseScript(script.str(), &options.script, &why)) << why;
    // The mixed names take the defaults' place once the last default view has been looked at.
    const int mixedFrom = at[3 + 3 * 3 - 1] + 1;

    std::vector<std::pair<std::string, std::string>> seen;  // look, fault
    std::vector<std::pair<std::string, float>> ends;        // look, where a line's letters end
    options.onFrame = [&](TProgram& program, int f) {
        if (f == mixedFrom) program.Saved.Records = mixed;
        for (size_t i = 0; i < stops.size(); ++i) {
            if (at[i] != f) continue;
            const TStop& s = stops[i];
            const std::string name = *s.name ? s.name : "a step";
            ASSERT_EQ(int(program.State.GameState), int(s.state)) << "at " << name << " (frame " << f << ")";
            if (lookOf[i].set < 0) continue;
            const TRecordsMenu& m = program.Scores.RecordsMenu;
            ASSERT_EQ(int(m.TableIndex), lookOf[i].table) << name;
            ASSERT_EQ(int(m.View), lookOf[i].view) << name;
            const TScreenLayout layout = ScreenLayout(program);
            for (const std::string& fault : LayoutFaults(layout)) seen.push_back({name, fault});
            const std::vector<const TTextBox*> lines = TableLines(layout);
            ASSERT_EQ(lines.size(), 5u) << name;
            for (size_t k = 0; k < lines.size(); ++k) {
                const int number = (m.View == 2 ? 6 : 1) + int(k);
                char line[64];
                FormatRecordLine(number, program.Saved.Records.Tables[m.TableIndex][number - 1], line, sizeof line);
                EXPECT_EQ(lines[k]->text, line) << name;
                ends.push_back({name + ", \"" + lines[k]->text + "\"", lines[k]->box.x1});
            }
        }
    };
    const PlaytestResult result = RunPlaytest(options);
    EXPECT_EQ(result.exitCode, 0);

    ASSERT_EQ(ends.size(), 2u * 3 * 10);  // ten lines of each table, twice
    for (const auto& [line, end] : ends)
        EXPECT_NEAR(end, ends[0].second, 1.0f) << line << ": its score is out of the column";
    for (const auto& [look, fault] : seen) ADD_FAILURE() << look << ": " << fault;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
