// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Solid primitives for the meshes (left-handed; outward normals, clockwise fronts).
#pragma once

#include <vector>

#include "mesh.h"

namespace ag {

/// Axis-aligned box of half sizes h around c; each face mapped 0..1.
Part Box(V3 c, V3 h);
/// A polygon of the x-y plane (counter-clockwise as seen from -z, i.e. the viewer) extruded
/// from z0 (front cap, facing -z) to z1 (back cap). The front cap's uv maps the polygon's
/// box to 0..1 with v down; sides run u along the outline.
Part Extrude(const std::vector<Vec2>& poly, float z0, float z1);
/// Like Extrude, with the front cap's outline pulled in by `bevel` and moved forward by it.
Part ExtrudeBevelled(const std::vector<Vec2>& poly, float z0, float z1, float bevel);
/// UV sphere; u around (0..1 from -z through +x), v from top (0) to bottom (1).
Part Sphere(V3 c, float r, int segments = 24, int rings = 14);
/// Ellipsoid with radii (rx, ry, rz).
Part Ellipsoid(V3 c, V3 r, int segments = 20, int rings = 12);
/// Cylinder about the y axis from y0 to y1, with caps; r1 at y1 (a cone when 0).
Part Cylinder(V3 base, float r0, float r1, float height, int segments = 20, bool caps = true);
/// Capsule lying along z, centred on c: radius r, straight length len; u runs 0..1..0 around
/// (so the picture is on the top and repeats mirrored underneath), v from +z end (0) to -z (1).
Part CapsuleZ(V3 c, float r, float len, int segments = 24, int capRings = 6);
/// Regular polygon of n corners of circumradius r, first corner at angle a0 (degrees from +y,
/// turning towards +x), counter-clockwise as seen from -z.
std::vector<Vec2> RegularPolygon(int n, float r, float a0 = 0);
/// Rounded rectangle outline in x-y.
std::vector<Vec2> RoundedRect(float hw, float hh, float r, int cornerSegments = 4);

}  // namespace ag
