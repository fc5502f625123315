// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Body shapes: .spg outlines (docs/formats.md) for the moving bodies and ASCII PLY solids for
// the static ones, matching the meshes' footprints in the x-z plane (world units).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bat_bend.h"
#include "field_sizes.h"
#include "generators.h"
#include "raster.h"

namespace ag {

using namespace field;

namespace {

std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", static_cast<double>(v));
    return buf;
}

std::string Poly(const std::vector<Vec2>& pts) {
    std::string s = "poly ";
    s += std::to_string(pts.size());
    for (auto p : pts) {
        s += ' ';
        s += Num(p.x);
        s += ' ';
        s += Num(p.y);
    }
    s += '\n';
    return s;
}

std::string Circle(float r) { return "circle 0 0 " + Num(r) + "\n"; }

// A rounded bar as an octagon: half width hw along x, half depth hd along z.
std::vector<Vec2> Octagon(float hw, float hd, float cut) {
    return {{-hw, -hd + cut}, {-hw + cut, -hd}, {hw - cut, -hd}, {hw, -hd + cut},
            {hw, hd - cut},   {hw - cut, hd},   {-hw + cut, hd}, {-hw, hd - cut}};
}

// A bat as the mesh draws it: the bar bent along its arc (bat_bend.h) and the two elliptical
// ends carried with the bend. The arc is cut into short facets and covered by overlapping
// fans, each six facets over a point behind them (convex, as the physics wants), every fan
// starting three facets after the last: wherever a ball meets the front, it lies inside the
// face of some fan and not only at a fan's corner, so the turn it gets grows in small steps
// with the distance from the middle.
std::string BatShape(int size) {
    const BatBend bend = BatBendOf(size);
    const float bar = bend.halfLength - bend.end, hd = kBatHalfDepth;
    constexpr int kStride = 3, kFan = 2 * kStride;
    constexpr float kFacet = 0.3f;  // units of the front per facet
    // An even count of fans gives an odd count of facets: a level facet in the middle, so a
    // straight ball there stays straight.
    const int fans = 2 * std::max(1, int(std::ceil(2 * bar / (kFacet * kStride) / 2)));
    const int facets = kStride * fans + kStride;
    auto at = [&](float x, float z) {
        Vec2 p;
        bend.Place(x, z, &p.x, &p.y);
        return p;
    };
    auto facetX = [&](int k) { return bar * float(2 * k - facets) / float(facets); };  // mirrored exactly
    std::string s;
    for (int i = 0; i < fans; ++i) {
        std::vector<Vec2> fan;
        const int first = i * kStride;
        for (int k = 0; k <= kFan; ++k) fan.push_back(at(facetX(first + k), hd));
        fan.push_back(at(facetX(first + kStride), -hd));
        s += Poly(fan);
    }
    for (int side : {-1, 1}) {
        std::vector<Vec2> cap;
        for (int i = 0; i <= 6; ++i) {
            const float t = 3.14159265f * float(i) / 6;
            Vec2 p;
            bend.PlaceRigid(side * bar, side * (bar + bend.end * std::sin(t)), hd * std::cos(t), &p.x, &p.y);
            cap.push_back(p);
        }
        s += Poly(cap);
    }
    return s;
}

// Static solids: each rectangle (x0, z0)-(x1, z1) as a box of two triangles on top (y = h)
// and two at the bottom; the engine keeps the projected triangles.
std::string Ply(const std::vector<std::array<float, 4>>& rects, float h) {
    std::string v, f;
    int nv = 0, nf = 0;
    for (const auto& r : rects) {
        for (float y : {0.0f, h}) {
            for (auto c : {std::array<float, 2>{r[0], r[1]}, {r[2], r[1]}, {r[2], r[3]}, {r[0], r[3]}})
                v += Num(c[0]) + " " + Num(y) + " " + Num(c[1]) + "\n";
            f += "3 " + std::to_string(nv) + " " + std::to_string(nv + 1) + " " + std::to_string(nv + 2) + "\n";
            f += "3 " + std::to_string(nv) + " " + std::to_string(nv + 2) + " " + std::to_string(nv + 3) + "\n";
            nv += 4;
            nf += 2;
        }
    }
    return "ply\nformat ascii 1.0\ncomment made by assetgen\nelement vertex " + std::to_string(nv) +
           "\nproperty float x\nproperty float y\nproperty float z\nelement face " + std::to_string(nf) +
           "\nproperty list uchar int vertex_indices\nend_header\n" + v + f;
}

}  // namespace

void GenerateShapes(Output& out) {
    const std::string head = "spg 1\n";
    // Bats by size: the bent bar and its rounded ends.
    const char* bats[5] = {nullptr, "data\\Small_bita_.spg", "data\\Stand_bita_.spg", "data\\Big1x_bita_.spg",
                           "data\\Big2x_bita_.spg"};
    for (int s = 1; s <= 4; ++s) out.Write(bats[s], head + "# bat of size " + std::to_string(s) + "\n" + BatShape(s));
    // Balls and bonus: circles. Ball3_ is every ball's body, Ball1_ the bonus capsule's,
    // Ball4_ the third monster's.
    out.Write("data\\Ball3_.spg", head + "# ball\n" + Circle(kBallRadius));
    out.Write("data\\Ball1_.spg", head + "# bonus capsule\n" + Circle(kBonusRadius + 0.4f));
    out.Write("data\\Ball4_.spg", head + "# third monster\n" + Circle(kMonsterRadius[3]));
    out.Write("data\\Mon1_.spg", head + "# first monster\n" + Circle(kMonsterRadius[1]));
    {
        std::vector<Vec2> oct;
        for (int i = 0; i < 8; ++i) {
            const float a = 3.14159265f * (2 * i + 1) / 8;
            oct.push_back({kMonsterRadius[2] * std::cos(a), kMonsterRadius[2] * std::sin(a)});
        }
        out.Write("data\\Mon2_.spg", head + "# second monster\n" + Poly(oct));
    }
    // Blocks: the footprints of their meshes.
    const float h = kBlockHalf;
    out.Write("data\\Block_kub_.spg", head + "# cube block\n" + Poly(Octagon(h, h, 0.8f)));
    out.Write("data\\Block_treug_.spg",
              head + "# triangle block\n" + Poly({{-h, -h * 0.85f}, {h, -h * 0.85f}, {0, h}}));
    out.Write("data\\Block_krug_.spg", head + "# circle block\n" + Circle(h));
    // Static bodies (placed at the field centre; the help wall at z -255).
    const float xi = kWallInnerX, xo = kWallInnerX + kWallThick;
    out.Write("data\\Wall_5.00.ply", Ply({{-xo, kWallBottomZ, -xi, kTopInnerZ + kWallThick},
                                          {xi, kWallBottomZ, xo, kTopInnerZ + kWallThick},
                                          {-xo, kTopInnerZ, xo, kTopInnerZ + kWallThick}},
                                         kWallHeight));
    out.Write("data\\Help_wall_5.00.ply", Ply({{-xi, -kHelpWallHalfDepth, xi, kHelpWallHalfDepth}}, 2.6f));
    out.Write("data\\Terrain_100.00.ply", Ply({{-100, -75, 100, 75}}, 0));
}

}  // namespace ag
