// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The program's one random generator: PCG32 (XSH RR), 64-bit state, one fixed stream.
#include "state/random.h"

namespace {

constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kIncrement = 1442695040888963407ULL;  // odd: selects the stream

uint64_t state = 0x853c49e6748fea9bULL;

uint32_t Next32() {
    const uint64_t old = state;
    state = old * kMultiplier + kIncrement;
    const uint32_t xorshifted = uint32_t(((old >> 18) ^ old) >> 27);
    const uint32_t rot = uint32_t(old >> 59);
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

}  // namespace

void RandomSeed(uint64_t seed) {
    state = 0;
    Next32();
    state += seed;
    Next32();
}

int32_t Random(int32_t n) {
    if (n <= 0) return 0;
    const uint32_t bound = uint32_t(n);
    // Draws below 2^32 mod bound would make the low results more likely: reject them.
    const uint32_t threshold = uint32_t(-bound) % bound;
    for (;;) {
        const uint32_t r = Next32();
        if (r >= threshold) return int32_t(r % bound);
    }
}
