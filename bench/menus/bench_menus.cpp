// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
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
#include "scene/program.h"
#include "scores/scores.h"
#include "state/game_state.h"

namespace {

void StartScene() {
    TProgram& program = bench::StartHeadlessScene();
    program.Clock.FrameFactor = 1;
}

void MenuFrame() {
    TProgram& program = bench::StartHeadlessScene();
    program.Menus.MainMenu.Update();
    program.Menus.ExitMenu.Update();
    program.Scores.RecordsMenu.Update();
    program.Menus.HelpMenu.Update();
    program.Menus.StartGameMenu.Update();
    program.Menus.OptMenu.Update();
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
    TProgram& program = bench::StartHeadlessScene();
    RunFrames(
        state,
        [&] {
            program.State.GameState = gsMainMenu;
            for (TMenu* menu : std::initializer_list<TMenu*>{&program.Menus.StartGameMenu, &program.Menus.HelpMenu,
                                                             &program.Menus.ExitMenu, &program.Menus.OptMenu,
                                                             &program.Scores.RecordsMenu})
                menu->Hide();
            program.Menus.MainMenu.RotateNext();
            if (program.Menus.MainMenu.MonitorY > kMonitorTop)
                program.Menus.MainMenu.LowerMonitor();
            else
                program.Menus.MainMenu.RaiseMonitor();
        },
        [&] {
            return program.Menus.MainMenu.WheelAtRest() &&
                   (program.Menus.MainMenu.MonitorY < kMonitorBottom || program.Menus.MainMenu.MonitorY > kMonitorTop);
        });
}
BENCHMARK(BM_MenusWheelAndMonitor);

/// The options menu's keys page on the lowered monitor: four key texts every frame.
void BM_MenusOptionsKeysPage(benchmark::State& state) {
    TProgram& program = bench::StartHeadlessScene();
    RunFrames(
        state,
        [&] {
            program.Menus.MainMenu.Item = program.Menus.MainMenu.WheelItem = miOptions;
            program.Menus.MainMenu.WheelAngle = program.Menus.MainMenu.WheelTarget = 288;
            program.Menus.MainMenu.MonitorY = 15.0L;
            program.Menus.OptMenu.Page = 2;
            program.Menus.OptMenu.Show();
            program.State.GameState = gsOptionsMenu;
        },
        [&] { return false; });
}
BENCHMARK(BM_MenusOptionsKeysPage);

/// The quit question on the lowered monitor, fading between yes and no.
void BM_MenusQuitQuestion(benchmark::State& state) {
    TProgram& program = bench::StartHeadlessScene();
    static int frame = 0;
    RunFrames(
        state,
        [&] {
            program.Menus.MainMenu.Item = program.Menus.MainMenu.WheelItem = miExit;
            program.Menus.MainMenu.WheelAngle = program.Menus.MainMenu.WheelTarget = 216;
            program.Menus.MainMenu.MonitorY = 15.0L;
            program.Menus.ExitMenu.Show();
            program.State.GameState = gsExitConfirm;
        },
        [&] {
            if (++frame % 30 == 0)
                program.Menus.ExitMenu.SelectedItem = program.Menus.ExitMenu.SelectedItem == 1 ? 2 : 1;
            return false;
        });
}
BENCHMARK(BM_MenusQuitQuestion);

}  // namespace

BENCHMARK_MAIN();
