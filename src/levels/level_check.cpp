// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "level_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>

namespace levels {
namespace {

struct Pos {
    double x, z;
};

// Materials outside 1..kUnbreakable count as not breakable, the same as walls.
bool Breakable(const Block& b) { return b.material >= 1 && b.material < kUnbreakable; }

// Where a moving block is `t` clock units after the level start (the game walks the corners
// in order, each segment taking 10 x its corner's duration, and wraps to corner 0).
Pos PathPosition(const Block& b, double t) {
    // The path must have corners with durations above 0, or the fmod below has no cycle to divide
    // by; Run makes sure of it by stopping after a failed CheckBlock. Durations of 1 and 2 give a
    // cycle of 30, so t = 35 folds to 5, halfway along the first segment.
    double cycle = 0;
    for (const PathPoint& p : b.path) cycle += 10 * ToDouble(p.duration);
    t = std::fmod(t, cycle);
    for (size_t i = 0; i < b.path.size(); ++i) {
        const double d = 10 * ToDouble(b.path[i].duration);
        const PathPoint& a = b.path[i];
        const PathPoint& c = b.path[(i + 1) % b.path.size()];
        // The last segment takes whatever time is left, so a rounding error that leaves t just
        // above d still gives a position; the clamp then holds it at the segment's end.
        if (t <= d || i + 1 == b.path.size()) {
            const double f = std::clamp(t / d, 0.0, 1.0);
            return {ToDouble(a.x) + (ToDouble(c.x) - ToDouble(a.x)) * f,
                    ToDouble(a.z) + (ToDouble(c.z) - ToDouble(a.z)) * f};
        }
        t -= d;
    }
    return {ToDouble(b.path[0].x), ToDouble(b.path[0].z)};
}

// Points along a moving block's whole loop, no farther apart than `step`.
std::vector<Pos> SweepPoints(const Block& b, double step) {
    std::vector<Pos> out;
    for (size_t i = 0; i < b.path.size(); ++i) {
        const PathPoint& a = b.path[i];
        const PathPoint& c = b.path[(i + 1) % b.path.size()];
        const double ax = ToDouble(a.x), az = ToDouble(a.z), cx = ToDouble(c.x), cz = ToDouble(c.z);
        // At least one point per segment, so two equal corners still yield their position. A
        // segment 10 long with a step of 0.25 gives 40 points; its end corner is left out because
        // the next segment starts there.
        const int n = std::max(1, static_cast<int>(std::ceil(std::hypot(cx - ax, cz - az) / step)));
        for (int k = 0; k < n; ++k) out.push_back({ax + (cx - ax) * k / n, az + (cz - az) * k / n});
    }
    return out;
}

// Checks one level and gathers its problems as text. Each block is checked alone first; the checks
// between blocks and the flood fill run only when all of them passed, because they compute with
// the positions and durations.
class LevelChecker {
public:
    LevelChecker(const Level& level, int number, const FieldRules& rules)
        : level_(level), rules_(rules), prefix_("level " + std::to_string(number) + " \"" + level.title + "\": ") {}

    std::vector<std::string> Run() {
        const auto& blocks = level_.blocks;
        // Too many blocks is reported but does not stop the other checks.
        if (blocks.size() > rules_.maxBlocks)
            Report(nullptr, "more than " + std::to_string(rules_.maxBlocks) + " blocks");
        bool anyBreakable = false;
        bool allValid = true;
        for (const Block& b : blocks) {
            // CheckBlock stands left of the && so that it runs for each block, even after an
            // earlier one failed.
            allValid = CheckBlock(b) && allValid;
            anyBreakable = anyBreakable || Breakable(b);
        }
        if (!anyBreakable) Report(nullptr, "no breakable block: the level would be complete at once");
        if (!allValid) return problems_;  // positions are not to be trusted for the rest
        CheckOverlaps();
        CheckReachable();
        return problems_;
    }

private:
    // Builds "source:line: level 3 "title": message", leaving out the source or line when it is
    // not known. A null block marks a problem of the level as a whole.
    void Report(const Block* b, const std::string& message) {
        std::string where = level_.source.empty() ? std::string() : level_.source + ":";
        if (b && b->line > 0) where += std::to_string(b->line) + ":";
        if (!where.empty()) where += " ";
        problems_.push_back(where + prefix_ + message);
    }

