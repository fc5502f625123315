// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// An engine reopening (focus lost in full screen, the minimise key, a display change) in the
// middle of a front-end animation, through the real frame step: afterwards the state, the
// wheel, the monitor and the menu on it agree, and the keys work again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dispatch_fixture.h"
#include "scene/program.h"

namespace {

constexpr int32_t kEsc = 1, kEnter = 28, kRight = 205;

class Reopening : public TDispatchTest {
public:
    /// One pass of the engine loop: the fed input latched, then the frame step on a 13 ms frame.
    void Frame() {
        i3ImpactMain();
        clock.AdvanceMicroseconds(13000);
        program.FrameStep();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    /// Frames until `done` holds (at most `limit`); false when it never did.
    bool FramesUntil(const std::function<bool()>& done, int limit = 400) {
        for (int i = 0; i < limit && !done(); ++i) Frame();
        return done();
    }
    void Tap(int32_t key) {
        Feed(platform::EventType::KeyDown, key);
        Feed(platform::EventType::KeyUp, key);
        Frame();
    }
    /// The engine closed and opened again, the scene start-up's later run, the pointer back
    /// off every region (a fresh engine puts it elsewhere).
    void Reopen() {
        ReopenAndRebuild();
        Feed(platform::EventType::MouseMove, 0, 0.999f, 0.999f);
        i3ImpactMain();
        engine::ReleaseAllInput();
    }

    /// The monitor menus shown, by face (the records face has its table and its question).
    std::vector<std::string> MenusShown() {
        std::vector<std::string> shown;
        if (Shown(program.Menus.StartGameMenu.PlayBase)) shown.push_back("start");
        if (program.Menus.HelpMenu.Shown) shown.push_back("help");
        if (program.Scores.RecordsMenu.Shown) shown.push_back("records");
        if (Shown(program.Menus.ExitMenu.YesBase)) shown.push_back("question");
        if (program.Menus.OptMenu.Shown) shown.push_back("options");
        return shown;
    }
    /// The monitor menu that the state gives the focus to, or "" on the wheel.
    std::string MenuOfState() const {
        switch (program.State.GameState) {
            case gsStartGameMenu: return "start";
            case gsHelpMenu: return "help";
            case gsRecordsMenu: return "records";
            case gsExitConfirm:
            case gsClearRecordsConfirm: return "question";
            case gsOptionsMenu: return "options";
            default: return "";
        }
    }

    /// Once the animations are over: the monitor is parked with nothing on it and the focus
    /// on the wheel, or down with the menu of the wheel's face, which has the focus unless
    /// the focus is on the wheel.
    void ExpectAgreement(const std::string& name) {
        ASSERT_TRUE(FramesUntil([&] {
            const TMainMenu& mm = program.Menus.MainMenu;
            return mm.WheelAtRest() && (mm.MonitorY < kMonitorBottom || mm.MonitorY > kMonitorTop);
        })) << name
            << ": the animations never ended";
        EXPECT_EQ(program.Menus.StartGameMenu.Confirmed, 0) << name;
        EXPECT_EQ(program.Menus.ExitMenu.Confirmed, 0) << name;
        const TMainMenu& mm = program.Menus.MainMenu;
        EXPECT_EQ(mm.WheelTarget, (mm.WheelItem - 1) * 72) << name;
        const std::vector<std::string> shown = MenusShown();
        if (mm.MonitorY > kMonitorTop) {
            EXPECT_TRUE(shown.empty()) << name << ": " << shown.front();
            EXPECT_EQ(program.State.GameState, gsMainMenu) << name;
            return;
        }
        static const char* const kFaceMenu[] = {"", "start", "help", "records", "question", "options"};
        ASSERT_EQ(shown.size(), 1u) << name;
        if (mm.WheelItem != miRecords || shown[0] != "question") {
            EXPECT_EQ(shown[0], kFaceMenu[mm.WheelItem]) << name;
        }
        if (program.State.GameState != gsMainMenu) {
            EXPECT_EQ(shown[0], MenuOfState()) << name;
        }
    }
};

struct ReopenCase {
    const char* name;
    std::function<void(Reopening&)> start;  ///< sets the animation going
    int framesBefore;                       ///< frames run before the engine is reopened
    uint8_t settledState;                   ///< GameState once everything has arrived
    uint8_t settledFace;                    ///< the wheel's face then
};

TEST_F(Reopening, MidAnimationComesBackConsistentAndAnswersKeys) {
    const ReopenCase cases[] = {
        {"wheel turning",
         [&](Reopening& t) {
             t.Wheel(2, false);
             t.Tap(kRight);
         },
         20, gsMainMenu, miRecords},
        {"monitor lowering",
         [&](Reopening& t) {
             t.Wheel(5, false);
             t.Tap(kEnter);
         },
         30, gsOptionsMenu, miOptions},
        {"focus in a menu on the monitor",
         [&](Reopening& t) {
             t.Wheel(2, true);
             program.State.GameState = gsHelpMenu;
             program.Menus.HelpMenu.SelectedItem = 2;
         },
         0, gsHelpMenu, miHelp},
        {"focus on the wheel below the clear question",
         [&](Reopening& t) {
             t.Wheel(3, true);
             program.Scores.RecordsMenu.Hide();
             program.Menus.ExitMenu.Show();
             program.Menus.ExitMenu.SelectedItem = 0;
             program.Scores.RecordsMenu.SelectedItem = 0;
         },
         0, gsMainMenu, miRecords},
        {"options display change",
         [&](Reopening& t) {
             t.Wheel(5, true);
             program.State.GameState = gsOptionsMenu;
             program.Menus.OptMenu.SelectedItem = 7;
             program.Saved.EditedSettings.Windowed = 0;
             t.Tap(kEnter);
             ASSERT_TRUE(program.Shell.LeaveEngineLoop);
             ASSERT_EQ(program.Menus.OptMenu.DisplayChanged, 1);
         },
         0, gsOptionsMenu, miOptions},
    };
    for (const ReopenCase& c : cases) {
        c.start(*this);
        Frames(c.framesBefore);
        Reopen();
        program.Shell.LeaveEngineLoop = false;
        program.Menus.OptMenu.DisplayChanged = 0;

        ExpectAgreement(c.name);
        EXPECT_EQ(program.State.GameState, c.settledState) << c.name;
        EXPECT_EQ(program.Menus.MainMenu.WheelItem, c.settledFace) << c.name;

        // The keys answer: on the wheel Right turns it, in a menu Esc raises the monitor.
        if (program.State.GameState == gsMainMenu) {
            const long double target = program.Menus.MainMenu.WheelTarget;
            Tap(kRight);
            EXPECT_NE(program.Menus.MainMenu.WheelTarget, target) << c.name;
        } else {
            Tap(kEsc);
            EXPECT_EQ(program.State.GameState, gsMainMenu) << c.name;
            EXPECT_EQ(program.Menus.MainMenu.MonitorRising, 1) << c.name;
        }
        ExpectAgreement(std::string(c.name) + ", after the key");
    }
}

TEST_F(Reopening, DuringAConfirmedStartTheRiseArrivesAndTheGameStarts) {
    Wheel(1, true);
    program.State.GameState = gsStartGameMenu;
    program.Menus.StartGameMenu.SelectedItem = 1;
    Tap(kEnter);
    ASSERT_EQ(program.Menus.StartGameMenu.Confirmed, 1);
    Frames(10);
    Reopen();

    ASSERT_TRUE(FramesUntil([&] { return program.State.GameState == gsPlaying; }));
    EXPECT_EQ(program.Menus.StartGameMenu.Confirmed, 0);
    EXPECT_GT(program.Menus.MainMenu.MonitorY, kMonitorTop);
    Tap(kEsc);
    EXPECT_EQ(program.State.GameState, gsExitGameMenu);
}

TEST_F(Reopening, DuringAConfirmedQuitTheRiseArrivesAndTheProgramEnds) {
    Wheel(4, true);
    program.State.GameState = gsExitConfirm;
    program.Menus.ExitMenu.SelectedItem = 1;
    Tap(kEnter);
    ASSERT_EQ(program.Menus.ExitMenu.Confirmed, 1);
    Frames(10);
    Reopen();
    ASSERT_TRUE(i3ImpactIsRendering());

    EXPECT_TRUE(FramesUntil([&] { return !i3ImpactIsRendering(); }));
}

TEST_F(Reopening, TheInGamePanelComesBackInEachOfItsStates) {
    const uint8_t states[] = {gsExitGameMenu, gsAskSendResult, gsSendingResult, gsSendFailed};
    for (uint8_t state : states) {
        program.State.GameState = state;
        program.Scores.ExitGameMenu.Show();
        Reopen();
        EXPECT_TRUE(Shown(program.Scores.ExitGameMenu.Backdrop)) << int(state);
        EXPECT_TRUE(Shown(program.Scores.ExitGameMenu.Button1Base)) << int(state);
        // The game camera, not the menu's.
        EXPECT_EQ(engine::CurrentWorld().cameras.at(size_t(program.Assets.Camera)).location.y, 105.0f) << int(state);
        Frame();
        EXPECT_EQ(program.State.GameState, state);
        if (state == gsSendingResult) {
            EXPECT_NE(Text("Please wait..."), nullptr);
        }
    }
}

}  // namespace
