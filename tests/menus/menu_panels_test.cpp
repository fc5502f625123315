// The highlight fade, button sounds and the state kept across a rebuild of the menus.
#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "menus/menu_panels.h"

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
        {0.40L, true, 1, 0.45L},    // a selection change reverses from where it is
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
    HelpMenu->SelectedItem = 2;
    HelpMenu->Fade[0] = 0.02L;
    HelpMenu->Fade[1] = 0.98L;
    HelpMenu->Update();
    EXPECT_FLOAT_EQ(Mesh(HelpMenu->PrevLit).alpha, -0.03f);
    EXPECT_FLOAT_EQ(Mesh(HelpMenu->NextLit).alpha, 1.03f);
}

TEST_F(MenuPanels, ButtonSoundSetsTheEffectsVolumeBeforeEachPlay) {
    LiveSettings.SoundVolume = 60;
    PlayButtonSound(MonitorMoveSound);
    LiveSettings.SoundVolume = 0;
    PlayButtonSound(MonitorMoveSound);
    const int resource = engine::CurrentWorld().sounds.at(size_t(MonitorMoveSound)).resource;
    ASSERT_EQ(sounds.size(), 4u);
    EXPECT_EQ(sounds[0].what, "volume");
    EXPECT_EQ(sounds[0].resource, resource);
    EXPECT_FLOAT_EQ(sounds[0].value, 0.86f);
    EXPECT_EQ(sounds[1].what, "play");
    EXPECT_FLOAT_EQ(sounds[2].value, 0.66f);
    EXPECT_EQ(sounds[3].what, "play");
}

TEST_F(MenuPanels, RebuildAfterReopeningKeepsTheMenusState) {
    StartGameMenu->SelectedItem = 3;
    StartGameMenu->Mode = 2;
    HelpMenu->SelectedItem = 2;
    HelpMenu->Page = 4;
    ExitMenu->SelectedItem = 2;
    OptMenu->SelectedItem = 6;
    OptMenu->Page = 3;
    OptMenu->TabCursor = 3;
    OptMenu->DisplayChanged = 1;
    OptMenu->MusicDrag = 1;
    OptMenu->Show();
    MainMenu->RotateNext();
    HelpMenu->Fade[1] = 0.7L;

    ReopenAndRebuild();

    EXPECT_EQ(StartGameMenu->SelectedItem, 3);
    EXPECT_EQ(StartGameMenu->Mode, 2);
    EXPECT_EQ(HelpMenu->SelectedItem, 2);
    EXPECT_EQ(HelpMenu->Page, 4);
    EXPECT_EQ(ExitMenu->SelectedItem, 2);
    EXPECT_EQ(OptMenu->SelectedItem, 6);
    EXPECT_EQ(OptMenu->DisplayChanged, 1);
    // The wheel keeps its face and goes on turning to it.
    EXPECT_EQ(MainMenu->Item, 2);
    EXPECT_EQ(MainMenu->WheelTarget, 72);
    // What a rebuild resets: the options page and drags, the shown flags, the fades.
    EXPECT_EQ(OptMenu->Page, 1);
    EXPECT_EQ(OptMenu->TabCursor, 1);
    EXPECT_EQ(OptMenu->MusicDrag, 0);
    EXPECT_EQ(OptMenu->Shown, 0);
    EXPECT_EQ(HelpMenu->Fade[1], 0);
    // The new panels exist and are hidden, their overlays unlit.
    EXPECT_TRUE(Mesh(StartGameMenu->PlayLit).alive);
    EXPECT_FALSE(Shown(StartGameMenu->PlayLit));
    EXPECT_EQ(Mesh(StartGameMenu->PlayLit).alpha, 0);
    EXPECT_TRUE(Shown(MainMenu->WheelMesh));
}

}  // namespace
