// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The pointer: hover over every region of each menu in its context, the bounds, the moves that
// must not re-select, and the clicks.
#include <gtest/gtest.h>

#include <cstring>

#include "dispatch_fixture.h"
#include "menus/internal/dispatch_steps.h"
#include "menus/internal/links.h"

namespace {

using PointerTest = TDispatchTest;

/// The selection a group's buttons set, and the state that a hover gives (0: unchanged).
struct GroupCase {
    RegionGroup group;
    uint8_t face;  ///< wheel face whose menu holds these buttons (0: none)
    uint8_t state;
    // Takes the program as an argument because the table's lambdas capture nothing. The same
    // function clears the selection before the hover and reads it afterwards, so both touch the
    // same field.
    uint8_t* (*selection)(TProgram&);
};

// Walks the region tables themselves, so a region added to one of these groups is tested without a
// change here. Before the hover the selection is cleared to 0, so the button number read
// afterwards can only have come from the hover. Three groups share face 5 and one selection; they
// differ only in the page that is open.
TEST_F(PointerTest, HoverSelectsEveryButtonInItsContext) {
    const GroupCase cases[] = {
        {RegionGroup::StartGame, 1, gsStartGameMenu,
         [](TProgram& program) { return &program.Menus.StartGameMenu.SelectedItem; }},
        {RegionGroup::Help, 2, gsHelpMenu, [](TProgram& program) { return &program.Menus.HelpMenu.SelectedItem; }},
        {RegionGroup::Records, 3, gsRecordsMenu,
         [](TProgram& program) { return &program.Scores.RecordsMenu.SelectedItem; }},
        {RegionGroup::QuitQuestion, 4, gsExitConfirm,
         [](TProgram& program) { return &program.Menus.ExitMenu.SelectedItem; }},
        {RegionGroup::OptionsPage2, 5, gsOptionsMenu,
         [](TProgram& program) { return &program.Menus.OptMenu.SelectedItem; }},
        {RegionGroup::OptionsPage3, 5, gsOptionsMenu,
         [](TProgram& program) { return &program.Menus.OptMenu.SelectedItem; }},
        {RegionGroup::OptionsPage1, 5, gsOptionsMenu,
         [](TProgram& program) { return &program.Menus.OptMenu.SelectedItem; }},
        {RegionGroup::ExitGame, 0, gsExitGameMenu,
         [](TProgram& program) { return &program.Scores.ExitGameMenu.SelectedItem; }},
    };
    for (const GroupCase& c : cases) {
        for (const PointerRegion& r : RegionTable(c.group)) {
            SCOPED_TRACE(r.Name);
            if (r.Use == RegionUse::ClickOnly) continue;  // the table's lines: clicks only
            // Only the exit-game menu has face 0. It lies over the game and not on the monitor, so
            // its state is set directly and the hover has only the selection to change.
            if (c.face != 0) {
                Wheel(c.face, true);
                program.State.GameState = gsMainMenu;  // the focus on the wheel: the hover takes it over
            } else {
                program.State.GameState = c.state;
            }
            // The page is set after the wheel has brought the options on, and before the pointer
            // moves: the page decides which of the three groups the hover can find.
            if (c.group == RegionGroup::OptionsPage2) program.Menus.OptMenu.Page = 2;
            if (c.group == RegionGroup::OptionsPage3) program.Menus.OptMenu.Page = 3;
            if (c.group == RegionGroup::OptionsPage1) program.Menus.OptMenu.Page = 1;
            *c.selection(program) = 0;
            // Bringing up the menu may have played sounds. With the list emptied here, the count
            // of 1 below belongs to this hover alone.
            sounds.clear();
            MoveOnto(c.group, r.Button, r.Side);
            EXPECT_EQ(program.State.GameState, c.state);
            EXPECT_EQ(*c.selection(program), r.Button);
            EXPECT_EQ(PlayedCount(program.Assets.MonitorMoveSound), 1);
            // A pointer that stays where it is does not select again, so it has to leave before
            // the next round for that round's move to count as entering a region.
            MoveTo(15.9, -11.9);  // off every region
        }
    }
}

// On the name entry the hover also picks the state: button 1 gives the name field, button 2 the
// country field, and buttons 3 and 4 the plain name entry state.
TEST_F(PointerTest, HoverOnTheNameEntryPicksTheFieldState) {
    // Indexed by button number. The buttons start at 1, so entry 0 is only a filler.
    const uint8_t states[5] = {0, gsNameEntryName, gsNameEntryCountry, gsNameEntry, gsNameEntry};
    for (uint8_t button = 1; button <= 4; ++button) {
        program.State.GameState = gsNameEntry;
        // Starts the selection on a different button from the one hovered: 2 for button 1, and 1
        // for the others. Otherwise the check could pass without the hover having done anything.
        program.Scores.RecordInputMenu.SelectedItem = button == 1 ? 2 : 1;
        MoveOnto(RegionGroup::NameEntry, button);
        EXPECT_EQ(program.State.GameState, states[button]);
        EXPECT_EQ(program.Scores.RecordInputMenu.SelectedItem, button);
        MoveTo(15.9, -11.9);
    }
}

// A point exactly on an edge is outside. The front face ends at x = 3, so 3 misses and 2.999 hits.
// At x = 4.6 neither of the two help buttons answers, so a shared edge cannot select both.
TEST_F(PointerTest, BoundsAreExclusive) {
    struct Case {
        RegionGroup group;
        uint8_t button;
        double x, y;
        bool inside;
    };
    const Case cases[] = {
        {RegionGroup::MainControls, mcFrontFace, 3, -3, false},
        {RegionGroup::MainControls, mcFrontFace, 2.999, -3, true},
        {RegionGroup::MainControls, mcFrontFace, 0, -4.4, false},
        {RegionGroup::OptionsPage3, 1, -3.8, 8, false},
        {RegionGroup::OptionsPage3, 1, 7.599, 8, true},
        {RegionGroup::Help, 1, 4.6, 3.5, false},
        {RegionGroup::Help, 2, 4.6, 3.5, false},
        {RegionGroup::MainControls, mcRightArrow, 0.52, -6, false},
        {RegionGroup::MainControls, mcRightArrow, 0.6, -6, true},
    };
    for (const Case& c : cases) {
        // One button number can stand on several regions, such as the two sides of an options
        // line, so the point counts as inside when at least one of them contains it. Click-only
        // regions are left out because the table lists hover bounds.
        bool in = false;
        for (const PointerRegion& r : RegionTable(c.group))
            if (r.Button == c.button && r.Use != RegionUse::ClickOnly) in = in || r.Contains(c.x, c.y);
        EXPECT_EQ(in, c.inside) << int(c.group) << "/" << int(c.button) << " at " << c.x << ", " << c.y;
    }
    // The left arrow is wider for a click than for the hover.
    EXPECT_EQ(HitRegion(RegionGroup::MainControls, -0.5, -6, false), nullptr);
    // Asserted, not just expected, because the next line reads through the pointer. The same point
    // gave no region two lines earlier, where the last argument asked for the hover.
    ASSERT_NE(HitRegion(RegionGroup::MainControls, -0.5, -6, true), nullptr);
    EXPECT_EQ(HitRegion(RegionGroup::MainControls, -0.5, -6, true)->Button, mcLeftArrow);
}

// The hover acts on a move, not on the pointer's position. If the dispatch without a move selected
// again, a mouse left lying on a button would undo each step made with the keys.
TEST_F(PointerTest, StillPointerDoesNotReselect) {
    Wheel(2, true);
    program.State.GameState = gsHelpMenu;
    MoveOnto(RegionGroup::Help, 2);
    EXPECT_EQ(program.Menus.HelpMenu.SelectedItem, 2);
    program.Menus.HelpMenu.SelectedItem = 1;  // the keyboard moved it
    // No pointer event has been fed since the move onto button 2, so this dispatch sees the
    // pointer still standing there.
    Dispatch();
    EXPECT_EQ(program.Menus.HelpMenu.SelectedItem, 1);
}

// Going from the front face straight to the right face stays on the wheel, so the bob and its
// sound come once, not twice. Entering the wheel also takes the focus from the open menu: the
// state goes back to the main menu and the selection 3 is cleared to 0. The bob ends when the
// pointer leaves.
TEST_F(PointerTest, WheelFacesBobOnceAndTakeTheFocusBack) {
    Wheel(1, true);
    program.State.GameState = gsStartGameMenu;
    program.Menus.StartGameMenu.SelectedItem = 3;
    MoveOnto(RegionGroup::MainControls, mcFrontFace);
    MoveOnto(RegionGroup::MainControls, mcRightFace);
    EXPECT_EQ(PlayedCount(program.Assets.RoundMoveSound), 1);
    EXPECT_EQ(program.Menus.MainMenu.WheelBob, 1);
    EXPECT_EQ(program.State.GameState, gsMainMenu);
    EXPECT_EQ(program.Menus.StartGameMenu.SelectedItem, 0);
    MoveTo(15.9, -11.9);
    EXPECT_EQ(program.Menus.MainMenu.WheelBob, 0);

    // A hover on a link moves the focus but not the wheel: Item becomes 8 while WheelItem stays on
    // face 1. Code that needs the face shown must therefore read WheelItem, since Item may hold a
    // link.
    MoveOnto(RegionGroup::MainControls, mcSubscribe);
    EXPECT_EQ(program.Menus.MainMenu.Item, 8);
    EXPECT_EQ(program.Menus.MainMenu.WheelItem, 1);
    EXPECT_EQ(PlayedCount(program.Assets.DownMoveSound), 1);
    MoveTo(15.9, -11.9);
    EXPECT_EQ(program.Menus.MainMenu.Item, 8);  // leaving a link keeps it
}

// The wheel rests on face 1 and its menu has been brought on, so the monitor's height is the only
// thing that can hold the pointer back here. Neither a hover on button 3 nor a click on play may
// get through.
TEST_F(PointerTest, MovingMonitorIgnoresPointerAndClicks) {
    Wheel(1, true);
    program.State.GameState = gsMainMenu;
    program.Menus.MainMenu.MonitorY = 18;  // on its way
    program.Menus.StartGameMenu.SelectedItem = 0;
    MoveOnto(RegionGroup::StartGame, 3);
    EXPECT_EQ(program.Menus.StartGameMenu.SelectedItem, 0);
    ClickOn(RegionGroup::StartGame, 1);
    EXPECT_EQ(program.Menus.StartGameMenu.Confirmed, 0);
    EXPECT_EQ(program.State.GameState, gsMainMenu);
}

TEST_F(PointerTest, RightClickIsRecordedAndDoesNothingElse) {
    Wheel(1, true);
    double x = 0, y = 0;
    Inside(Region(RegionGroup::StartGame, 1), &x, &y);
    // The event numbers the left button 0 and the right one 1, while ClickedButton holds that
    // number plus one, so that 0 can mean no click.
    ClickAt(x, y, 1);
    EXPECT_EQ(program.State.ClickedButton, 2);
    EXPECT_EQ(program.Menus.StartGameMenu.Confirmed, 0);
    // The record lasts for one dispatch. A frame without a press puts it back to 0, so a click
    // cannot be acted on twice.
    Dispatch();
    EXPECT_EQ(program.State.ClickedButton, 0);
    // Both buttons in one frame count as a left click.
    Feed(platform::EventType::MouseButtonDown, 1, PointerX(x), PointerY(y));
    // Fed after the right press but before the dispatch, so both presses fall in the same frame.
    // The left one decides: 1 is recorded and play is confirmed.
    Feed(platform::EventType::MouseButtonDown, 0, PointerX(x), PointerY(y));
    Dispatch();
    EXPECT_EQ(program.State.ClickedButton, 1);
    EXPECT_EQ(program.Menus.StartGameMenu.Confirmed, 1);
    // A confirmed start begins the game once the monitor has risen to its top, so the flag is not
    // left set.
    program.Menus.StartGameMenu.Confirmed = 0;
}

// Follows one drag from press to release. The press sets the volume and starts the drag, later
// moves change the volume even beyond the slider's end, and the release writes the settings file
// and ends the drag.
TEST_F(PointerTest, MusicSliderClickAndDrag) {
    Wheel(5, true);
    program.Menus.OptMenu.Page = 3;
    MoveTo(7.5, 8);
    Feed(platform::EventType::MouseButtonDown, 0, PointerX(7.5), PointerY(8));
    Dispatch();
    // A press measures along the slider's own region, from -3.8 to 7.6: (7.5 + 3.8) / 11.4 is
    // 0.991, which is cut to 99.
    EXPECT_EQ(program.Saved.LiveSettings.MusicVolume, 99);
    EXPECT_EQ(program.Menus.OptMenu.MusicDrag, 1);
    // Held and dragged: follows with the wider span; released: saved once, drag over.
    MoveTo(0, 8);
    // The drag divides by 11.6, not 11.4: 3.8 / 11.6 is 0.3276, which gives 32 because the
    // fraction is cut off and not rounded.
    EXPECT_EQ(program.Saved.LiveSettings.MusicVolume, int((0 + 3.8) / 11.6 * 100));
    MoveTo(7.5, 8);
    // The same point that gave 99 on the press gives 97 in the drag, since 11.3 / 11.6 is 0.974.
    // The two spans must not be merged without changing these numbers.
    EXPECT_EQ(program.Saved.LiveSettings.MusicVolume, 97);
    MoveTo(12, 8);
    // 15.8 / 11.6 would be 136, so the value is held at 100. The pointer is well past the slider
    // here, which shows that a drag does not need it to stay inside the region.
    EXPECT_EQ(program.Saved.LiveSettings.MusicVolume, 100);
    Feed(platform::EventType::MouseButtonUp, 0, PointerX(12), PointerY(8));
    // The release was only queued; this move runs the dispatch that handles it.
    MoveTo(12.5, 8);
    EXPECT_EQ(program.Menus.OptMenu.MusicDrag, 0);
    std::vector<uint8_t> file;
    ASSERT_TRUE(platform::ReadFile(platform::ResolvePath(kSettingsPath), &file));
    TSettings saved;
    // The settings file holds the structure's bytes as they lie in memory, so it is copied
    // straight back into a TSettings and not parsed.
    std::memcpy(&saved, file.data(), sizeof saved);
    EXPECT_EQ(saved.MusicVolume, 100);
    // Far to the left of the slider: a drag still running would pull the volume well below 100.
    MoveTo(-10, 8);
    EXPECT_EQ(program.Saved.LiveSettings.MusicVolume, 100);  // no longer dragged
}

// A slider drag is saved however it ends: the button let go in place (no pointer move), off
// the window, or after Esc has taken the options off the monitor.
TEST_F(PointerTest, MusicDragIsSavedHoweverItEnds) {
    struct Case {
        const char* name;
        // Is handed the test because sending keys needs the fixture; the lambdas capture nothing.
        // It queues the way the drag ends, and the loop dispatches once more afterwards.
        void (*end)(PointerTest&);
    };
    const Case cases[] = {
        {"let go in place",
         [](PointerTest&) { Feed(platform::EventType::MouseButtonUp, 0, PointerX(0), PointerY(8)); }},
        {"let go off the window",
         [](PointerTest&) {
             // The x here is a raw window coordinate, so it does not go through PointerX. Values
             // above 1 lie to the right of the window.
             Feed(platform::EventType::MouseMove, 0, 1.2f, PointerY(8));
             Feed(platform::EventType::MouseButtonUp, 0, 1.2f, PointerY(8));
         }},
        {"Esc, then let go",
         [](PointerTest& t) {
             t.Keys({1});
             Feed(platform::EventType::MouseButtonUp, 0, PointerX(0), PointerY(8));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both copies of the settings go back to their defaults, so that the volume dragged to in
        // one case is not the starting value of the next.
        program.Saved.LiveSettings = program.Saved.EditedSettings = TSettings{};
        Wheel(5, true);
        program.Menus.OptMenu.Page = 3;
        MoveTo(7.5, 8);
        Feed(platform::EventType::MouseButtonDown, 0, PointerX(7.5), PointerY(8));
        Dispatch();
        ASSERT_EQ(program.Menus.OptMenu.MusicDrag, 1);
        MoveTo(0, 8);
        // Works out to 32, as the drag formula cuts off the fraction. It is the last volume set
        // before the drag ends, so it is also the one that has to reach the file.
        const int dragged = int((0 + 3.8) / 11.6 * 100);
        ASSERT_EQ(program.Saved.LiveSettings.MusicVolume, dragged);
        c.end(*this);
        // Delivers the queued release. The pointer makes no further move over the slider, so the
        // saving cannot depend on one.
        Dispatch();
        EXPECT_EQ(program.Menus.OptMenu.MusicDrag, 0);
        std::vector<uint8_t> file;
        ASSERT_TRUE(platform::ReadFile(platform::ResolvePath(kSettingsPath), &file));
        TSettings saved;
        std::memcpy(&saved, file.data(), sizeof saved);
        EXPECT_EQ(saved.MusicVolume, dragged);
        // Takes off whatever the case left on the monitor, so the next one starts from a monitor
        // without menus.
        HideMonitorMenus(program.Menus);
    }
}

// A menu that is not on the monitor has no live buttons: neither while the wheel turns onto
// its face with the monitor down (the menu comes only when the wheel stops) nor after a link
// took it off. Hovering or clicking where its buttons would be gives it no focus and presses
// nothing; above all the unseen "yes" of the clear question wipes no table.
TEST_F(PointerTest, MenusOffTheMonitorHaveNoLiveButtons) {
    struct Case {
        uint8_t face;
        // The records face also lists the clear question, because that question comes up on the
        // same monitor in place of the table.
        std::initializer_list<RegionGroup> groups;
    };
    const Case cases[] = {
        {1, {RegionGroup::StartGame}},
        {2, {RegionGroup::Help}},
        {3, {RegionGroup::Records, RegionGroup::ClearQuestion}},
        {4, {RegionGroup::QuitQuestion}},
        {5, {RegionGroup::OptionsTabs, RegionGroup::OptionsPage1}},
    };
    for (const Case& c : cases) {
        for (RegionGroup group : c.groups) {
            for (const PointerRegion& r : RegionTable(group)) {
                if (r.Use == RegionUse::ClickOnly) continue;
                SCOPED_TRACE(r.Name);
                program.Saved.LiveSettings = program.Saved.EditedSettings = TSettings{};
                // A value that no reset gives: wiping the table would put 10000 in this first
                // entry, as the clear question's test shows, so a wipe cannot go unnoticed.
                program.Saved.Records.Tables[0][0].Score = 123456;
                opened.clear();
                program.Menus.OptMenu.Page = 1;
                // Starts one face before the one under test, so that a single step to the right
                // arrives there. Face 3 is reached from 2, and face 1 from 5 over the wrap.
                Wheel(c.face == 1 ? 5 : c.face - 1, true);
                Keys({205});  // Right: the wheel turns onto the face, the monitor stays down
                ASSERT_EQ(program.Menus.MainMenu.Item, c.face);
                // The case only means something while the wheel is still turning. Once it stopped,
                // the menu would come on and its buttons would rightly answer.
                ASSERT_FALSE(program.Menus.MainMenu.WheelAtRest());
                // The regions of the menu to come are used as they stand in the table, so the
                // click lands exactly where the button will be. The checks below cover what the
                // different buttons could do: start, quit, wipe, open a link, change the
                // resolution or turn the page.
                ClickOn(group, r.Button, r.Side);
                EXPECT_EQ(program.State.GameState, gsMainMenu);
                EXPECT_EQ(program.Menus.StartGameMenu.Confirmed, 0);
                EXPECT_EQ(program.Menus.ExitMenu.Confirmed, 0);
                EXPECT_EQ(program.Saved.Records.Tables[0][0].Score, 123456);
                EXPECT_TRUE(opened.empty());
                EXPECT_EQ(program.Saved.EditedSettings.Resolution, TSettings{}.Resolution);
                EXPECT_EQ(program.Menus.OptMenu.Page, 1);
                // Both flags are cleared by hand, so that one failing region does not make the
                // following ones fail as well.
                program.Menus.ExitMenu.Confirmed = program.Menus.StartGameMenu.Confirmed = 0;
                MoveTo(15.9, -11.9);
            }
        }
    }
}

// Opening a link takes the table off but leaves the monitor down, so height alone does not tell
// whether a menu can be used. Neither the pointer nor the keys may then reach the clear question,
// which would otherwise wipe the table without having been seen.
TEST_F(PointerTest, LinkFromTheRecordsLeavesNoQuestionToAnswer) {
    Wheel(3, true);
    program.State.GameState = gsRecordsMenu;
    program.Saved.Records.Tables[0][0].Score = 123456;
    ClickOn(RegionGroup::Records, 2);  // the online table
    ASSERT_EQ(opened.size(), 1u);
    ASSERT_EQ(program.State.GameState, gsMainMenu);
    // The monitor has to be down here. With it up, the checks below would pass for the wrong
    // reason.
    ASSERT_LT(program.Menus.MainMenu.MonitorY, kMonitorBottom);
    // Draws a frame after the link was opened, so that the search for the question's text looks at
    // what is on the monitor now.
    MenuFrame();
    EXPECT_EQ(Text("Clear The High"), nullptr);
    // The question's "yes" lies beside the button just clicked.
    ClickOn(RegionGroup::ClearQuestion, 1);
    EXPECT_EQ(program.State.GameState, gsMainMenu);
    Keys({200});      // Up: nothing on the monitor to enter
    Keys({203, 28});  // Left, Enter
    EXPECT_EQ(program.State.GameState, gsMainMenu);
    EXPECT_EQ(program.Saved.Records.Tables[0][0].Score, 123456);
    EXPECT_FALSE(program.Menus.ExitMenu.Shown);
}

TEST_F(PointerTest, ArrowClickAfterALinkChosenByKeyTurnsFromTheWheelFace) {
    // The pointer rests on the arrow (its hover has run) while the keys move the focus to a
    // link button; the click then turns the wheel one face from face 1, and the keys still
    // reach the wheel afterwards.
    struct Case {
        uint8_t arrow;
        std::initializer_list<int32_t> keys;  ///< Down: the web site (7); then Right: subscribe (8)
        uint8_t face;
    };
    for (const Case& c : {Case{mcLeftArrow, {208}, 5}, Case{mcLeftArrow, {208, 205}, 5}, Case{mcRightArrow, {208}, 2},
                          Case{mcRightArrow, {208, 205}, 2}}) {
        // Face 1 lies next to the wrap on its left: the left arrow has to give 5 and the right
        // arrow 2.
        Wheel(1, false);
        double x = 0, y = 0;
        Inside(Region(RegionGroup::MainControls, c.arrow), &x, &y);
        // The hover has to run before the keys do. The later press comes at the same spot without
        // a move, so no new hover puts the focus back on the wheel first and the click itself has
        // to do it.
        MoveTo(x, y);
        for (int32_t key : c.keys) Keys({key});
        // Makes sure the focus really is on a link. RotateNext steps from whatever Item holds and
        // turns a link number into 1, so a right arrow that did not go back to the wheel's face
        // first would end on 1 and not on 2.
        ASSERT_GE(program.Menus.MainMenu.Item, 7);
        Feed(platform::EventType::MouseButtonDown, 0, PointerX(x), PointerY(y));
        Feed(platform::EventType::MouseButtonUp, 0, PointerX(x), PointerY(y));
        Dispatch();
        EXPECT_EQ(program.Menus.MainMenu.Item, c.face) << int(c.arrow);
        EXPECT_EQ(program.Menus.MainMenu.WheelItem, c.face) << int(c.arrow);
        // The faces stand 72 degrees apart, counted from 0 at face 1: face 5 lies at 288 and face
        // 2 at 72.
        EXPECT_EQ(program.Menus.MainMenu.WheelTarget, (c.face - 1) * 72) << int(c.arrow);
    }
}

// Both answers lead back to the records with the table shown and the question gone; they differ
// only in the score. Yes puts 10000 in the first entry, no leaves 123456 there.
TEST_F(PointerTest, ClearQuestionClicks) {
    struct Case {
        uint8_t button;
        int32_t score;  ///< the first entry afterwards
    };
    for (const Case& c : {Case{1, 10000}, Case{2, 123456}}) {
        SCOPED_TRACE(int(c.button));
        Wheel(3, true);
        program.Saved.Records.Tables[0][0].Score = 123456;
        program.State.GameState = gsRecordsMenu;
        ClickOn(RegionGroup::Records, 1);  // clear: the question comes on
        ASSERT_EQ(program.State.GameState, gsClearRecordsConfirm);
        ASSERT_TRUE(program.Menus.ExitMenu.Shown);
        ClickOn(RegionGroup::ClearQuestion, c.button);
        EXPECT_EQ(program.State.GameState, gsRecordsMenu);
        EXPECT_TRUE(program.Scores.RecordsMenu.Shown);
        EXPECT_FALSE(program.Menus.ExitMenu.Shown);
        EXPECT_EQ(program.Saved.Records.Tables[0][0].Score, c.score);
        HideMonitorMenus(program.Menus);
    }
}

TEST_F(PointerTest, Clicks) {
    struct Case {
        const char* name;
        uint8_t face;
        RegionGroup group;
        uint8_t button, side;
        uint8_t state;
        // Checks what is special to the row once the state has been compared. It is handed the
        // program, as the lambdas capture nothing.
        bool (*effect)(TProgram&);
    };
    // The side only matters for the options lines with two arrows: 0 is the left one and 1 the
    // right one, and the line remembers which was used. Start button 4 stands for mode 2, so the
    // button number and the difficulty are not the same.
    const Case cases[] = {
        {"start: mode 2 picked, the selection stays", 1, RegionGroup::StartGame, 4, 0, gsStartGameMenu,
         [](TProgram& program) {
             return program.State.Difficulty == 2 && program.Menus.StartGameMenu.Mode == 2 &&
                    program.Menus.StartGameMenu.SelectedItem == 4;
         }},
        {"help: next turns the page", 2, RegionGroup::Help, 2, 0, gsHelpMenu,
         [](TProgram& program) { return program.Menus.HelpMenu.Page == 2; }},
        {"quit: yes confirms", 4, RegionGroup::QuitQuestion, 1, 0, gsMainMenu,
         [](TProgram& program) {
             // Yes does not quit at once. It sets the flag and starts the monitor rising, and the
             // engine loop ends only when the monitor reaches its top.
             return program.Menus.ExitMenu.Confirmed == 1 && program.Menus.MainMenu.MonitorRising == 1;
         }},
        {"quit: no raises without quitting", 4, RegionGroup::QuitQuestion, 2, 0, gsMainMenu,
         [](TProgram& program) {
             return program.Menus.ExitMenu.Confirmed == 0 && !program.Menus.ExitMenu.Shown &&
                    program.Menus.MainMenu.MonitorRising == 1;
         }},
        {"records: table 3", 3, RegionGroup::Records, 6, 0, gsRecordsMenu,
         [](TProgram& program) { return program.Scores.RecordsMenu.TableIndex == 2; }},
        {"records: clear asks", 3, RegionGroup::Records, 1, 0, gsClearRecordsConfirm,
         [](TProgram& program) { return !program.Scores.RecordsMenu.Shown; }},
        {"options: the keys tab", 5, RegionGroup::OptionsTabs, 2, 0, gsOptionsMenu,
         [](TProgram& program) { return program.Menus.OptMenu.Page == 2 && program.Menus.OptMenu.TabCursor == 2; }},
        {"options: resolution right arrow", 5, RegionGroup::OptionsPage1, 5, 1, gsOptionsMenu,
         [](TProgram& program) {
             return program.Saved.EditedSettings.Resolution == 2 && program.Menus.OptMenu.ResolutionArrow == 1;
         }},
        {"options: colour left arrow", 5, RegionGroup::OptionsPage1, 6, 0, gsOptionsMenu,
         [](TProgram& program) {
             return program.Saved.EditedSettings.ColorDepth == 1 && program.Menus.OptMenu.DepthArrow == 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two arrow rows expect fixed values after one step, so they have to start from the
        // default settings.
        program.Saved.LiveSettings = program.Saved.EditedSettings = TSettings{};
        program.Menus.HelpMenu.Page = 1;
        // Only the page 1 rows need a certain page. The tab row keeps whatever page is open, since
        // its click sets the page itself.
        program.Menus.OptMenu.Page = c.group == RegionGroup::OptionsPage1 ? 1 : program.Menus.OptMenu.Page;
        Wheel(c.face, true);
        // A click on the table needs the table on the monitor. It is shown here only if the wheel
        // did not already bring it on.
        if (c.face == 3 && !program.Scores.RecordsMenu.Shown) program.Scores.RecordsMenu.Show();
        ClickOn(c.group, c.button, c.side);
        EXPECT_EQ(program.State.GameState, c.state);
        EXPECT_TRUE(c.effect(program));
        // The quit row leaves the flag set and the clear row leaves its question on the monitor.
        // Both are undone so that they do not reach the next row.
        program.Menus.ExitMenu.Confirmed = 0;
        program.Menus.ExitMenu.Hide();
    }
}

// The question's "no" and the table's view toggle share this spot. The click brings the table back
// under the pointer, and the same click must not go on to the toggle, so View has to stay 1.
TEST_F(PointerTest, ClickOnTheClearQuestionsNoLeavesTheViewAlone) {
    Wheel(3, true);
    program.Scores.RecordsMenu.Hide();
    program.Menus.ExitMenu.Show();
    program.State.GameState = gsClearRecordsConfirm;
    program.Scores.RecordsMenu.View = 1;
    ClickAt(3, 3.5);  // "no", above the table's view toggle
    EXPECT_EQ(program.State.GameState, gsRecordsMenu);
    EXPECT_TRUE(program.Scores.RecordsMenu.Shown);
    EXPECT_EQ(program.Scores.RecordsMenu.View, 1);
}

TEST_F(PointerTest, ClickOnTheTurningWheelHidesAndLowersButDoesNotTurn) {
    Wheel(2, false);
    program.Menus.HelpMenu.Show();
    // Face 2 rests at 72, so a target of 144 leaves the wheel 72 degrees short. A click on the
    // side face would normally turn it, but steps are ignored until it has stopped.
    program.Menus.MainMenu.WheelTarget = 144;  // still turning
    ClickOn(RegionGroup::MainControls, mcRightFace);
    EXPECT_FALSE(program.Menus.HelpMenu.Shown);
    EXPECT_EQ(program.Menus.MainMenu.Item, 2);
    // 22.89 is the height at which LowerMonitor starts the way down, so this shows that the click
    // did start it although the wheel did not step.
    EXPECT_EQ(program.Menus.MainMenu.MonitorY, 22.89L);
}

TEST_F(PointerTest, Links) {
    struct Case {
        RegionGroup group;
        uint8_t button;
        std::string site;
        std::string target;
    };
    const std::string about = AboutPageAddress("");
    // The mail text names only the host of the site: the scheme and the "/games" path are dropped.
    // Without a site it carries the game's name instead. The address part is an escaped pair of
    // angle brackets, and %E2%80%93 is an en dash in UTF-8.
    const Case cases[] = {
        {RegionGroup::MainControls, mcWebSite, "https://www.brindlemoss.example", "https://www.brindlemoss.example"},
        {RegionGroup::MainControls, mcSubscribe, "https://www.brindlemoss.example",
         "https://www.brindlemoss.example/subscribe"},
        {RegionGroup::MainControls, mcTellAFriend, "https://www.brindlemoss.example/games",
         "mailto:%3C%3E?subject=%20The%20Best%20Free%20Games%20%E2%80%93%20Try%20it%20now!"
         "&body=Hello,%20take%20a%20look%20at%20the%20real%20free%20games:%20www.brindlemoss.example"},
        // No site set: the about page installed with the game.
        {RegionGroup::MainControls, mcWebSite, "", about},
        {RegionGroup::MainControls, mcSubscribe, "", about + "#subscribe"},
        {RegionGroup::MainControls, mcTellAFriend, "",
         "mailto:%3C%3E?subject=%20The%20Best%20Free%20Games%20%E2%80%93%20Try%20it%20now!"
         "&body=Hello,%20take%20a%20look%20at%20the%20real%20free%20games:%20Brindle%20Moss"},
        // The online table: the page of the current difficulty's table on the score server.
        {RegionGroup::Records, 2, "", "http://scores.test:8080/?type=2"},
    };
    // The score server and the difficulty together make the online table's address: the host goes
    // in with its port, and difficulty 2 becomes type=2. The other rows do not use them.
    program.Scores.Server.Host = "scores.test:8080";
    program.State.Difficulty = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        opened.clear();
        program.Menus.SiteAddress = c.site;
        // The button links are clicked with the options on the monitor, the online table with the
        // records. So there is a menu that the link has to take off.
        Wheel(c.group == RegionGroup::Records ? 3 : 5, true);
        if (c.group == RegionGroup::Records) program.State.GameState = gsRecordsMenu;
        ASSERT_TRUE(c.group != RegionGroup::Records || program.Scores.RecordsMenu.Shown);
        ClickOn(c.group, c.button);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], c.target);
        // The menus on the monitor are taken off; the monitor stays down, the wheel has the focus.
        EXPECT_FALSE(program.Menus.OptMenu.Shown);
        EXPECT_FALSE(program.Scores.RecordsMenu.Shown);
        EXPECT_EQ(program.State.GameState, gsMainMenu);
        EXPECT_LT(program.Menus.MainMenu.MonitorY, kMonitorBottom);
        EXPECT_FALSE(program.Shell.LeaveEngineLoop);  // windowed
    }
    // Searching backwards from position 0 can only match at the very start, so this checks the
    // prefix.
    EXPECT_EQ(about.rfind("file:///", 0), 0u);
    // 11 is the length of "/about.html".
    EXPECT_EQ(about.substr(about.size() - 11), "/about.html");
}

// The rules the table fixes: blank lines, comment lines, outer spaces and a closing slash are
// dropped; a missing or empty site is no problem; another scheme, a missing host or a space in the
// host gives no site and a report. An unknown key is reported too, but the site on a later line
// still counts.
TEST(SiteAddress, ReadFromItsFile) {
    struct Case {
        const char* text;
        const char* site;
        bool problem;
    };
    const Case cases[] = {
        {"site=https://games.example.org/brindlemoss/\n", "https://games.example.org/brindlemoss", false},
        {"# the game's site\n\n  site=http://example.net  \r\n", "http://example.net", false},
        {"site=\n", "", false},
        {"", "", false},
        {"site=ftp://example.net\n", "", true},
        {"site=https://\n", "", true},
        {"site=https://bad host\n", "", true},
        {"site=javascript:alert(1)\n", "", true},
        {"host=example.net\nsite=https://example.net\n", "https://example.net", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string problem;
        EXPECT_EQ(ParseSiteAddress(c.text, &problem), c.site);
        // The problem text must be filled exactly when one is expected, so a report about a good
        // file fails as well.
        EXPECT_EQ(!problem.empty(), c.problem) << problem;
    }
}

TEST_F(PointerTest, ClicksOverTheGame) {
    // Name entry: a field click moves the focus into it, with the move sound when it changes.
    program.State.GameState = gsNameEntry;
    program.Scores.RecordInputMenu.SelectedItem = 3;
    // Takes the pointer off the regions first, so that the click below enters the country field
    // anew.
    MoveTo(15.9, -11.9);
    sounds.clear();
    ClickOn(RegionGroup::NameEntry, 2);
    EXPECT_EQ(program.State.GameState, gsNameEntryCountry);
    EXPECT_EQ(program.Scores.RecordInputMenu.SelectedItem, 2);
    ClickOn(RegionGroup::NameEntry, 4);  // cancel
    EXPECT_EQ(program.State.GameState, gsMainMenu);

    // The send question's no: back to the menus, the wheel on to the records face, the
    // monitor coming down with the table.
    Wheel(1, false);
    // The send question is answered with the same regions as the exit-game menu. The state decides
    // what "no" means: here it leads to the records, further down it leads back to play.
    program.State.GameState = gsAskSendResult;
    ClickOn(RegionGroup::ExitGame, 2);
    EXPECT_EQ(program.State.GameState, gsMainMenu);
    EXPECT_EQ(program.Menus.MainMenu.Item, 3);
    EXPECT_EQ(program.Menus.MainMenu.MonitorY, 22.89L);
    // The game has its own camera, so going back to the menus has to move it again. The menus'
    // view stands at height 10 and depth 0.
    TVec3 camera{};
    iCameraLocation(program.Assets.Camera, &camera);
    EXPECT_EQ(camera.y, 10);
    EXPECT_EQ(camera.z, 0);

    // The exit-game menu's no: back to play.
    program.State.GameState = gsExitGameMenu;
    ClickOn(RegionGroup::ExitGame, 2);
    EXPECT_EQ(program.State.GameState, gsPlaying);
}

TEST_F(PointerTest, OffTheWindowTheSystemCursorShowsAndOnlyTheButtonIsRecorded) {
    Wheel(1, true);
    program.Menus.StartGameMenu.SelectedItem = 0;
    double x = 0, y = 0;
    Inside(Region(RegionGroup::StartGame, 1), &x, &y);
    MoveTo(x, y);
    EXPECT_FALSE(platform::CursorShown());
    // The move above selected play. Clearing that again shows whether the events outside the
    // window select anything.
    program.Menus.StartGameMenu.SelectedItem = 0;
    Feed(platform::EventType::MouseMove, 0, 1.2f, PointerY(y));  // right of the window
    Feed(platform::EventType::MouseButtonDown, 0, 1.2f, PointerY(y));
    Feed(platform::EventType::MouseButtonUp, 0, 1.2f, PointerY(y));
    // The press and the release are handled in one dispatch. The press is still recorded as 1,
    // though the pointer is outside and no button may be confirmed.
    Dispatch();
    EXPECT_TRUE(platform::CursorShown());
    EXPECT_EQ(program.State.ClickedButton, 1);
    EXPECT_EQ(program.Menus.StartGameMenu.SelectedItem, 0);
    EXPECT_EQ(program.Menus.StartGameMenu.Confirmed, 0);
}

// The full-screen side of the link test: there, in a window, the loop goes on, while here the game
// asks to be minimized and leaves the engine loop. The address is opened in both cases.
TEST_F(PointerTest, LinkInFullScreenLeavesTheEngineLoop) {
    program.Saved.LiveSettings.Windowed = 0;
    OpenWebSite(program.Menus);
    EXPECT_EQ(program.Shell.MinimizeRequested, 1);
    EXPECT_TRUE(program.Shell.LeaveEngineLoop);
    EXPECT_EQ(opened.size(), 1u);
    program.Shell.MinimizeRequested = 0;
}

}  // namespace

// Over the field the pointer steers the bat: neither cursor may stand on it in play or in the
// pause, and both come back for the dialogs over the game and for the menus.
TEST_F(PointerTest, CursorsLeaveTheFieldInPlay) {
    struct Case {
        uint8_t state;
        bool gameCamera, shown;
    };
    const Case cases[] = {{gsPlaying, true, false},
                          {gsPaused, true, false},
                          {gsExitGameMenu, true, true},
                          {gsNameEntryName, true, true},
                          {gsMainMenu, false, true}};
    const engine::WorldState& w = engine::CurrentWorld();
    // Steps on before each move, 2.5 first and then 3, so that every case gives a real change of
    // position and not a pointer that stands still.
    double x = 2;
    for (const Case& c : cases) {
        if (c.gameCamera) {
            // The game's view looks down on the field from height 105. The half unit between the
            // two depths keeps it just off the vertical.
            iCameraLocationSet(program.Assets.Camera, MakeVec3(0, 105, -200.5f));
            iCameraLookAt(program.Assets.Camera, MakeVec3(0, 0, -200), 1);
        } else {
            MenuCameraView(program.Assets);
        }
        program.State.GameState = c.state;
        MoveTo(x += 0.5, -3);
        // The pointer is drawn by a sprite and by a mesh, and the two must agree, or one of them
        // would stay on the field in play.
        EXPECT_EQ(w.sprites.at(size_t(program.Assets.CursorSprite)).shown, c.shown) << int(c.state);
        EXPECT_EQ(Mesh(program.Assets.CursorMesh).shown, c.shown) << int(c.state);
    }
}
