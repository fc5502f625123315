// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// A level written as `grid` and `row` lines, which show its picture, when its blocks allow.
#pragma once

#include <string>

#include "level_data.h"

namespace levels {

/// A regular grid: `columns` cells `dx` apart centred on x = 0, rows `dz` apart from `topZ` down.
struct RowGrid {
    int columns = 14;
    double dx = 8, dz = 8, topZ = 45;
};

/// The level as a `level` line, a `grid` line and one `row` per grid row when every block
/// stands still on a cell of `grid` (no two on one cell; a row without blocks is a bare `row`);
/// empty when one does not. Parsing the text gives back the same blocks, row by row from the
/// top, left to right.
std::string FormatLevelRows(const Level& level, const RowGrid& grid);

}  // namespace levels
