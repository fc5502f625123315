// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Level play costs: reading a level out of the level file, placing it (pooled blocks and
// their engine objects), one frame of the level update with every effect pool full, and the
// heap allocations of that frame. Runs on the headless engine in a temporary folder.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "effect_pools.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <vector>

#include "engine/engine.h"
#include "engine/internal/backend.h"
#include "game/game.h"
#include "game/internal/extended.h"
#include "game/internal/level_file.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "state/random.h"

namespace {

void PutInt(std::vector<uint8_t>& out, int32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(uint32_t(v) >> (8 * i)));
}
void PutReal(std::vector<uint8_t>& out, long double v) {
    uint8_t b[kExtendedBytes];
    EncodeExtended(v, b);
    out.insert(out.end(), b, b + kExtendedBytes);
}

/// 30 levels of 84 blocks (a 12 x 7 wall), every seventh block moving on a 4-corner path.
std::vector<uint8_t> MakeLevelFile() {
    constexpr int kLevels = 30;
    std::vector<uint8_t> out;
    PutInt(out, kLevels);
    out.resize(4 + 4 * kLevels);
    for (int n = 1; n <= kLevels; ++n) {
        const uint32_t at = uint32_t(out.size());
        for (int i = 0; i < 4; ++i) out[4 * size_t(n) + size_t(i)] = uint8_t(at >> (8 * i));
        for (int b = 0; b < 84; ++b) {
            const bool moving = b % 7 == 3;
            PutInt(out, b % 3 + 1);
            PutInt(out, b % 8 + 1);
            PutReal(out, -55 + 10 * (b % 12));
            PutReal(out, 20 + 8 * (b / 12));
            PutInt(out, moving ? 4 : 0);
            for (int p = 0; moving && p < 4; ++p) {
                PutReal(out, -40 + 20 * p);
                PutReal(out, 10);
                PutReal(out, 1.5L);
            }
        }
        PutInt(out, -1);
        out.resize(out.size() + 28);
    }
    return out;
}

platform::FakeClock fakeClock;
int32_t window = 0;
TSharedAssets assets;
TFrameClock frameClock;
TRandom random;
TProgramState programState;
TSavedData savedData;
std::unique_ptr<TGame> ownedGame;
TGame* game = nullptr;

/// Opens the headless engine once, in a temporary folder holding the level file, with a built
/// level scene.
void OpenScene() {
    if (window != 0) return;
    platform::SetLogFile("");
    platform::SetHeadless(true);
    platform::SetClock(&fakeClock);
    const auto folder = std::filesystem::temp_directory_path() / "bm-bench-level";
    std::filesystem::create_directories(folder / "data");
    std::filesystem::current_path(folder);
    const std::vector<uint8_t> file = MakeLevelFile();
    std::ofstream("data/Levels.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    random.Seed(1);
    window = platform::CreateWindow(platform::WindowDesc{});
    const int32_t block[6] = {0, 0, 15360000, 0, 0, -1};
    i3ImpactOpen(window, 0);
    i3ImpactSettings(block);
    ownedGame = std::make_unique<TGame>(assets, frameClock, random, programState, savedData);
    game = ownedGame.get();
    game->BuildLevelScene();
}

void BM_ParseLevel(benchmark::State& state) {
    const std::vector<uint8_t> file = MakeLevelFile();
    TParsedLevel level;
    int32_t n = 0;
    for (auto _ : state) {
        ParseLevel(file, n % 30 + 1, &level);
        benchmark::DoNotOptimize(level.Blocks.data());
        ++n;
    }
    state.counters["blocks"] = double(level.Blocks.size());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(84 * 32 + 12 * 4 * 30 + 32));
}
BENCHMARK(BM_ParseLevel);

/// ClearLevel + LoadLevel of an 84-block level from the file on disk (pool already grown).
void BM_LoadLevel(benchmark::State& state) {
    OpenScene();
    int32_t n = 0;
    for (auto _ : state) {
        game->ClearLevel();
        game->SetLevel(n % 30 + 1);
        game->LoadLevel();
        ++n;
    }
    state.counters["pool"] = double(game->BlockPool.size());
}
BENCHMARK(BM_LoadLevel);

/// One frame of the level update in play, every effect pool full, 84 blocks with 12 paths.
void BM_UpdateLevelFullPools(benchmark::State& state) {
    OpenScene();
    game->ClearLevel();
    game->SetLevel(1);
    game->LoadLevel();
    game->LevelBanner.Active = 0;
    game->CompletionBanner.Active = 0;
    game->GameOverFlag = 0;
    game->BatEntryFlag = 0;
    frameClock.FrameFactor = 1;
    const auto fill = [] {
        game->LevelClock = 200;
        bench::FillEffectPools(*game);
    };
    fill();
    game->UpdateLevel();  // warm-up
    const long long before = bench::HeapAllocations();
    long long frames = 0;
    for (auto _ : state) {
        if (frames % 16 == 0) {
            state.PauseTiming();
            fill();
            state.ResumeTiming();
        }
        game->UpdateLevel();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(bench::HeapAllocations() - before) / double(frames ? frames : 1));
}
BENCHMARK(BM_UpdateLevelFullPools);

}  // namespace

BENCHMARK_MAIN();
