// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The highlight fade, button sounds and the state kept across a rebuild of the menus.
#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "ui/panels.h"

namespace {

struct FadeCase {
    long double level;
    bool selected;
    long double f;
    long double expected;
};

TEST(MenuFade, StepsByTheFrameFactorAndOvershootsItsBounds) {
    const FadeCase cases[] = {
        {0.98L, true, 1, 1.03L},    // the last step carries past 1
        {1.03L, true, 1, 1.03L},    // and it stays there
        {0.02L, false, 1, -0.03L},  // the same below 0
        {-0.03L, false, 1, -0.03L},
        {0.40L, true, 1, 0.45L},  // a selection change reverses from where it is
        {0.40L, false, 1, 0.35L},
        {0.50L, true, 2.5L, 0.625L},  // scaled by the frame factor
        {0, true, 0, 0},
    };
    for (const FadeCase& c : cases)
        EXPECT_NEAR(double(StepFade(c.level, c.selected, c.f)), double(c.expected), 1e-12)
            << "level " << double(c.level) << (c.selected ? " selected" : " unselected");
}

TEST(MenuFade, TwentyFramesMakeAFullFade) {
    long double level = 0;
    int frames = 0;
    while (level < 1 && frames < 100) {
        level = StepFade(level, true, 1);
        ++frames;
    }
    EXPECT_EQ(frames, 20);
}

using MenuPanels = TMenuTest;

TEST_F(MenuPanels, OverlayGetsTheLevelUnclamped) {
    program.Menus.HelpMenu.SelectedItem = 2;
    program.Menus.HelpMenu.Fade[0] = 0.02L;
    program.Menus.HelpMenu.Fade[1] = 0.98L;
    program.Menus.HelpMenu.Update();
    EXPECT_FLOAT_EQ(Mesh(program.Menus.HelpMenu.PrevLit).alpha, -0.03f);
    EXPECT_FLOAT_EQ(Mesh(program.Menus.HelpMenu.NextLit).alpha, 1.03f);
}

TEST_F(MenuPanels, ButtonSoundSetsTheEffectsVolumeBeforeEachPlay) {
    program.Saved.LiveSettings.SoundVolume = 60;
    PlayButtonSound(program.Saved.LiveSettings, program.Assets.MonitorMoveSound);
    program.Saved.LiveSettings.SoundVolume = 0;
    PlayButtonSound(program.Saved.LiveSettings, program.Assets.MonitorMoveSound);
    const int resource = engine::CurrentWorld().sounds.at(size_t(program.Assets.MonitorMoveSound)).resource;
    ASSERT_EQ(sounds.size(), 4u);
    EXPECT_EQ(sounds[0].what, "volume");
    EXPECT_EQ(sounds[0].resource, resource);
    EXPECT_FLOAT_EQ(sounds[0].value, 0.86f);
    EXPECT_EQ(sounds[1].what, "play");
    EXPECT_FLOAT_EQ(sounds[2].value, 0.66f);
    EXPECT_EQ(sounds[3].what, "play");
}

TEST_F(MenuPanels, RebuildAfterReopeningKeepsTheMenusState) {
    program.Menus.StartGameMenu.SelectedItem = 3;
    program.Menus.StartGameMenu.Mode = 2;
    program.Menus.HelpMenu.SelectedItem = 2;
    program.Menus.HelpMenu.Page = 4;
    program.Menus.ExitMenu.SelectedItem = 2;
    program.Menus.OptMenu.SelectedItem = 6;
    program.Menus.OptMenu.Page = 3;
    program.Menus.OptMenu.TabCursor = 3;
    program.Menus.OptMenu.DisplayChanged = 1;
    program.Menus.OptMenu.MusicDrag = 1;
    program.Menus.OptMenu.Show();
    program.Menus.MainMenu.RotateNext();
    program.Menus.HelpMenu.Fade[1] = 0.7L;

    ReopenAndRebuild();

    EXPECT_EQ(program.Menus.StartGameMenu.SelectedItem, 3);
    EXPECT_EQ(program.Menus.StartGameMenu.Mode, 2);
    EXPECT_EQ(program.Menus.HelpMenu.SelectedItem, 2);
    EXPECT_EQ(program.Menus.HelpMenu.Page, 4);
    EXPECT_EQ(program.Menus.ExitMenu.SelectedItem, 2);
    EXPECT_EQ(program.Menus.OptMenu.SelectedItem, 6);
    EXPECT_EQ(program.Menus.OptMenu.DisplayChanged, 1);
    // The wheel keeps its face and goes on turning to it.
    EXPECT_EQ(program.Menus.MainMenu.Item, 2);
    EXPECT_EQ(program.Menus.MainMenu.WheelTarget, 72);
    // What a rebuild resets: the options page and drags, the shown flags, the fades.
    EXPECT_EQ(program.Menus.OptMenu.Page, 1);
    EXPECT_EQ(program.Menus.OptMenu.TabCursor, 1);
    EXPECT_EQ(program.Menus.OptMenu.MusicDrag, 0);
    EXPECT_EQ(program.Menus.OptMenu.Shown, 0);
    EXPECT_EQ(program.Menus.HelpMenu.Fade[1], 0);
    // The new panels exist and are hidden, their overlays unlit.
    EXPECT_TRUE(Mesh(program.Menus.StartGameMenu.PlayLit).alive);
    EXPECT_FALSE(Shown(program.Menus.StartGameMenu.PlayLit));
    EXPECT_EQ(Mesh(program.Menus.StartGameMenu.PlayLit).alpha, 0);
    EXPECT_TRUE(Shown(program.Menus.MainMenu.WheelMesh));
}

}  // namespace
