// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// A signed 32-bit counter that never sits in memory as itself: the stored word is the value
// XORed with a per-run key and rotated. The key has an odd number of set bits, which makes
// the stored word differ from the value for every value and rotation (value ^ rotl(value, r)
// always has an even number of set bits, so it can never equal the key).
#pragma once

#include <cstdint>

class TMaskedCounter {
public:
    /// rotation: 1..31, different per counter so that equal values look different.
    explicit TMaskedCounter(unsigned rotation);
    int32_t Get() const;
    void Set(int32_t value);
    /// The stored word, for tests that check the masking.
    uint32_t RawBits() const { return raw_; }

    /// The key of this run (drawn once, on first use).
    static uint32_t RunKey();

private:
    unsigned rotation_;
    uint32_t raw_;
};
