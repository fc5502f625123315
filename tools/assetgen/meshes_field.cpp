// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Meshes of the playing field: the terrain, the walls in three styles, the help wall, the
// three block kinds and their debris, the four balls and the bonus capsule. All in world
// units (the game sets no scale on them), left-handed, y up; the field lies in the x-z plane.
#include <cmath>

#include "field_sizes.h"
#include "generators.h"
#include "geometry.h"

namespace ag {

using namespace field;

namespace {

constexpr float kPi = 3.14159265f;

// A prism standing on y = 0: an outline of the x-z plane raised to `height`. The top is
// mapped over the outline's box (u along x, v down the screen: from +z to -z); sides wrap.
Part Pillar(const std::vector<Vec2>& xz, float height, float bevel) {
    // Build in x-y (y standing for z), extruded along z, then turn it to stand up.
    Part p = bevel > 0 ? ExtrudeBevelled(xz, -height, 0, bevel) : Extrude(xz, -height, 0);
    // x-y-z -> x, -z, y: the front cap (z = -height) becomes the top (y = height).
    p.Transform({1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 0, 0});
    return p;
}

Part Terrain() {
    Part p;
    const int nx = 20, nz = 15;
    const float hw = 100, hd = 75;
    for (int j = 0; j < nz; ++j)
        for (int i = 0; i < nx; ++i) {
            const float x0 = -hw + 2 * hw * i / nx, x1 = -hw + 2 * hw * (i + 1) / nx;
            const float z0 = hd - 2 * hd * j / nz, z1 = hd - 2 * hd * (j + 1) / nz;
            auto uv = [&](float x, float z) { return std::array<float, 2>{(x + hw) / (2 * hw), (hd - z) / (2 * hd)}; };
            const auto a = uv(x0, z0), b = uv(x1, z0), c = uv(x1, z1), d = uv(x0, z1);
            // Seen from above (the game camera), +z is up the screen: a-b-c-d clockwise.
            p.Quad({x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1},
                   {a[0], a[1], b[0], b[1], c[0], c[1], d[0], d[1]});
        }
    p.name = "Terrain";
    p.color = {0.3f, 0.5f, 0.35f, 1};
    return p;
}

// The wall layout: left and right walls from the bottom up to the top wall, the top wall
// across. Style 1: cut stone blocks; 2: rounded timber rails on posts; 3: crystal pillars
// joined by a low rail.
Part WallStyle(int style) {
    Part all;
    const float xi = kWallInnerX, xo = kWallInnerX + kWallThick, zt = kTopInnerZ, zo = kTopInnerZ + kWallThick;
    auto run = [&](float ax, float az, float bx, float bz) {
        // A straight wall segment of thickness kWallThick along the line a->b (centre line).
        const float len = std::hypot(bx - ax, bz - az);
        const float dx = (bx - ax) / len, dz = (bz - az) / len;
        const float step = style == 1 ? 10.0f : (style == 2 ? 20.0f : 9.0f);
        const int n = std::max(1, static_cast<int>(std::round(len / step)));
        for (int i = 0; i < n; ++i) {
            const float t0 = len * i / n, t1 = len * (i + 1) / n;
            const float cx = ax + dx * (t0 + t1) / 2, cz = az + dz * (t0 + t1) / 2, hl = (t1 - t0) / 2;
            Part seg;
            if (style == 1) {
                seg = Pillar(RoundedRect(hl - 0.25f, kWallThick / 2, 1.1f, 2), kWallHeight, 0.8f);
            } else if (style == 2) {
                seg =
                    Pillar(RoundedRect(hl, kWallThick / 2 - 0.6f, kWallThick / 2 - 0.8f, 4), kWallHeight * 0.7f, 0.6f);
                Part post = Cylinder({-hl + 1.6f, 0, 0}, 1.9f, 1.6f, kWallHeight + 0.8f, 12);
                seg.Append(post);
            } else {
                seg = Pillar(RegularPolygon(6, kWallThick / 2 + 0.3f, 30), kWallHeight + 1.5f, 1.0f);
                Part rail = Box({0, 1.2f, 0}, {hl, 1.2f, kWallThick / 2 - 0.9f});
                seg.Append(rail);
            }
            // Turn the segment along the wall's direction.
            const float a = std::atan2(dz, dx);
            seg.Transform({std::cos(a), 0, std::sin(a), 0, 1, 0, -std::sin(a), 0, std::cos(a), cx, 0, cz});
            all.Append(seg);
        }
    };
    run(-(xi + xo) / 2, kWallBottomZ, -(xi + xo) / 2, zo);
    run((xi + xo) / 2, kWallBottomZ, (xi + xo) / 2, zo);
    run(-xo, (zt + zo) / 2, xo, (zt + zo) / 2);
    all.name = "Walls";
    all.color = {0.6f, 0.6f, 0.55f, 1};
    return all;
}

Part HelpWall() {
    Part p = Pillar(RoundedRect(kWallInnerX, kHelpWallHalfDepth, kHelpWallHalfDepth * 0.9f, 3), 2.6f, 0.5f);
    for (auto& v : p.verts) v.u = (v.p.x + kWallInnerX + 1) / (2 * kWallInnerX + 2);
    p.name = "HelpWall";
    p.color = {0.5f, 0.8f, 1.0f, 1};
    return p;
}

std::vector<Vec2> TriangleOutline(float h) {
    // Pointing up the field (+z), centred on its centroid, inside a square of half size h.
    return {{-h, -h * 0.85f}, {h, -h * 0.85f}, {0, h}};
}

Part Block(int kind) {
    Part p;
    if (kind == 1)
        p = Pillar(RoundedRect(kBlockHalf, kBlockHalf, 1.1f, 3), kBlockHeight, 0.8f);
    else if (kind == 2)
        p = Pillar(TriangleOutline(kBlockHalf), kBlockHeight, 0.7f);
    else
        p = Pillar(RegularPolygon(28, kBlockHalf, 0), kBlockHeight, 0.7f);
    // The top shows the whole picture; the sides take its middle band.
    for (auto& v : p.verts) {
        if (v.n.y > 0.3f) {
            v.u = (v.p.x + kBlockHalf) / (2 * kBlockHalf);
            v.v = (kBlockHalf - v.p.z) / (2 * kBlockHalf);
        } else {
            v.v = 0.35f + 0.3f * v.p.y / kBlockHeight;
        }
    }
    p.name = kind == 1 ? "Cube" : (kind == 2 ? "Triangle" : "Circle");
    p.color = {0.8f, 0.8f, 0.9f, 1};
    return p;
}

Part Debris(int kind) {
    Part p;
    if (kind == 1)
        p = Pillar(RoundedRect(0.9f, 0.9f, 0.35f, 1), 1.2f, 0.25f);
    else if (kind == 2)
        p = Pillar({{-1.1f, -0.8f}, {1.1f, -0.8f}, {0, 1.1f}}, 1.0f, 0.2f);
    else
        p = Pillar({{0, 0}, {1.4f, 0}, {1.2f, 0.7f}, {0.7f, 1.2f}, {0, 1.4f}}, 1.0f, 0.2f);
    for (auto& v : p.verts) v.u = 0.3f + 0.2f * v.p.x, v.v = 0.3f + 0.2f * v.p.z;
    p.Translate({0, 0.2f, 0});
    p.name = "Debris";
    return p;
}

Part Ball(int kind) {
    Part p = Sphere({0, kBallRadius, 0}, kBallRadius * (kind == 4 ? 1.12f : 1.0f), 24, 16);
    if (kind == 2) {
        Part ring = Cylinder({0, kBallRadius - 0.25f, 0}, kBallRadius * 1.35f, kBallRadius * 1.35f, 0.5f, 24);
        p.Append(ring);
    } else if (kind >= 3) {
        const int spikes = kind == 3 ? 6 : 8;
        for (int i = 0; i < spikes; ++i) {
            Part s = Cylinder({0, 0, 0}, 0.45f, 0, 0.9f, 8, false);
            s.Translate({0, kBallRadius * 0.85f, 0});
            s.RotateZ(i % 2 ? 90.0f : 60.0f);
            s.RotateY(360.0f * i / spikes);
            s.Translate({0, kBallRadius, 0});
            p.Append(s);
        }
    }
    p.name = "Ball";
    p.color = {0.8f, 0.85f, 1.0f, 1};
    p.power = 40;
    p.specular = {0.9f, 0.9f, 0.9f, 1};
    return p;
}

Part Bonus() {
    Part p = CapsuleZ({0, kBonusRadius, 0}, kBonusRadius, kBonusLength, 28, 6);
    p.name = "Bonus";
    p.color = {1, 1, 1, 1};
    p.power = 30;
    p.specular = {0.8f, 0.8f, 0.8f, 1};
    return p;
}

}  // namespace

void GenerateFieldMeshes(Output& out) {
    out.Write("data\\Terrain.x", WriteX({Terrain()}));
    for (int s = 1; s <= 3; ++s) out.Write("data\\Wall" + std::to_string(s) + ".x", WriteX({WallStyle(s)}));
    out.Write("data\\Help_wall.x", WriteX({HelpWall()}));
    const char* names[3] = {"kub", "treug", "krug"};
    for (int k = 1; k <= 3; ++k) {
        out.Write(std::string("data\\Block_") + names[k - 1] + ".x", WriteX({Block(k)}));
        out.Write(std::string("data\\Block_") + names[k - 1] + "_part.x", WriteX({Debris(k)}));
    }
    for (int b = 1; b <= 4; ++b) out.Write("data\\Ball" + std::to_string(b) + ".x", WriteX({Ball(b)}));
    out.Write("data\\Bonus.x", WriteX({Bonus()}));
}

}  // namespace ag
