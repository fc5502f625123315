// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The keyboard dispatch: per state, a key moves to a new state with its effect; the minimise
// key; the options keys and the key capture.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "dispatch_fixture.h"
#include "menus/internal/dispatch_steps.h"
#include "menus/internal/opt_keys.h"

namespace {

// The same codes also appear bare in the tables below: 57 (kSpace) is the default fire key, 88
// (kF12) the default minimise key, and 203 and 205 (kLeft and kRight) the default move keys.
constexpr int32_t kEsc = 1, kP = 25, kEnter = 28, kSpace = 57, kUp = 200, kDown = 208, kLeft = 203, kRight = 205,
                  kLShift = 42, kLCtrl = 29, kF5 = 63, kF11 = 87, kF12 = 88;

// Adds to the dispatch fixture the two things only these tests need: a way to reach the clear
// question through the real key path, and a step that runs the whole frame instead of the dispatch
// alone. Whether input is frozen is decided in the frame step, so a test of that has to go through
// StepFrame.
class KeysTest : public TDispatchTest {
public:
    /// The clear question on the monitor, as Enter on the records menu's clear button leaves
    /// it, with a table entry that a clearing would overwrite.
    void AskToClear(uint8_t selection) {
        Wheel(3, true);
        // 123456 is a marker. A clearing is expected to put 10000 in this cell, and Esc or Down to
        // leave it alone, so this one score tells whether the tables were cleared.
        program.Saved.Records.Tables[1][0].Score = 123456;
        program.State.GameState = gsRecordsMenu;
        program.Scores.RecordsMenu.SelectedItem = 1;
        Keys({kEnter});
        // A fatal assertion needs a function returning void and leaves only this helper, not the
        // test that called it. If the question does not open, the selection below is not set and
        // the table loop still goes on to press its key.
        ASSERT_EQ(program.State.GameState, gsClearRecordsConfirm);
        // 1 is yes and 2 is no. It is set after the question has opened, so it replaces whatever
        // the opening selected.
        program.Menus.ExitMenu.SelectedItem = selection;
    }
    /// One whole frame of the game as the engine runs it: 13 ms, the input latched, the
    /// frame step.
    void StepFrame() {
        clock.AdvanceMicroseconds(13000);
        // The latch has to come before the frame step, so that the events a test fed just before
        // the call are acted on in this same frame.
        i3ImpactMain();
        program.FrameStep();
    }
};

// One row of the key table. Rows share one program and run in order, so a setup must set
// everything its row depends on and not count on what an earlier row left.
struct KeyCase {
    const char* name;
    // Runs after the loop has put the state to gsMainMenu, which is why the rows named "main" set
    // no state of their own.
    std::function<void(KeysTest&)> setup;
    int32_t key;
    uint8_t state;                 ///< GameState after the key
    // Called after the key. It gives one bool for all its conditions, so a failure names the row
    // through the trace but not the condition that broke.
    std::function<bool()> effect;  ///< what else must hold
};

TEST_F(KeysTest, KeyTablePerState) {
    // The lambdas capture by reference and read the program when they are called, not when the
    // table is built, so an effect sees the state the key left behind.
    const KeyCase cases[] = {
        {"start: Enter on a mode picks it and goes to play",
         [&](KeysTest& t) {
             t.Wheel(1, true);
             program.State.GameState = gsStartGameMenu;
             program.Menus.StartGameMenu.SelectedItem = 4;
         },
         kEnter, gsStartGameMenu,
         [&] {
             // Item 4 gives mode 2, and State.Difficulty follows with the same value. The focus
             // jumps to item 1, play, so a second Enter would confirm the game.
             return program.Menus.StartGameMenu.Mode == 2 && program.State.Difficulty == 2 &&
                    program.Menus.StartGameMenu.SelectedItem == 1;
         }},
        {"start: Enter on play confirms and raises the monitor",
         [&](KeysTest& t) {
             t.Wheel(1, true);
             program.State.GameState = gsStartGameMenu;
             // Item 1 is play. The key only records the choice in Confirmed and starts the monitor
             // rising; the state is already gsMainMenu by then, so the state alone does not show
             // that a game was chosen.
             program.Menus.StartGameMenu.SelectedItem = 1;
         },
         kEnter, gsMainMenu,
         [&] { return program.Menus.StartGameMenu.Confirmed == 1 && program.Menus.MainMenu.MonitorRising == 1; }},
        {"start: Up from 2 stays",
         [&](KeysTest& t) {
             t.Wheel(1, true);
             program.State.GameState = gsStartGameMenu;
             // Items 2 to 4 are the modes. The list has hard ends: Up on its first entry neither
             // wraps to 4 nor moves on to play.
             program.Menus.StartGameMenu.SelectedItem = 2;
         },
         kUp, gsStartGameMenu, [&] { return program.Menus.StartGameMenu.SelectedItem == 2; }},
        {"start: Down from 4 stays",
         [&](KeysTest& t) {
             t.Wheel(1, true);
             program.State.GameState = gsStartGameMenu;
             program.Menus.StartGameMenu.SelectedItem = 4;
         },
         kDown, gsStartGameMenu, [&] { return program.Menus.StartGameMenu.SelectedItem == 4; }},
        {"start: Down from play goes to the wheel",
         [&](KeysTest& t) {
             t.Wheel(1, true);
             program.State.GameState = gsStartGameMenu;
             program.Menus.StartGameMenu.SelectedItem = 1;
         },
         kDown, gsMainMenu,
         [&] {
             // SelectedItem 0 means the focus has left the menu. MonitorY is larger the higher the
             // monitor hangs, so a value below kMonitorBottom means it is still down, unlike after
             // Esc, which starts it rising.
             return program.Menus.StartGameMenu.SelectedItem == 0 && program.Menus.MainMenu.MonitorY < kMonitorBottom;
         }},
        {"start: Esc takes the menu off and raises the monitor",
         [&](KeysTest& t) {
             t.Wheel(1, true);
             program.State.GameState = gsStartGameMenu;
             program.Menus.StartGameMenu.SelectedItem = 3;
         },
         kEsc, gsMainMenu,
         [&] {
             // Esc and Enter on play both end in gsMainMenu with the monitor rising. Confirmed
             // staying 0 is what tells a cancelled menu from a chosen game.
             return !program.Menus.StartGameMenu.Shown && program.Menus.StartGameMenu.Confirmed == 0 &&
                    program.Menus.MainMenu.MonitorRising == 1;
         }},
        {"main: Down goes to the web-site button", [&](KeysTest& t) { t.Wheel(2, false); }, kDown, gsMainMenu,
         [&] { return program.Menus.MainMenu.Item == 7 && program.Menus.MainMenu.WheelItem == 2; }},
        {"main: Left on 6 does nothing",
         [&](KeysTest& t) {
             t.Wheel(2, false);
             // 6 is the first of the link buttons 6 to 8. The effect also checks that WheelTarget
             // keeps the 72 that goes with face 2, so the key was not passed on to turn the wheel.
             program.Menus.MainMenu.Item = 6;
         },
         kLeft, gsMainMenu,
         [&] { return program.Menus.MainMenu.Item == 6 && program.Menus.MainMenu.WheelTarget == 72; }},
        {"main: Right on 8 does nothing",
         [&](KeysTest& t) {
             t.Wheel(2, false);
             program.Menus.MainMenu.Item = 8;
         },
         kRight, gsMainMenu,
         [&] { return program.Menus.MainMenu.Item == 8 && program.Menus.MainMenu.WheelTarget == 72; }},
        {"main: Up from a link gives the wheel back",
         [&](KeysTest& t) {
             t.Wheel(3, false);
             // Item holds the focus while WheelItem keeps the face, here 3. Moving down to a link
             // changes Item alone, and Up restores it from the face.
             program.Menus.MainMenu.Item = 7;
         },
         kUp, gsMainMenu, [&] { return program.Menus.MainMenu.Item == 3; }},
        {"main: Up into the records table", [&](KeysTest& t) { t.Wheel(3, true); }, kUp, gsRecordsMenu,
         [&] { return program.Scores.RecordsMenu.SelectedItem == 2; }},
        {"main: Up into the clear question when it is on the monitor",
         [&](KeysTest& t) {
             t.Wheel(3, true);
             program.Scores.RecordsMenu.Hide();
             // ExitMenu serves both the quit question and the clear question; on face 3 it is the
             // latter. Up therefore has to look at which menu is shown, not only at the face, and
             // it lands on 2, the no.
             program.Menus.ExitMenu.Show();
         },
         kUp, gsClearRecordsConfirm, [&] { return program.Menus.ExitMenu.SelectedItem == 2; }},
        {"main: Up on the records face with nothing on the monitor keeps the wheel",
         [&](KeysTest& t) {
             t.Wheel(3, true);
             // With neither the table nor the question shown there is nothing to give the focus
             // to. Entering gsRecordsMenu here would send the keys to a menu that is not on the
             // monitor.
             program.Scores.RecordsMenu.Hide();
         },
         kUp, gsMainMenu, [&] { return !program.Menus.ExitMenu.Shown; }},
        {"main: Up on the help face with the help taken off keeps the wheel",
         [&](KeysTest& t) {
             t.Wheel(2, true);
             program.Menus.HelpMenu.Hide();
         },
         kUp, gsMainMenu, [&] { return !program.Menus.HelpMenu.Shown; }},
        {"main: Up into the options on page 2",
         [&](KeysTest& t) {
             t.Wheel(5, true);
             // Coming from the wheel below, the focus enters at the bottom of the page. On page 2
             // that is item 5, the default keys button, the same one from which Down leads back to
             // the wheel.
             program.Menus.OptMenu.Page = 2;
         },
         kUp, gsOptionsMenu, [&] { return program.Menus.OptMenu.SelectedItem == 5; }},
        {"main: Up with the monitor up does nothing", [&](KeysTest& t) { t.Wheel(1, false); }, kUp, gsMainMenu,
         [&] { return true; }},
        {"help: Down goes to the wheel, the menu stays",
         [&](KeysTest& t) {
             t.Wheel(2, true);
             program.State.GameState = gsHelpMenu;
         },
         kDown, gsMainMenu, [&] { return program.Menus.HelpMenu.SelectedItem == 0 && program.Menus.HelpMenu.Shown; }},
        {"help: Left on previous of page 1 shows page 6",
         [&](KeysTest& t) {
             t.Wheel(2, true);
             program.State.GameState = gsHelpMenu;
             program.Menus.HelpMenu.SelectedItem = 1;
         },
         kLeft, gsHelpMenu, [&] { return program.Menus.HelpMenu.Page == 6; }},
        {"help: Esc takes the menu off and raises the monitor",
         [&](KeysTest& t) {
             t.Wheel(2, true);
             program.State.GameState = gsHelpMenu;
         },
         kEsc, gsMainMenu, [&] { return !program.Menus.HelpMenu.Shown && program.Menus.MainMenu.MonitorRising == 1; }},
        {"quit: Esc raises without quitting",
         [&](KeysTest& t) {
             t.Wheel(4, true);
             program.State.GameState = gsExitConfirm;
             // Yes is selected on purpose: Esc must not count as pressing the selected button, so
             // Confirmed has to stay 0 even here.
             program.Menus.ExitMenu.SelectedItem = 1;
         },
         kEsc, gsMainMenu,
         [&] {
             return program.Menus.ExitMenu.Confirmed == 0 && !program.Menus.ExitMenu.Shown &&
                    program.Menus.MainMenu.MonitorRising == 1;
         }},
        {"quit: Down goes to the wheel, the question stays",
         [&](KeysTest& t) {
             t.Wheel(4, true);
             program.State.GameState = gsExitConfirm;
             program.Menus.ExitMenu.SelectedItem = 1;
         },
         kDown, gsMainMenu,
         [&] {
             return program.Menus.ExitMenu.SelectedItem == 0 && program.Menus.ExitMenu.Shown &&
                    program.Menus.ExitMenu.Confirmed == 0 && program.Menus.MainMenu.MonitorY < kMonitorBottom;
         }},
        {"quit: Enter on yes confirms",
         [&](KeysTest& t) {
             t.Wheel(4, true);
             program.State.GameState = gsExitConfirm;
             program.Menus.ExitMenu.SelectedItem = 1;
         },
         kEnter, gsMainMenu,
         [&] { return program.Menus.ExitMenu.Confirmed == 1 && program.Menus.MainMenu.MonitorRising == 1; }},
        {"quit: Enter on no only raises",
         [&](KeysTest& t) {
             t.Wheel(4, true);
             program.State.GameState = gsExitConfirm;
             program.Menus.ExitMenu.SelectedItem = 2;
         },
         kEnter, gsMainMenu,
         [&] { return program.Menus.ExitMenu.Confirmed == 0 && program.Menus.MainMenu.MonitorRising == 1; }},
        {"clear: Enter on no brings the table back",
         [&](KeysTest& t) {
             t.Wheel(3, true);
             program.Scores.RecordsMenu.Hide();
             program.Menus.ExitMenu.Show();
             program.State.GameState = gsClearRecordsConfirm;
             program.Menus.ExitMenu.SelectedItem = 2;
         },
         kEnter, gsRecordsMenu, [&] { return program.Scores.RecordsMenu.Shown == 1; }},
        {"clear: Enter on yes clears the tables and shows them", [&](KeysTest& t) { t.AskToClear(1); }, kEnter,
         gsRecordsMenu,
         [&] {
             return program.Saved.Records.Tables[1][0].Score == 10000 && program.Scores.RecordsMenu.Shown &&
                    !program.Menus.ExitMenu.Shown;
         }},
        {"clear: Esc raises and keeps the tables", [&](KeysTest& t) { t.AskToClear(1); }, kEsc, gsMainMenu,
         [&] {
             return program.Saved.Records.Tables[1][0].Score == 123456 && !program.Menus.ExitMenu.Shown &&
                    program.Menus.MainMenu.MonitorRising == 1;
         }},
        {"clear: Down goes to the wheel, the question stays", [&](KeysTest& t) { t.AskToClear(1); }, kDown, gsMainMenu,
         [&] {
             return program.Saved.Records.Tables[1][0].Score == 123456 && program.Menus.ExitMenu.Shown &&
                    program.Menus.ExitMenu.SelectedItem == 0;
         }},
        {"records: Esc takes the table off and raises the monitor",
         [&](KeysTest& t) {
             t.Wheel(3, true);
             program.State.GameState = gsRecordsMenu;
         },
         kEsc, gsMainMenu,
         [&] { return !program.Scores.RecordsMenu.Shown && program.Menus.MainMenu.MonitorRising == 1; }},
        {"records: Left from table 1 goes to clear",
         [&](KeysTest& t) {
             t.Wheel(3, true);
             program.State.GameState = gsRecordsMenu;
             // The items of this menu are 1 clear, 2 online, 3 the view toggle and 4 to 6 the
             // tables. Left from 4 therefore does not count down to 3 but jumps across to 1.
             program.Scores.RecordsMenu.SelectedItem = 4;
         },
         kLeft, gsRecordsMenu, [&] { return program.Scores.RecordsMenu.SelectedItem == 1; }},
        {"records: Right from table 2 shows table 3",
         [&](KeysTest& t) {
             t.Wheel(3, true);
             program.State.GameState = gsRecordsMenu;
             // Moving along the tables shows each one at once, without Enter. TableIndex counts
             // from zero: item 6 is table 3 with index 2.
             program.Scores.RecordsMenu.SelectedItem = 5;
         },
         kRight, gsRecordsMenu,
         [&] { return program.Scores.RecordsMenu.SelectedItem == 6 && program.Scores.RecordsMenu.TableIndex == 2; }},
        {"records: Enter on the view toggle",
         [&](KeysTest& t) {
             t.Wheel(3, true);
             program.State.GameState = gsRecordsMenu;
             program.Scores.RecordsMenu.SelectedItem = 3;
             // Set explicitly so that the toggle has a known start: from 1 it must go to 2.
             program.Scores.RecordsMenu.View = 1;
         },
         kEnter, gsRecordsMenu, [&] { return program.Scores.RecordsMenu.View == 2; }},
        {"records: Enter on clear opens the question",
         [&](KeysTest& t) {
             t.Wheel(3, true);
             program.State.GameState = gsRecordsMenu;
             program.Scores.RecordsMenu.SelectedItem = 1;
         },
         kEnter, gsClearRecordsConfirm, [&] { return !program.Scores.RecordsMenu.Shown; }},
        {"records: Down from online goes to the wheel",
         [&](KeysTest& t) {
             t.Wheel(3, true);
             program.State.GameState = gsRecordsMenu;
             program.Scores.RecordsMenu.SelectedItem = 2;
         },
         kDown, gsMainMenu, [&] { return program.Scores.RecordsMenu.SelectedItem == 0; }},
        {"playing: Esc opens the exit menu and freezes", [&](KeysTest&) { program.State.GameState = gsPlaying; }, kEsc,
         gsExitGameMenu, [&] { return engine::CurrentWorld().simulationStep == 0; }},
        {"playing: P pauses", [&](KeysTest&) { program.State.GameState = gsPlaying; }, kP, gsPaused,
         [&] { return true; }},
        {"paused: P resumes", [&](KeysTest&) { program.State.GameState = gsPaused; }, kP, gsPlaying,
         [&] { return true; }},
        {"paused: Esc opens the exit menu", [&](KeysTest&) { program.State.GameState = gsPaused; }, kEsc,
         gsExitGameMenu, [&] { return true; }},
        {"exit game: Esc resumes",
         [&](KeysTest&) {
             program.State.GameState = gsExitGameMenu;
             program.Scores.ExitGameMenu.Show();
         },
         kEsc, gsPlaying, [&] { return true; }},
        {"exit game: Up toggles",
         [&](KeysTest&) {
             program.State.GameState = gsExitGameMenu;
             // There are only two answers, so Up from the first wraps to the second instead of
             // stopping as the mode list of the start menu does.
             program.Scores.ExitGameMenu.SelectedItem = 1;
         },
         kUp, gsExitGameMenu, [&] { return program.Scores.ExitGameMenu.SelectedItem == 2; }},
        {"send question: Esc returns to the menus on the records face",
         [&](KeysTest& t) {
             // The wheel starts on face 1 with the monitor up, so both effects come from the key:
             // the wheel goes on to face 3, the records, and one frame is enough to bring MonitorY
             // below 22.9.
             t.Wheel(1, false);
             program.State.GameState = gsAskSendResult;
         },
         kEsc, gsMainMenu, [&] { return program.Menus.MainMenu.Item == 3 && program.Menus.MainMenu.MonitorY < 22.9L; }},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous row may have ended in any state. Without this, the rows that set no state
        // would run their key in whatever menu came before.
        program.State.GameState = gsMainMenu;
        c.setup(*this);
        Keys({c.key});
        // The cast makes a failure print the state as a number; gtest prints a uint8_t as a
        // character.
        EXPECT_EQ(int(program.State.GameState), int(c.state));
        EXPECT_TRUE(c.effect());
        // Leave nothing animating for the next case.
        program.Menus.StartGameMenu.Confirmed = 0;
        // Rows that cancel expect 0 here. "quit: Enter on no" directly follows "quit: Enter on
        // yes", and a 1 left over from yes could make it fail.
        program.Menus.ExitMenu.Confirmed = 0;
        HideMonitorMenus(program.Menus);
    }
}

}  // namespace

