// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "measure/process_stats.h"

#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <cstring>

// Reads three system clocks as nanosecond counts and picks five memory figures out of the process
// status text. The clocks have different starting points, so a span is the difference of two
// readings of the same one.
int64_t SteadyNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    // The cast comes before the multiplication to keep it in 64 bits: 2 s and 5 ns give
    // 2000000005.
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

int64_t ProcessCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

int64_t ThreadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

MemoryStats ReadMemoryStats() {
    MemoryStats stats;
    FILE* file = std::fopen("/proc/self/status", "r");
    if (file == nullptr) return stats;
    char line[256];
    while (std::fgets(line, sizeof line, file)) {
        long kib = 0;
        const struct {
            const char* key;
            double* field;
        } fields[] = {{"VmRSS:", &stats.rssMiB},
                      {"RssAnon:", &stats.anonMiB},
                      {"RssFile:", &stats.fileMiB},
                      {"RssShmem:", &stats.shmemMiB},
                      {"VmHWM:", &stats.peakMiB}};
        // The figures are in KiB: "VmRSS: 2048 kB" stores 2.0. A key that never appears leaves its
        // field at 0.
        for (const auto& f : fields)
            if (std::strncmp(line, f.key, std::strlen(f.key)) == 0 &&
                std::sscanf(line + std::strlen(f.key), "%ld", &kib) == 1)
                *f.field = double(kib) / 1024.0;
    }
    std::fclose(file);
    return stats;
}
