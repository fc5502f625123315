// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// What the measuring tool reads about its own process: clocks, CPU time of every thread
// (the GL driver rasterises on threads of its own) and memory from /proc.
#pragma once

#include <cstdint>

/// CLOCK_MONOTONIC in nanoseconds (the same clock in every process of the machine).
int64_t SteadyNs();
/// User + system CPU time of the whole process, all threads, in nanoseconds.
int64_t ProcessCpuNs();
/// CPU time of the calling thread in nanoseconds.
int64_t ThreadCpuNs();

struct MemoryStats {
    double rssMiB = 0, anonMiB = 0, fileMiB = 0, shmemMiB = 0, peakMiB = 0;
};
/// From /proc/self/status; zeros where it cannot be read.
MemoryStats ReadMemoryStats();
