// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The start-game, help and exit menus on the monitor.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "menu_fixture.h"
#include "ui/panels.h"

namespace {

using MonitorMenus = TMenuTest;

// The options' pack with every image a 1 x 1 BMP (the test folder has no game data).
void WriteOptionsPack() {
    const unsigned char bmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0,  0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0,
                                 0,   0,   1,  0, 0, 0, 1, 0, 24, 0, 0,  0, 0, 0, 4,  0, 0, 0, 0, 0,
                                 0,   0,   0,  0, 0, 0, 0, 0, 0,  0, 0,  0, 0, 0, 9,  8, 7, 0};
    // The pack opens with one table entry for each image, so this count fixes both the table's
    // length and where the first image begins.
    constexpr uint32_t kImages = 30;
    std::ofstream pack("data/OptMenu.dat", std::ios::binary);
    for (uint32_t i = 0; i < kImages; ++i) {
        // Each entry is an image's offset from the start of the file, then its size. The table
        // takes 30 * 8 = 240 bytes and an image 58, so entry 0 is {240, 58} and entry 1 is {298,
        // 58}.
        const uint32_t entry[2] = {kImages * 8 + i * uint32_t(sizeof bmp), uint32_t(sizeof bmp)};
        pack.write(reinterpret_cast<const char*>(entry), sizeof entry);
    }
    // The images must follow the table at once and without gaps, or the offsets written above
    // would point at the wrong bytes.
    for (uint32_t i = 0; i < kImages; ++i) pack.write(reinterpret_cast<const char*>(bmp), sizeof bmp);
}

// Choosing a mode sets the menu's Mode and the game's Difficulty together. The mark for that mode
// is drawn by Update, and only in the state where this menu has the focus.
TEST_F(MonitorMenus, StartGameMarkShowsTheModeOnlyWithTheFocus) {
    program.Menus.StartGameMenu.Show();
    // The argument is not the mode's own number: choosing 4 gives mode 2, whose mark is
    // ModeMark[2].
    program.Menus.StartGameMenu.ChooseMode(4);
    // Set after ChooseMode, so that the selection Update sees is 1 whatever the choice did to it.
    program.Menus.StartGameMenu.SelectedItem = 1;
    EXPECT_EQ(program.Menus.StartGameMenu.Mode, 2);
    EXPECT_EQ(program.State.Difficulty, 2);

    program.State.GameState = gsStartGameMenu;
    program.Menus.StartGameMenu.Update();
    EXPECT_FALSE(Shown(program.Menus.StartGameMenu.ModeMark[0]));
    EXPECT_FALSE(Shown(program.Menus.StartGameMenu.ModeMark[1]));
    EXPECT_TRUE(Shown(program.Menus.StartGameMenu.ModeMark[2]));
    EXPECT_GT(Mesh(program.Menus.StartGameMenu.PlayLit).alpha, 0);  // play is the one lighting up

    // The menu is still shown here and only the focus has gone back to the wheel, which is enough
    // to take all the marks away.
    program.State.GameState = gsMainMenu;
    program.Menus.StartGameMenu.Update();
    for (iHandle mark : program.Menus.StartGameMenu.ModeMark) EXPECT_FALSE(Shown(mark));

    program.Menus.StartGameMenu.Hide();
    for (iHandle mesh : {program.Menus.StartGameMenu.PlayBase, program.Menus.StartGameMenu.Title,
                         program.Menus.StartGameMenu.ModeBase[1]})
        EXPECT_FALSE(Shown(mesh));
}

// TurnPage(true) goes back and TurnPage(false) goes forward, over pages numbered 1 to 6.
TEST_F(MonitorMenus, HelpPagesWrapBothWays) {
    struct Case {
        uint8_t page;
        bool back;
        uint8_t expected;
    };
    // The last two cases start outside 1 to 6 and turn as page 1 would: 0 going back gives 6, and
    // 9 going forward gives 2.
    const Case cases[] = {{1, true, 6}, {6, false, 1}, {3, true, 2}, {3, false, 4}, {0, true, 6}, {9, false, 2}};
    program.Menus.HelpMenu.Show();
    for (const Case& c : cases) {
        // Page is overwritten without showing it, so the visible panel may be another one. In the
        // third case page 1 is still on screen when Page becomes 3, and TurnPage must hide page 1
        // as well as show page 2.
        program.Menus.HelpMenu.Page = c.page;
        program.Menus.HelpMenu.TurnPage(c.back);
        EXPECT_EQ(program.Menus.HelpMenu.Page, c.expected) << "from page " << int(c.page);
        for (int p = 1; p <= 6; ++p) EXPECT_EQ(Shown(program.Menus.HelpMenu.Pages[p - 1]), p == c.expected);
    }
}

