// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// "data\Levels.dat": little-endian; level count, offset table indexed by level number from
// byte 4, then each level's 32-byte block records (path points of 30 bytes after a moving
// block's record), each list ended by a whole 32-byte record of kind -1.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level_data.h"

namespace levels {

constexpr size_t kBlockRecordBytes = 32;
constexpr size_t kPathPointBytes = 30;

/// The level file of the set, levels in set order, lists laid out in that order.
std::vector<uint8_t> EncodeLevelFile(const LevelSet& set);

/// Reads a level file. Unlike the game, which trusts its file, this checks every offset and
/// count against the file size and reports the first fault in `error` (returning false).
bool DecodeLevelFile(const std::vector<uint8_t>& bytes, LevelSet& set, std::string& error);

}  // namespace levels
