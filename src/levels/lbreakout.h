// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Level sets of LBreakout (LBreakoutHD and LBreakout2 install theirs as text files of 14 x 18
// brick grids): read and laid out on our field, so players can play them where installed.
#pragma once

#include <string>
#include <vector>

#include "level_data.h"

namespace levels {

/// Reads one LBreakout level set file's text (`source` names it in messages) and appends its
/// levels, laid out on our field, to `set`; `info` takes the set's name and author. Problems
/// go to `errors` as "source:line: message"; returns false when the file could not be read
/// as a set (levels read before the fault are kept).
bool ImportLBreakout(const std::string& text, const std::string& source, LevelSet& set, SetInfo& info,
                     std::vector<std::string>& errors);

/// How the levels' rows were fitted into our block band (their grid has 18 rows, the band
/// holds 8): levels that fitted as drawn, and those whose most alike neighbouring rows were
/// merged, with the bricks those merges dropped.
struct LBreakoutFits {
    int asDrawn = 0;
    int merged = 0;
    int mergedLossless = 0;  ///< levels whose merges dropped no brick (gaps met bricks)
    int cellsLost = 0;
    int withDoors = 0;  ///< levels whose enclosing walls got a door of breakable blocks
    int doorCells = 0;
    int bricksWon = 0;  ///< levels whose merges kept bricks over walls (walls would leave none)
    void Count(int merges, int lost, int doors, bool bricksKept) {
        bricksWon += bricksKept;
        withDoors += doors > 0;
        doorCells += doors;
        if (merges == 0) {
            ++asDrawn;
            return;
        }
        ++merged;
        mergedLossless += lost == 0;
        cellsLost += lost;
    }
};

/// The same, adding to `fits` for each level read.
bool ImportLBreakout(const std::string& text, const std::string& source, LevelSet& set, SetInfo& info,
                     std::vector<std::string>& errors, LBreakoutFits& fits);

}  // namespace levels
