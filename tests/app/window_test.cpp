// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The window rectangle, the display fields from the settings, and the window procedure.
#include <gtest/gtest.h>

#include <deque>

#include "app/internal/main_loop.h"
#include "app/internal/scan_keys.h"
#include "app/internal/window_setup.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "state/shell_flags.h"

// Checks how the window is sized and placed, how saved settings become the engine's display
// fields, and how the window procedure answers events. The first tests call plain functions on
// tables of values. The window procedure tests share a fixture that passes one event at a time
// straight to the procedure, with its own flags and game state, while a recording event source
// collects whatever gets posted.
TEST(WindowSetup, RectangleIsCentredOnTheScreen) {
    struct Case {
        int w, h, caption;
        int32_t left, top, right, bottom;
    };
    // The caption is left out of the centring and only extends the bottom. For 1024 x 768 with
    // caption 19, left is (1024 - 806) / 2 = 109, top is (768 - 606) / 2 = 81, and bottom is 81 +
    // 606 + 19 = 706. A screen smaller than the window gives negative corners, not a shrunken
    // window.
    const Case cases[] = {
        {1024, 768, 19, 109, 81, 915, 706},
        {1920, 1080, 30, 557, 237, 1363, 873},
        {1025, 769, 0, 109, 81, 915, 687},   // odd sizes halve down
        {640, 480, 24, -83, -63, 723, 567},  // smaller than the window
    };
    for (const Case& c : cases) {
        TWindowSetup setup;
        CentreWindow(setup, c.w, c.h, c.caption);
        EXPECT_EQ(setup.Left, c.left) << c.w << "x" << c.h;
        EXPECT_EQ(setup.Top, c.top) << c.w << "x" << c.h;
        EXPECT_EQ(setup.Right, c.right) << c.w << "x" << c.h;
        EXPECT_EQ(setup.Bottom, c.bottom) << c.w << "x" << c.h;
        EXPECT_EQ(setup.Right - setup.Left, 806);
    }
}

// The window at start: the size the player left it at while the screen still holds it, else
// the classic size at the largest whole scale the screen holds (room kept for the caption
// and the desktop's panels), never below 1.
TEST(WindowSetup, StartingSizeIsTheKeptOneOrAWholeScaleThatFits) {
    struct Case {
        const char* what;
        int screenW, screenH;
        bool kept;
        int keptW, keptH;
        int width, height;
    };
    // The classic size is 806 x 606. At 1920 x 1080 twice that is 1212 high and does not fit, so
    // the scale stays 1; 2560 x 1440 holds it twice and 3840 x 2160 three times. On 800 x 600 not
    // even scale 1 fits, yet it is still used.
    const Case cases[] = {
        {"a common screen", 1920, 1080, false, 0, 0, 806, 606},
        {"a large screen", 2560, 1440, false, 0, 0, 1612, 1212},
        {"a 4K screen", 3840, 2160, false, 0, 0, 2418, 1818},
        {"a small screen", 800, 600, false, 0, 0, 806, 606},
        {"the kept size", 1920, 1080, true, 1200, 700, 1200, 700},
        {"a kept size the screen no longer holds", 1280, 1024, true, 2418, 1818, 806, 606},
    };
    for (const Case& c : cases) {
        const int kept[2] = {c.keptW, c.keptH};
        int w = 0, h = 0;
        // A null pointer means that no size was kept.
        StartingClientSize(c.screenW, c.screenH, 19, c.kept ? kept : nullptr, &w, &h);
        EXPECT_EQ(w, c.width) << c.what;
        EXPECT_EQ(h, c.height) << c.what;
        TWindowSetup setup;
        CentreWindow(setup, c.screenW, c.screenH, 19, w, h);
        EXPECT_EQ(setup.Right - setup.Left, w) << c.what;
        // The starting size excludes the caption, so the rectangle is taller than it by those 19.
        EXPECT_EQ(setup.Bottom - setup.Top, h + 19) << c.what;
    }
}

TEST(WindowSetup, DisplayFieldsComeFromTheSettings) {
    struct Case {
        uint8_t windowed, resolution, depth, option, minimizeKey;
        int32_t fullScreen, modeCode, engineOption;
    };
    // The mode code is width x height x bits: 800 x 600 at 32 bits gives 15360000. Resolutions 0,
    // 1 and 2 are 640 x 480, 800 x 600 and 1024 x 768, and depth 1 is 32 bits. Full screen is
    // stored as -1, and a windowed byte of 2 counts as full screen too. Display options 1 and 5
    // both become engine option 2.
    const Case cases[] = {
        {1, 1, 0, 0, 88, 0, 480000 * 16, 0},  // the defaults
        {0, 0, 0, 1, 64, -1, 307200 * 16, 2}, {0, 2, 1, 0, 59, -1, 786432 * 32, 0}, {0, 1, 1, 5, 1, -1, 15360000, 2},
        {2, 9, 7, 0, 88, -1, 480000 * 16, 0},  // damaged bytes: 800 x 600 x 16, full screen
    };
    for (const Case& c : cases) {
        TSettings settings;
        settings.Windowed = c.windowed;
        settings.Resolution = c.resolution;
        settings.ColorDepth = c.depth;
        settings.DisplayOption = c.option;
        settings.MinimizeKey = c.minimizeKey;
        TWindowSetup setup;
        ApplyDisplaySettings(setup, settings);
        EXPECT_EQ(setup.FullScreen, c.fullScreen);
        EXPECT_EQ(setup.DisplayModeCode, c.modeCode);
        EXPECT_EQ(setup.EngineOption, c.engineOption);
        EXPECT_EQ(setup.MinimizeKey, c.minimizeKey);

        // The block takes the mode code, engine option and full-screen flag at indexes 2 to 4; the
        // other three entries are the same for every row.
        int32_t block[6];
        MakeEngineSettingsBlock(setup, block);
        const int32_t expected[6] = {0, 0, c.modeCode, c.engineOption, c.fullScreen, -1};
        EXPECT_TRUE(std::equal(block, block + 6, expected));
    }
}

