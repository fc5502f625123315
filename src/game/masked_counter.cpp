// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "game/internal/masked_counter.h"

#include <bit>
#include <chrono>
#include <random>

// Stores each counter as its value XORed with a key and rotated left; Get undoes the two steps in
// reverse order. The key is drawn once per run, at first use, and shared by all counters.
uint32_t TMaskedCounter::RunKey() {
    static const uint32_t key = [] {
        std::random_device device;
        uint64_t seed = (uint64_t(device()) << 32) ^ device();
        seed ^= uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
        uint32_t k = uint32_t(seed ^ (seed >> 32));
        // Flipping one bit turns an even bit count odd, so the key is never zero.
        if (std::popcount(k) % 2 == 0) k ^= 1u << (seed % 32);  // odd parity: see the header
        return k;
    }();
    return key;
}

// A multiple of 32 would not rotate at all, so it becomes 13; 40 becomes 8.
TMaskedCounter::TMaskedCounter(unsigned rotation) : rotation_(rotation % 32 == 0 ? 13 : rotation % 32) { Set(0); }

int32_t TMaskedCounter::Get() const { return static_cast<int32_t>(std::rotr(raw_, int(rotation_)) ^ RunKey()); }

void TMaskedCounter::Set(int32_t value) { raw_ = std::rotl(static_cast<uint32_t>(value) ^ RunKey(), int(rotation_)); }
