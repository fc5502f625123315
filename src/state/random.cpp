// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// PCG32 (XSH RR).
#include "state/random.h"

namespace {

constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kIncrement = 1442695040888963407ULL;  // odd: selects the stream

}  // namespace

uint32_t TRandom::Next32() {
    const uint64_t old = State;
    State = old * kMultiplier + kIncrement;
    const uint32_t xorshifted = uint32_t(((old >> 18) ^ old) >> 27);
    const uint32_t rot = uint32_t(old >> 59);
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

void TRandom::Seed(uint64_t seed) {
    State = 0;
    Next32();
    State += seed;
    Next32();
}

int32_t TRandom::operator()(int32_t n) {
    if (n <= 0) return 0;
    const uint32_t bound = uint32_t(n);
    // Draws below 2^32 mod bound would make the low results more likely: reject them.
    const uint32_t threshold = uint32_t(-bound) % bound;
    for (;;) {
        const uint32_t r = Next32();
        if (r >= threshold) return int32_t(r % bound);
    }
}
