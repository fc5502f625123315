// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Frame cost of the OpenGL renderer at the game's window size (806 x 606): 300 lit, textured,
// blended meshes and 2,000 live particles. Run under Xvfb with Mesa llvmpipe, e.g.
//   DISPLAY=:99 LIBGL_ALWAYS_SOFTWARE=1 GLIBC_TUNABLES=... build/bin/render_bench
// Reports frames per second (wall clock), CPU time per frame (this thread, and the whole
// process with the GL driver's threads) and draw calls per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>

#include "demo_assets.h"
#include "engine/gl/gl_renderer.h"
#include "engine/internal/world_state.h"
#include "engine/loaders/image_loader.h"
#include "platform/log.h"
#include "platform/platform.h"

namespace {

using namespace engine;

struct Bench {
    int32_t window = 0;
    std::unique_ptr<GlRenderer> render;
    WorldState world;
    std::string folder;

    bool Open() {
        if (platform::Headless()) return false;
        folder = (std::filesystem::temp_directory_path() / "bm_render_bench").string();
        std::filesystem::create_directories(folder);
        if (!demo::WriteDemoAssets(folder)) return false;
        platform::SetLogFile("");
        platform::WindowDesc desc;
        desc.right = 806;
        desc.bottom = 606 + platform::CaptionHeight();
        window = platform::CreateWindow(desc);
        if (!window || !platform::NativeWindow(window)) return false;
        platform::ShowWindow(window);
        render = std::make_unique<GlRenderer>();
        DisplayRequest request;
        request.window = window;
        return render->Open(request);
    }
    ~Bench() {
        render.reset();
        if (window) platform::DestroyWindow(window);
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }

    // The game's view of the field: camera above, meshes spread over it, emitters along it.
    void Build(int meshes, bool ownTextures, int particles) {
        world = WorldState{};
        CameraObject camera;
        camera.alive = true;
        camera.location = {0, 105, -200.5f};
        camera.lookAtSet = true;
        camera.lookAt = {0, 0, -200};
        world.cameras.push_back(camera);
        const int cube = render->LoadMesh(folder + "/data/cube.x");
        const int shared = render->LoadTexture(folder + "/data/glass.png", 0);
        for (int i = 0; i < meshes; ++i) {
            TextureObject t;
            t.alive = true;
            // Two pictures in turn (the same file with and without mip levels): neighbours in
            // draw order rarely share one, so batching has little to join.
            t.resource = ownTextures ? render->LoadTexture(folder + "/data/checker.png", (i / 4) % 2 ? 0 : 1) : shared;
            world.textures.push_back(t);
            MeshObject m;
            m.alive = true;
            m.shown = true;
            m.resource = cube;
            m.texture = iHandle(world.textures.size() - 1);
            m.location = {float(i % 20) * 5 - 47.5f, 0, float(i / 20) * 5 - 237.5f};
            m.scale = {3, 3, 3};
            m.euler = Euler{float(i * 7), float(i * 13), 0, {'x', 'y', 'z', 0}};
            m.alpha = 0.7f;
            m.priority = i % 4;
            world.meshes.push_back(m);
        }
        ParticleObject system;
        system.alive = true;
        system.shown = true;
        system.texture = render->LoadTexture(folder + "/data/spark.dds", 0);
        system.capacity = 10;
        system.lifetime = 1000;  // they stay alive for the whole run
        system.colorStart = {1, 0.6f, 0.2f};
        system.colorEnd = {1, 0.1f, 0.1f};
        world.particles.push_back(system);
        const int emitters = (particles + 99) / 100;
        for (int e = 0; e < emitters; ++e) {
            EmitterObject emitter;
            emitter.alive = true;
            emitter.system = 1;
            emitter.location = {float(e % 5) * 20 - 40, 2, float(e / 5) * 15 - 230};
            emitter.directionFrom = {-1, 0, -1};
            emitter.directionTo = {1, 0.2f, 1};
            emitter.speedFrom = 0.1f;
            emitter.speedTo = 0.5f;
            emitter.scaleStart = emitter.scaleEnd = {1.5f, 1.5f};
            emitter.pending = EmitRequest{100, 0};
            world.emitters.push_back(emitter);
        }
        render->Render(world, 0.016f);  // uploads and first emission out of the timing
    }
};

void Run(benchmark::State& state, int meshes, bool ownTextures, int particles) {
    Bench b;
    if (!b.Open()) {
        state.SkipWithError("no display (run under Xvfb)");
        return;
    }
    b.Build(meshes, ownTextures, particles);
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    for (auto _ : state) b.render->Render(b.world, 0.016f);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double processCpu = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const double frames = double(std::max<int64_t>(1, state.iterations()));
    state.counters["fps"] = seconds > 0 ? frames / seconds : 0;
    // The CPU column is this thread's; llvmpipe rasterises on threads of its own.
    state.counters["process_cpu_ms"] = processCpu * 1000 / frames;
    state.counters["draws"] = b.render->LastDrawCalls();
    state.counters["meshes"] = meshes;
    state.counters["particles"] = particles;
}

void BM_Frame_300BlendedMeshes_2000Particles(benchmark::State& state) { Run(state, 300, false, 2000); }
void BM_Frame_300BlendedMeshesOwnTextures_2000Particles(benchmark::State& state) { Run(state, 300, true, 2000); }
void BM_Frame_Empty(benchmark::State& state) { Run(state, 0, false, 0); }

/// The CPU's part of a texture with mip levels: the whole chain of a 640 x 480 picture (the
/// loading screen's backdrop), as the renderer makes it before the upload. No display needed.
void BM_MipChain_640x480(benchmark::State& state) {
    ImageData base;
    base.width = 640;
    base.height = 480;
    base.rgba.resize(size_t(base.width) * base.height * 4);
    for (size_t i = 0; i < base.rgba.size(); ++i) base.rgba[i] = uint8_t(i * 2654435761u >> 24);
    ImageData levels[2];
    for (auto _ : state) {
        const ImageData* from = &base;
        int level = 0;
        while (from->width > 1 || from->height > 1) {
            HalveImage(*from, &levels[level % 2]);
            from = &levels[level++ % 2];
        }
        benchmark::DoNotOptimize(from->rgba.data());
    }
}

BENCHMARK(BM_Frame_300BlendedMeshes_2000Particles)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_Frame_300BlendedMeshesOwnTextures_2000Particles)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_Frame_Empty)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_MipChain_640x480)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
