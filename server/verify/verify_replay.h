// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// One replay played again on the game's own simulation, in this process: the headless engine,
// a program made for it and torn down after, no frame pacing (the replay forces each frame's
// time and physics steps), the render phase left out.
#pragma once

#include <cstddef>
#include <cstdint>

#include "verdict.h"

namespace verify {

/// The largest replay the score server takes; a bigger one is refused unread.
constexpr size_t kMaxUploadBytes = size_t(4) << 20;
/// Three hours of play at the game's 77 frames a second.
constexpr uint32_t kDefaultMaxFrames = 3 * 3600 * 77;

struct Limits {
    /// A replay whose header claims more frames is refused unplayed (too-long).
    uint32_t maxFrames = kDefaultMaxFrames;
    /// Processor seconds (std::clock) the play may take before it stops as timeout; 0: none.
    double cpuSeconds = 0;
};

/// The verdict on `size` bytes of a replay file (any bytes at all). The working folder must
/// be a game data folder (data/Levels.dat and the rest). Main thread only; one at a time,
/// as the engine is the process's.
Verdict VerifyReplay(const uint8_t* data, size_t size, const Limits& limits);

}  // namespace verify