    bool InField(const Block& b, double x, double z, const char* what) {
        // Tested first because a NaN compares false with both limits below and would pass them.
        if (!std::isfinite(x) || !std::isfinite(z)) {
            Report(&b, std::string(what) + " is not a finite position");
            return false;
        }
        bool ok = true;
        // The side walls are measured against the block's edge, while the band further down limits
        // its centre.
        if (std::fabs(x) + rules_.blockHalf > rules_.wallX) {
            Report(&b, std::string(what) + " at x " + Num(x) + " reaches into a side wall");
            ok = false;
        }
        if (z < rules_.bandLow || z > rules_.bandHigh) {
            Report(&b, std::string(what) + " at z " + Num(z) + " is outside the block band " + Num(rules_.bandLow) +
                           ".." + Num(rules_.bandHigh));
            ok = false;
        }
        return ok;
    }

    // Reports all the faults it finds in a block rather than the first alone. A moving block's own
    // x and z are not looked at, since the later checks place it by its path.
    bool CheckBlock(const Block& b) {
        bool ok = true;
        if (b.kind < kCube || b.kind > kCircle) {
            Report(&b, "kind " + std::to_string(b.kind) + " is not 1 (cube), 2 (triangle) or 3 (circle)");
            ok = false;
        }
        if (b.material < 1 || b.material > kUnbreakable) {
            Report(&b, "material " + std::to_string(b.material) + " is not 1..8");
            ok = false;
        }
        if (b.path.empty()) return InField(b, ToDouble(b.x), ToDouble(b.z), "block") && ok;
        for (size_t i = 0; i < b.path.size(); ++i) {
            const PathPoint& p = b.path[i];
            const std::string what = "path point " + std::to_string(i + 1);
            // Checking the corners is enough for the whole loop: the block moves in straight lines
            // between them, and a line between two points inside the field's rectangle stays
            // inside it.
            ok = InField(b, ToDouble(p.x), ToDouble(p.z), what.c_str()) && ok;
            const double d = ToDouble(p.duration);
            // Written as !(d > 0) so that a NaN fails too; an infinite duration needs the second
            // test.
            if (!(d > 0) || !std::isfinite(d)) {
                Report(&b, what + " has duration " + Num(d) + ": it must be above 0");
                ok = false;
            }
        }
        return ok;
    }

    // Every kind is treated as a square of side 2 x blockHalf. The small slack lets blocks stand
    // edge to edge: with a blockHalf of 3.5, centres 7 apart do not overlap, while 6.9 apart on
    // both axes they do.
    bool Overlap(Pos a, Pos b) const {
        const double size = 2 * rules_.blockHalf - 1e-9;
        return std::fabs(a.x - b.x) < size && std::fabs(a.z - b.z) < size;
    }

    // Six significant digits at most, so 12.3456789 reads 12.3457.
    static std::string Num(double v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", v);
        return buf;
    }

    static std::string LineOf(const Block& b) { return b.line > 0 ? " (line " + std::to_string(b.line) + ")" : ""; }

