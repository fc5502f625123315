// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The main menu: the wheel's steps and turning, the monitor's travel and what happens at its
// ends, the chest lid and its bubbles.
#include <gtest/gtest.h>

#include <cmath>

#include "menu_fixture.h"
#include "ui/panels.h"

namespace {

using MainMenuTest = TMenuTest;

TEST_F(MainMenuTest, WheelStepsAndTheirWrap) {
    struct Case {
        uint8_t item;
        // A pointer to the step itself, so one loop can drive all four kinds of step.
        void (TMainMenu::*step)();
        uint8_t item2, wheelItem;
        long double target, angle;
    };
    // A step over the wrap shifts the current angle by a full turn and leaves the target between 0
    // and 288. From face 5 on to 1 the angle 288 becomes -72 and runs up to 0; without the shift
    // the wheel would run 288 degrees back. Two faces back from 2, 72 becomes 432 and runs down
    // 144 degrees to 288. Steps that do not cross the wrap leave the angle alone.
    const Case cases[] = {
        {1, &TMainMenu::RotateNext, 2, 2, 72, 0},
        {5, &TMainMenu::RotateNext, 1, 1, 0, 288 - 360},  // on over the wrap, the same way
        {1, &TMainMenu::RotatePrev, 5, 5, 288, 360},
        {3, &TMainMenu::RotatePrev, 2, 2, 72, 144},
        {4, &TMainMenu::RotateNext2, 1, 1, 0, 216 - 360},  // 4 -> 5 -> 1
        {2, &TMainMenu::RotatePrev2, 5, 5, 288, 72 + 360},
        {1, &TMainMenu::RotateNext2, 3, 3, 144, 0},
    };
    TMainMenu& m = program.Menus.MainMenu;
    for (const Case& c : cases) {
        // Puts the wheel at rest on the face first, because a step is ignored while it is still
        // turning.
        SetWheel(c.item);
        (m.*c.step)();
        EXPECT_EQ(m.Item, c.item2) << "from " << int(c.item);
        EXPECT_EQ(m.WheelItem, c.wheelItem) << "from " << int(c.item);
        EXPECT_EQ(m.WheelTarget, c.target) << "from " << int(c.item);
        EXPECT_EQ(m.WheelAngle, c.angle) << "from " << int(c.item);
    }
    // A link number left in Item is stepped like any other.
    SetWheel(2);
    // The step counts from Item and not from the face the wheel shows: 8 lies past the last face
    // and wraps to 1, although the wheel stands on 2. A caller that wants the next face has to put
    // Item back to WheelItem first.
    program.Menus.MainMenu.Item = miSubscribe;
    program.Menus.MainMenu.RotateNext();
    EXPECT_EQ(program.Menus.MainMenu.Item, 1);
}

TEST_F(MainMenuTest, WheelTurnsToItsTargetAndIgnoresStepsMeanwhile) {
    program.State.GameState = gsMainMenu;
    SetWheel(5);
    program.Menus.MainMenu.RotateNext();  // 288 -> -72, runs up to 0
    MenuFrame();
    EXPECT_EQ(program.Menus.MainMenu.WheelAngle, -71);  // two half-degree steps a frame
    program.Menus.MainMenu.RotateNext();                // still turning: ignored
    program.Menus.MainMenu.RotatePrev2();
    EXPECT_EQ(program.Menus.MainMenu.Item, 1);
    EXPECT_EQ(program.Menus.MainMenu.WheelTarget, 0);
    const int frames = FramesUntil([&] { return program.Menus.MainMenu.WheelAtRest(); });
    // From -71 the wheel gains one degree a frame. After 70 frames it is at -1, still outside the
    // 0.8 that counts as rest, so the 71st is the one that ends the turn.
    EXPECT_EQ(frames, 71);
    EXPECT_FLOAT_EQ(Mesh(program.Menus.MainMenu.WheelMesh).euler.a, float(program.Menus.MainMenu.WheelAngle));
    // Now that the wheel rests, the same call that was ignored above is taken.
    program.Menus.MainMenu.RotateNext();
    EXPECT_EQ(program.Menus.MainMenu.Item, 2);
}

TEST_F(MainMenuTest, WheelComesToRestOnSlowFrames) {
    // Steps longer than the window of rest must not swing across the target for good.
    for (long double f : {3.3L, 7.0L, 20.0L, 77.0L}) {
        SetWheel(1);
        program.Clock.FrameFactor = f;
        program.Menus.MainMenu.RotateNext();
        FramesUntil([&] { return program.Menus.MainMenu.WheelAtRest(); }, 500);
        EXPECT_TRUE(program.Menus.MainMenu.WheelAtRest()) << "frame factor " << double(f);
    }
}

// Exactly 0.8 from its target the wheel is not at rest, so it must still move: stopping there
// would leave it neither turning nor at rest, with no menu and no further wheel step.
TEST_F(MainMenuTest, WheelExactlyAtTheRestBoundMovesOnToRest) {
    for (long double offset : {0.8L, -0.8L}) {
        SetWheel(1);
        BringMonitorDown();
        // Hidden by hand, so that finding it shown below proves that the wheel's coming to rest
        // brought it on.
        program.Menus.StartGameMenu.Hide();
        program.State.GameState = gsMainMenu;
        // Face 1 has its target at 0, so the offset is the whole distance left. Both signs are
        // tried because the wheel may come from either side.
        program.Menus.MainMenu.WheelAngle = offset;
        FramesUntil([&] { return program.Menus.MainMenu.WheelAtRest(); }, 50);
        EXPECT_TRUE(program.Menus.MainMenu.WheelAtRest()) << double(offset);
        EXPECT_TRUE(program.Menus.MainMenu.MonitorReady());
        EXPECT_TRUE(program.Menus.StartGameMenu.Shown);
        // Sends the monitor back up for the second offset: it can only be lowered from its top, so
        // bringing it down again would do nothing from here.
        program.Menus.MainMenu.RaiseMonitor();
        FramesUntil([&] { return program.Menus.MainMenu.MonitorY > kMonitorTop; });
    }
}

TEST_F(MainMenuTest, MonitorComesDownWithTheMenuOfTheItem) {
    struct Case {
        uint8_t item;
        uint8_t state;
    };
    // The last row has the focus on a link. The monitor comes down all the same, but no menu opens
    // and the state stays with the main menu.
    const Case cases[] = {{1, gsStartGameMenu}, {2, gsHelpMenu},    {3, gsRecordsMenu},
                          {4, gsExitConfirm},   {5, gsOptionsMenu}, {7, gsMainMenu}};
    for (const Case& c : cases) {
        program.Menus.StartGameMenu.Hide();
        program.Menus.HelpMenu.Hide();
        program.Scores.RecordsMenu.Hide();
        program.Menus.ExitMenu.Hide();
        program.Menus.OptMenu.Hide();
        program.State.GameState = gsMainMenu;
        // A link is no face of the wheel, so for item 7 the wheel is put on face 2 and Item is
        // changed afterwards.
        SetWheel(c.item < 6 ? c.item : 2);
        program.Menus.MainMenu.Item = c.item;
        program.Menus.MainMenu.MonitorY = 22.91L;
        program.Menus.MainMenu.LowerMonitor();
        // The height is set just below the top at once, which marks the monitor as on its way; the
        // frames then carry it on.
        EXPECT_EQ(program.Menus.MainMenu.MonitorY, 22.89L);
        const int frames = FramesUntil([&] { return program.Menus.MainMenu.MonitorY < kMonitorBottom; });
        // The way is about 7.6 units long, which makes a tenth of a unit a frame. One frame either
        // way is allowed for rounding at the end.
        EXPECT_NEAR(frames, 76, 1);
        EXPECT_EQ(program.State.GameState, c.state) << "item " << int(c.item);
        EXPECT_EQ(Shown(program.Menus.StartGameMenu.PlayBase), c.item == 1);
        EXPECT_EQ(program.Menus.HelpMenu.Shown, c.item == 2);
        EXPECT_EQ(Shown(program.Menus.ExitMenu.YesBase), c.item == 4);
        EXPECT_EQ(program.Menus.OptMenu.Shown, c.item == 5);
        EXPECT_FLOAT_EQ(Mesh(program.Assets.MonitorMesh).location.y, float(program.Menus.MainMenu.MonitorY));
        // Down, it stays: no motion and no second arrival.
        program.State.GameState = gsMainMenu;
        // The state was put back to the main menu just before. A second arrival would open the
        // menu again and change it, so both the height and the state are compared after one more
        // frame.
        const long double y = program.Menus.MainMenu.MonitorY;
        MenuFrame();
        EXPECT_EQ(program.Menus.MainMenu.MonitorY, y);
        EXPECT_EQ(program.State.GameState, gsMainMenu);
    }
}

// A call to lower is ignored in mid-travel: neither the height nor the direction changes. Raising
// sets the height to 15.31, the counterpart of the 22.89 at the other end, and takes the focus
// from the open menu straight away, not only at the top.
TEST_F(MainMenuTest, LowerOnlyFromTheTopRaiseFromAnywhere) {
    program.Menus.MainMenu.MonitorY = 18;
    program.Menus.MainMenu.MonitorRising = 1;
    program.Menus.MainMenu.LowerMonitor();
    EXPECT_EQ(program.Menus.MainMenu.MonitorY, 18);
    EXPECT_EQ(program.Menus.MainMenu.MonitorRising, 1);

    program.State.GameState = gsHelpMenu;
    program.Menus.MainMenu.MonitorY = 15.2L;
    program.Menus.MainMenu.MonitorRising = 0;
    program.Menus.MainMenu.RaiseMonitor();
    EXPECT_EQ(program.Menus.MainMenu.MonitorY, 15.31L);
    EXPECT_EQ(program.Menus.MainMenu.MonitorRising, 1);
    EXPECT_EQ(program.State.GameState, gsMainMenu);
    const int frames = FramesUntil([&] { return program.Menus.MainMenu.MonitorY > kMonitorTop; });
    EXPECT_NEAR(frames, 76, 1);
    EXPECT_EQ(program.State.GameState, gsMainMenu);
    const long double y = program.Menus.MainMenu.MonitorY;
    MenuFrame();
    EXPECT_EQ(program.Menus.MainMenu.MonitorY, y);
}

TEST_F(MainMenuTest, TurningWithTheMonitorDownShowsTheNewMenuWithoutTheFocus) {
    SetWheel(1);
    BringMonitorDown();
    ASSERT_EQ(program.State.GameState, gsStartGameMenu);
    program.State.GameState = gsMainMenu;
    program.Menus.StartGameMenu.Hide();
    program.Menus.HelpMenu.SelectedItem = 0;  // as the keys leave it when the wheel turns with the monitor down
    // The help menu comes on when the wheel stops, but with its selection at 0 it does not take
    // the focus.
    program.Menus.MainMenu.RotateNext();
    FramesUntil([&] { return program.Menus.MainMenu.WheelAtRest(); });
    EXPECT_TRUE(program.Menus.HelpMenu.Shown);
    EXPECT_EQ(program.State.GameState, gsMainMenu);

    // A menu whose selection was kept takes the focus when the wheel stops on it.
    program.Menus.HelpMenu.Hide();
    // Any selection other than 0 counts as kept, so the menu takes the focus. The 1 would be
    // "yes", and the question must not start there: it is moved to 2 when the wheel opens it.
    program.Menus.ExitMenu.SelectedItem = 1;
    program.Menus.MainMenu.RotateNext2();
    FramesUntil([&] { return program.Menus.MainMenu.WheelAtRest(); });
    EXPECT_TRUE(Shown(program.Menus.ExitMenu.NoBase));
    EXPECT_EQ(program.State.GameState, gsExitConfirm);
    EXPECT_EQ(program.Menus.ExitMenu.SelectedItem, 2);  // a question opened by the wheel starts on no
}

TEST_F(MainMenuTest, ConfirmedStartBeginsTheGameAtTheTop) {
    SetWheel(1);
    BringMonitorDown();
    program.Menus.StartGameMenu.ChooseMode(4);
    // Confirming only sets the flag, hides the menu and gives the focus back. The game itself is
    // built when the monitor arrives at the top, which is why BuiltFlag must still be false below.
    program.Menus.StartGameMenu.ConfirmStart();
    EXPECT_EQ(program.Menus.StartGameMenu.Confirmed, 1);
    EXPECT_FALSE(Shown(program.Menus.StartGameMenu.PlayBase));
    EXPECT_EQ(program.State.GameState, gsMainMenu);
    EXPECT_EQ(program.State.Difficulty, 2);
    ASSERT_FALSE(program.Game.BuiltFlag);
    // Waits for either sign of the end, so the loop also stops if the game takes over before the
    // monitor's height is seen past the top.
    FramesUntil([&] { return program.Menus.MainMenu.MonitorY > kMonitorTop || program.State.GameState == gsPlaying; });
    EXPECT_EQ(program.State.GameState, gsPlaying);
    // The flag is used up by the start; left set, it would begin another game the next time the
    // monitor rose.
    EXPECT_EQ(program.Menus.StartGameMenu.Confirmed, 0);
    EXPECT_TRUE(program.Game.BuiltFlag);
    EXPECT_EQ(program.Game.GetLevel(), 1);
    EXPECT_EQ(program.Game.GetLives(), 2);  // the difficulty chosen reached the game
}

TEST_F(MainMenuTest, ConfirmedQuitEndsTheEngineLoopAtTheTop) {
    SetWheel(4);
    BringMonitorDown();
    ASSERT_EQ(program.State.GameState, gsExitConfirm);
    // No engine loop runs in the test, so the rendering flag is set by hand. Quitting clears it,
    // and that is what ends a real loop.
    i3ImpactIsRenderingSet(iTrue);
    ASSERT_TRUE(i3ImpactIsRendering());
    // Builds by hand what a click on "yes" leaves behind: the question gone, the monitor rising
    // and the flag set.
    program.Menus.ExitMenu.Hide();
    program.Menus.MainMenu.RaiseMonitor();
    program.Menus.ExitMenu.Confirmed = 1;
    // A height partway up, to show that the flag alone does not end the loop.
    FramesUntil([&] { return program.Menus.MainMenu.MonitorY > 20; });
    EXPECT_TRUE(i3ImpactIsRendering());  // not before the top
    FramesUntil([&] { return program.Menus.MainMenu.MonitorY > kMonitorTop; });
    EXPECT_FALSE(i3ImpactIsRendering());
    EXPECT_NE(program.State.GameState, gsPlaying);
}

TEST_F(MainMenuTest, LidOpensWithABurstOfTheFreeBubblesAndClosesAgain) {
    // One bubble is already under way when the lid opens. The burst may only use the free ones, so
    // this one has to keep its height of 12.5.
    program.Menus.MainMenu.ChestBubbles[3].Active = 1;
    program.Menus.MainMenu.ChestBubbles[3].Y = 12.5L;
    // So little time is left that the first frame uses it up and the lid starts to open.
    program.Menus.MainMenu.LidTimer = 0.0001L;
    MenuFrame();
    EXPECT_EQ(program.Menus.MainMenu.LidAngle, 0.01L);
    EXPECT_EQ(program.Menus.MainMenu.LidOpening, 1);
    EXPECT_EQ(program.Menus.MainMenu.LidTimer, 5);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(program.Menus.MainMenu.ChestBubbles[i].Active, 1);
        // Bubble 3 was not started by the burst, so the ranges for new bubbles do not hold for it.
        if (i == 3) continue;
        EXPECT_TRUE(Shown(program.Menus.MainMenu.ChestBubbles[i].Mesh));
        EXPECT_GE(program.Menus.MainMenu.ChestBubbles[i].SizeStep, 2);
        EXPECT_LE(program.Menus.MainMenu.ChestBubbles[i].SizeStep, 4);
        EXPECT_LE(std::fabs(double(program.Menus.MainMenu.ChestBubbles[i].BaseX)), 0.19);
        EXPECT_LE(std::fabs(double(program.Menus.MainMenu.ChestBubbles[i].Y - 10)), 0.09);
    }
    EXPECT_EQ(program.Menus.MainMenu.ChestBubbles[3].Y, 12.5L);  // still rising: left alone

