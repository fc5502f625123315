// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// One LBreakout level as its file draws it, and how it is laid out on our field.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "../level_data.h"

namespace levels::lbreakout {

constexpr int kColumns = 14;
constexpr int kRows = 18;
constexpr int kMaxOurRows = 8;  ///< rows of 7-unit blocks that fit the block band

/// A brick grid as read: each row exactly kColumns letters, '.' for no brick.
struct Grid {
    std::string author, title;
    std::array<std::string, kRows> rows;
    int line = 0;  ///< the file's "Level:" line, for messages
};

/// What one brick letter becomes; `known` is false for a letter no installed set uses.
struct Brick {
    bool known = false;
    int32_t kind = kCube;
    int32_t material = 0;  ///< 0 for an empty cell; a plain brick's is set by LayOut
    bool plain = false;    ///< one of the fourteen colours, one hit
};

Brick BrickOf(char letter);

/// Our rows of cells, top first, as laid out on the field.
using Cells = std::vector<std::array<Brick, kColumns>>;

/// Material of a door cut into an enclosing wall: as hard as our blocks get while breakable.
constexpr int32_t kDoorMaterial = 7;

/// Breakable bricks that walls close in (LBreakout's metal and energy balls pass its walls;
/// ours do not) get a door: the fewest wall cells between them and the open field become
/// kDoorMaterial. Balls reach a cell's side through any empty or breakable neighbour and from
/// below the bottom row and beside the outer columns, never over the top row (too close to
/// the top wall). Returns the number of wall cells turned into door.
int OpenDoors(Cells& cells);

/// How a level's rows were fitted into the band, for the importer's summary.
struct Fit {
    int rowsUsed = 0;        ///< rows from the first to the last with a brick
    int merges = 0;          ///< pairs of neighbouring rows drawn as one
    int cellsLost = 0;       ///< bricks dropped by those merges
    int doorCells = 0;       ///< wall cells made breakable by OpenDoors
    bool bricksWon = false;  ///< merges kept bricks over walls, else none would be left
};

/// The level's blocks on our field: columns 8 units apart across x = -52..52, the top row at
/// z = 45 and the rows 8 apart (7 when all eight rows are needed). Rows that do not fit are
/// merged with their most alike neighbour until they do; walls that close bricks in get doors.
Level LayOut(const Grid& grid, Fit& fit);

}  // namespace levels::lbreakout
