// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The limits the verifier puts on itself before it reads a replay: processor time, address
// space, open files, no core file, and no network (a seccomp filter that fails socket() and
// connect() with EPERM). They hold for the rest of the process and its threads.
#pragma once

#include <cstdint>
#include <string>

namespace verify {

/// Address space for the whole process. The verifier's peak is far below (docs/score-server.md
/// has the measure); the room is for the allocator's arenas and the engine's threads.
/// Built with the address sanitizer (which cannot run under RLIMIT_AS).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif
constexpr uint64_t kDefaultMaxMemoryBytes = uint64_t(256) << 20;
/// Open files: the engine reads its assets one at a time.
constexpr uint64_t kMaxOpenFiles = 64;

struct ProcessLimits {
    /// Processor seconds; past them SIGXCPU prints the timeout line and ends the process,
    /// and the hard limit a second later kills it. 0: none.
    double cpuSeconds = 60;
    uint64_t memoryBytes = kDefaultMaxMemoryBytes;
};

/// Applies every limit; false with the reason in `why` when one could not be set (the
/// verifier then refuses to run at all).
bool ApplyProcessLimits(const ProcessLimits& limits, std::string* why);

}  // namespace verify