TEST(WindowSetup, HotKeysUseTabAndF4) {
    EXPECT_EQ(ScanToVirtualKey(15), 9);    // Tab
    EXPECT_EQ(ScanToVirtualKey(62), 115);  // F4
    EXPECT_EQ(ScanToVirtualKey(84), 0);    // no key
    EXPECT_EQ(ScanToVirtualKey(223), 95);
}

namespace {

/// Records what the window procedure posts.
class PostRecorder : public platform::EventSource {
public:
    // Nothing is ever delivered from here, because the tests hand their events to the procedure
    // directly.
    bool Poll(platform::Event*) override { return false; }
    bool Wait(platform::Event*) override { return false; }
    void Post(const platform::Event& event) override { posted.push_back(event.type); }
    std::vector<platform::EventType> posted;
};

// The test framework builds a new fixture for each test, so flags, state and recorded posts never
// carry over.
class WindowProcedure : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetEventSource(&events);
        // The value 7 is neither of the answers 0 and 1 that the tests expect, so a later 0 proves
        // that the procedure wrote it.
        shell.QuitRequested = 7;
        state.GameState = gsMainMenu;
    }
    // The recorder dies with the fixture, so the platform must not keep pointing at it.
    void TearDown() override { platform::SetEventSource(nullptr); }

    TShellFlags shell;
    TProgramState state;

    // Returns the procedure's answer: true when it dealt with the event itself.
    bool Send(platform::EventType type, int32_t value = 0) {
        platform::Event event;
        event.type = type;
        event.value = value;
        return WindowProc(shell, state, 1, event);
    }

    PostRecorder events;
    // Comparing the whole list with this also catches a second, unwanted post.
    const std::vector<platform::EventType> quit{platform::EventType::Quit};
};

}  // namespace

TEST_F(WindowProcedure, ActivationEndsTheMinimisedWaitOnlyWhenMinimising) {
    EXPECT_FALSE(Send(platform::EventType::Activate));
    EXPECT_TRUE(events.posted.empty());
    EXPECT_EQ(shell.WndProcEnabled, 1);

    // From here on the steps build on each other: this activation switches the procedure off, and
    // the later checks rely on that.
    shell.MinimizeRequested = 1;
    EXPECT_TRUE(Send(platform::EventType::Activate));
    EXPECT_EQ(events.posted, quit);
    EXPECT_EQ(shell.QuitRequested, 0);
    EXPECT_EQ(shell.WndProcEnabled, 0);

    // Disabled: everything is answered and nothing happens.
    EXPECT_TRUE(Send(platform::EventType::Close));
    EXPECT_TRUE(Send(platform::EventType::HotKey, 101));
    EXPECT_EQ(events.posted, quit);
    // Hot key 101 would otherwise have set this to 1.
    EXPECT_EQ(shell.QuitRequested, 0);
}

TEST_F(WindowProcedure, HotKeysWhileBindingTheMinimiseKeyReturnToTheOptions) {
    state.GameState = gsBindMinimizeKey;
    // The key press only leaves the binding screen; it is reported as unanswered and no quit is
    // posted.
    EXPECT_FALSE(Send(platform::EventType::HotKey, 100));
    EXPECT_EQ(state.GameState, gsOptionsMenu);
    EXPECT_TRUE(events.posted.empty());
}

TEST_F(WindowProcedure, HotKeysSetTheQuitAnswerAndPostAQuit) {
    EXPECT_TRUE(Send(platform::EventType::HotKey, 101));
    EXPECT_EQ(shell.QuitRequested, 1);
    EXPECT_TRUE(Send(platform::EventType::HotKey, 100));
    EXPECT_EQ(shell.QuitRequested, 0);
    EXPECT_EQ(events.posted.size(), 2u);
    // An unknown hot key id is left unanswered, and the count stays at the two posts made by 101
    // and 100.
    EXPECT_FALSE(Send(platform::EventType::HotKey, 5));
    EXPECT_EQ(events.posted.size(), 2u);
}

TEST_F(WindowProcedure, CloseAndWindowedDeactivation) {
    EXPECT_TRUE(Send(platform::EventType::Close));
    EXPECT_EQ(events.posted, quit);
    // With no full-screen engine running, losing the focus changes nothing.
    EXPECT_FALSE(Send(platform::EventType::AppActivate, 0));
    // These two flags are what sends the main loop out of the engine to wait minimised, so both
    // must stay clear.
    EXPECT_FALSE(shell.LeaveEngineLoop);
    EXPECT_EQ(shell.MinimizeRequested, 0);
}