    // Takes each pair once, with j below i, so the later block gets the report and the earlier one
    // is named in it, counted from 1. A pair is reported at most once, at the first overlap found.
    void CheckOverlaps() {
        const auto& blocks = level_.blocks;
        for (size_t i = 0; i < blocks.size(); ++i) {
            for (size_t j = 0; j < i; ++j) {
                const Block& a = blocks[i];
                const Block& b = blocks[j];
                const std::string other = "block " + std::to_string(j + 1) + LineOf(b);
                if (a.path.empty() && b.path.empty()) {
                    if (Overlap({ToDouble(a.x), ToDouble(a.z)}, {ToDouble(b.x), ToDouble(b.z)}))
                        Report(&a, "overlaps " + other);
                } else if (a.path.empty() || b.path.empty()) {
                    const Block& mover = a.path.empty() ? b : a;
                    const Block& still = a.path.empty() ? a : b;
                    const Pos s{ToDouble(still.x), ToDouble(still.z)};
                    // Time plays no part here: a standing block is in the way whenever the mover
                    // gets there, so sampling the loop by distance will do.
                    for (const Pos& p : SweepPoints(mover, 0.25)) {
                        if (Overlap(p, s)) {
                            Report(&a, a.path.empty() ? "stands in the path of moving " + other
                                                      : "path runs through standing " + other);
                            break;
                        }
                    }
                } else {
                    // Two movers: follow both through the time of a long level.
                    for (double t = 0; t < 600; t += 0.05) {
                        // Both positions are taken at the same clock time, since two paths may
                        // cross without the blocks meeting.
                        if (Overlap(PathPosition(a, t), PathPosition(b, t))) {
                            Report(&a, "moving block runs into moving " + other + " at clock " + Num(t));
                            break;
                        }
                    }
                }
            }
        }
    }

