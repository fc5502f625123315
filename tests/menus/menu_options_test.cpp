// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The options menu: pages, what applying and saving write, the texts and the knobs.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "menu_fixture.h"
#include "ui/panels.h"

namespace {

// Starts each test with the monitor down, the options open and the focus on them. The tests then
// set fields directly and run frames or call the menu's methods, instead of sending key presses.
class OptionsMenu : public TMenuTest {
protected:
    void SetUp() override {
        TMenuTest::SetUp();
        // The wheel has to be placed before the monitor comes down, as the item it rests on
        // decides which menu opens. Angle and target are equal, so no turn is under way.
        program.Menus.MainMenu.Item = program.Menus.MainMenu.WheelItem = miOptions;
        program.Menus.MainMenu.WheelAngle = program.Menus.MainMenu.WheelTarget = 288;
        BringMonitorDown();
        // A fatal failure in SetUp keeps the test body from running, so no test works on a menu
        // that did not open.
        ASSERT_EQ(program.State.GameState, gsOptionsMenu);
        ASSERT_TRUE(program.Menus.OptMenu.Shown);
    }
    // Reads the file afresh at each call, so it returns what was written last. The length is
    // checked with EXPECT because a gtest ASSERT cannot be used in a function that returns a
    // value.
    static TSettings SavedSettings() {
        TSettings s;
        std::ifstream file("data/settings.dat", std::ios::binary);
        file.read(reinterpret_cast<char*>(&s), sizeof s);
        EXPECT_EQ(file.gcount(), 40);
        return s;
    }
};

// Reopening the engine is needed when the window mode, the switch or the reserved byte changes.
// Resolution and colour depth need it only if the edited settings are for full screen; in a window
// they are saved and give the note instead.
TEST_F(OptionsMenu, ApplyReopensTheEngineOnlyForADisplayChange) {
    struct Case {
        const char* what;
        uint8_t liveWindowed;
        // The edits capture nothing, so the lambdas convert to a plain function pointer.
        void (*edit)(TSettings&);
        bool reopens;
        bool note;  ///< Apply says the choice is kept for full screen
    };
    const Case cases[] = {
        {"resolution in a window", 1, [](TSettings& s) { s.Resolution = 2; }, false, true},
        {"resolution in full screen", 0, [](TSettings& s) { s.Resolution = 2; }, true, false},
        {"colour depth in full screen", 0, [](TSettings& s) { s.ColorDepth = 1; }, true, false},
        {"colour depth in a window", 1, [](TSettings& s) { s.ColorDepth = 1; }, false, true},
        {"resolution on the way to full screen", 1,
         [](TSettings& s) {
             // Leaving the window at the same time puts the new resolution to use at once, so the
             // engine reopens and no note is due.
             s.Windowed = 0;
             s.Resolution = 2;
         },
         true, false},
        {"to full screen", 1, [](TSettings& s) { s.Windowed = 0; }, true, false},
        {"the switch", 1, [](TSettings& s) { s.DisplayOption = 1; }, true, false},
        {"the reserved byte", 1, [](TSettings& s) { s.Reserved2 = 1; }, true, false},
        {"the minimise key", 0, [](TSettings& s) { s.MinimizeKey = 87; }, false, false},
        {"nothing", 0, [](TSettings&) {}, false, false},
    };
    for (const Case& c : cases) {
        // Live and edited settings start out equal, so the field changed by the edit is the only
        // difference Apply can find.
        program.Saved.LiveSettings = TSettings{};
        program.Saved.LiveSettings.Windowed = c.liveWindowed;
        program.Saved.EditedSettings = program.Saved.LiveSettings;
        c.edit(program.Saved.EditedSettings);
        // Copied before Apply runs, so that the checks below compare with what the player chose
        // and not with anything Apply may have altered.
        const TSettings edited = program.Saved.EditedSettings;
        program.State.GameState = gsOptionsMenu;
        // A reopening case leaves this set, and the next case must not inherit it. DisplayChanged
        // and the note are not reset here, so Apply has to bring them up to date itself: the
        // second case expects no note straight after the first one raised it.
        program.Shell.LeaveEngineLoop = false;

        program.Menus.OptMenu.ApplyEditedSettings();

        EXPECT_EQ(program.Menus.OptMenu.DisplayChanged, c.reopens ? 1 : 0) << c.what;
        EXPECT_EQ(program.Menus.OptMenu.FullScreenNoteSeconds > 0, c.note) << c.what;
        EXPECT_EQ(program.Shell.LeaveEngineLoop, c.reopens) << c.what;
        // When the engine is to reopen, the focus goes back to the wheel; otherwise the player
        // stays in the options.
        EXPECT_EQ(program.State.GameState, c.reopens ? gsMainMenu : gsOptionsMenu) << c.what;
        // Comparing all the bytes covers each field, the reserved ones included, without naming
        // them. The same is then done with the saved file.
        EXPECT_EQ(std::memcmp(&program.Saved.LiveSettings, &edited, sizeof edited), 0) << c.what;
        const TSettings saved = SavedSettings();
        EXPECT_EQ(std::memcmp(&saved, &edited, sizeof edited), 0) << c.what;
    }
}

// In a window a new resolution changes nothing on screen: Apply says it is kept for full
// screen, for a few seconds, and the note goes with the menu.
TEST_F(OptionsMenu, ApplyInAWindowNotesTheFullScreenChoice) {
    program.Saved.EditedSettings.Resolution = 2;
    program.Menus.OptMenu.ApplyEditedSettings();
    MenuFrame();
    const engine::PrintedText* note = Text("Full screen only");
    ASSERT_NE(note, nullptr);
    // The limits work out at x above 2.91 and, below, y under 3.6 * 1.3856 = 4.99.
    EXPECT_GT(note->position.x, 2.1f * 1.3856f);  // right of the Apply button
    EXPECT_LT(note->position.y, (12.8f + 0.8f - 10) * 1.3856f);
    // The cap of 1000 frames ends the wait if the note never goes.
    const int frames = FramesUntil([&] { return Text("Full screen only") == nullptr; }, 1000);
    // Three seconds at 0.013 a frame is about 230.8 frames, so 229 to 232 pass. The margin also
    // takes up the frame that ran before counting began.
    EXPECT_NEAR(frames, 3 / 0.013, 2);

    program.Saved.EditedSettings.ColorDepth = 1;
    program.Menus.OptMenu.ApplyEditedSettings();
    MenuFrame();
    EXPECT_NE(Text("Full screen only"), nullptr);
    // Closing and opening again takes no frames, so the note cannot have run out by time; it must
    // have been dropped with the menu.
    program.Menus.OptMenu.Hide();
    program.Menus.OptMenu.Show();
    MenuFrame();
    EXPECT_EQ(Text("Full screen only"), nullptr);
}

// The live settings are what gets saved, and they are also copied over the edited ones. A volume
// changed live therefore survives, while a resolution that was never applied is lost.
TEST_F(OptionsMenu, SavingLiveSettingsDropsUnappliedDisplayChoices) {
    program.Saved.EditedSettings.Resolution = 2;
    program.Saved.EditedSettings.Windowed = 0;
    program.Saved.LiveSettings.MusicVolume = 72;
    program.Menus.OptMenu.SaveLiveSettings();
    EXPECT_EQ(program.Saved.EditedSettings.Resolution, program.Saved.LiveSettings.Resolution);
    EXPECT_EQ(program.Saved.EditedSettings.Windowed, 1);
    EXPECT_EQ(program.Saved.EditedSettings.MusicVolume, 72);
    EXPECT_EQ(SavedSettings().MusicVolume, 72);
    // The file must hold the live window mode, not the full screen that was only being edited.
    EXPECT_EQ(SavedSettings().Windowed, 1);
}

// The tab hovers are lit by Update only while the options have the focus; built anew (here
// after an engine reopening) and shown with the focus on the wheel, none may be lit.
TEST_F(OptionsMenu, TabHoversStartUnlitAfterBuild) {
    ReopenAndRebuild();
    program.Menus.OptMenu.Show();
    program.State.GameState = gsMainMenu;
    MenuFrame();
    for (int t = 0; t < 3; ++t) {
        // An unlit hover is still a shown mesh; it is its alpha of 0 that keeps it from being
        // seen.
        EXPECT_TRUE(Shown(program.Menus.OptMenu.TabHover[t]));
        EXPECT_EQ(Mesh(program.Menus.OptMenu.TabHover[t]).alpha, 0) << "tab " << t + 1;
    }
    // The same frame with the focus on the options does light a tab, which shows that the zeros
    // above come from the focus.
    program.State.GameState = gsOptionsMenu;
    program.Menus.OptMenu.SelectedItem = kOptTabRow;
    // TabCursor counts from 1, so 2 lights TabHover[1].
    program.Menus.OptMenu.TabCursor = 2;
    MenuFrame();
    for (int t = 0; t < 3; ++t)
        EXPECT_EQ(Mesh(program.Menus.OptMenu.TabHover[t]).alpha, t == 1 ? 1 : 0) << "tab " << t + 1;
}

TEST_F(OptionsMenu, PagesShowTheirOwnPanels) {
    // Page 1 comes last, so the test also covers the way back to the page the menu opens on.
    for (uint8_t page : {2, 3, 1}) {
        program.Menus.OptMenu.Page = page;
        // Writing Page changes nothing on screen by itself; ShowPage swaps the panels.
        program.Menus.OptMenu.ShowPage();
        EXPECT_EQ(Shown(program.Menus.OptMenu.Backgrounds[0]), page == 1);
        EXPECT_EQ(Shown(program.Menus.OptMenu.ApplyBase), page == 1);
        EXPECT_EQ(Shown(program.Menus.OptMenu.DepthRight), page == 1);
        EXPECT_EQ(Shown(program.Menus.OptMenu.Backgrounds[1]), page == 2);
        EXPECT_EQ(Shown(program.Menus.OptMenu.DefaultKeysBase), page == 2);
        EXPECT_EQ(Shown(program.Menus.OptMenu.Backgrounds[2]), page == 3);
        EXPECT_EQ(Shown(program.Menus.OptMenu.SoundKnob), page == 3);
        for (int t = 0; t < 3; ++t) EXPECT_TRUE(Shown(program.Menus.OptMenu.TabBase[t]));
        // The mark of the active tab is checked only after a frame has run, unlike the panels
        // above.
        MenuFrame();
        for (int t = 0; t < 3; ++t) EXPECT_EQ(Shown(program.Menus.OptMenu.TabActive[t]), t + 1 == page);
    }
    program.Menus.OptMenu.Hide();
    EXPECT_FALSE(Shown(program.Menus.OptMenu.TabBase[0]));
    EXPECT_FALSE(Shown(program.Menus.OptMenu.TabActive[0]));
    EXPECT_FALSE(Shown(program.Menus.OptMenu.ItemLit[2]));
}

TEST_F(OptionsMenu, DisplayPageLightsItsChoicesAndPrintsTheMode) {
    // The display page shows the edited settings, before they are applied. The keys and volume
    // pages read the live ones, so their tests set LiveSettings.
    program.Saved.EditedSettings.Windowed = 0;
    program.Saved.EditedSettings.DisplayOption = 1;
    program.Saved.EditedSettings.Resolution = 2;
    program.Saved.EditedSettings.ColorDepth = 1;
    program.Menus.OptMenu.SelectedItem = 5;
    // On the resolution row 1 stands for the right arrow; the left one and those of the unselected
    // depth row must stay dark.
    program.Menus.OptMenu.ResolutionArrow = 1;
    // The arrows fade in over several frames and may pass 1 or 0 a little, hence the inequalities
    // below.
    for (int i = 0; i < 25; ++i) MenuFrame();
    EXPECT_EQ(Mesh(program.Menus.OptMenu.ItemBase[0]).alpha, 1);  // full screen
    EXPECT_EQ(Mesh(program.Menus.OptMenu.ItemBase[1]).alpha, 0);
    EXPECT_EQ(Mesh(program.Menus.OptMenu.ItemBase[2]).alpha, 1);  // switch on
    EXPECT_EQ(Mesh(program.Menus.OptMenu.ItemBase[3]).alpha, 0);
    EXPECT_GE(Mesh(program.Menus.OptMenu.ResolutionRight).alpha, 1);
    EXPECT_LE(Mesh(program.Menus.OptMenu.ResolutionLeft).alpha, 0);
    EXPECT_LE(Mesh(program.Menus.OptMenu.DepthRight).alpha, 0);

    const engine::PrintedText* mode = Text("1024x768");
    ASSERT_NE(mode, nullptr);
    // The text is centred on 1.3 by moving it left 0.25 for each character: eight give -0.7, and
    // the two of "32" give 0.8.
    EXPECT_FLOAT_EQ(mode->position.x, 1.3f - 0.25f * 8);
    EXPECT_FLOAT_EQ(mode->position.y, 6.95f);
    EXPECT_FLOAT_EQ(mode->color.g, 1);  // selected: white
    const engine::PrintedText* depth = Text("32");
    ASSERT_NE(depth, nullptr);
    EXPECT_FLOAT_EQ(depth->position.x, 1.3f - 0.25f * 2);
    EXPECT_FLOAT_EQ(depth->color.r, 0.6627451f);

    // The wheel turning away: the texts stop at once.
    program.State.GameState = gsMainMenu;
    // With the monitor still down, the turning wheel alone has to stop the texts.
    program.Menus.MainMenu.RotateNext();
    MenuFrame();
    MenuFrame();
    EXPECT_EQ(Text("32"), nullptr);
}

TEST_F(OptionsMenu, KeysPagePrintsTheBoundKeys) {
    program.Menus.OptMenu.Page = 2;
    program.Menus.OptMenu.ShowPage();
    program.Saved.LiveSettings.LeftKey = 30;
    program.Saved.LiveSettings.RightKey = 205;
    program.Saved.LiveSettings.FireKey = 57;
    program.Saved.LiveSettings.MinimizeKey = 88;
    program.Saved.LiveSettings.MinimizeShift = program.Saved.LiveSettings.MinimizeAlt =
        program.Saved.LiveSettings.MinimizeCtrl = 1;
    // Item 5 is the default keys button on this page, so its lit panel must show.
    program.Menus.OptMenu.SelectedItem = 5;
    MenuFrame();
    EXPECT_NE(Text("A"), nullptr);
    EXPECT_NE(Text("RIGHT"), nullptr);
    EXPECT_NE(Text("SPACE"), nullptr);
    const engine::PrintedText* minimise = Text("CTRL+ALT+SHIFT+F12");
    ASSERT_NE(minimise, nullptr);
    // The text is 18 characters long, so it starts at 5 - 4.32 = 0.68 and ends at the same place
    // whatever its length.
    EXPECT_NEAR(minimise->position.x, 5 - 0.24 * 18, 1e-5);
    EXPECT_FLOAT_EQ(minimise->position.y, 5.45f);
    EXPECT_TRUE(Shown(program.Menus.OptMenu.DefaultKeysLit));

    // A key without a name shows only its modifiers; a capture shows "?".
    program.Saved.LiveSettings.MinimizeKey = 69;
    program.Saved.LiveSettings.MinimizeShift = program.Saved.LiveSettings.MinimizeAlt = 0;
    // While the fire key is being captured its row prints "?" instead of the bound key, here in
    // white as the selected row. Moving the selection to 3 also puts out the default keys button.
    program.State.GameState = gsBindFireKey;
    program.Menus.OptMenu.SelectedItem = 3;
    MenuFrame();
    EXPECT_NE(Text("CTRL+"), nullptr);
    const engine::PrintedText* fire = Text("?");
    ASSERT_NE(fire, nullptr);
    EXPECT_FLOAT_EQ(fire->position.y, 6.35f);
    EXPECT_FLOAT_EQ(fire->color.g, 1);
    EXPECT_FALSE(Shown(program.Menus.OptMenu.DefaultKeysLit));
}

// Both functions are static and need no menu, so this test runs without the fixture.
TEST(OptionsKeyNames, NamesAndMinimizeText) {
    const std::pair<int, const char*> names[] = {
        {1, "ESCAPE"}, {2, "1"},    {11, "0"},     {12, "-"},     {13, "="},  {14, "BACKSPACE"},
        {15, "TAB"},   {16, "Q"},   {25, "P"},     {26, "["},     {27, "]"},  {30, "A"},
        {38, "L"},     {44, "Z"},   {50, "M"},     {57, "SPACE"}, {59, "F1"}, {68, "F10"},
        {87, "F11"},   {88, "F12"}, {203, "LEFT"}, {205, "RIGHT"}};
    for (const auto& [code, name] : names) {
        ASSERT_NE(TOptMenu::KeyName(code), nullptr) << code;
        EXPECT_STREQ(TOptMenu::KeyName(code), name) << code;
    }
    // Codes in the gaps between named keys and just past them, with both ends of a byte, give
    // null. A caller has to allow for that.
    for (int code : {0, 28, 29, 39, 43, 51, 58, 69, 86, 89, 200, 204, 255})
        EXPECT_EQ(TOptMenu::KeyName(code), nullptr) << code;

    char text[48];
    TOptMenu::MinimizeKeyText(true, true, true, "F12", text, sizeof text);
    EXPECT_STREQ(text, "CTRL+ALT+SHIFT+F12");
    // The middle flag is Alt, and a null name is accepted: the modifiers are written with their
    // trailing plus and nothing after it.
    TOptMenu::MinimizeKeyText(false, true, false, nullptr, text, sizeof text);
    EXPECT_STREQ(text, "ALT+");
    // The buffer still holds "ALT+" from the call before, so this passes only if an empty text is
    // really written.
    TOptMenu::MinimizeKeyText(false, false, false, nullptr, text, sizeof text);
    EXPECT_STREQ(text, "");
}

// A knob moves in a straight line from -2.8 at volume 0 to 5.3 at 100, which is 0.081 a step; at
// 50 it stands at -2.8 + 4.05 = 1.25.
TEST_F(OptionsMenu, KnobsFollowTheVolumes) {
    program.Menus.OptMenu.Page = 3;
    program.Menus.OptMenu.ShowPage();
    program.Menus.OptMenu.SelectedItem = 2;
    const struct {
        int32_t volume;
        float x;
    } cases[] = {{0, -2.8f}, {100, 5.3f}, {50, 1.25f}};
    for (const auto& c : cases) {
        program.Saved.LiveSettings.MusicVolume = c.volume;
        // The sound runs opposite to the music, so a knob tied to the wrong volume is caught at
        // both ends. The two positions add up to 2.5, which gives the expected value below.
        program.Saved.LiveSettings.SoundVolume = 100 - c.volume;
        MenuFrame();
        EXPECT_FLOAT_EQ(Mesh(program.Menus.OptMenu.MusicKnob).location.x, c.x);
        EXPECT_FLOAT_EQ(Mesh(program.Menus.OptMenu.MusicKnob).location.y, 15.85f);
        EXPECT_NEAR(Mesh(program.Menus.OptMenu.SoundKnob).location.x, 5.3f + -2.8f - c.x, 1e-5);
    }
    // Item 2 is the sound row, so only its panel is lit.
    EXPECT_EQ(Mesh(program.Menus.OptMenu.MusicRowLit).alpha, 0);
    EXPECT_EQ(Mesh(program.Menus.OptMenu.SoundRowLit).alpha, 1);
}

}  // namespace
