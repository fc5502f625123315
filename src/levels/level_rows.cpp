// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "level_rows.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "level_text.h"

namespace levels {

namespace {

// Turns a level into `grid` and `row` text, or into an empty string as soon as one block does not
// fit the grid. CellOf finds the row and column of a block, FormatLevelRows gathers the cells in a
// map ordered by row and then column, and the text is written from that map. Rows from this limit
// on count as off the grid.
constexpr int kMaxRows = 64;

char KindLetter(int32_t kind) {
    switch (kind) {
        case kCube: return 'c';
        case kTriangle: return 't';
        case kCircle: return 'o';
        default: return 0;
    }
}

// The cell of a block, when it lies exactly on one (as the `row` statement would place it).
bool CellOf(const Block& b, const RowGrid& g, int& row, int& column) {
    if (!b.path.empty() || KindLetter(b.kind) == 0 || b.material < 1 || b.material > 8) return false;
    const double half = (g.columns - 1) / 2.0;
    // Rounding only finds the nearest cell. With 14 columns of 8, half is 6.5, so x = -50 gives
    // 0.25 and column 0, but that cell's centre is -52 and the comparison at the end refuses the
    // block.
    const double c = std::round(ToDouble(b.x) / g.dx + half);
    const double r = std::round((g.topZ - ToDouble(b.z)) / g.dz);
    // Written as a negated range so that a NaN fails it too, before the casts to int.
    if (!(c >= 0 && c < g.columns && r >= 0 && r < kMaxRows)) return false;
    column = static_cast<int>(c);
    row = static_cast<int>(r);
    return FromDouble((c - half) * g.dx) == b.x && FromDouble(g.topZ - r * g.dz) == b.z;
}

}  // namespace

std::string FormatLevelRows(const Level& level, const RowGrid& grid) {
    std::map<std::pair<int, int>, std::string> cells;
    int rows = 0;
    for (const Block& b : level.blocks) {
        int r = 0, c = 0;
        if (!CellOf(b, grid, r, c)) return {};
        const std::string cell = std::string(1, KindLetter(b.kind)) + std::to_string(b.material);
        if (!cells.emplace(std::make_pair(r, c), cell).second) return {};
        rows = std::max(rows, r + 1);
    }
    std::string out = "level \"" + level.title + "\"\ngrid " + FormatReal(FromDouble(grid.dx)) + " " +
                      FormatReal(FromDouble(grid.dz)) + " " + FormatReal(FromDouble(grid.topZ)) + "\n";
    for (int r = 0; r < rows; ++r) {
        out += "row";
        const auto next = cells.lower_bound({r, 0});
        // The first cell at or after this row's start may belong to a later row, in which case
        // this one is empty.
        if (next == cells.end() || next->first.first != r) {
            out += "\n";  // a gap
            continue;
        }
        for (int c = 0; c < grid.columns; ++c) {
            const auto it = cells.find({r, c});
            out += " " + (it == cells.end() ? std::string("..") : it->second);
        }
        out += "\n";
    }
    return out;
}

}  // namespace levels