    // It opens in about 2.9 s (220 frames), then waits at the open end with the glint lit.
    int frames = FramesUntil([&] { return program.Menus.MainMenu.LidAngle >= 110; });
    // 110 degrees in 220 frames is half a degree a frame, and at 0.013 s a frame that takes 2.86
    // s.
    EXPECT_NEAR(frames, 220, 1);
    FramesUntil([&] { return program.Menus.MainMenu.GlintFade > 0.5L; }, 50);
    EXPECT_GT(Mesh(program.Assets.GlintQuad).alpha, 0.5f);
    frames = FramesUntil([&] { return program.Menus.MainMenu.LidOpening == 0; });
    // The lid stays open for 5 s, about 385 frames.
    EXPECT_NEAR(frames * 0.013, 5, 0.1);
    EXPECT_EQ(program.Menus.MainMenu.GlintFade, 0);
    EXPECT_EQ(Mesh(program.Assets.GlintQuad).alpha, 0);
    FramesUntil([&] { return program.Menus.MainMenu.LidAngle < 0; });
    EXPECT_FLOAT_EQ(Mesh(program.Menus.MainMenu.ChestLidMesh).euler.b, float(program.Menus.MainMenu.LidAngle));
    // Once closed, the lid gets a new waiting time between 2 and 5 s, so the next opening does not
    // come at a fixed beat.
    EXPECT_GE(program.Menus.MainMenu.LidTimer, 2);
    EXPECT_LE(program.Menus.MainMenu.LidTimer, 5);
}

