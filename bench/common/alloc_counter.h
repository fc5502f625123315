// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Heap allocations counted for the benchmarks: linking bm_bench_alloc replaces the global
// operator new of the benchmark binary with one that counts.
#pragma once

namespace bench {

/// Number of operator new calls since the program started (any thread).
long long HeapAllocations();

}  // namespace bench
