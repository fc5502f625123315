// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "menus/internal/main_menu.h"
#include "scene/program.h"
#include "scores_fixture.h"

namespace {

// The line is a number 2 wide, three spaces, a name 10 wide, two spaces and a score 6 wide, all
// aligned right: 23 characters. A score of seven digits pushes the line to 24 instead of being
// cut.
TEST(RecordLine, Columns) {
    struct Case {
        int number;
        const char* name;
        int32_t score;
        const char* line;
    } cases[] = {
        {1, "Anonymous0", 10000, " 1   Anonymous0   10000"},  // ten characters fill the column
        {6, "Bo", 950, " 6           Bo     950"},
        {10, "", 0, "10                    0"},
        {3, "Max", 1234567, " 3          Max  1234567"},  // the line simply grows
    };
    for (const Case& c : cases) {
        TRecordEntry entry;
        entry.Name.Set(c.name);
        entry.Score = c.score;
        char line[64];
        FormatRecordLine(c.number, entry, line, sizeof line);
        EXPECT_STREQ(line, c.line);
    }
}

// Puts the main menu at rest on the records face, because the records menu's Update looks at
// MonitorY and WheelItem before it prints.
class RecordsMenuTest : public ScoresTest {
protected:
    void SetUp() override {
        ScoresTest::SetUp();
        program.Clock.FrameFactor = 1;
        program.Menus.MainMenu.MonitorY = 15;  // down, the wheel at rest
        program.Menus.MainMenu.WheelAngle = program.Menus.MainMenu.WheelTarget = 144;
        program.Menus.MainMenu.Item = program.Menus.MainMenu.WheelItem = miRecords;
    }
};

// The tab marks are panels 6, 9 and 12, one for each table; Show leaves them hidden and Update
// brings out the one it needs. Hide moves a selection of 0 to item 2 but leaves a real one, such
// as 5, alone.
TEST_F(RecordsMenuTest, ShowHideAndTheSelectionLeftOnNoButton) {
    TRecordsMenu& m = program.Scores.RecordsMenu;
    m.Show();
    int shown = 0;
    for (iHandle p : m.Panels) shown += Shown(p);
    EXPECT_EQ(shown, 15);
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(Shown(m.Panels[6 + 3 * k])) << "tab mark " << k;
    EXPECT_EQ(m.Shown, 1);

    m.SelectedItem = 0;
    m.Hide();
    for (iHandle p : m.Panels) EXPECT_FALSE(Shown(p));
    EXPECT_EQ(m.SelectedItem, 2);
    EXPECT_EQ(m.Shown, 0);
    m.SelectedItem = 5;
    m.Hide();
    EXPECT_EQ(m.SelectedItem, 5);
}

TEST_F(RecordsMenuTest, ANewEntryIsShownInItsTableAndViewMarkedUntilTheTableIsLeft) {
    TRecordsMenu& m = program.Scores.RecordsMenu;
    m.TableIndex = 0;
    m.View = 1;
    // Rank 7 belongs to the second view, which holds entries 6 to 10, so the call must change both
    // the table and the view set above.
    m.MarkNewEntry(2, 7);
    EXPECT_EQ(m.TableIndex, 2);
    EXPECT_EQ(m.View, 2);
    m.Show();
    program.State.GameState = gsRecordsMenu;
    m.Update();
    const auto& texts = Texts();
    ASSERT_EQ(texts.size(), 6u);
    for (int line = 0; line < 5; ++line)  // entries 6..10: the seventh in white
        EXPECT_FLOAT_EQ(texts[size_t(line)].color.b, line == 1 ? 1.0f : 1.0117648f) << "line " << line;
    m.Hide();  // the player leaves the table: the mark is gone
    m.Show();
    m.Update();
    EXPECT_FLOAT_EQ(Texts()[1].color.b, 1.0117648f);
    // The tables are 0 to 2. The rank stays 0, meaning no mark, as the Hide above left it.
    m.MarkNewEntry(3, 1);  // no such table: nothing changes
    EXPECT_EQ(m.TableIndex, 2);
    EXPECT_EQ(m.MarkedRank, 0);
}

TEST_F(RecordsMenuTest, TableTextByStateViewAndTable) {
    TRecordsMenu& m = program.Scores.RecordsMenu;
    // Index 9 is the tenth entry, the last line of the second view.
    program.Saved.Records.Tables[1][9].Name.Set("Zoe");
    program.Saved.Records.Tables[1][9].Score = 5;
    m.Show();
    m.TableIndex = 1;
    m.View = 2;
    program.State.GameState = gsRecordsMenu;
    m.Update();
    const auto& texts = Texts();
    ASSERT_EQ(texts.size(), 6u);  // the five lines and how to watch their replays
    EXPECT_EQ(texts[5].text, kWatchHint);
    EXPECT_EQ(texts[0].text, " 6   Anonymous1    5000");
    EXPECT_EQ(texts[4].text, "10          Zoe       5");
    EXPECT_FLOAT_EQ(texts[0].position.x, -2.8f);
    EXPECT_FLOAT_EQ(texts[0].position.y, 8.5f - 0.76f);
    // Line n sits at 8.5 - 0.76 * n, which puts the first at 7.74 and the fifth at 4.7.
    EXPECT_FLOAT_EQ(texts[4].position.y, float(8.5L - 0.76L * 5));
    EXPECT_FLOAT_EQ(texts[0].size.x, 0.3f);
    EXPECT_FLOAT_EQ(texts[0].color.b, 1.0117648f);
    // The table's lines in the font of one advance, the hint below them in the menus' own.
    ASSERT_NE(program.Assets.RecordsFont, program.Assets.MenuFont);
    for (int line = 0; line < 5; ++line) EXPECT_EQ(texts[size_t(line)].font, program.Assets.RecordsFont) << line;
    EXPECT_EQ(texts[5].font, program.Assets.MenuFont);
    // The tab mark of the table shown.
    EXPECT_TRUE(Shown(m.Panels[9]));
    EXPECT_FALSE(Shown(m.Panels[6]));

    // WheelItem decides whether the table prints, not Item: the link button row has another Item
    // and prints all the same. The monitor must also be at 15 and the menu shown.
    struct Case {
        const char* name;
        uint8_t state;
        uint8_t item, wheelItem;
        long double monitorY;
        bool shown, prints;
    } cases[] = {
        {"records face under the wheel's focus", gsMainMenu, miRecords, miRecords, 15, true, true},
        {"a link button in front of the records face", gsMainMenu, miWebSite, miRecords, 15, true, true},
        {"another face", gsMainMenu, miHelp, miHelp, 15, true, false},
        {"monitor still moving", gsRecordsMenu, miRecords, miRecords, 18, true, false},
        {"menu not shown", gsRecordsMenu, miRecords, miRecords, 15, false, false},
    };
    for (const Case& c : cases) {
        // Clears the texts of the row before, so that the count below is this Update's alone.
        iPrintsHide();
        program.State.GameState = c.state;
        program.Menus.MainMenu.Item = c.item;
        program.Menus.MainMenu.WheelItem = c.wheelItem;
        program.Menus.MainMenu.MonitorY = c.monitorY;
        if (c.shown)
            m.Show();
        else
            m.Hide();
        m.Update();
        EXPECT_EQ(Texts().size(), c.prints ? 6u : 0u) << c.name;
        // Outside gsRecordsMenu the table may print, but its tab mark stays hidden.
        if (c.state != gsRecordsMenu) {
            EXPECT_FALSE(Shown(m.Panels[9])) << c.name;
        }
    }
}

// Each Update moves the overlays a step towards their goal, 0.5 when lit and 0 when not; ten steps
// at a frame factor of 1 are enough to get there.
TEST_F(RecordsMenuTest, OverlaysFadeByTheSelection) {
    TRecordsMenu& m = program.Scores.RecordsMenu;
    m.Show();
    m.SelectedItem = 3;  // the view toggle: B lights while the first view shows, A while the second
    m.View = 1;
    for (int i = 0; i < 10; ++i) m.Update();
    EXPECT_NEAR(Alpha(m.Panels[17]), 0.5f, 1e-4);
    EXPECT_LE(Alpha(m.Panels[15]), 0.0f);
    // Both the view and the selection change here, so the overlay that was lit has to fade out
    // while the tab's fades in.
    m.View = 2;
    m.SelectedItem = 5;  // tab 2
    for (int i = 0; i < 10; ++i) m.Update();
    EXPECT_NEAR(Alpha(m.Panels[17]), 0.0f, 1e-4);
    EXPECT_NEAR(Alpha(m.Panels[10]), 0.5f, 1e-4);
    // A rebuild keeps the fades that are not reset and starts the new overlays there.
    m.Build();
    EXPECT_NEAR(Alpha(m.Panels[10]), 0.5f, 1e-4);
    EXPECT_EQ(m.SelectedItem, 5);
    // The selection survives a rebuild but the menu counts as hidden, so it needs a new Show.
    EXPECT_EQ(m.Shown, 0);
}

}  // namespace
