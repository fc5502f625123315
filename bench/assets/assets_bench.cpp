// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// How long each step of the asset generator takes, and how many bytes it writes (one pass of
// each: the whole generator takes some seconds).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "fonts.h"
#include "generators.h"
#include "packs.h"

namespace {

namespace fs = std::filesystem;

// One body serves every generator step: the function is a template argument, so each registration
// below becomes a benchmark of its own. Nothing pauses the timer, so the time covers emptying the
// folder and adding up the file sizes as well as the step.
template <void (*Step)(ag::Output&)>
void BM_Step(benchmark::State& state) {
    const fs::path root = fs::temp_directory_path() / "bm_assets_bench";
    uintmax_t bytes = 0;
    size_t files = 0;
    for (auto _ : state) {
        // Each pass starts from no folder at all, so files of an earlier pass or an interrupted
        // run cannot add to the byte count.
        fs::remove_all(root);
        ag::Output out(root.string());
        Step(out);
        files = out.Written().size();
        // Restarted each pass, so the counter describes one pass and not the sum of them.
        bytes = 0;
        for (const auto& p : fs::recursive_directory_iterator(root))
            if (p.is_regular_file()) bytes += p.file_size();
    }
    state.counters["files"] = double(files);
    // Megabytes of a million bytes: 2,500,000 bytes show as 2.5.
    state.counters["MB"] = double(bytes) / 1e6;
    fs::remove_all(root);
}

// The fixed count of one stops the library from repeating a slow step until its minimum time is
// reached.
BENCHMARK_TEMPLATE(BM_Step, ag::GenerateMenuMeshes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_TEMPLATE(BM_Step, ag::GenerateFieldMeshes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_TEMPLATE(BM_Step, ag::GenerateBatMeshes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_TEMPLATE(BM_Step, ag::GenerateMonsters)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_TEMPLATE(BM_Step, ag::GenerateShapes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_TEMPLATE(BM_Step, ag::GenerateMenuTextures)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_TEMPLATE(BM_Step, ag::GenerateFieldTextures)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_TEMPLATE(BM_Step, ag::GeneratePacks)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_TEMPLATE(BM_Step, ag::GenerateHelpPages)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_TEMPLATE(BM_Step, ag::GenerateFonts)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
