// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The engine core's per-frame costs on the headless backends: a frame of typical calls (with
// the heap allocations it makes), a pass of i3ImpactMain with bodies, event feeding, and the
// cached path resolution that every asset load goes through.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include "alloc_counter.h"
#include "count_frames.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "engine/engine.h"
#include "engine/input_feed.h"
#include "engine/internal/backend.h"
#include "platform/log.h"
#include "platform/platform.h"

namespace {

/// A scratch folder with a few hundred asset files, made the working folder.
struct Scratch {
    std::string path;
    std::string old;
    Scratch() {
        char pattern[] = "/tmp/bm-bench-engine-XXXXXX";
        path = ::mkdtemp(pattern);
        char cwd[4096];
        old = ::getcwd(cwd, sizeof cwd) ? cwd : ".";
        std::filesystem::create_directories(path + "/data");
        for (int i = 0; i < 300; ++i) std::ofstream(path + "/data/File" + std::to_string(i) + ".png") << "x";
        std::ofstream(path + "/data/Sprite.x") << "x";
        if (::chdir(path.c_str()) != 0) std::perror("chdir");
    }
    ~Scratch() {
        if (::chdir(old.c_str()) != 0) return;
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

/// The engine open headless on a fake clock; closed at the end.
struct OpenEngine {
    platform::FakeClock clock;
    int32_t window = 0;
    OpenEngine() {
        platform::SetHeadless(true);
        platform::SetLogFile("");
        platform::SetClock(&clock);
        window = platform::CreateWindow(platform::WindowDesc{});
        const int32_t block[6] = {0, 0, 15360000, 0, 0, -1};
        i3ImpactOpen(window, 0);
        i3ImpactSettings(block);
        i3ImpactMain();
        i3ImpactInitBegin();
        iRenderingDisable();
        i3ImpactInitEnd();
        iSimulationFrqSet(0.013333f);
    }
    ~OpenEngine() {
        i3ImpactClose();
        platform::DestroyWindow(window);
        platform::SetClock(nullptr);
    }
};

void BM_ResolvePathCached(benchmark::State& state) {
    Scratch scratch;
    platform::ResolvePath("data\\file150.png");
    for (auto _ : state) benchmark::DoNotOptimize(platform::ResolvePath("DATA\\file150.PNG"));
}
BENCHMARK(BM_ResolvePathCached);

/// Main, 200 meshes moved, 30 lines printed, the prints cleared, a render.
void BM_FrameOfCalls(benchmark::State& state) {
    Scratch scratch;
    OpenEngine engine;
    iHandle meshes[200];
    for (iHandle& m : meshes) m = iMeshCreate("data\\sprite.x");
    const iHandle font = iFontCreate("data\\none.wid", 1);
    auto frame = [&] {
        engine.clock.AdvanceMicroseconds(13000);
        i3ImpactMain();
        for (int i = 0; i < 200; ++i) {
            iMeshLocationSet(meshes[i], MakeVec3(float(i), 0, -200));
            iMeshEulerOrientationSet(meshes[i], 0, float(i), 0, "xyz");
        }
        for (int i = 0; i < 30; ++i)
            iPrint("Score: 0001234500  Lives: 3  Level: 12", MakeVec2(-15, 11), MakeVec2(1, 1), 0, font);
        iRender();
        iPrintsHide();
    };
    for (int i = 0; i < 3; ++i) frame();  // warm-up
    bench::CountFrames(state, frame);
}
BENCHMARK(BM_FrameOfCalls);

/// One i3ImpactMain with N bodies and a step owed each time.
void BM_MainWithBodies(benchmark::State& state) {
    Scratch scratch;
    OpenEngine engine;
    std::ofstream("data/ball.spg") << "spg 1\ncircle 0 0 1\n";
    for (int i = 0; i < state.range(0); ++i) {
        iHandle b = iBodySGCreate("data\\ball.spg", 1);
        iBodyLocationSet(b, MakeVec3(float(i % 40) * 3 - 60, 0, -200 + float(i / 40) * 3), -1);
        iBodyEnable(b);
        iBodyVelocitySet(b, MakeVec3(10, 0, 5));
    }
    const long long before = bench::HeapAllocations();
    long long passes = 0;
    for (auto _ : state) {
        engine.clock.AdvanceMicroseconds(13333);
        i3ImpactMain();
        ++passes;
    }
    state.counters["allocs_per_pass"] =
        benchmark::Counter(double(bench::HeapAllocations() - before) / double(passes ? passes : 1));
}
BENCHMARK(BM_MainWithBodies)->Arg(40)->Arg(200);

void BM_FeedEvents(benchmark::State& state) {
    platform::Event down, up, move;
    down.type = platform::EventType::KeyDown;
    down.value = 203;
    up = down;
    up.type = platform::EventType::KeyUp;
    move.type = platform::EventType::MouseMove;
    move.x = 0.4f;
    move.y = 0.6f;
    for (auto _ : state) {
        engine::FeedEvent(down);
        engine::FeedEvent(move);
        engine::FeedEvent(up);
    }
}
BENCHMARK(BM_FeedEvents);

}  // namespace

BENCHMARK_MAIN();
