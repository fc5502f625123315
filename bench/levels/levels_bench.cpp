// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The level compiler on the shipped set: parsing, encoding, decoding and the fairness check.
#include <benchmark/benchmark.h>

#include "levels/level_binary.h"
#include "levels/level_check.h"
#include "levels/level_sources.h"

namespace {

// BM_LEVELS_DIR is a macro set at build time. The messages stay in the local list; callers receive
// only the set.
levels::LevelSet LoadSet() {
    std::vector<std::string> errors;
    levels::LevelSet set;
    levels::LoadLevelSources(levels::ExpandSourcePaths({BM_LEVELS_DIR}, errors), set, errors);
    return set;
}

// Loading happens inside the loop, so finding and reading the source files is part of the time.
// The two benchmarks below load once, before timing starts.
void BM_ParseSources(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(LoadSet());
}
BENCHMARK(BM_ParseSources)->Unit(benchmark::kMillisecond);

void BM_EncodeDecode(benchmark::State& state) {
    const levels::LevelSet set = LoadSet();
    size_t bytes = 0;
    for (auto _ : state) {
        const auto file = levels::EncodeLevelFile(set);
        // A fresh set for each pass, so decoding never starts from the levels of the pass before.
        // The time is for the round trip, encoding and decoding together.
        levels::LevelSet back;
        std::string error;
        levels::DecodeLevelFile(file, back, error);
        bytes = file.size();
        benchmark::DoNotOptimize(back);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeDecode)->Unit(benchmark::kMicrosecond);

void BM_CheckLevelSet(benchmark::State& state) {
    const levels::LevelSet set = LoadSet();
    for (auto _ : state) benchmark::DoNotOptimize(levels::CheckLevelSet(set));
    // The time is for checking the whole set; divide by this count for the mean per level.
    state.counters["levels"] = static_cast<double>(set.size());
}
BENCHMARK(BM_CheckLevelSet)->Unit(benchmark::kMillisecond);

}  // namespace
