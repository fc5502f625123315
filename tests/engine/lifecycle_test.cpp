// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "fakes.h"

namespace {

// Walks through opening, initialising, running, leaving, closing and reopening. The engine is
// ready and rendering as soon as it is open, but counts as executing only from the first Main.
TEST_F(EngineTest, PhaseMachineFollowsTheProgramsLoop) {
    EXPECT_TRUE(i3ImpactIsRendering());
    EXPECT_TRUE(i3ImpactIsActive());
    EXPECT_TRUE(i3ImpactIsReady());
    EXPECT_FALSE(i3ImpactIsExecuting());
    EXPECT_FALSE(i3ImpactIsInitializing());
    EXPECT_FALSE(i3ImpactIsSkippingRenderPhase());

    i3ImpactMain();
    EXPECT_TRUE(i3ImpactIsExecuting());
    EXPECT_TRUE(i3ImpactIsInitializing());
    // While the first pass initialises, the program is told to skip its run phase; i3ImpactInitEnd
    // lifts that.
    EXPECT_TRUE(i3ImpactIsSkippingRunPhase());
    i3ImpactInitBegin();
    // Called inside the initialise phase, this makes the loop skip its render phase from the first
    // pass on.
    iRenderingDisable();
    i3ImpactInitEnd();
    EXPECT_FALSE(i3ImpactIsInitializing());
    EXPECT_FALSE(i3ImpactIsSkippingRunPhase());
    EXPECT_TRUE(i3ImpactIsSkippingRenderPhase());

    // Later passes run; the initialise phase does not come back.
    for (int i = 0; i < 3; ++i) {
        i3ImpactMain();
        EXPECT_TRUE(i3ImpactIsExecuting());
        EXPECT_FALSE(i3ImpactIsInitializing());
    }
    // Skipping the render phase is only an answer for the program's loop. A direct call still
    // reaches the backend.
    i3ImpactRender();
    EXPECT_EQ(render->renders, 1);

    i3ImpactIsRenderingSet(0);
    EXPECT_FALSE(i3ImpactIsRendering());
    // The exit phase ends executing, while the engine stays open until i3ImpactClose.
    i3ImpactExitBegin();
    i3ImpactExitEnd();
    EXPECT_FALSE(i3ImpactIsExecuting());
    i3ImpactClose();
    EXPECT_EQ(render->closes, 1);
    EXPECT_FALSE(i3ImpactIsActive());
    EXPECT_FALSE(i3ImpactIsReady());
    i3ImpactMain();  // closed: nothing happens
    EXPECT_FALSE(i3ImpactIsExecuting());

    // Reopened: a fresh engine, the render phase on again until the program turns it off.
    ASSERT_TRUE(Open());
    EXPECT_FALSE(i3ImpactIsSkippingRenderPhase());
    i3ImpactMain();
    EXPECT_TRUE(i3ImpactIsInitializing());
}

TEST_F(EngineTest, ExitAndErrorFlag) {
    Pass();
    // Leaving means clearing the rendering flag, the same one that i3ImpactIsRenderingSet(0)
    // clears.
    iExit();
    EXPECT_FALSE(i3ImpactIsRendering());
    i3ImpactErrorFlagSet(3);
    EXPECT_EQ(i3ImpactErrorFlag(), 3);
    i3ImpactErrorFlagSet(0);
    EXPECT_EQ(i3ImpactErrorFlag(), 0);
}

// A mode code is width x height x bits, so 480000 * 16 is 800 x 600 at 16 bits. Windowed, only the
// bits are taken from it and the size comes from the window.
TEST_F(EngineTest, DisplayRequestFromTheSettingsBlock) {
    struct Case {
        int32_t fullScreen, code;
        bool wantFull;
        int width, height, bits;
    } cases[] = {
        {0, 15360000, false, 806, 606, 32},  // windowed: the window's client area
        {0, 480000 * 16, false, 806, 606, 16}, {-1, 15360000, true, 800, 600, 32},
        {-1, 307200 * 16, true, 640, 480, 16}, {-1, 786432 * 32, true, 1024, 768, 32},
        {-1, 12345, true, 800, 600, 32},  // unknown mode: a warning, 800 x 600 x 32
    };
    for (const Case& c : cases) {
        // The request is built when the engine opens, so each case closes and opens again. The
        // backend outlives the close, which lets `render` be read after every case.
        i3ImpactClose();
        ASSERT_TRUE(Open(c.fullScreen, c.code)) << c.code;
        EXPECT_EQ(render->request.fullScreen, c.wantFull) << c.code;
        EXPECT_EQ(render->request.width, c.width) << c.code;
        EXPECT_EQ(render->request.height, c.height) << c.code;
        EXPECT_EQ(render->request.bits, c.bits) << c.code;
        EXPECT_EQ(render->request.window, window);
        EXPECT_EQ(iDisplayMode() > 0, c.wantFull);
    }
    // The whole table raises one warning, for the unknown code 12345; the known codes raise none.
    EXPECT_EQ(platform::WarningCount(), 1);
}

TEST_F(EngineTest, FailedOpenLeavesTheEngineClosed) {
    i3ImpactClose();
    // Without a successful i3ImpactOpen the settings are refused as well.
    EXPECT_FALSE(i3ImpactOpen(window + 100, 0));  // no such window
    const int32_t block[6] = {0, 0, 15360000, 0, 0, -1};
    EXPECT_FALSE(i3ImpactSettings(block));

    // The backend is opened by i3ImpactSettings, not by i3ImpactOpen, so its failure shows only in
    // the second call. The engine is then neither ready nor rendering, and handle 0 stands for
    // nothing made.
    render->openResult = false;
    EXPECT_TRUE(i3ImpactOpen(window, 0));
    EXPECT_FALSE(i3ImpactSettings(block));
    EXPECT_FALSE(i3ImpactIsRendering());
    EXPECT_FALSE(i3ImpactIsReady());
    EXPECT_EQ(iMeshCreate("data\\sprite.x"), 0);  // nothing can be made
    EXPECT_EQ(iDisplayMode(), 0);
}

TEST_F(EngineTest, BackendsHandedOverWhileOpenWaitForTheNextOpening) {
    // Install overwrites `render`, so the pointer to the backend in use has to be kept first.
    RecordingRender* first = render;
    Install();  // while open
    Pass();
    i3ImpactRender();
    EXPECT_EQ(first->renders, 1);
    EXPECT_EQ(render->renders, 0);
    i3ImpactClose();
    // The old backend gets the close, and it is looked at here for the last time, before the next
    // Open brings in the new one.
    EXPECT_EQ(first->closes, 1);
    ASSERT_TRUE(Open());
    i3ImpactRender();
    EXPECT_EQ(render->renders, 1);
}

TEST_F(EngineTest, RenderPacesToThirteenMillisecondsWithoutVsync) {
    Pass();
    for (int i = 0; i < 4; ++i) {
        // Frames 1 and 3 come 3 ms after the one before, so the engine waits another 10 ms to
        // reach 13. Frame 2 has already taken 20 ms and is not held back. The waiting moves the
        // fake clock, which is how the recorded times show it.
        clock.AdvanceMicroseconds(i == 2 ? 20000 : 3000);  // one slow frame
        iRender();
    }
    ASSERT_EQ(render->renderTimes.size(), 4u);
    for (size_t i = 1; i < 4; ++i) EXPECT_GE(render->renderTimes[i] - render->renderTimes[i - 1], 13000) << i;
    // The slow frame is not slowed further.
    EXPECT_EQ(render->renderTimes[2] - render->renderTimes[1], 20000);
    // The first frame has none before it to measure from, so its time step is 0; the next one
    // includes the wait.
    EXPECT_FLOAT_EQ(render->dts[0], 0.0f);
    EXPECT_NEAR(render->dts[1], 0.013f, 1e-6);

    // With vsync the two renders in a row must leave the fake clock where it was, which proves
    // that the engine did no waiting of its own.
    render->vsync = true;
    const int64_t before = platform::PerformanceCounter();
    iRender();
    iRender();
    EXPECT_EQ(platform::PerformanceCounter(), before);  // presenting waits instead
}

TEST_F(EngineTest, SystemTimerCountsFromTheOpening) {
    clock.AdvanceMicroseconds(1500000);
    EXPECT_NEAR(iSystemTimer(), 1.5f, 1e-6);
    i3ImpactClose();
    // Closed, the timer reads exactly 0, and the next opening starts a new count instead of going
    // on from 1.5 s.
    EXPECT_EQ(iSystemTimer(), 0.0f);
    ASSERT_TRUE(Open());
    clock.AdvanceMicroseconds(250000);
    EXPECT_NEAR(iSystemTimer(), 0.25f, 1e-6);
}

TEST_F(EngineTest, ScreenWipeOnlyWhileOpen) {
    iScreenWipe(0, 0, 0);
    i3ImpactClose();
    // After the close neither this wipe nor the render below may reach the backend, so the count
    // stays at the one wipe made while open.
    iScreenWipe(0, 0, 0);
    iRender();
    EXPECT_EQ(render->wipes, 1);
    EXPECT_EQ(render->renders, 0);
}

}  // namespace
