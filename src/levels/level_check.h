// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Fairness and sanity of a level set: everything inside the field, no overlaps, and every
// breakable block reachable by a ball from the bat line.
#pragma once

#include <string>
#include <vector>

#include "level_data.h"

namespace levels {

/// The playing field in file units (world z = file z - 200) and the sizes the check assumes.
struct FieldRules {
    double wallX = 77;        ///< inner faces of the side walls at |x| = wallX
    double topZ = 52;         ///< inner face of the top wall (world z -148)
    double batZ = -50;        ///< the bat's line (world z -250)
    double launchZ = -46.67;  ///< a ball resting on the bat
    double blockHalf = 3.5;   ///< blocks are taken as 7 x 7 squares, whatever their kind
    double ballRadius = 2;    ///< the widest ball
    double bandLow = -10;     ///< block centres stay within bandLow..bandHigh so that the bat
    double bandHigh = 45;     ///  has room and balls can get behind the top row
    double cell = 0.5;        ///< grid of the reachability flood fill
    size_t maxBlocks = 200;   ///< per level (the contact table grows with the square)
};

/// Problems of one level, each "source:line: level N "title": message". Empty when fair.
std::vector<std::string> CheckLevel(const Level& level, int number, const FieldRules& rules = {});
std::vector<std::string> CheckLevelSet(const LevelSet& set, const FieldRules& rules = {});

}  // namespace levels
