// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The start-game menu's level set line: there only with a choice of sets; Left, Right and
// clicks step through the sets, a set that cannot be played is refused on the monitor and
// the set in play stays.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "dispatch_fixture.h"
#include "menus/internal/start_game_menu.h"

namespace {

constexpr int32_t kEnter = 28, kUp = 200, kDown = 208, kLeft = 203, kRight = 205;

class LevelSetLine : public TDispatchTest {
public:
    /// The start-game menu with the focus on play, as Up from the wheel leaves it.
    void OnPlay() {
        Wheel(1, true);
        program.State.GameState = gsStartGameMenu;
        program.Menus.StartGameMenu.SelectedItem = siPlay;
    }
    /// Two sets of the player's besides the shipped one: a fair one and a broken one.
    void AddSets() {
        std::ofstream("garden.lvl") << "set \"Moss Garden\"\nlevel\nblock cube 1 0 0\nlevel\nblock cube 2 8 0\n";
        std::ofstream("broken.lvl") << "level\nblok cube 1 0 0\n";
        levels::SetPlaces places;
        places.playerFolders = {"."};
        program.Game.Sets.Find(places);
        ASSERT_EQ(program.Game.Sets.Count(), 3);  // Brindlemoss, broken, Moss Garden
    }
    TStartGameMenu& Menu() { return program.Menus.StartGameMenu; }
    bool Printed(const std::string& part) {
        for (const std::string& t : Texts())
            if (t.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(LevelSetLine, WithOneSetTheMenuHasNoLineAndDownLeavesAsBefore) {
    OnPlay();
    MenuFrame();
    EXPECT_TRUE(Texts().empty());
    EXPECT_FALSE(RegionGroupLive(program.Menus, RegionGroup::LevelSet));
    Keys({kDown});
    EXPECT_EQ(program.State.GameState, gsMainMenu);
    EXPECT_EQ(Menu().SelectedItem, 0);
}

TEST_F(LevelSetLine, KeysStepThroughTheSetsAndARefusedSetKeepsTheOneInPlay) {
    AddSets();
    OnPlay();
    MenuFrame();
    EXPECT_TRUE(Printed("Brindlemoss"));
    Keys({kDown});
    ASSERT_EQ(Menu().SelectedItem, siLevelSet);
    EXPECT_EQ(program.State.GameState, gsStartGameMenu);

    Keys({kLeft});  // wraps round to the last: Moss Garden
    EXPECT_EQ(program.Game.Sets.Chosen, 2);
    EXPECT_EQ(program.Game.LevelSetName, "Moss Garden");
    EXPECT_FALSE(program.Game.LevelSetBytes.empty());
    EXPECT_EQ(program.Game.ReadLevelCount(), 2);
    EXPECT_NE(program.Saved.RecordFiles().Records.find("records-Moss_Garden"), std::string::npos);
    MenuFrame();
    EXPECT_TRUE(Printed("Moss Garden"));

    Keys({kLeft});  // the broken one: refused, Moss Garden stays in play
    EXPECT_EQ(program.Game.Sets.Chosen, 2);
    EXPECT_EQ(program.Game.LevelSetName, "Moss Garden");
    EXPECT_GT(Menu().LevelSetMessageSeconds, 0);
    MenuFrame();
    EXPECT_TRUE(Printed("broken"));
    EXPECT_TRUE(Printed("Moss Garden"));

    Keys({kLeft});  // on from the refused one: the shipped set, from its own file again
    EXPECT_EQ(program.Game.Sets.Chosen, 0);
    EXPECT_TRUE(program.Game.LevelSetBytes.empty());
    EXPECT_EQ(program.Saved.RecordFiles(), TRecordFiles());
    EXPECT_EQ(Menu().LevelSetMessageSeconds, 0);

    Keys({kUp});
    EXPECT_EQ(Menu().SelectedItem, siPlay);
    Keys({kDown});
    Keys({kDown});  // from the line: back to the wheel
    EXPECT_EQ(program.State.GameState, gsMainMenu);
}

TEST_F(LevelSetLine, ClicksOnTheArrowsAndTheNameStep) {
    AddSets();
    OnPlay();
    ASSERT_TRUE(RegionGroupLive(program.Menus, RegionGroup::LevelSet));
    ClickOn(RegionGroup::LevelSet, siLevelSet, lsForward);
    EXPECT_EQ(Menu().SelectedItem, siLevelSet);
    EXPECT_EQ(program.Game.Sets.Chosen, 0);  // "broken" refused
    ClickOn(RegionGroup::LevelSet, siLevelSet, lsLine);
    EXPECT_EQ(program.Game.Sets.Chosen, 2);
    ClickOn(RegionGroup::LevelSet, siLevelSet, lsBack);
    EXPECT_EQ(program.Game.Sets.Chosen, 2);  // back to "broken", refused again
    ClickOn(RegionGroup::LevelSet, siLevelSet, lsBack);
    EXPECT_EQ(program.Game.Sets.Chosen, 0);
    // Play and the modes answer as before.
    Keys({kUp});
    Keys({kEnter});
    EXPECT_EQ(Menu().Confirmed, 1);
}

}  // namespace
