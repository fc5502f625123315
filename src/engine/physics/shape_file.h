// Body shapes as read from the engine's shape files, in world units in the x-z plane,
// relative to the body's origin. ".spg" files describe moving bodies (circles and convex
// polygons, docs/formats.md); ".ply" files static ones (Stanford PLY triangles projected onto
// x-z). Parsing does not touch the solver, so the rules can be checked on their own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::physics {

struct ShapeCircle {
    float x = 0, z = 0, radius = 0;
};

/// Convex, counter-clockwise in the (x, z) plane, 3..8 corners, no edge shorter than
/// kMinEdge: ready for the solver.
struct ShapePolygon {
    static constexpr int kMaxCorners = 8;
    int count = 0;
    float x[kMaxCorners] = {}, z[kMaxCorners] = {};
};

struct ShapeSet {
    float friction = 0;
    std::vector<ShapeCircle> circles;
    std::vector<ShapePolygon> polygons;

    bool Empty() const { return circles.empty() && polygons.empty(); }
    /// Sum of the shapes' areas, world units squared (overlaps counted twice).
    float Area() const;
    /// Smallest width of any single shape (circle diameter, polygon's narrowest extent),
    /// world units; 0 when empty.
    float NarrowestWidth() const;
};

/// Shortest polygon edge the solver accepts, world units (the solver welds closer corners).
inline constexpr float kMinEdge = 0.05f;
/// PLY triangles whose projection onto x-z is smaller than this (units squared) stand on
/// edge and are skipped.
inline constexpr float kMinProjectedArea = 1e-4f;

/// Each returns false with a one-line reason in *error when the text is malformed; *out is
/// then left empty.
bool ParseSpg(std::string_view text, ShapeSet* out, std::string* error);
bool ParsePly(std::string_view text, ShapeSet* out, std::string* error);

/// Largest shape file read (the game's are a few KiB); a bigger one is refused unread.
constexpr uint64_t kMaxShapeFileBytes = uint64_t(16) << 20;

/// Reads a resolved file path and parses it by its extension (".spg" or ".ply", any case).
/// *isStatic tells which kind it was (also set when parsing fails, by the extension).
bool LoadShapeFile(const std::string& path, ShapeSet* out, bool* isStatic, std::string* error);

/// Makes a solver-ready polygon of the given corners (any winding): false when they are not
/// convex, have an edge shorter than kMinEdge, no area, or are not 3..8 finite points.
bool MakeConvexPolygon(const float* x, const float* z, int count, ShapePolygon* out);

}  // namespace engine::physics