// The help's pages and the options' panels read their pictures at each opening and give them
// back at each closing; a second Show while open reads nothing again, and a Hide while closed
// is harmless.
TEST_F(MonitorMenus, RarelyOpenedMenusHoldTheirPicturesOnlyWhileOpen) {
    THelpMenu& help = program.Menus.HelpMenu;
    TOptMenu& opt = program.Menus.OptMenu;
    // This list has to name every panel that gets a picture when the options open, because the
    // growth of the texture list is compared with its size. There are 17 here, 9 for the tabs and
    // 8 for the items, 34 in all.
    std::vector<iHandle> optPanels = {opt.Backgrounds[0], opt.Backgrounds[1], opt.Backgrounds[2],  opt.Plates[0],
                                      opt.Plates[1],      opt.ApplyBase,      opt.ApplyLit,        opt.DefaultKeysBase,
                                      opt.DefaultKeysLit, opt.ResolutionLeft, opt.ResolutionRight, opt.DepthLeft,
                                      opt.DepthRight,     opt.MusicRowLit,    opt.SoundRowLit,     opt.MusicKnob,
                                      opt.SoundKnob};
    for (int i = 0; i < 3; ++i) optPanels.insert(optPanels.end(), {opt.TabBase[i], opt.TabActive[i], opt.TabHover[i]});
    for (int i = 0; i < 4; ++i) optPanels.insert(optPanels.end(), {opt.ItemBase[i], opt.ItemLit[i]});
    // The pack must be on disk before the options are first shown, since Show is what reads it.
    WriteOptionsPack();
    struct Case {
        const char* menu;
        TMenu& object;
        std::vector<iHandle> panels;
        const char* source;  ///< in every picture's source
    };
    const Case cases[] = {
        {"help", help, std::vector<iHandle>(std::begin(help.Pages), std::end(help.Pages)), "Over"},
        {"options", opt, optPanels, "memory"},
    };
    for (const Case& c : cases) {
        // Counts the panels that hold a live texture, and on the way checks that each picture came
        // from the expected source. It reads the meshes afresh at each call, so the same lambda
        // serves before, during and after an opening.
        const auto liveTextures = [&] {
            size_t alive = 0;
            for (iHandle panel : c.panels) {
                const iHandle t = Mesh(panel).texture;
                const auto& textures = engine::CurrentWorld().textures;
                // A panel without a picture may hold no valid handle, so the range is checked
                // before the handle is used as an index. A texture that was given back keeps its
                // place in the list with alive unset.
                if (t <= 0 || size_t(t) >= textures.size() || !textures[size_t(t)].alive) continue;
                EXPECT_NE(textures[size_t(t)].source.find(c.source), std::string::npos) << c.menu;
                ++alive;
            }
            return alive;
        };
        EXPECT_EQ(liveTextures(), 0u) << c.menu;
        // Hide before the first Show: there is nothing to give back, and nothing may be loaded by
        // it.
        c.object.Hide();
        EXPECT_EQ(liveTextures(), 0u) << c.menu;
        // The second round shows that pictures given back by Hide are read again by the next Show.
        for (int opening = 0; opening < 2; ++opening) {
            // Taken anew for each opening, because the list keeps growing: the second opening also
            // adds a full set of entries instead of filling the dead ones.
            const size_t before = engine::CurrentWorld().textures.size();
            c.object.Show();
            EXPECT_EQ(liveTextures(), c.panels.size()) << c.menu;
            c.object.Show();
            // The live count alone would not reveal a second reading, as each panel holds one
            // handle. The list would: the help would have added 12 entries instead of 6.
            EXPECT_EQ(engine::CurrentWorld().textures.size(), before + c.panels.size()) << c.menu;
            c.object.Hide();
            EXPECT_EQ(liveTextures(), 0u) << c.menu;
        }
    }
    // Each page has its own picture, in page order.
    help.Show();
    // Pages[0] must hold Over1.png and Pages[5] Over6.png, so a swapped pair fails here though the
    // counts above would still agree.
    for (int p = 0; p < 6; ++p)
        EXPECT_NE(engine::CurrentWorld().textures[size_t(Mesh(help.Pages[p]).texture)].source.find(
                      "Over" + std::to_string(p + 1) + ".png"),
                  std::string::npos);
}

