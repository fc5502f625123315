// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The input dispatch per frame: the three input steps with the pointer sweeping over the
// options menu (every hover test runs), and a key-capture state scanning all 255 keys; with
// the heap allocations they make per frame. Headless, from the binary's folder.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "headless_scene.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "engine/engine.h"
#include "engine/input_feed.h"
#include "menus/dispatch.h"
#include "menus/internal/main_menu.h"
#include "menus/internal/opt_menu.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "scene/program.h"
#include "state/game_state.h"

namespace {

void StartScene() {
    TProgram& program = bench::StartHeadlessScene();
    program.Menus.MainMenu.Item = program.Menus.MainMenu.WheelItem = 5;
    program.Menus.MainMenu.WheelAngle = program.Menus.MainMenu.WheelTarget = 288;
    program.Menus.MainMenu.MonitorY = 15;
    program.Menus.OptMenu.Show();
}

void Move(int frame) {
    platform::Event e;
    e.type = platform::EventType::MouseMove;
    e.x = float(0.3 + 0.4 * ((frame * 7) % 100) / 100.0);
    e.y = float(0.05 + 0.4 * ((frame * 13) % 100) / 100.0);
    engine::FeedEvent(e);
}

void RunInput(benchmark::State& state, uint8_t gameState) {
    TProgram& program = bench::StartHeadlessScene();
    StartScene();
    int frame = 0;
    long long before = 0, frames = 0;
    for (int i = 0; i < 50; ++i) {  // warm-up
        program.State.GameState = gameState;
        Move(frame++);
        i3ImpactMain();
        KeyboardDispatch(program.Menus);
        PointerDispatch(program.Menus);
        ClickDispatch(program.Menus);
    }
    before = bench::HeapAllocations();
    for (auto _ : state) {
        program.State.GameState = gameState;  // the hover moves the focus; keep the state measured
        Move(frame++);
        state.PauseTiming();
        i3ImpactMain();
        state.ResumeTiming();
        KeyboardDispatch(program.Menus);
        PointerDispatch(program.Menus);
        ClickDispatch(program.Menus);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(bench::HeapAllocations() - before) / double(frames ? frames : 1));
}

void BM_InputOptionsMenu(benchmark::State& state) { RunInput(state, gsOptionsMenu); }
BENCHMARK(BM_InputOptionsMenu);

void BM_InputKeyCapture(benchmark::State& state) { RunInput(state, gsBindFireKey); }
BENCHMARK(BM_InputKeyCapture);

void BM_InputMainMenu(benchmark::State& state) { RunInput(state, gsMainMenu); }
BENCHMARK(BM_InputMainMenu);

}  // namespace

BENCHMARK_MAIN();