    // Flood fill of the places a ball's centre can reach from the bat line, with standing
    // unbreakable blocks and the walls in the way; a breakable block is reachable when a
    // reached place touches it (a moving one anywhere along its path).
    void CheckReachable() {
        const double r = rules_.ballRadius, c = rules_.cell, h = rules_.blockHalf;
        // The grid holds positions of the ball's centre, so it begins and ends one radius inside
        // the side walls.
        const double x0 = -rules_.wallX + r, z0 = rules_.batZ;
        // The added 1 counts both ends: a span of 10 with cells of 0.5 has 21 columns.
        const int nx = static_cast<int>(std::floor((2 * (rules_.wallX - r)) / c)) + 1;
        const int nz = static_cast<int>(std::floor((rules_.topZ - r - z0) / c)) + 1;
        std::vector<uint8_t> state(static_cast<size_t>(nx) * nz, 0);  // 1 blocked, 2 reached
        // Distance from a point to the nearest edge or corner of a block's square, 0 inside it.
        // With h at 3.5, offsets of 6.5 and 7.5 leave 3 and 4, a distance of 5.
        auto boxDistance = [&](double px, double pz, double bx, double bz) {
            const double dx = std::max(0.0, std::fabs(px - bx) - h);
            const double dz = std::max(0.0, std::fabs(pz - bz) - h);
            return std::hypot(dx, dz);
        };
        // The cells within h + r of a block's centre on both axes, a cell's margin added: no
        // other cell can come closer than r to it.
        auto cellRange = [&](double from, double to, double origin, int count, int& lo, int& hi) {
            // Clamped as a double, before the cast, because casting a value beyond int's range is
            // undefined. The limits let `lo` reach `count` and `hi` reach -1, so a block off the
            // grid gets an empty range.
            lo = static_cast<int>(std::clamp(std::floor((from - origin) / c) - 1, 0.0, double(count)));
            hi = static_cast<int>(std::clamp(std::ceil((to - origin) / c) + 1, -1.0, double(count - 1)));
        };
        for (const Block& b : level_.blocks) {
            // Breakable blocks leave their cells open, so one that stands behind others still
            // counts as reachable.
            if (Breakable(b) || !b.path.empty()) continue;
            const double bx = ToDouble(b.x), bz = ToDouble(b.z);
            if (!std::isfinite(bx) || !std::isfinite(bz)) continue;
            int ixLo = 0, ixHi = 0, izLo = 0, izHi = 0;
            cellRange(bx - h - r, bx + h + r, x0, nx, ixLo, ixHi);
            cellRange(bz - h - r, bz + h + r, z0, nz, izLo, izHi);
            // A ball whose centre is closer than its radius would overlap the block, so the cell
            // is blocked; at exactly the radius it only touches, and the cell stays open.
            for (int iz = izLo; iz <= izHi; ++iz)
                for (int ix = ixLo; ix <= ixHi; ++ix)
                    if (boxDistance(x0 + ix * c, z0 + iz * c, bx, bz) < r) state[iz * nx + ix] = 1;
        }
        std::deque<int> queue;
        // All open cells from the bat line up to launchZ are starting points, so a wall low in the
        // field cannot cut off the fill by covering a single one.
        for (int iz = 0; iz < nz && z0 + iz * c <= rules_.launchZ; ++iz)
            for (int ix = 0; ix < nx; ++ix)
                if (state[iz * nx + ix] == 0) {
                    state[iz * nx + ix] = 2;
                    queue.push_back(iz * nx + ix);
                }
        while (!queue.empty()) {
            const int i = queue.front();
            queue.pop_front();
            const int ix = i % nx, iz = i / nx;
            // Only the four side neighbours are followed: a diagonal step could slip between two
            // blocked cells that meet at a corner.
            const int next[4][2] = {{ix - 1, iz}, {ix + 1, iz}, {ix, iz - 1}, {ix, iz + 1}};
            for (const auto& n : next) {
                if (n[0] < 0 || n[0] >= nx || n[1] < 0 || n[1] >= nz) continue;
                const int j = n[1] * nx + n[0];
                // Skips blocked and reached cells alike. As cells are marked when queued, none
                // enters the queue twice and the loop ends.
                if (state[j] != 0) continue;
                state[j] = 2;
                queue.push_back(j);
            }
        }
        auto touched = [&](Pos p) {
            // One cell of slack on top of the radius, because the ball's true point of contact may
            // lie between grid points. With a radius of 1 and cells of 0.5, a reached cell within
            // 1.5 of the block counts.
            const double reach = r + c;
            const int ixLo = std::max(0, static_cast<int>(std::floor((p.x - h - reach - x0) / c)));
            const int ixHi = std::min(nx - 1, static_cast<int>(std::ceil((p.x + h + reach - x0) / c)));
            const int izLo = std::max(0, static_cast<int>(std::floor((p.z - h - reach - z0) / c)));
            const int izHi = std::min(nz - 1, static_cast<int>(std::ceil((p.z + h + reach - z0) / c)));
            for (int iz = izLo; iz <= izHi; ++iz)
                for (int ix = ixLo; ix <= ixHi; ++ix)
                    if (state[iz * nx + ix] == 2 && boxDistance(x0 + ix * c, z0 + iz * c, p.x, p.z) <= reach)
                        return true;
            return false;
        };
        for (const Block& b : level_.blocks) {
            if (!Breakable(b)) continue;
            bool reached = false;
            if (b.path.empty()) {
                reached = touched({ToDouble(b.x), ToDouble(b.z)});
            } else {
                // One reachable point along the loop is enough, so the sweep stops at the first;
                // the assignment inside the condition is intended.
                for (const Pos& p : SweepPoints(b, 1.0))
                    if ((reached = touched(p))) break;
            }
            if (!reached) Report(&b, "no ball can reach this breakable block (closed in by unbreakable blocks)");
        }
    }

    // Both are references, so the level and the rules must outlive the checker; CheckLevel uses it
    // only within one expression.
    const Level& level_;
    const FieldRules& rules_;
    std::string prefix_;
    std::vector<std::string> problems_;
};

}  // namespace

// The number is used only in the messages; an empty result means that no problem was found.
std::vector<std::string> CheckLevel(const Level& level, int number, const FieldRules& rules) {
    return LevelChecker(level, number, rules).Run();
}

// An empty set is itself a problem, so an empty result also means there is at least one level.
// Problems come in level order, numbered from 1.
std::vector<std::string> CheckLevelSet(const LevelSet& set, const FieldRules& rules) {
    std::vector<std::string> all;
    if (set.empty()) all.push_back("the level set is empty");
    for (size_t i = 0; i < set.size(); ++i) {
        auto p = CheckLevel(set[i], static_cast<int>(i + 1), rules);
        all.insert(all.end(), p.begin(), p.end());
    }
    return all;
}

}  // namespace levels
