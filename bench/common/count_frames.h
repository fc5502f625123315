// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The timed loop of a frame benchmark: one frame an iteration, with the heap allocations per
// frame reported beside the time (they must stay 0 in every state of the game).
#pragma once

#include <benchmark/benchmark.h>

#include "alloc_counter.h"

namespace bench {

/// Runs `frame` once per iteration of `state` and sets the counter "allocs_per_frame".
template <class Frame>
void CountFrames(benchmark::State& state, Frame&& frame) {
    const long long before = HeapAllocations();
    long long frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(HeapAllocations() - before) / double(frames ? frames : 1));
}

}  // namespace bench
