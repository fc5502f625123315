// One frame of the six front-end menus' updates (the main menu's animation, the fades and the
// monitor menus' texts), with the heap allocations made per frame. Runs headless from the
// binary's folder (the generated data/ when present).
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "headless_scene.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "engine/engine.h"
#include "menus/menus.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "scene/frame_step.h"
#include "state/game_state.h"
#include "scene/scene_objects.h"
#include "scores/scores.h"

namespace {

void StartScene() {
    bench::StartHeadlessScene();
    FrameFactor = 1;
}

void MenuFrame() {
    MainMenu->Update();
    ExitMenu->Update();
    RecordsMenu->Update();
    HelpMenu->Update();
    StartGameMenu->Update();
    OptMenu->Update();
}

/// Frames of the menus with `setup` run again whenever `again` says the scene has settled.
template <class Setup, class Again>
void RunFrames(benchmark::State& state, Setup setup, Again again) {
    StartScene();
    setup();
    for (int i = 0; i < 50; ++i) MenuFrame();  // warm-up: text lists reserved
    const long long before = bench::HeapAllocations();
    long long frames = 0;
    for (auto _ : state) {
        if (again()) setup();
        MenuFrame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(bench::HeapAllocations() - before) / double(frames ? frames : 1));
}

/// The wheel turning face after face with the monitor travelling up and down.
void BM_MenusWheelAndMonitor(benchmark::State& state) {
    RunFrames(
        state,
        [] {
            GameState = gsMainMenu;
            for (auto hide : {+[] { StartGameMenu->Hide(); }, +[] { HelpMenu->Hide(); }, +[] { ExitMenu->Hide(); },
                              +[] { OptMenu->Hide(); }, +[] { RecordsMenu->Hide(); }})
                hide();
            MainMenu->RotateNext();
            if (MainMenu->MonitorY > kMonitorTop)
                MainMenu->LowerMonitor();
            else
                MainMenu->RaiseMonitor();
        },
        [] { return MainMenu->WheelAtRest() && (MainMenu->MonitorY < kMonitorBottom || MainMenu->MonitorY > kMonitorTop); });
}
BENCHMARK(BM_MenusWheelAndMonitor);

/// The options menu's keys page on the lowered monitor: four key texts every frame.
void BM_MenusOptionsKeysPage(benchmark::State& state) {
    RunFrames(
        state,
        [] {
            MainMenu->Item = MainMenu->WheelItem = miOptions;
            MainMenu->WheelAngle = MainMenu->WheelTarget = 288;
            MainMenu->MonitorY = 15.0L;
            OptMenu->Page = 2;
            OptMenu->Show();
            GameState = gsOptionsMenu;
        },
        [] { return false; });
}
BENCHMARK(BM_MenusOptionsKeysPage);

/// The quit question on the lowered monitor, fading between yes and no.
void BM_MenusQuitQuestion(benchmark::State& state) {
    static int frame = 0;
    RunFrames(
        state,
        [] {
            MainMenu->Item = MainMenu->WheelItem = miExit;
            MainMenu->WheelAngle = MainMenu->WheelTarget = 216;
            MainMenu->MonitorY = 15.0L;
            ExitMenu->Show();
            GameState = gsExitConfirm;
        },
        [] {
            if (++frame % 30 == 0) ExitMenu->SelectedItem = ExitMenu->SelectedItem == 1 ? 2 : 1;
            return false;
        });
}
BENCHMARK(BM_MenusQuitQuestion);

}  // namespace

BENCHMARK_MAIN();