TEST_F(MainMenuTest, MonitorReadyNeedsTheWheelAtRestAndTheMonitorDown) {
    SetWheel(2);
    EXPECT_FALSE(program.Menus.MainMenu.MonitorReady());  // parked at the top
    BringMonitorDown();
    EXPECT_TRUE(program.Menus.MainMenu.MonitorReady());
    // The step alone moves the target away from the angle, so the monitor stops being ready at
    // once, before a frame has been drawn.
    program.Menus.MainMenu.RotateNext();
    EXPECT_FALSE(program.Menus.MainMenu.MonitorReady());
}

}  // namespace

// The link button with the focus wears its lit face, the others their own; back on the
// wheel all three are plain again.
TEST_F(MainMenuTest, LinkButtonWithTheFocusIsLit) {
    TMainMenu& m = program.Menus.MainMenu;
    // The order has to follow the item numbers from miTellAFriend upwards, because the check below
    // finds the lit button by adding the index to it.
    const iHandle meshes[3] = {m.TellAFriendMesh, m.WebSiteMesh, m.SubscribeMesh};
    const iHandle plain[3] = {m.TellAFriendTexture, m.WebSiteTexture, m.SubscribeTexture};
    const iHandle lit[3] = {m.TellAFriendLit, m.WebSiteLit, m.SubscribeLit};
    // The start item comes last: it matches none of the three buttons, so the one lit just before
    // has to get its plain face back.
    for (uint8_t item : {miTellAFriend, miWebSite, miSubscribe, miStartGame}) {
        m.Item = item;
        // The faces are changed when a frame is run, not when Item is set.
        MenuFrame();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Mesh(meshes[i]).texture, item == miTellAFriend + i ? lit[i] : plain[i]) << int(item) << " " << i;
    }
}
