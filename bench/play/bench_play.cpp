// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// A frame of play: the level update (every ball, the bat, the missiles, the blocks, the
// enemies, the bonuses, the effects, the block contact pairs) plus the physics step of the
// frame, on the headless engine with the game's own data. Reports the heap allocations of a
// frame as well.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "alloc_counter.h"
#include "effect_pools.h"
#include "engine/engine.h"
#include "game/game.h"
#include "game/internal/level_file.h"
#include "headless_scene.h"
#include "levels/level_binary.h"
#include "menus/internal/start_game_menu.h"
#include "platform/platform.h"
#include "scene/program.h"
#include "state/game_state.h"
#include "state/random.h"

namespace {

/// The shipped level with the most blocks.
int32_t DensestLevel() {
    TProgram& program = bench::StartHeadlessScene();
    std::vector<uint8_t> file;
    if (!platform::ReadFile(platform::ResolvePath(kLevelFilePath), &file)) return 1;
    int32_t best = 1;
    size_t most = 0;
    TParsedLevel level;
    for (int32_t n = 1; n <= program.Game.ReadLevelCount(); ++n) {
        ParseLevel(file, n, &level);
        if (level.Blocks.size() > most) {
            most = level.Blocks.size();
            best = n;
        }
    }
    return best;
}

/// A level file (in the temporary folder) of one level: 150 blocks of every kind and the
/// breakable materials, 15 across and 10 deep above the monsters' band.
std::string FullFieldLevelFile() {
    levels::Level level;
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 15; ++column) {
            levels::Block block;
            block.kind = 1 + (row + column) % 3;
            block.material = 1 + (row * 15 + column) % 7;
            block.x = levels::FromDouble(-70 + 10 * column);
            block.z = levels::FromDouble(48 - 8 * row);
            level.blocks.push_back(block);
        }
    const std::vector<uint8_t> bytes = levels::EncodeLevelFile({level});
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "bm-bench-full-field.dat";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path.string();
}

/// Ball i in flight from the bat line, each in its own direction.
void LaunchBall(TBall& ball, int i) {
    const float a = -1.2f + 2.4f * float(i) / kBallCount;
    ball.Alive = 1;
    ball.Launched = 1;
    ball.X = -60 + 6 * i;
    ball.Z = -235;
    iBodyEnable(ball.Body);
    iBodyLocationSet(ball.Body, MakeVec3(float(ball.X), 0, float(ball.Z)), iTrue);
    ball.Velocity = MakeVec3(54 * std::sin(a), 0, 54 * std::cos(a));
    iBodyVelocitySet(ball.Body, ball.Velocity);
    iMeshShow(ball.KindMesh());
}

/// A game in play on `level`: no banner, every ball in flight in its own direction.
void StartPlay(int32_t level) {
    TProgram& program = bench::StartHeadlessScene();
    if (!program.Game.BuiltFlag) program.Game.BuildLevelScene();
    program.State.Difficulty = 1;
    program.Game.StartNewGame();
    program.Game.ClearLevel();
    program.Game.SetLevel(level - 1);
    program.Game.StartLevel();
    program.State.GameState = gsPlaying;
    program.Game.LevelBanner.Active = 0;
    program.Clock.FrameFactor = 1;
    for (int i = 0; i < kBallCount; ++i) LaunchBall(program.Game.Balls[i], i);
}

/// Keeps the field busy: balls that were lost come back, and (when asked) the enemies roam,
/// bonuses fall and the effect pools are full.
void Refill(bool busy) {
    TProgram& program = bench::StartHeadlessScene();
    program.Game.GameOverFlag = 0;
    program.Game.CompletionBanner.Active = 0;
    program.Game.BatEntryFlag = 0;
    program.Game.Bat.Exploding = 0;
    program.Game.LevelClock = 200;
    for (int i = 0; i < kBallCount; ++i)
        if (!program.Game.Balls[i].Alive || !program.Game.Balls[i].Launched) LaunchBall(program.Game.Balls[i], i);
    if (!busy) return;
    for (int kind = 1; kind <= 3; ++kind)
        while (program.Game.ReleaseEnemy(kind, -50 + 25 * kind, -200)) {}
    for (int kind = 1; kind <= kBonusKinds; ++kind)
        if (kind != 7) program.Game.ReleaseBonus(kind, -64 + 8 * kind, -160);
    bench::FillEffectPools(program.Game);
}

/// Blocks of the level that break are put back, so the field stays as dense as it started.
void RestoreBlocks() {
    TProgram& program = bench::StartHeadlessScene();
    for (TBlock* block : program.Game.LevelBlocks) {
        if (block->InUse) continue;
        block->InUse = 1;
        iBodyEnable(block->Body);
        iMeshShow(block->Mesh);
    }
}

void RunFrames(benchmark::State& state, bool busy) {
    TProgram& program = bench::StartHeadlessScene();
    Refill(busy);
    program.Game.UpdateLevel();  // warm-up
    const long long before = bench::HeapAllocations();
    long long frames = 0, refillAllocations = 0;
    for (auto _ : state) {
        if (frames % 32 == 0) {
            state.PauseTiming();
            const long long refillStart = bench::HeapAllocations();
            RestoreBlocks();
            Refill(busy);
            refillAllocations += bench::HeapAllocations() - refillStart;
            state.ResumeTiming();
        }
        bench::SceneClock().AdvanceMicroseconds(13000);
        i3ImpactMain();  // the frame's physics step
        program.Game.UpdateLevel();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(bench::HeapAllocations() - before - refillAllocations) / double(frames ? frames : 1));
    state.counters["blocks"] = double(program.Game.LevelBlocks.size());
}

/// The densest shipped level with 20 balls in flight.
void BM_PlayFrameDensestLevel(benchmark::State& state) {
    bench::StartHeadlessScene();
    const int32_t level = DensestLevel();
    StartPlay(level);
    state.counters["level"] = level;
    RunFrames(state, false);
}
BENCHMARK(BM_PlayFrameDensestLevel)->Unit(benchmark::kMicrosecond);

/// 150 blocks, 20 balls in flight, the nine enemies roaming, sixteen bonuses falling and
/// every effect pool busy.
void BM_PlayFrameFullField(benchmark::State& state) {
    TProgram& program = bench::StartHeadlessScene();
    const std::string shipped = program.Game.LevelFilePath;
    program.Game.LevelFilePath = FullFieldLevelFile();
    StartPlay(1);
    RunFrames(state, true);
    program.Game.LevelFilePath = shipped;
}
BENCHMARK(BM_PlayFrameFullField)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
