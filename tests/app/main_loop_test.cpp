// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The main loop's passes: minimising from full screen, a display change, losing the focus in
// full screen, and the close button. One scenario per process: the program's globals live
// for the run.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <string>

#include "app/internal/main_loop.h"
#include "app/internal/window_setup.h"
#include "menus/menus.h"
#include "recording_backends.h"
#include "scene/program.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "state/shell_flags.h"
#include "temp_folder.h"

namespace {

/// Drawing that remembers how the engine was opened and answers full screen when asked.
class DisplayRecorder : public RecordingRender {
public:
    bool Open(const engine::DisplayRequest& request) override {
        opens->push_back(request);
        fullScreen_ = request.fullScreen;
        return true;
    }
    int DisplayMode() const override { return fullScreen_ ? 1 : 0; }
    std::vector<engine::DisplayRequest>* opens = nullptr;

private:
    bool fullScreen_ = false;
};

/// Queued events; a wait with nothing queued is answered with an activation.
class Events : public platform::EventSource {
public:
    bool Poll(platform::Event* out) override {
        if (queue.empty()) return false;
        *out = queue.front();
        queue.pop_front();
        return true;
    }
    bool Wait(platform::Event* out) override {
        ++waits;
        if (failWait) return false;
        if (Poll(out)) return true;
        *out = platform::Event{};
        out->type = platform::EventType::Activate;
        return true;
    }
    void Post(const platform::Event& event) override { queue.push_back(event); }
    std::deque<platform::Event> queue;
    int waits = 0;
    bool failWait = false;
};

struct LoopRun {
    platform::FakeClock clock;
    Events events;
    int frame = 0;
    std::vector<int32_t> windowOfFrame{0};
    std::vector<uint8_t> stateOfFrame{0};
    /// The program the loop runs; it outlives the loop so that a test can look at it after.
    std::unique_ptr<TProgram> program = std::make_unique<TProgram>();
};

void Send(LoopRun& run, platform::EventType type, int32_t value = 0) {
    platform::Event event;
    event.type = type;
    event.value = value;
    run.events.Post(event);
}

void OnFrame(TProgram& program, void* user) {
    LoopRun& run = *static_cast<LoopRun*>(user);
    ++run.frame;
    run.windowOfFrame.push_back(program.Menus.Window);
    run.stateOfFrame.push_back(program.State.GameState);
    switch (run.frame) {
        case 2:  // in a window, losing the focus changes nothing
            Send(run, platform::EventType::AppActivate, 0);
            break;
        case 3:  // the minimise key in full screen
            program.Shell.MinimizeRequested = 1;
            program.Shell.LeaveEngineLoop = true;
            break;
        case 6:  // the options menu applies full screen at 1024 x 768 x 32
            run.program->Saved.LiveSettings.Windowed = 0;
            run.program->Saved.LiveSettings.Resolution = 2;
            run.program->Saved.LiveSettings.ColorDepth = 1;
            program.Menus.OptMenu.DisplayChanged = 1;
            program.Shell.LeaveEngineLoop = true;
            break;
        case 9:  // another program takes the focus
            Send(run, platform::EventType::AppActivate, 0);
            break;
        case 12: Send(run, platform::EventType::Close); break;
    }
    run.clock.AdvanceMicroseconds(13000);
}

}  // namespace

namespace {

/// Runs the main loop on the headless engine drawing with `render`, with the run's clock and
/// events and `hook` after each frame; `prepare` sets up the settings and the window after the
/// saved files are loaded. Returns the window setup as the loop left it.
template <class Run, class Prepare>
TWindowSetup RunLoop(Run& run, FrameHook hook, std::unique_ptr<engine::RenderBackend> render, Prepare prepare) {
    platform::SetHeadless(true);
    platform::SetClock(&run.clock);
    platform::SetEventSource(&run.events);
    engine::UseBackends(std::move(render), engine::CreateHeadlessSound());

    run.program->Saved.Load();
    TWindowSetup setup;
    prepare(setup);
    RunMainLoop(setup, *run.program, {hook, &run});
    platform::SetEventSource(nullptr);
    platform::SetClock(nullptr);
    return setup;
}

/// The same, recording every display the engine is opened with.
template <class Run, class Prepare>
void RunRecorded(Run& run, FrameHook hook, std::vector<engine::DisplayRequest>* opens, Prepare prepare) {
    auto render = std::make_unique<DisplayRecorder>();
    render->opens = opens;
    RunLoop(run, hook, std::move(render), prepare);
}

}  // namespace

