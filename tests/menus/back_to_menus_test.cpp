// Every way from a game back to the main menu brings the menu music back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "dispatch_fixture.h"
#include "menus/dispatch_steps.h"
#include "state/music.h"

namespace {

using BackToMenus = TDispatchTest;

constexpr int32_t kEsc = 1, kEnter = 28;

TEST_F(BackToMenus, EachWayBackPlaysTheMenuMusic) {
    struct Case {
        const char* name;
        uint8_t state;        ///< GameState before
        uint8_t selection;    ///< the exit-game menu's yes (1) or no (2)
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
        GameState = c.state;
        program.Scores.ExitGameMenu.Show();
        program.Scores.ExitGameMenu.SelectedItem = c.selection;
        StopMusic(program.Assets);
        sounds.clear();
        c.act(*this);
        EXPECT_EQ(int(GameState), int(gsMainMenu));
        const std::vector<iHandle> played = Played();
        EXPECT_EQ(std::count(played.begin(), played.end(), program.Assets.MenuMusic), 1);
        HideMonitorMenus(program.Menus);
    }
}

}  // namespace
