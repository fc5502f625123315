// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Verifying a recorded game, as the score server's worker does it (the program made, the
// replay played through the frame step, torn down): frames of simulation a second on one core
// and the ratio to real time (the game's frames are 13 ms). The games: the shipped demo (a
// minute on level 1) and an autopilot's game recorded here, on hard from level 5 until it is
// lost (several levels). Run it pinned: taskset -c 12 build/bin/bench_verify.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "playtest/harness.h"
#include "scene/program.h"
#include "state/replay_format.h"
#include "verify_replay.h"

namespace {

namespace fs = std::filesystem;

/// The binary's folder (the build's bin, with the generated data).
std::string BinaryFolder() {
    std::error_code error;
    return fs::read_symlink("/proc/self/exe", error).parent_path().string();
}

/// An autopilot's game recorded on the binary's data, the saved files kept in a folder of
/// their own; made once.
const std::vector<uint8_t>& LongGame() {
    static const std::vector<uint8_t> file = [] {
        std::vector<uint8_t> recorded;
        const fs::path saves = fs::temp_directory_path() / "bm-bench-verify";
        fs::create_directories(saves);
        PlaytestOptions record;
        record.dir = BinaryFolder();
        record.saveDir = saves.string();
        record.frames = 70000;
        record.seed = 3;
        record.startLevel = 5;
        record.difficulty = 2;
        record.autopilot = true;
        record.onFrame = [&](TProgram& program, int) {
            const TReplayDeck& replays = program.Director.Replays;
            if (recorded.empty() && replays.HasRecording() && !replays.Recording()) recorded = replays.RecordedFile();
        };
        RunPlaytest(record);
        std::error_code ignored;
        fs::remove_all(saves, ignored);
        return recorded;
    }();
    return file;
}

void Verify(benchmark::State& state, const std::vector<uint8_t>& file) {
    std::error_code error;
    fs::current_path(BinaryFolder(), error);
    uint64_t frames = 0;
    std::string line;
    for (auto _ : state) {
        const verify::Verdict verdict = verify::VerifyReplay(file.data(), file.size(), verify::Limits{});
        frames += verdict.frames;
        line = verify::VerdictLine(verdict);
    }
    state.SetLabel(line);
    state.counters["frames_per_s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    // Real time of those frames at 13 ms each, per second of verifying.
    state.counters["x_real_time"] = benchmark::Counter(double(frames) * 0.013, benchmark::Counter::kIsRate);
}

void BM_VerifyDemo(benchmark::State& state) {
    std::vector<uint8_t> demo;
    platform::ReadFile(BinaryFolder() + "/data/demo.rpl", &demo);
    Verify(state, demo);
}
BENCHMARK(BM_VerifyDemo)->Unit(benchmark::kMillisecond);

void BM_VerifyLongGame(benchmark::State& state) { Verify(state, LongGame()); }
BENCHMARK(BM_VerifyLongGame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