// Item 1 is previous and item 2 is next. A step towards the other button only moves the selection,
// while a step further in the direction of the button already selected turns the page.
TEST_F(MonitorMenus, HelpArrowsWalkToTheButtonThenTurnPages) {
    program.Menus.HelpMenu.Show();
    program.Menus.HelpMenu.SelectedItem = 2;
    program.Menus.HelpMenu.StepSelection(true);  // onto previous, no page turn
    EXPECT_EQ(program.Menus.HelpMenu.SelectedItem, 1);
    EXPECT_EQ(program.Menus.HelpMenu.Page, 1);
    EXPECT_EQ(Played(), std::vector<iHandle>{program.Assets.MonitorMoveSound});
    // The recorded sounds pile up, so they are emptied to leave only those of the next step.
    sounds.clear();
    program.Menus.HelpMenu.StepSelection(true);  // on previous of page 1: page 6, both sounds
    EXPECT_EQ(program.Menus.HelpMenu.Page, 6);
    EXPECT_EQ(Played(), (std::vector<iHandle>{program.Assets.MonitorClickSound, program.Assets.MonitorMoveSound}));
    // The first step only moves from previous to next, still on page 6; the second turns 6 to 1.
    // If both turned the page, the test would end on page 2.
    program.Menus.HelpMenu.StepSelection(false);
    program.Menus.HelpMenu.StepSelection(false);
    EXPECT_EQ(program.Menus.HelpMenu.SelectedItem, 2);
    EXPECT_EQ(program.Menus.HelpMenu.Page, 1);

    // It always opens on page 1 and keeps its selection; a hidden 0 comes back as 1.
    program.Menus.HelpMenu.Page = 4;
    // Hide while on page 4, so that the page 1 seen afterwards must come from closing or opening
    // and not from the earlier state.
    program.Menus.HelpMenu.Hide();
    EXPECT_EQ(program.Menus.HelpMenu.Shown, 0);
    program.Menus.HelpMenu.Show();
    EXPECT_EQ(program.Menus.HelpMenu.Page, 1);
    EXPECT_EQ(program.Menus.HelpMenu.SelectedItem, 2);
    program.Menus.HelpMenu.SelectedItem = 0;
    program.Menus.HelpMenu.Hide();
    EXPECT_EQ(program.Menus.HelpMenu.SelectedItem, 1);
}

// Show moves a selection of 1 to 2, Hide brings 0 back to 1, and Toggle swaps 1 and 2. A selection
// of 0 passes through Show and Toggle unchanged.
TEST_F(MonitorMenus, ExitMenuSelectionOnShowHideAndToggle) {
    struct Case {
        void (TExitMenu::*op)();
        uint8_t before, after;
    };
    // The cases share one menu and run in this order: the second Hide finds the menu already
    // closed, and the toggles work on it while it is hidden.
    const Case cases[] = {{&TExitMenu::Show, 1, 2},  {&TExitMenu::Show, 0, 0},   {&TExitMenu::Hide, 0, 1},
                          {&TExitMenu::Hide, 2, 2},  {&TExitMenu::Toggle, 1, 2}, {&TExitMenu::Toggle, 2, 1},
                          {&TExitMenu::Toggle, 0, 0}};
    for (const Case& c : cases) {
        program.Menus.ExitMenu.SelectedItem = c.before;
        (program.Menus.ExitMenu.*c.op)();
        EXPECT_EQ(program.Menus.ExitMenu.SelectedItem, c.after) << int(c.before);
    }
    // Sounds are gathered over the whole table, and only the last one is compared.
    EXPECT_EQ(Played().back(), program.Assets.MonitorClickSound);
}

