// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The program's one random generator.
#pragma once

#include <cstdint>

/// A uniform integer from 0 to n - 1 (0 when n <= 0).
int32_t Random(int32_t n);
/// Restarts the sequence (tests and the playtest harness use a fixed seed).
void RandomSeed(uint64_t seed);
/// 1 or -1 at random: 1 - 2 Random(2).
inline int32_t RandomSign() { return 1 - 2 * Random(2); }
