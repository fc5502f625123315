// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The bat's bend. Each bat is laid out straight (a bar with elliptical ends along x, depth
// along z) and then bent along an arc about a centre behind it, so that its front is one
// convex curve from end to end: a ball that meets it at the middle goes straight back, and
// one that meets it further out is turned aside the more, up to twice the end's turn (about
// 60 degrees from straight) where the bar meets its end. The body shapes, the meshes and the
// playtest's autopilot all use this one description. World units; standard library only.
#pragma once

#include <algorithm>
#include <cmath>

#include "field_sizes.h"

namespace ag::field {

/// How far the bar's ends are turned from straight (radians): a straight ball meeting the bar
/// there leaves at twice this.
constexpr float kBatEndTurn = 30 * 3.14159265f / 180;

struct BatBend {
    float halfLength;  ///< the straight layout's half width, ends included
    float end;         ///< the x radius of each elliptical end (its z radius is the half depth)
    float radius;      ///< radius of the bat's centre line (z = 0 of the layout)

    /// Where the layout's point (x, z) lies on the bent bat.
    void Place(float x, float z, float* outX, float* outZ) const {
        const float a = x / radius, r = radius + z;
        *outX = r * std::sin(a);
        *outZ = r * std::cos(a) - radius;
    }
    /// The turn (radians, +z towards +x) of the layout's cross-section at x.
    float Turn(float x) const { return x / radius; }
    /// Where the point (x, z) of a small rigid piece centred at (cx, 0) lies: the piece is
    /// turned and carried with the bend at cx, not bent itself (the ends, the fittings).
    void PlaceRigid(float cx, float x, float z, float* outX, float* outZ) const {
        const float a = Turn(cx), c = std::cos(a), s = std::sin(a);
        Place(cx, 0, outX, outZ);
        *outX += (x - cx) * c + z * s;
        *outZ += -(x - cx) * s + z * c;
    }
    /// Where a ball of radius `ball` coming straight down meets the bat when the surface under
    /// it is turned `normal` radians (0 ..): its centre's distance from the bat's middle.
    float OffsetForNormal(float normal, float ball) const {
        const float bar = halfLength - end, depth = kBatHalfDepth;
        const float a = std::fabs(normal), barTurn = bar / radius;
        if (a <= barTurn) return (radius + depth + ball) * std::sin(a);
        // On an end: the ellipse turned by barTurn, its point whose normal makes the rest.
        const float rest = std::min(a - barTurn, 1.5f);
        const float t = std::atan(end / depth * std::tan(rest));
        const float alongX = bar + end * std::sin(t), alongZ = depth * std::cos(t);
        float px = 0, pz = 0;
        PlaceRigid(bar, alongX, alongZ, &px, &pz);
        return px + ball * std::sin(a);
    }
};

/// The bend of bat size 1..4, keeping the bent bat as wide as the straight one was.
inline BatBend BatBendOf(int size) {
    const float hw = kBatHalfWidth[std::clamp(size, 1, 4)];
    const float end = std::min(3.0f, hw * 0.3f);
    // The end's reach along x once turned: the ellipse's half extent at that turn.
    const float c = std::cos(kBatEndTurn), s = std::sin(kBatEndTurn), hd = kBatHalfDepth;
    const float reach = std::sqrt(end * end * c * c + hd * hd * s * s);
    const float bar = (hw - reach) * kBatEndTurn / s;
    return {bar + end, end, bar / kBatEndTurn};
}

}  // namespace ag::field