namespace {

TEST_F(KeysTest, EscOnTheWheelTurnsToTheExitFaceWithTwoClicks) {
    Wheel(1, false);
    Keys({kEsc});
    EXPECT_EQ(program.Menus.MainMenu.Item, 4);  // 1 -> 5 -> 4, then the exit face's own step
    // One click for each face passed. Of the five faces, 4 is two steps backwards from 1 but three
    // forwards, so the count of 2 also fixes the direction of the turn.
    EXPECT_EQ(PlayedCount(program.Assets.RoundClickSound), 2);
    EXPECT_LT(program.Menus.MainMenu.MonitorY, 22.9L);
    EXPECT_EQ(program.Menus.MainMenu.MonitorRising, 0);
}

// From every face, with the focus on the face or moved down to a link button, and with the
// monitor parked or down: Esc turns the wheel to the exit face and the quit question comes
// onto the monitor, where the keys reach it.
TEST_F(KeysTest, EscFromEveryFaceAndLinkButtonEndsOnTheQuitQuestion) {
    struct Link {
        const char* name;
        // An initializer_list only refers to its keys. They live as long as the array below
        // because that array is initialised with braces in place; a Link built in a function and
        // returned would refer to keys that are gone.
        std::initializer_list<int32_t> keys;  ///< one frame each, from the wheel
    };
    // Down from a face lands on the middle button, 7, and Left or Right then moves to 6 or 8, so
    // these lists cover the face and all three links.
    const Link links[] = {
        {"the face", {}}, {"tell a friend", {kDown, kLeft}}, {"the web site", {kDown}}, {"subscribe", {kDown, kRight}}};
    for (uint8_t face = 1; face <= 5; ++face) {
        for (const Link& link : links) {
            for (bool monitorDown : {false, true}) {
                SCOPED_TRACE(std::string("face ") + char('0' + face) + ", " + link.name +
                             (monitorDown ? ", monitor down" : ", monitor up"));
                // The round before ends with the quit question on the monitor. It is taken off
                // first, so that finding it shown further down is the work of this round's Esc.
                HideMonitorMenus(program.Menus);
                Wheel(face, monitorDown);
                for (int32_t key : link.keys) Keys({key});
                Keys({kEsc});
                // Esc only starts the turn and the monitor's way down, both of which take frames.
                // The checks on the question make sense only once the monitor has arrived.
                FramesUntil([&] { return program.Menus.MainMenu.MonitorReady(); });
                // Checked again because nothing above reports whether the wait ended with the
                // monitor ready or without it.
                ASSERT_TRUE(program.Menus.MainMenu.MonitorReady());
                // Both are compared because they can differ: with the focus on a link, turning the
                // wheel alone would bring WheelItem to the exit face and leave Item at 6, 7 or 8.
                EXPECT_EQ(program.Menus.MainMenu.Item, miExit);
                EXPECT_EQ(program.Menus.MainMenu.WheelItem, miExit);
                EXPECT_TRUE(program.Menus.ExitMenu.Shown);
                MenuFrame();
                EXPECT_NE(Text("Exit The Game?"), nullptr);
                // Either the question has the focus already or Up gives it.
                if (program.State.GameState == gsMainMenu) Keys({kUp});
                EXPECT_EQ(program.State.GameState, gsExitConfirm);
            }
        }
    }
}

// Leaving a key capture without a new key: Up (the minimise capture only: back to the button
// above), Enter and Esc go back to the options with the key unchanged; a move-key capture
// takes Up for a refused key and keeps waiting.
TEST_F(KeysTest, CapturesLeftWithUpEnterOrEsc) {
    struct Case {
        const char* name;
        uint8_t state, selection;
        int32_t key;
        uint8_t stateAfter, selectionAfter;
    };
    // The selections are the buttons of page 2: 1 left, 2 right, 3 fire, 4 minimise. Up from 4
    // goes to 3 because the minimise capture treats it as navigation. For the others it is an
    // ordinary key that AcceptedGameKey refuses, so the state stays at the capture.
    const Case cases[] = {
        {"minimise: Up goes to the fire key's button", gsBindMinimizeKey, 4, kUp, gsOptionsMenu, 3},
        {"minimise: Enter", gsBindMinimizeKey, 4, kEnter, gsOptionsMenu, 4},
        {"minimise: Esc", gsBindMinimizeKey, 4, kEsc, gsOptionsMenu, 4},
        {"left: Esc", gsBindLeftKey, 1, kEsc, gsOptionsMenu, 1},
        {"left: Enter", gsBindLeftKey, 1, kEnter, gsOptionsMenu, 1},
        {"left: Up is refused", gsBindLeftKey, 1, kUp, gsBindLeftKey, 1},
        {"right: Esc", gsBindRightKey, 2, kEsc, gsOptionsMenu, 2},
        {"right: Enter", gsBindRightKey, 2, kEnter, gsOptionsMenu, 2},
        {"right: Up is refused", gsBindRightKey, 2, kUp, gsBindRightKey, 2},
        {"fire: Esc", gsBindFireKey, 3, kEsc, gsOptionsMenu, 3},
        {"fire: Up is refused", gsBindFireKey, 3, kUp, gsBindFireKey, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both copies go back to the defaults, so each case starts from the same keys and the
        // values compared below are those of a fresh TSettings.
        program.Saved.LiveSettings = program.Saved.EditedSettings = TSettings{};
        Wheel(5, true);
        program.Menus.OptMenu.Page = 2;
        program.Menus.OptMenu.SelectedItem = c.selection;
        program.State.GameState = c.state;
        Keys({c.key});
        EXPECT_EQ(program.State.GameState, c.stateAfter);
        EXPECT_EQ(program.Menus.OptMenu.SelectedItem, c.selectionAfter);
        EXPECT_TRUE(program.Menus.OptMenu.Shown);
        EXPECT_EQ(program.Saved.LiveSettings.LeftKey, 203);
        EXPECT_EQ(program.Saved.LiveSettings.RightKey, 205);
        EXPECT_EQ(program.Saved.LiveSettings.FireKey, 57);
        EXPECT_EQ(program.Saved.LiveSettings.MinimizeKey, 88);
        // This loop does not clear the sounds, so clicks of earlier cases may be counted too and
        // only a lower bound can be given. KeyCapture clears them and expects exactly one.
        EXPECT_GE(PlayedCount(program.Assets.MonitorClickSound), 1);
    }
}

// While a confirmed start or quit rises with the monitor, the frame step hands no key and no
// click to the menus: nothing can turn the wheel, bring the monitor back down or press again.
TEST_F(KeysTest, ConfirmedChoiceFreezesInputWhileTheMonitorRises) {
    struct Case {
        const char* name;
        uint8_t face;
        uint8_t state;
        // Points at the selection of the menu the case is about, so one loop can put either menu
        // on its first item, play or yes.
        uint8_t* selection;
    };
    const Case cases[] = {
        {"play", 1, gsStartGameMenu, &program.Menus.StartGameMenu.SelectedItem},
        {"quit", 4, gsExitConfirm, &program.Menus.ExitMenu.SelectedItem},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wheel(c.face, true);
        program.State.GameState = c.state;
        *c.selection = 1;
        Keys({kEnter});
        ASSERT_TRUE(program.Menus.StartGameMenu.Confirmed == 1 || program.Menus.ExitMenu.Confirmed == 1);
        ASSERT_EQ(program.Menus.MainMenu.MonitorRising, 1);
        // Kept for comparison after the input: a turn shows in WheelTarget as soon as it is
        // ordered, before the wheel has moved.
        const long double target = program.Menus.MainMenu.WheelTarget;
        opened.clear();
        double fx = 0, fy = 0;
        // Finds a point inside the right face's region, where a click would turn the wheel if
        // input were not frozen.
        Inside(Region(RegionGroup::MainControls, mcRightFace), &fx, &fy);
        // Esc, an arrow, Up and Enter in turn, then a click on a wheel face and a link, each
        // through a whole frame step, while the monitor is on its way up.
        for (int32_t key : {kEsc, kRight, kLeft, kUp, kDown, kEnter}) {
            Feed(platform::EventType::KeyDown, key);
            Feed(platform::EventType::KeyUp, key);
            StepFrame();
        }
        // The move gets a frame of its own, so the pointer already rests on the face when the
        // button goes down.
        Feed(platform::EventType::MouseMove, 0, PointerX(fx), PointerY(fy));
        StepFrame();
        Feed(platform::EventType::MouseButtonDown, 0, PointerX(fx), PointerY(fy));
        Feed(platform::EventType::MouseButtonUp, 0, PointerX(fx), PointerY(fy));
        StepFrame();
        EXPECT_EQ(program.State.GameState, gsMainMenu);
        EXPECT_EQ(program.Menus.MainMenu.Item, c.face);
        EXPECT_EQ(program.Menus.MainMenu.WheelTarget, target);
        EXPECT_EQ(program.Menus.MainMenu.MonitorRising, 1);
        // Eight frames have run by now, six for the keys and two for the pointer, which is 104 ms.
        // The monitor must be strictly between its two ends: it did move, and the freeze was
        // tested while the rise was still under way.
        EXPECT_GT(program.Menus.MainMenu.MonitorY, kMonitorBottom);
        EXPECT_LT(program.Menus.MainMenu.MonitorY, kMonitorTop);
        EXPECT_EQ(program.Menus.MainMenu.WheelBob, 0);
        EXPECT_TRUE(opened.empty());
        // The rise is cut short here, so the flag is reset by hand. The assertion after Enter
        // accepts either menu's flag, and a 1 left from "play" would satisfy it for "quit" without
        // that Enter doing anything.
        program.Menus.StartGameMenu.Confirmed = 0;
        program.Menus.ExitMenu.Confirmed = 0;
        HideMonitorMenus(program.Menus);
        MoveTo(15.9, -11.9);  // off every region
    }
}

TEST_F(KeysTest, EnterOnTheWheelOpensALinkOnlyFromALinkButton) {
    Wheel(2, true);
    Keys({kEnter});
    EXPECT_TRUE(opened.empty());
    program.Menus.MainMenu.Item = 8;
    // Set without a trailing slash; the link adds the slash and its own path, so the result has
    // exactly one between them.
    program.Menus.SiteAddress = "https://www.brindlemoss.example";
    Keys({kEnter});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://www.brindlemoss.example/subscribe");
}

TEST_F(KeysTest, MinimizeKeyNeedsExactlyItsModifiers) {
    program.Saved.LiveSettings.MinimizeKey = kF12;
    program.Saved.LiveSettings.MinimizeCtrl = 1;
    program.Saved.LiveSettings.Windowed = 0;
    program.State.GameState = gsPlaying;
    Keys({kF12});                     // Ctrl not held
    // The first list is tapped while the second is held. The refused presses come before the
    // accepted one because that one pauses the game and sets LeaveEngineLoop, after which the
    // checks below could not hold.
    Keys({kF12}, {kLCtrl, kLShift});  // Shift too many
    EXPECT_EQ(program.State.GameState, gsPlaying);
    EXPECT_FALSE(program.Shell.LeaveEngineLoop);

    Keys({kF12}, {kLCtrl});
    EXPECT_EQ(program.State.GameState, gsPaused);
    EXPECT_EQ(program.Shell.MinimizeRequested, 1);
    EXPECT_TRUE(program.Shell.LeaveEngineLoop);
}

TEST_F(KeysTest, MinimizeKeyWhileWaitingForANewOneReturnsToTheOptions) {
    program.Saved.LiveSettings.Windowed = 0;
    Wheel(5, true);
    program.Menus.OptMenu.Page = 2;
    program.Menus.OptMenu.SelectedItem = 4;
    program.State.GameState = gsBindMinimizeKey;
    // F12 is both the key in force and a key the capture accepts. The capture has to get it first:
    // the same press must not minimise the game as well, so LeaveEngineLoop stays false and the
    // binding is unchanged.
    Keys({kF12});
    EXPECT_EQ(program.State.GameState, gsOptionsMenu);
    EXPECT_FALSE(program.Shell.LeaveEngineLoop);
    EXPECT_EQ(program.Saved.LiveSettings.MinimizeKey, kF12);
}

TEST_F(KeysTest, KeyCapture) {
    struct Case {
        const char* name;
        uint8_t state;
        std::initializer_list<int32_t> taps, held;
        int32_t fire;
        uint8_t minimizeKey, minimizeCtrl;
    };
    // The last three values are the fire key, the minimise key and its Ctrl flag afterwards. A
    // refused key leaves 57, 88 and 0; Ctrl+F11 stores 87 with the flag at 1, the modifier being
    // kept apart from the key code.
    const Case cases[] = {
        {"F5 is no fire key", gsBindFireKey, {kF5}, {}, 57, 88, 0},
        {"Q becomes the fire key", gsBindFireKey, {16}, {}, 16, 88, 0},
        {"Enter keeps the fire key", gsBindFireKey, {kEnter}, {}, 57, 88, 0},
        {"Ctrl+F11 minimises", gsBindMinimizeKey, {kF11}, {kLCtrl}, 57, 87, 1},
        {"Space cannot minimise", gsBindMinimizeKey, {kSpace}, {}, 57, 88, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        program.Saved.LiveSettings = program.Saved.EditedSettings = TSettings{};
        Wheel(5, true);
        program.Menus.OptMenu.Page = 2;
        program.State.GameState = c.state;
        // Needed for the exact count of one click: sounds of an earlier case would add to it.
        sounds.clear();
        Keys(c.taps, c.held);
        EXPECT_EQ(program.Saved.LiveSettings.FireKey, c.fire);
        EXPECT_EQ(program.Saved.LiveSettings.MinimizeKey, c.minimizeKey);
        EXPECT_EQ(program.Saved.LiveSettings.MinimizeCtrl, c.minimizeCtrl);
        if (c.state == gsBindFireKey) {
            // A refused key leaves the capture waiting; any key clicks.
            EXPECT_EQ(program.State.GameState, c.taps.begin()[0] == kF5 ? gsBindFireKey : gsOptionsMenu);
            EXPECT_EQ(PlayedCount(program.Assets.MonitorClickSound), 1);
        }
    }
    // Accepted keys of the capture: the table's bounds.
    for (int32_t k : {2, 27, 30, 38, 44, 50, 59, 69, 87, 88}) EXPECT_TRUE(AcceptedMinimizeKey(k)) << k;
    // Mostly the direct neighbours of the accepted codes: 28 and 29 lie between 27 and 30, 39 and
    // 43 between 38 and 44, and 89 follows 88. An off-by-one in a range shows up here.
    for (int32_t k : {1, 28, 29, 39, 43, 51, 58, 70, 86, 89, 203}) EXPECT_FALSE(AcceptedMinimizeKey(k)) << k;
    // The game keys have their own table. Left and Right (203, 205) are accepted here, although
    // 203 is refused for minimising, while Up and Down (200, 208) are refused, which is why Up
    // keeps a move-key capture waiting.
    for (int32_t k : {16, 25, 30, 38, 44, 50, 57, 203, 205}) EXPECT_TRUE(AcceptedGameKey(k)) << k;
    for (int32_t k : {15, 26, 29, 39, 43, 51, 200, 208}) EXPECT_FALSE(AcceptedGameKey(k)) << k;
}

TEST_F(KeysTest, OptionsPages) {
    struct Case {
        const char* name;
        uint8_t page, selection;
        int32_t key;
        uint8_t state, page2, selection2;
    };
    // The fields after the key are the expected state, page and selection. Going down to the wheel
    // sets the selection to 0, while Esc leaves it as it was, 3 in the last case.
    const Case cases[] = {
        // One press does one thing: Enter on a tab opens its page and does not press the
        // page's first button as well; Down from the tabs lands on the first button.
        {"Enter on the keys tab", 2, kOptTabRow, kEnter, gsOptionsMenu, 2, 1},
        {"Down from the tabs on page 1", 1, kOptTabRow, kDown, gsOptionsMenu, 1, 1},
        {"Right along the tabs", 1, kOptTabRow, kRight, gsOptionsMenu, 2, kOptTabRow},
        {"Down from apply to the wheel", 1, 7, kDown, gsMainMenu, 1, 0},
        {"Up from full screen to the tabs", 1, 1, kUp, gsOptionsMenu, 1, kOptTabRow},
        {"Enter on the move-left key", 2, 1, kEnter, gsBindLeftKey, 2, 1},
        {"Down from default keys to the wheel", 2, 5, kDown, gsMainMenu, 2, 0},
        {"Up from the music slider to the tabs", 3, 1, kUp, gsOptionsMenu, 3, kOptTabRow},
        {"Esc raises the monitor", 1, 3, kEsc, gsMainMenu, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        program.Saved.LiveSettings = program.Saved.EditedSettings = TSettings{};
        Wheel(5, true);
        program.State.GameState = gsOptionsMenu;
        // The tab cursor is set along with the page, so that Right along the tabs starts from the
        // open one: from 1 to 2.
        program.Menus.OptMenu.Page = program.Menus.OptMenu.TabCursor = c.page;
        program.Menus.OptMenu.SelectedItem = c.selection;
        Keys({c.key});
        EXPECT_EQ(program.State.GameState, c.state);
        EXPECT_EQ(program.Menus.OptMenu.Page, c.page2);
        EXPECT_EQ(program.Menus.OptMenu.SelectedItem, c.selection2);
        // 1 is the default. The first button of page 1 is full screen, so a key that moved there
        // and also pressed it would change this value.
        EXPECT_EQ(program.Saved.EditedSettings.Windowed, 1);  // nothing pressed on page 1
    }
}

TEST_F(KeysTest, DisplayRowsWrap) {
    Wheel(5, true);
    program.State.GameState = gsOptionsMenu;
    program.Menus.OptMenu.Page = 1;
    program.Menus.OptMenu.SelectedItem = 5;
    // 2 is the last resolution, so Right wraps to 0 and Left from 0 wraps back to 2.
    // ResolutionArrow records the arrow used last, 1 for right and 0 for left.
    program.Saved.EditedSettings.Resolution = 2;
    Keys({kRight});
    EXPECT_EQ(program.Saved.EditedSettings.Resolution, 0);
    EXPECT_EQ(program.Menus.OptMenu.ResolutionArrow, 1);
    Keys({kLeft});
    EXPECT_EQ(program.Saved.EditedSettings.Resolution, 2);
    EXPECT_EQ(program.Menus.OptMenu.ResolutionArrow, 0);
    program.Menus.OptMenu.SelectedItem = 6;
    // The colour depth has two values, so Left from 0 wraps to 1.
    program.Saved.EditedSettings.ColorDepth = 0;
    Keys({kLeft});
    EXPECT_EQ(program.Saved.EditedSettings.ColorDepth, 1);
    EXPECT_EQ(program.Saved.LiveSettings.Resolution, 1);  // edited only
}

TEST_F(KeysTest, HeldArrowStepsTheMusicEveryHundredMilliseconds) {
    Wheel(5, true);
    program.State.GameState = gsOptionsMenu;
    program.Menus.OptMenu.Page = 3;
    program.Menus.OptMenu.SelectedItem = 1;
    program.Saved.LiveSettings.MusicVolume = 20;
    // Fed once and released only after the loop. Every step after the first has to come from the
    // key being held, not from new key events.
    Feed(platform::EventType::KeyDown, kRight);
    for (int frame = 0; frame < 77; ++frame) {  // one second of 13 ms frames
        clock.AdvanceMicroseconds(13000);
        Dispatch();
    }
    Feed(platform::EventType::KeyUp, kRight);
    EXPECT_GT(program.Saved.LiveSettings.MusicVolume, 20);
    // 77 frames of 13 ms are 1001 ms, about ten steps. If the volume moved by even 1 in every
    // frame it would reach 97, so the bound of 60 catches a step that is not timed.
    EXPECT_LE(program.Saved.LiveSettings.MusicVolume, 60);
    std::vector<uint8_t> file;
    ASSERT_TRUE(platform::ReadFile(platform::ResolvePath(kSettingsPath), &file));
    // The file is a plain image of the struct. The size has to match before the copy below, which
    // would otherwise read past the end of a shorter file.
    ASSERT_EQ(file.size(), sizeof(TSettings));
    TSettings saved;
    std::memcpy(&saved, file.data(), sizeof saved);
    // The slider changes the live settings and writes them to disk without the apply button, so
    // the file must already hold the last step.
    EXPECT_EQ(saved.MusicVolume, program.Saved.LiveSettings.MusicVolume);

    program.Saved.LiveSettings.MusicVolume = 98;
    // More than the hundred milliseconds between steps, so the next held frame is sure to be due
    // for one.
    clock.AdvanceMicroseconds(200000);
    // No tap, only a held key. From 98 the step must stop at 100 and not run past it.
    Keys({}, {kRight});
    EXPECT_EQ(program.Saved.LiveSettings.MusicVolume, 100);
}

}  // namespace