TEST(MainLoop, ReopensTheEngineForEachReasonAndEndsOnClose) {
    TempFolder folder;
    LoopRun run;
    std::vector<engine::DisplayRequest> opens;
    RunRecorded(run, &OnFrame, &opens, [&](TWindowSetup& setup) {
        CentreWindow(setup, 1024, 768, 19);
        ApplyDisplaySettings(setup, run.program->Saved.LiveSettings);
    });

    EXPECT_EQ(run.frame, 12);
    ASSERT_EQ(opens.size(), 4u);
    EXPECT_FALSE(opens[0].fullScreen);
    EXPECT_FALSE(opens[1].fullScreen);  // back from minimising: same display
    EXPECT_TRUE(opens[2].fullScreen);   // the new display fields
    EXPECT_EQ(opens[2].width, 1024);
    EXPECT_EQ(opens[2].height, 768);
    EXPECT_EQ(opens[2].bits, 32);
    EXPECT_TRUE(opens[3].fullScreen);  // back after losing the focus

    // A new window for each pass; the frames keep the state the menus had.
    EXPECT_NE(run.windowOfFrame[3], run.windowOfFrame[4]);
    EXPECT_NE(run.windowOfFrame[6], run.windowOfFrame[7]);
    // The focus is lost between frames 9 and 10: frame 10 still runs, then the engine closes.
    EXPECT_EQ(run.windowOfFrame[9], run.windowOfFrame[10]);
    EXPECT_NE(run.windowOfFrame[10], run.windowOfFrame[11]);
    EXPECT_EQ(run.windowOfFrame[1], run.windowOfFrame[3]);
    for (int f = 1; f <= 12; ++f) EXPECT_EQ(run.stateOfFrame[size_t(f)], gsMainMenu) << f;
    // The minimise key and the focus loss waited minimised; the display change did not.
    EXPECT_EQ(run.events.waits, 2);
    EXPECT_EQ(run.program->Menus.OptMenu.DisplayChanged, 0);
    EXPECT_FALSE(run.program->Shell.LeaveEngineLoop);
    EXPECT_EQ(run.program->SceneBuilt, 1);
    EXPECT_EQ(run.program->Menus.Window, 0);
}

namespace {

void MinimiseAtFrame2(TProgram& program, void* user) {
    LoopRun& run = *static_cast<LoopRun*>(user);
    if (++run.frame == 2) {
        program.Shell.MinimizeRequested = 1;
        program.Shell.LeaveEngineLoop = true;
    }
    run.clock.AdvanceMicroseconds(13000);
}

}  // namespace

TEST(MainLoop, AFailingWaitAsksTheFatalQuestionAndNoEndsTheProgram) {
    TempFolder folder;
    LoopRun run;
    run.events.failWait = true;
    platform::SetHeadless(true);  // the question is answered No without a display
    platform::SetClock(&run.clock);
    platform::SetEventSource(&run.events);
    engine::UseBackends(engine::CreateHeadlessRender(), engine::CreateHeadlessSound());

    TWindowSetup setup;
    RunMainLoop(setup, *run.program, {&MinimiseAtFrame2, &run});
    platform::SetEventSource(nullptr);
    platform::SetClock(nullptr);

    EXPECT_EQ(run.frame, 2);
    EXPECT_EQ(run.events.waits, 1);
    EXPECT_EQ(run.program->Menus.Window, 0);
}

namespace {

/// Full screen: Enter lowers the monitor on the start-game face, Enter on play confirms, and
/// the focus goes to another program while the monitor rises; the window is activated again
/// at once (the wait's answer), then the window is closed once the game runs.
struct ConfirmedStartRun : LoopRun {
    int stage = 0;
    int stageFrame = 0;
    int playingOpens = 0;
};

void PressEnter(LoopRun& run) {
    Send(run, platform::EventType::KeyDown, 28);
    Send(run, platform::EventType::KeyUp, 28);
}

void ConfirmStartThenLoseFocus(TProgram& program, void* user) {
    ConfirmedStartRun& run = *static_cast<ConfirmedStartRun*>(user);
    ++run.frame;
    run.windowOfFrame.push_back(program.Menus.Window);
    switch (run.stage) {
        case 0:
            PressEnter(run);
            run.stage = 1;
            break;
        case 1:
            if (program.State.GameState == gsStartGameMenu) {
                PressEnter(run);
                run.stage = 2;
            }
            break;
        case 2:
            if (program.Menus.MainMenu.MonitorRising && program.Menus.MainMenu.MonitorY > 18) {
                Send(run, platform::EventType::AppActivate, 0);
                run.stage = 3;
                run.stageFrame = run.frame;
            }
            break;
        case 3:
            if (program.State.GameState == gsPlaying) {
                Send(run, platform::EventType::Close);
                run.stage = 4;
            }
            break;
    }
    if (run.frame == 1500) Send(run, platform::EventType::Close);  // never reached the game
    run.clock.AdvanceMicroseconds(13000);
}

}  // namespace