TEST_F(MonitorMenus, QuestionTextsOnlyWithTheMonitorReadyAndInContext) {
    const std::vector<std::string> quit{"Exit The Game?"};
    const std::vector<std::string> clear{"Do You Want To", "Clear The High", "Score Table?"};
    const std::vector<std::string> none;

    // The monitor moving: nothing, though the panels are shown.
    SetWheel(4);
    program.Menus.ExitMenu.Show();
    // Only one frame follows, so the monitor is still on its way down when the texts are read.
    program.Menus.MainMenu.LowerMonitor();
    program.State.GameState = gsMainMenu;
    MenuFrame();
    EXPECT_EQ(Texts(), none);

    // Down with the wheel on the exit face: printed while the wheel has the focus too.
    FramesUntil([&] { return program.Menus.MainMenu.MonitorY < kMonitorBottom; });
    // Set again after those frames, because the monitor's arrival can hand the focus to a menu,
    // and this check needs it on the wheel.
    program.State.GameState = gsMainMenu;
    program.Menus.ExitMenu.Update();
    EXPECT_EQ(Texts(), quit);
    const engine::PrintedText* line = Text("Exit The Game?");
    // Text gives null when the line was not printed, so the test has to stop here before the
    // pointer is used.
    ASSERT_NE(line, nullptr);
    EXPECT_FLOAT_EQ(line->position.x, -5.2f);
    EXPECT_FLOAT_EQ(line->position.y, 7);
    EXPECT_FLOAT_EQ(line->size.x, 0.7f);
    EXPECT_FLOAT_EQ(line->spacing, 0.15f);
    EXPECT_EQ(line->font, program.Assets.MenuFont);
    EXPECT_FLOAT_EQ(line->color.r, 0.6627451f);
    EXPECT_FLOAT_EQ(line->color.b, 0.9725490f);

    // The records face: the clear question unless the table is on the monitor.
    SetWheel(3);
    program.Scores.RecordsMenu.Shown = 0;
    program.Menus.ExitMenu.Update();
    EXPECT_EQ(Texts(), clear);
    // With the same wheel face and state as before, the visible table alone silences the question.
    program.Scores.RecordsMenu.Shown = 1;
    program.Menus.ExitMenu.Update();
    EXPECT_EQ(Texts(), none);
    program.Scores.RecordsMenu.Shown = 0;
    // Once the question itself has the focus it is printed too, as it is from the wheel.
    program.State.GameState = gsClearRecordsConfirm;
    program.Menus.ExitMenu.Update();
    EXPECT_EQ(Texts(), clear);
    EXPECT_FLOAT_EQ(Text("Score Table?")->position.x, -4.6f);

    // The wheel turning: nothing.
    program.State.GameState = gsExitConfirm;
    // The turn counts from the call itself: no frame runs before Update, and even the state of the
    // exit question does not keep its text on screen.
    program.Menus.MainMenu.RotateNext();
    program.Menus.ExitMenu.Update();
    EXPECT_EQ(Texts(), none);
}

TEST_F(MonitorMenus, ClearRecordsWritesDefaultTablesAndShowsThemWithTheFocus) {
    // A changed first row in the middle table, so that the defaults have something to overwrite
    // both in memory and in the file.
    program.Saved.Records.Tables[1][0].Name.Set("Moss");
    program.Saved.Records.Tables[1][0].Score = 123456;
    program.State.GameState = gsClearRecordsConfirm;
    program.Menus.ExitMenu.Show();
    program.Menus.ExitMenu.ClearRecords();

    for (int t = 0; t < 3; ++t)
        for (int j = 1; j <= 10; ++j) {
            EXPECT_EQ(program.Saved.Records.Tables[t][j - 1].Name.Str(), "Anonymous");
            // Rows run from the best score down: row 1 has (11 - 1) * 1000 = 10000 and row 10 has
            // 1000.
            EXPECT_EQ(program.Saved.Records.Tables[t][j - 1].Score, (11 - j) * 1000);
        }
    std::ifstream file("data/records.dat", std::ios::binary);
    // The file is read straight into the structure, so its layout in memory is also the format on
    // disk.
    TRecordTables saved;
    file.read(reinterpret_cast<char*>(&saved), sizeof saved);
    // 480 bytes come to 16 for each of the 3 * 10 records. A shorter read would leave part of the
    // structure unfilled, so the test stops before looking into it.
    ASSERT_EQ(file.gcount(), 480);
    EXPECT_EQ(saved.Tables[1][0].Score, 10000);
    EXPECT_EQ(saved.Tables[1][0].Name.Str(), "Anonymous");

    // Clearing closes the question and passes the focus to the records, so the player sees the new
    // tables at once.
    EXPECT_EQ(program.State.GameState, gsRecordsMenu);
    EXPECT_FALSE(Shown(program.Menus.ExitMenu.YesBase));
    // Nothing was emptied since Show, so this also checks that opening the question adds no sound
    // of its own.
    EXPECT_EQ(Played(), std::vector<iHandle>{program.Assets.MonitorClickSound});
}

}  // namespace
