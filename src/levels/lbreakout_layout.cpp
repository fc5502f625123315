// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include <vector>

#include "internal/lbreakout_grid.h"

namespace levels::lbreakout {

namespace {

constexpr double kColumnPitch = 8;  // 7-unit blocks, a gap of 1 that no ball passes
constexpr double kTopZ = 45;        // the top of the block band

// How hard a letter is to clear, for choosing the one that stays when two rows merge: walls
// stay walls, so an author's enclosure keeps its shape, unless `wallsWin` is false.
int Strength(const Brick& b, bool wallsWin) {
    if (b.material == 0) return 0;
    if (b.material == kUnbreakable) return wallsWin ? 100 : -1;
    return b.plain ? 1 : b.material;
}

// What merging the two rows costs the picture: a letter overwritten costs three, a gap filled
// one, the same letter over itself nothing (so rows that interleave, like the two halves of a
// chequer, merge before a letter is lost).
int Difference(const std::string& a, const std::string& b) {
    int cost = 0;
    for (int c = 0; c < kColumns; ++c) {
        if (a[c] == b[c]) continue;
        cost += a[c] != '.' && b[c] != '.' ? 3 : 1;
    }
    return cost;
}

std::string Merge(const std::string& a, const std::string& b, bool wallsWin, int& lost) {
    std::string out = a;
    for (int c = 0; c < kColumns; ++c) {
        if (a[c] == '.' || b[c] == '.') {
            out[c] = a[c] == '.' ? b[c] : a[c];
            continue;
        }
        ++lost;
        if (Strength(BrickOf(b[c]), wallsWin) > Strength(BrickOf(a[c]), wallsWin)) out[c] = b[c];
    }
    return out;
}

bool Empty(const std::string& row) { return row.find_first_not_of('.') == std::string::npos; }

bool AnyBreakable(const std::vector<std::string>& rows) {
    for (const std::string& row : rows)
        for (const char c : row)
            if (c != '.' && BrickOf(c).material != kUnbreakable) return true;
    return false;
}

// The rows from the first with a brick to the last, merged pairwise (the most alike
// neighbours first, the upper pair on a tie) until they fit the band.
std::vector<std::string> FitRows(const Grid& grid, bool wallsWin, Fit& fit) {
    int first = 0, last = kRows - 1;
    while (first < kRows && Empty(grid.rows[first])) ++first;
    while (last > first && Empty(grid.rows[last])) --last;
    std::vector<std::string> rows;
    for (int r = first; r <= last && first < kRows; ++r) rows.push_back(grid.rows[r]);
    fit.rowsUsed = static_cast<int>(rows.size());
    while (rows.size() > static_cast<size_t>(kMaxOurRows)) {
        size_t best = 0;
        int bestCost = 3 * kColumns + 1;
        for (size_t r = 0; r + 1 < rows.size(); ++r) {
            const int cost = Difference(rows[r], rows[r + 1]);
            if (cost < bestCost) bestCost = cost, best = r;
        }
        rows[best] = Merge(rows[best], rows[best + 1], wallsWin, fit.cellsLost);
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(best) + 1);
        ++fit.merges;
    }
    return rows;
}

// Walls win the merges, unless that leaves no breakable brick of a level that had some (a
// set's title drawn in walls with one brick to break): then the bricks win.
std::vector<std::string> FitRows(const Grid& grid, Fit& fit) {
    std::vector<std::string> rows = FitRows(grid, true, fit);
    const std::vector<std::string> drawn(grid.rows.begin(), grid.rows.end());
    if (AnyBreakable(rows) || !AnyBreakable(drawn)) return rows;
    fit = Fit{};
    fit.bricksWon = true;
    return FitRows(grid, false, fit);
}

}  // namespace

Brick BrickOf(char letter) {
    // What the installed sets and their notes show (docs/levels.md, "LBreakout's level sets"):
    // '#' is the wall, '@' and 'E' two more wall kinds; '*' explodes, '!' grows, 'v' is
    // invisible until hit; the rest are plain bricks of fourteen colours.
    switch (letter) {
        case '.': return {true, kCube, 0};
        case '#': return {true, kCube, kUnbreakable};
        case '@': return {true, kCircle, kUnbreakable};
        case '*': return {true, kTriangle, 3};
        case '!': return {true, kTriangle, 1};
        case 'v': return {true, kCircle, 4};
        case 'E': return {true, kTriangle, kUnbreakable};
        default: break;
    }
    static constexpr char kColours[] = "abcdefghijkxyz";
    for (int i = 0; kColours[i] != 0; ++i)
        if (kColours[i] == letter) return {true, kCube, 1, true};
    return {};
}

Level LayOut(const Grid& grid, Fit& fit) {
    Level level;
    level.title = grid.title;
    const std::vector<std::string> rows = FitRows(grid, fit);
    // Plain colours take materials 1, 2, 3 in turn in the order they first appear, reading
    // from the top left: neighbouring bands of different colours mostly stay apart.
    std::string colours;
    Cells cells(rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < kColumns; ++c) {
            Brick& brick = cells[r][c];
            brick = BrickOf(rows[r][c]);
            if (!brick.plain) continue;
            size_t rank = colours.find(rows[r][c]);
            if (rank == std::string::npos) rank = colours.size(), colours += rows[r][c];
            brick.material = static_cast<int32_t>(1 + rank % 3);
        }
    }
    fit.doorCells = OpenDoors(cells);
    const double rowPitch = rows.size() >= static_cast<size_t>(kMaxOurRows) ? 7 : 8;
    for (size_t r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const Brick& brick = cells[r][c];
            if (brick.material == 0) continue;
            Block b;
            b.kind = brick.kind;
            b.material = brick.material;
            b.x = FromDouble((c - (kColumns - 1) / 2.0) * kColumnPitch);
            b.z = FromDouble(kTopZ - static_cast<double>(r) * rowPitch);
            b.line = grid.line;
            level.blocks.push_back(b);
        }
    }
    return level;
}

}  // namespace levels::lbreakout