TEST(MainLoop, FocusLostWhileAConfirmedStartRisesStillStartsTheGame) {
    TempFolder folder;
    ConfirmedStartRun run;
    std::vector<engine::DisplayRequest> opens;
    RunRecorded(run, &ConfirmStartThenLoseFocus, &opens, [&](TWindowSetup& setup) {
        run.program->Saved.LiveSettings.Windowed = 0;
        run.program->Saved.EditedSettings = run.program->Saved.LiveSettings;
        ApplyDisplaySettings(setup, run.program->Saved.LiveSettings);
    });

    EXPECT_EQ(run.stage, 4) << "the game did not start after the reopening";
    EXPECT_EQ(opens.size(), 2u);
    ASSERT_GT(run.stageFrame, 0);
    EXPECT_NE(run.windowOfFrame[size_t(run.stageFrame)], run.windowOfFrame.back());
    EXPECT_EQ(run.program->Menus.StartGameMenu.Confirmed, 0);
}

namespace {

/// Drawing that refuses every full-screen mode, as a screen without that mode would.
class NoFullScreen : public RecordingRender {
public:
    bool Open(const engine::DisplayRequest& request) override {
        opens->push_back(request);
        return !request.fullScreen && !refuseWindow;
    }
    std::vector<engine::DisplayRequest>* opens = nullptr;
    bool refuseWindow = false;
};

void CloseAtFrame2(TProgram& program, void* user) {
    LoopRun& run = *static_cast<LoopRun*>(user);
    if (++run.frame == 2) Send(run, platform::EventType::Close);
    run.clock.AdvanceMicroseconds(13000);
}

}  // namespace

TEST(MainLoop, ARefusedDisplayModeFallsBackToAWindowAndSavesIt) {
    TempFolder folder;
    LoopRun run;
    std::vector<engine::DisplayRequest> opens;
    platform::SetLogFile("run.log");
    auto render = std::make_unique<NoFullScreen>();
    render->opens = &opens;

    // Saved: full screen at 1024 x 768.
    run.program->Saved.Load();
    run.program->Saved.LiveSettings.Windowed = 0;
    run.program->Saved.LiveSettings.Resolution = 2;
    ASSERT_TRUE(run.program->Saved.SaveLiveSettings());
    const TWindowSetup setup = RunLoop(run, &CloseAtFrame2, std::move(render), [&](TWindowSetup& s) {
        ApplyDisplaySettings(s, run.program->Saved.LiveSettings);
    });
    platform::SetLogFile("");

    EXPECT_EQ(run.frame, 2);  // the game ran
    ASSERT_EQ(opens.size(), 2u);
    EXPECT_TRUE(opens[0].fullScreen);
    EXPECT_EQ(opens[0].width, 1024);
    EXPECT_FALSE(opens[1].fullScreen);
    EXPECT_EQ(setup.FullScreen, 0);
    EXPECT_EQ(setup.DisplayModeCode, 480000 * 16);
    EXPECT_EQ(run.program->Saved.EditedSettings.Windowed, 1);  // the options menu starts from what runs
    // The next start opens the window straight away.
    run.program->Saved.Load();
    EXPECT_EQ(run.program->Saved.LiveSettings.Windowed, 1);
    EXPECT_EQ(run.program->Saved.LiveSettings.Resolution, 1);
    std::ifstream log("run.log");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("window at 800 x 600"), std::string::npos) << text;
}

TEST(MainLoop, WhenTheWindowIsRefusedTooTheProgramEndsAfterOneFallBack) {
    const struct {
        const char* name;
        uint8_t windowed;
        size_t opens;  ///< attempts before the program ends
    } cases[] = {{"saved full screen", 0, 2}, {"saved window", 1, 1}};
    for (const auto& c : cases) {
        TempFolder folder;
        LoopRun run;
        std::vector<engine::DisplayRequest> opens;
        auto render = std::make_unique<NoFullScreen>();
        render->opens = &opens;
        render->refuseWindow = true;
        const uint8_t windowed = c.windowed;
        RunLoop(run, &CloseAtFrame2, std::move(render), [windowed, &run](TWindowSetup& setup) {
            run.program->Saved.LiveSettings.Windowed = windowed;
            ApplyDisplaySettings(setup, run.program->Saved.LiveSettings);
        });

        EXPECT_EQ(run.frame, 0) << c.name;
        EXPECT_EQ(opens.size(), c.opens) << c.name;
        EXPECT_EQ(run.program->Menus.Window, 0) << c.name;
    }
}
