// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The program's random generator: PCG32 (XSH RR), 64-bit state, one fixed stream.
#pragma once

#include <cstdint>

/// The program owns one and hands it by reference to the game and the front end, so that a
/// game's draws come in one sequence from its seeds (a replay depends on it). Main thread only.
class TRandom {
public:
    /// A uniform integer from 0 to n - 1 (0 when n <= 0).
    int32_t operator()(int32_t n);
    /// 1 or -1 at random: 1 - 2 * (*this)(2).
    int32_t Sign() { return 1 - 2 * (*this)(2); }
    /// Restarts the sequence from `seed` (a new game, a replay, a test's fixed seed).
    void Seed(uint64_t seed);

private:
    uint32_t Next32();
    /// The state a generator never seeded starts from.
    uint64_t State = 0x853c49e6748fea9bULL;
};
