// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// A level set as the level compiler holds it: what "data\Levels.dat" stores, plus titles.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "extended.h"

namespace levels {

enum BlockKind : int32_t { kCube = 1, kTriangle = 2, kCircle = 3 };
constexpr int32_t kEndOfList = -1;
constexpr int32_t kUnbreakable = 8;  ///< material that no hit breaks

/// One corner of a moving block's path. Positions in file units (world z = z - 200); the
/// duration is the file's value, in tenths of the level clock (the game uses 10 x duration).
struct PathPoint {
    Ext80 x, z, duration;
};

struct Block {
    int32_t kind = kCube;  ///< whole 32-bit field; the game uses its low byte
    int32_t material = 1;  ///< whole 32-bit field; 1..8
    Ext80 x, z;            ///< file units; a moving block starts at its first path point instead
    std::vector<PathPoint> path;
    int line = 0;  ///< source line, for messages (0 when read from a level file)
};

struct Level {
    std::string title;   ///< not stored in the level file
    std::string source;  ///< file the level came from, for messages
    std::vector<Block> blocks;
};

using LevelSet = std::vector<Level>;

/// What a set's source says of itself (`set "Name"`, `author "Name"`); empty when it does not.
struct SetInfo {
    std::string name;
    std::string author;
};

}  // namespace levels
