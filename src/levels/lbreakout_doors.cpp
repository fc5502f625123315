// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include <deque>
#include <limits>

#include "internal/lbreakout_grid.h"

namespace levels::lbreakout {

namespace {

constexpr int kFar = std::numeric_limits<int>::max();

bool IsWall(const Brick& b) { return b.material == kUnbreakable; }

// For every cell, the fewest wall cells a ball must pass to get there from the open field
// (0-1 breadth-first search); `from` is the cell each was reached from (-1 at the field).
struct Reach {
    std::vector<int> walls, from;
};

Reach Flood(const Cells& cells) {
    const int rows = static_cast<int>(cells.size());
    Reach reach{std::vector<int>(static_cast<size_t>(rows * kColumns), kFar),
                std::vector<int>(static_cast<size_t>(rows * kColumns), -1)};
    std::deque<int> queue;
    const auto visit = [&](int cell, int cost, int from) {
        const Brick& b = cells[static_cast<size_t>(cell / kColumns)][static_cast<size_t>(cell % kColumns)];
        const int walls = cost + (IsWall(b) ? 1 : 0);
        if (walls >= reach.walls[static_cast<size_t>(cell)]) return;
        reach.walls[static_cast<size_t>(cell)] = walls;
        reach.from[static_cast<size_t>(cell)] = from;
        if (walls == cost)
            queue.push_front(cell);
        else
            queue.push_back(cell);
    };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kColumns; ++c)
            if (r == rows - 1 || c == 0 || c == kColumns - 1) visit(r * kColumns + c, 0, -1);
    while (!queue.empty()) {
        const int cell = queue.front();
        queue.pop_front();
        const int r = cell / kColumns, c = cell % kColumns, cost = reach.walls[static_cast<size_t>(cell)];
        if (r > 0) visit(cell - kColumns, cost, cell);
        if (r + 1 < rows) visit(cell + kColumns, cost, cell);
        if (c > 0) visit(cell - 1, cost, cell);
        if (c + 1 < kColumns) visit(cell + 1, cost, cell);
    }
    return reach;
}

}  // namespace

int OpenDoors(Cells& cells) {
    int opened = 0;
    for (;;) {
        const Reach reach = Flood(cells);
        // The enclosed breakable brick behind the thinnest wall: its way out becomes a door,
        // then the search runs again (one door often frees several pockets).
        int target = -1;
        for (size_t i = 0; i < reach.walls.size(); ++i) {
            const Brick& b = cells[i / kColumns][i % kColumns];
            if (b.material == 0 || IsWall(b) || reach.walls[i] == 0) continue;
            if (target < 0 || reach.walls[i] < reach.walls[static_cast<size_t>(target)]) target = static_cast<int>(i);
        }
        if (target < 0) return opened;
        for (int cell = target; cell >= 0; cell = reach.from[static_cast<size_t>(cell)]) {
            Brick& b = cells[static_cast<size_t>(cell / kColumns)][static_cast<size_t>(cell % kColumns)];
            if (!IsWall(b)) continue;
            b.material = kDoorMaterial;
            ++opened;
        }
    }
}

}  // namespace levels::lbreakout
