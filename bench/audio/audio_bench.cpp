// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Time to synthesise the game's sounds (the build runs this once per data generation).
#include <benchmark/benchmark.h>

#include "audio.h"

static void BM_RenderEffects(benchmark::State& state) {
    size_t samples = 0;
    for (auto _ : state) {
        const auto clips = audio::RenderEffects();
        samples = 0;
        for (const auto& c : clips) samples += c.samples.size();
        benchmark::DoNotOptimize(samples);
    }
    // Two bytes a sample, so 1,000 samples count as 2,000 bytes. The sum restarts each pass and
    // covers one set of clips.
    state.counters["bytes"] = static_cast<double>(samples * 2);
}
BENCHMARK(BM_RenderEffects)->Unit(benchmark::kMillisecond);

static void BM_RenderMusic(benchmark::State& state) {
    size_t samples = 0;
    for (auto _ : state) {
        const audio::Clip clip = audio::RenderMusic(static_cast<int>(state.range(0)));
        samples = clip.samples.size();
        benchmark::DoNotOptimize(samples);
    }
    state.counters["seconds_of_music"] = static_cast<double>(samples) / 22050.0;
    // The seconds of music from all iterations, which kIsRate divides by the measured time: 10
    // passes of a 60-second track in 2 seconds give 300.
    state.counters["realtime_x"] =
        benchmark::Counter(static_cast<double>(samples) / 22050.0 * state.iterations(), benchmark::Counter::kIsRate);
}
// DenseRange includes both ends, hence the minus one: three tracks would run as 0, 1 and 2.
BENCHMARK(BM_RenderMusic)->DenseRange(0, audio::kMusicTrackCount - 1)->Unit(benchmark::kMillisecond);
