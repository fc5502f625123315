// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Builds small level files in memory for the reader's tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "game/internal/extended.h"

struct TFixturePoint {
    long double X, Z, Duration;  ///< as stored (the reader multiplies the duration by 10)
};

struct TFixtureBlock {
    int32_t Kind = 1;
    int32_t Material = 1;
    long double X = 0, Z = 0;
    std::vector<TFixturePoint> Path;
    int32_t PathCountOverride = -1;  ///< >= 0: written instead of Path.size()
};

class TLevelFileWriter {
public:
    std::vector<uint8_t> Bytes;

    void Int(int32_t v) {
        const uint32_t u = uint32_t(v);
        for (int i = 0; i < 4; ++i) Bytes.push_back(uint8_t(u >> (8 * i)));
    }
    void Real(long double v) {
        uint8_t b[kExtendedBytes];
        EncodeExtended(v, b);
        Bytes.insert(Bytes.end(), b, b + kExtendedBytes);
    }
    void PutInt(size_t at, int32_t v) {
        for (int i = 0; i < 4; ++i) Bytes[at + size_t(i)] = uint8_t(uint32_t(v) >> (8 * i));
    }
    /// Count and an offset table of `levels` zero entries; fill them with PutInt(4 * n, ...).
    void Header(int32_t count, int32_t levels) {
        Int(count);
        for (int i = 0; i < levels; ++i) Int(0);
    }
    size_t Block(const TFixtureBlock& b) {
        const size_t at = Bytes.size();
        Int(b.Kind);
        Int(b.Material);
        Real(b.X);
        Real(b.Z);
        Int(b.PathCountOverride >= 0 ? b.PathCountOverride : int32_t(b.Path.size()));
        for (const TFixturePoint& p : b.Path) {
            Real(p.X);
            Real(p.Z);
            Real(p.Duration);
        }
        return at;
    }
    /// The terminating record: kind -1 and 28 bytes of anything.
    size_t End() {
        const size_t at = Bytes.size();
        Int(-1);
        for (int i = 0; i < 28; ++i) Bytes.push_back(0xEE);
        return at;
    }
    /// A list of blocks with its terminator; returns its offset.
    size_t List(const std::vector<TFixtureBlock>& blocks) {
        const size_t at = Bytes.size();
        for (const TFixtureBlock& b : blocks) Block(b);
        End();
        return at;
    }
};
