// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Every way from a game back to the main menu brings the menu music back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "dispatch_fixture.h"
#include "menus/internal/dispatch_steps.h"
#include "state/music.h"

namespace {

using BackToMenus = TDispatchTest;

constexpr int32_t kEsc = 1, kEnter = 28;

TEST_F(BackToMenus, EachWayBackPlaysTheMenuMusic) {
    struct Case {
        const char* name;
        uint8_t state;      ///< GameState before
        uint8_t selection;  ///< the exit-game menu's yes (1) or no (2)
        std::function<void(BackToMenus&)> act;
    } cases[] = {
        {"exit-game menu: yes, beating no entry", gsExitGameMenu, 1, [](BackToMenus& t) { t.Keys({kEnter}); }},
        {"send question: no", gsAskSendResult, 2, [](BackToMenus& t) { t.Keys({kEnter}); }},
        {"send question: Esc", gsAskSendResult, 1, [](BackToMenus& t) { t.Keys({kEsc}); }},
        {"send failed: no", gsSendFailed, 2, [](BackToMenus& t) { t.Keys({kEnter}); }},
        {"name entry: Esc", gsNameEntry, 1, [](BackToMenus& t) { t.Keys({kEsc}); }},
        {"sending done", gsSendingResult, 1,
         [](BackToMenus& t) {
             // The worker's outcome without a worker: the frame of the exit-game menu carries it out.
             t.program.Scores.Sending = std::make_unique<TConnThrd>(nullptr);
             t.program.Scores.Sending->Result.store(TConnThrd::Done);
             t.program.Scores.ExitGameMenu.Update();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wheel(1, false);
        program.Game.SetScore(0);
        program.State.GameState = c.state;
        program.Scores.ExitGameMenu.Show();
        program.Scores.ExitGameMenu.SelectedItem = c.selection;
        StopMusic(program.Assets);
        sounds.clear();
        c.act(*this);
        EXPECT_EQ(int(program.State.GameState), int(gsMainMenu));
        const std::vector<iHandle> played = Played();
        EXPECT_EQ(std::count(played.begin(), played.end(), program.Assets.MenuMusic), 1);
        HideMonitorMenus(program.Menus);
    }
}

TEST_F(BackToMenus, ANewRecordWithoutAServerSkipsTheQuestionAndShowsTheRecords) {
    // OK in the name entry: with the server never set (the default ".invalid" host) the send
    // question is not asked; the way back is that of a "no": the wheel turns two faces on, to
    // the records, and the monitor comes down. Leaving the name entry with Esc turns nothing.
    struct Case {
        const char* name;
        std::string host;
        int32_t key;
        uint8_t state;
        uint8_t wheelItem;
    } cases[] = {
        {"no server: OK", DefaultServerConfig().Host, kEnter, gsMainMenu, 3},
        {"no server: Esc", DefaultServerConfig().Host, kEsc, gsMainMenu, 1},
        {"a server: OK asks", "scores.test:8080", kEnter, gsAskSendResult, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wheel(1, false);
        program.Scores.Server.Host = c.host;
        program.Scores.NewRecordRank = 1;
        program.Game.SetScore(99999);
        program.State.GameState = gsNameEntry;
        program.Scores.RecordInputMenu.Name = "Ann";
        program.Scores.RecordInputMenu.Show();
        program.Scores.RecordInputMenu.SelectedItem = 3;  // OK
        StopMusic(program.Assets);
        sounds.clear();
        Keys({c.key});
        EXPECT_EQ(int(program.State.GameState), int(c.state));
        EXPECT_EQ(int(program.Menus.MainMenu.Item), int(c.wheelItem));
        EXPECT_FALSE(program.Scores.StoredWithoutAsking);
        if (c.state == gsMainMenu) {
            const std::vector<iHandle> played = Played();
            EXPECT_EQ(std::count(played.begin(), played.end(), program.Assets.MenuMusic), 1);
            EXPECT_EQ(program.Menus.MainMenu.MonitorY < 22.9L, c.wheelItem == 3);  // coming down
        }
        if (c.key == kEnter) {
            EXPECT_EQ(program.Saved.Records.Tables[program.State.Difficulty][0].Name.Str(), "Ann");
        }
        program.State.GameState = gsMainMenu;
        HideMonitorMenus(program.Menus);
        program.Scores.ExitGameMenu.Hide();
    }
}

}  // namespace
