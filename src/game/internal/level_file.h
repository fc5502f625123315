// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The level file "data\Levels.dat": a level count, a table of level offsets indexed by the
// 1-based level number, and per level a list of 32-byte block records ended by kind -1,
// each moving block followed by its 30-byte path points. docs/level-file.md has the layout
// and what the reader does with bad input.
//
// This is the file-only half of the reader: it turns bytes into records and never touches
// the engine. TGame::LoadLevel places what it returns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr const char* kLevelFilePath = "data\\Levels.dat";
constexpr size_t kBlockRecordBytes = 32;
constexpr size_t kPathPointBytes = 30;
/// Largest level file read: far beyond any set of levels (ours is a few tens of KiB), so a
/// bigger one is refused unread rather than read for a minute into memory.
constexpr uint64_t kMaxLevelFileBytes = uint64_t(16) << 20;

/// One corner of a block path, in file units (world z = Z - 200).
struct TPathPoint {
    long double X = 0, Z = 0;
    long double Duration = 0;  ///< level clock units: 10 x the stored value
};

struct TLevelBlockRecord {
    uint8_t Kind = 1;          ///< 1 cube, 2 triangle, 3 circle
    uint8_t Material = 1;      ///< 1..8
    long double X = 0, Z = 0;  ///< file units, as stored in the record
    size_t FirstPoint = 0;     ///< index into TParsedLevel::Points
    size_t PointCount = 0;     ///< 0: a standing block
    size_t Offset = 0;         ///< byte offset of the record in the file
};

struct TParsedLevel {
    std::vector<TLevelBlockRecord> Blocks;  ///< in file order
    std::vector<TPathPoint> Points;         ///< every block's path points, back to back
    /// Empty when the list ended with its terminating record; otherwise why reading stopped
    /// (the blocks before the bad record are kept).
    std::string Problem;
    size_t ProblemOffset = 0;  ///< byte offset of the bad record or field
};

/// The level count at byte 0, or -1 when the file is too short to hold one.
int32_t LevelFileCount(const std::vector<uint8_t>& file);

/// Reads level `level` (1-based) out of the whole file's bytes. Never reads past the end and
/// never sizes anything from a count before checking it against the bytes that are left.
/// Returns true when the list was read to its terminating record.
bool ParseLevel(const std::vector<uint8_t>& file, int32_t level, TParsedLevel* out);
