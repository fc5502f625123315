// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Meshes of the front end: the sprite quad, the wheel, its arrows, the link buttons, the chest,
// the monitor and the 3D cursor. Sizes follow docs/assets.md: every control is made so that,
// placed and scaled as the menus place it, it covers its pointer region.
#include <algorithm>
#include <cmath>

#include "generators.h"
#include "geometry.h"

namespace ag {
namespace {

constexpr float kPi = 3.14159265f;
// World units per menu-space unit at a distance d in front of the menu camera (60 degrees of
// vertical view over 24 menu units).
float MenuUnit(float d) { return std::tan(30 * kPi / 180) * d / 12; }

// A point of menu space, projected onto the plane at depth z, in the local units of an object
// at `pos` with a uniform `scale`.
Vec2 MenuToLocal(Vec2 m, V3 pos, float scale, float z) {
    const float f = MenuUnit(z);
    return {(m.x * f - pos.x) / scale, (10 + m.y * f - pos.y) / scale};
}

std::vector<Vec2> Grow(std::vector<Vec2> poly, float k) {
    Vec2 c{0, 0};
    for (auto p : poly) c.x += p.x / poly.size(), c.y += p.y / poly.size();
    for (auto& p : poly) p = {c.x + (p.x - c.x) * k, c.y + (p.y - c.y) * k};
    return poly;
}

// Re-maps the uvs of a plate to its own quadrilateral (corners tl, tr, br, bl): the inverse of
// the bilinear map, so the picture fills the plate whatever its perspective.
void PlateUv(Part& p, Vec2 tl, Vec2 tr, Vec2 br, Vec2 bl) {
    auto cross = [](float ax, float ay, float bx, float by) { return ax * by - ay * bx; };
    const float ex = tr.x - tl.x, ey = tr.y - tl.y, fx = bl.x - tl.x, fy = bl.y - tl.y;
    const float gx = tl.x - tr.x + br.x - bl.x, gy = tl.y - tr.y + br.y - bl.y;
    for (auto& v : p.verts) {
        const float hx = v.p.x - tl.x, hy = v.p.y - tl.y;
        const float k2 = cross(gx, gy, fx, fy), k1 = cross(ex, ey, fx, fy) + cross(hx, hy, gx, gy),
                    k0 = cross(hx, hy, ex, ey);
        float t;
        if (std::fabs(k2) < 1e-6f) {
            t = -k0 / k1;
        } else {
            const float disc = std::sqrt(std::max(0.0f, k1 * k1 - 4 * k0 * k2));
            const float t1 = (-k1 - disc) / (2 * k2), t2 = (-k1 + disc) / (2 * k2);
            t = std::fabs(t1 - 0.5f) < std::fabs(t2 - 0.5f) ? t1 : t2;
        }
        const float denx = ex + gx * t, deny = ey + gy * t;
        const float s = std::fabs(denx) > std::fabs(deny) ? (hx - fx * t) / denx : (hy - fy * t) / deny;
        v.u = std::clamp(s, 0.0f, 1.0f);
        v.v = std::clamp(t, 0.0f, 1.0f);
    }
}

Part Sprite() {
    Part p;
    p.name = "Sprite";
    p.Quad({-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {0, 0, 1, 0, 1, 1, 0, 1});
    p.color = {1, 1, 1, 1};
    p.specular = {0, 0, 0, 1};
    return p;
}

// The wheel: a pentagonal ring turning about y. Face k (1..5, the main menu's items) faces
// the camera at a turn of (k - 1) x 72 degrees, so at rest face k looks along the local
// direction turned by -(k - 1) x 72 from -z: face 2 lies on the right, 5 on the left.
Part Wheel() {
    const float apothem = 153, inner = 100, half = 25, rim = 4;
    const float rOut = apothem / std::cos(36 * kPi / 180), rIn = inner / std::cos(36 * kPi / 180);
    auto dir = [](float deg) {
        const float a = deg * kPi / 180;
        return V3{-std::sin(a), 0, -std::cos(a)};
    };
    Part p;
    p.name = "Wheel";
    const float rows = 1280;
    for (int k = 0; k < 5; ++k) {
        const float c = -72.0f * k;
        const V3 l = dir(c + 36) * rOut, r = dir(c - 36) * rOut;
        const float v0 = (k * 250 + 4) / rows, v1 = (k * 250 + 246) / rows;
        p.Quad({l.x, half, l.z}, {r.x, half, r.z}, {r.x, -half, r.z}, {l.x, -half, l.z}, {0, v0, 1, v0, 1, v1, 0, v1});
        // Rims above and below the label, standing out a little.
        const V3 lo = dir(c + 36) * (rOut + rim), ro = dir(c - 36) * (rOut + rim);
        const float mv0 = 1252 / rows, mv1 = 1278 / rows;
        for (float y : {half, -half - 6}) {
            p.Quad({lo.x, y + 6, lo.z}, {ro.x, y + 6, ro.z}, {ro.x, y, ro.z}, {lo.x, y, lo.z},
                   {0, mv0, 1, mv0, 1, mv1, 0, mv1});
            p.Quad({lo.x, y + 6, lo.z}, {l.x, y + 6, l.z}, {r.x, y + 6, r.z}, {ro.x, y + 6, ro.z},
                   {0, mv0, 0, mv1, 1, mv1, 1, mv0});
        }
        // Top and bottom of the ring, and its inner wall.
        const V3 il = dir(c + 36) * rIn, ir = dir(c - 36) * rIn;
        const float top = half + 6, bot = -half - 6;
        p.Quad({il.x, top, il.z}, {ir.x, top, ir.z}, {r.x, top, r.z}, {l.x, top, l.z},
               {0.1f, mv0, 0.9f, mv0, 1, mv1, 0, mv1});
        p.Quad({l.x, bot, l.z}, {r.x, bot, r.z}, {ir.x, bot, ir.z}, {il.x, bot, il.z},
               {0, mv0, 1, mv0, 0.9f, mv1, 0.1f, mv1});
        p.Quad({ir.x, top, ir.z}, {il.x, top, il.z}, {il.x, bot, il.z}, {ir.x, bot, ir.z},
               {0, mv0, 1, mv0, 1, mv1, 0, mv1});
    }
    p.color = {0.75f, 0.62f, 0.3f, 1};
    return p;
}

// A plate whose front face covers a pointer region (menu-space corners tl, tr, br, bl) as
// seen from the menu camera, for an object at pos with a uniform scale.
Part Plate(const std::string& name, std::vector<Vec2> corners, V3 pos, float scale, float thickness) {
    const float front = pos.z - thickness / 2 * scale;
    std::vector<Vec2> local;
    for (auto c : corners) local.push_back(MenuToLocal(c, pos, scale, front));
    local = Grow(local, 1.08f);
    Part p = ExtrudeBevelled(local, -thickness / 2, thickness / 2, thickness * 0.3f);
    PlateUv(p, local[0], local[1], local[2], local[3]);
    p.name = name;
    p.color = {0.8f, 0.7f, 0.4f, 1};
    return p;
}

Part Arrow() {
    // The left arrow's region: base at X = -0.52, tip at (-2.003, -6.199); the right arrow
    // is this mesh turned 180 degrees about z.
    const V3 pos{-0.5f, 7.7f, 7.8f};
    const float scale = 0.016f, thick = 12, front = pos.z - thick / 2 * scale;
    std::vector<Vec2> tri = {MenuToLocal({-0.52f, -5.348f}, pos, scale, front),
                             MenuToLocal({-2.003f, -6.199f}, pos, scale, front),
                             MenuToLocal({-0.52f, -7.0f}, pos, scale, front)};
    tri = Grow(tri, 1.1f);
    Part p = ExtrudeBevelled(tri, -thick / 2, thick / 2, 3.5f);
    p.name = "Arrow";
    p.color = {0.85f, 0.65f, 0.2f, 1};
    return p;
}

// The chest stands turned by 25 degrees so that its lid opens about the hinge axis of the
// main menu's lid turn (25, angle, -25, "yxy"). Base origin: (0.08, 9.3, 8.8), scale 0.02; the
// lid's origin is its hinge at (-0.24, 9.795, 9.5), i.e. (-16, 24.75, 35) in base units.
constexpr float kChestW = 54, kChestD = 36, kChestTop = 24.75f, kChestBottom = -14;

Part ChestBase() {
    const float hw = kChestW / 2, hd = kChestD / 2;
    const float hh = (kChestTop - kChestBottom) / 2, cy = (kChestTop + kChestBottom) / 2;
    Part walls;
    // Four walls 3 units thick around a gold-filled inside; wood on u 0..0.75, gold 0.75..1.
    Part outer = Box({0, cy, 0}, {hw, hh, hd});
    for (auto& v : outer.verts) v.u *= 0.75f;
    // Drop the outer box's top face (vertices 8..11) and put the gold a little lower.
    Part base;
    for (size_t q = 0; q < outer.tris.size(); ++q)
        if (q / 2 != 2) base.tris.push_back(outer.tris[q]);
    base.verts = outer.verts;
    const float t = 3;
    const float rimY = kChestTop;
    Part rimParts[4] = {Box({0, rimY - 1, -hd + t / 2}, {hw, 1, t / 2}), Box({0, rimY - 1, hd - t / 2}, {hw, 1, t / 2}),
                        Box({-hw + t / 2, rimY - 1, 0}, {t / 2, 1, hd}),
                        Box({hw - t / 2, rimY - 1, 0}, {t / 2, 1, hd})};
    for (auto& r : rimParts) {
        for (auto& v : r.verts) v.u *= 0.75f;
        base.Append(r);
    }
    Part gold = Sphere({0, 0, 0}, 1, 16, 8);
    gold.ScaleBy({hw - t, 7, hd - t});
    gold.Translate({0, rimY - 8, 0});
    for (auto& v : gold.verts) v.u = 0.76f + 0.23f * v.u;
    base.Append(gold);
    base.RotateY(-25);
    // The back-top edge's middle goes to the hinge point.
    const float s = std::sin(-25 * kPi / 180), c = std::cos(-25 * kPi / 180);
    const V3 edge{hd * s, 0, hd * c};
    base.Translate(V3{-16, 0, 35} - edge);
    base.name = "ChestBase";
    base.color = {0.55f, 0.35f, 0.18f, 1};
    return base;
}

Part ChestLid() {
    // Closed, the lid lies over the base: from the hinge (origin) forward to -D, a half
    // barrel along the hinge axis.
    const float hw = kChestW / 2 + 1, d = kChestD + 1;
    Part lid;
    const int seg = 10;
    for (int i = 0; i < seg; ++i) {
        const float a0 = kPi * i / seg, a1 = kPi * (i + 1) / seg;
        auto pt = [&](float a) { return Vec2{-d / 2 - std::cos(a) * d / 2, std::sin(a) * 10}; };
        const Vec2 p0 = pt(a0), p1 = pt(a1);
        lid.Quad({-hw, p1.y, p1.x}, {hw, p1.y, p1.x}, {hw, p0.y, p0.x}, {-hw, p0.y, p0.x},
                 {0, 1 - float(i + 1) / seg, 1, 1 - float(i + 1) / seg, 1, 1 - float(i) / seg, 0, 1 - float(i) / seg});
    }
    // Ends and the underside.
    for (float x : {-hw, hw}) {
        for (int i = 0; i < seg; ++i) {
            const float a0 = kPi * i / seg, a1 = kPi * (i + 1) / seg;
            const V3 c{x, 0, -d / 2};
            const V3 q0{x, std::sin(a0) * 10, -d / 2 - std::cos(a0) * d / 2},
                q1{x, std::sin(a1) * 10, -d / 2 - std::cos(a1) * d / 2};
            if (x < 0)
                lid.Tri(c, q0, q1, {0.5f, 0.9f, 0.1f, 0.5f, 0.2f, 0.4f});
            else
                lid.Tri(c, q1, q0, {0.5f, 0.9f, 0.1f, 0.5f, 0.2f, 0.4f});
        }
    }
    lid.Quad({-hw, 0, -d}, {hw, 0, -d}, {hw, 0, 0}, {-hw, 0, 0}, {0.8f, 0.8f, 0.95f, 0.8f, 0.95f, 0.95f, 0.8f, 0.95f});
    lid.RotateY(-25);
    lid.name = "ChestLid";
    lid.color = {0.55f, 0.35f, 0.18f, 1};
    return lid;
}

// The monitor at (0, y, 15.6), scale (0.03, 0.03, 0.018). Lowered (y about 15.25) its screen
// opening spans x -9.4..9.4 and y 10.4..19.2 in the world: the monitor menus in the plane
// z = 15 sit inside it, 0.6 in front of the glass; the frame stays behind that plane.
constexpr float kScreenHW = 313, kScreenTop = 132, kScreenBottom = -162;
constexpr float kOuterHW = 345, kOuterTop = 172, kOuterBottom = -202;

Part Monitor() {
    Part p;
    auto planar = [&](Part& q) {
        for (auto& v : q.verts) {
            v.u = (v.p.x + kOuterHW) / (2 * kOuterHW);
            v.v = (kOuterTop - v.p.y) / (kOuterTop - kOuterBottom);
            // Tops and undersides take a plain strip of the frame's metal, running back in z
            // (the front mapping would smear one row of rivets across them).
            if (std::fabs(v.n.y) > 0.7f) v.v = 0.012f + 0.02f * std::clamp((v.p.z + 30) / 250, 0.0f, 1.0f);
        }
        p.Append(q);
    };
    const float zf = -25, zs = 0;
    // Frame bars.
    Part left = Box({-(kOuterHW + kScreenHW) / 2, (kOuterTop + kOuterBottom) / 2, (zf + 10) / 2},
                    {(kOuterHW - kScreenHW) / 2, (kOuterTop - kOuterBottom) / 2, (10 - zf) / 2});
    Part right = Box({(kOuterHW + kScreenHW) / 2, (kOuterTop + kOuterBottom) / 2, (zf + 10) / 2},
                     {(kOuterHW - kScreenHW) / 2, (kOuterTop - kOuterBottom) / 2, (10 - zf) / 2});
    Part top =
        Box({0, (kOuterTop + kScreenTop) / 2, (zf + 10) / 2}, {kScreenHW, (kOuterTop - kScreenTop) / 2, (10 - zf) / 2});
    Part bottom = Box({0, (kScreenBottom + kOuterBottom) / 2, (zf + 10) / 2},
                      {kScreenHW, (kScreenBottom - kOuterBottom) / 2, (10 - zf) / 2});
    planar(left);
    planar(right);
    planar(top);
    planar(bottom);
    // The glass.
    Part glass;
    glass.Quad({-kScreenHW, kScreenTop, zs}, {kScreenHW, kScreenTop, zs}, {kScreenHW, kScreenBottom, zs},
               {-kScreenHW, kScreenBottom, zs});
    planar(glass);
    // The housing behind it, narrowing backwards, and the arm it hangs from.
    Part housing = Extrude({{-330, -185}, {330, -185}, {330, 155}, {-330, 155}}, 10, 90);
    planar(housing);
    Part back = Extrude({{-250, -130}, {250, -130}, {250, 110}, {-250, 110}}, 90, 190);
    planar(back);
    Part arm = Box({0, 420, 140}, {22, 260, 22});
    planar(arm);
    Part knobs[2] = {Cylinder({250, kOuterBottom + 6, -20}, 6, 6, 14, 12),
                     Cylinder({285, kOuterBottom + 6, -20}, 6, 6, 14, 12)};
    for (auto& k : knobs) planar(k);
    p.name = "Monitor";
    p.color = {0.35f, 0.45f, 0.35f, 1};
    return p;
}

// The 3D cursor: an arrow pointing along -x with its tip 8 units from the origin, so that with
// the cursor's turn of -30 degrees about z and its scale 0.012 the tip lands on the pointer.
Part Cursor() {
    std::vector<Vec2> outline = {{-8, 0},    {-1.5f, 4.5f},  {-1.5f, 1.4f}, {8, 1.4f},
                                 {8, -1.4f}, {-1.5f, -1.4f}, {-1.5f, -4.5f}};
    Part p = ExtrudeBevelled(outline, -1.4f, 1.4f, 0.6f);
    p.name = "Cursor";
    p.color = {1.0f, 0.78f, 0.2f, 1};
    p.specular = {1, 1, 0.8f, 1};
    p.power = 40;
    p.emissive = {0.25f, 0.18f, 0.02f, 1};
    return p;
}

}  // namespace

void GenerateMenuMeshes(Output& out) {
    out.Write("data\\sprite.x", WriteX({Sprite()}));
    out.Write("data\\Krug_knop.x", WriteX({Wheel()}));
    out.Write("data\\trg_knop.x", WriteX({Arrow()}));
    out.Write("data\\More_knop.x",
              WriteX({Plate("WebSite", {{-2.100f, -9.296f}, {2.799f, -9.002f}, {3.125f, -11.725f}, {-2.0075f, -11.52f}},
                            {0.15f, 6.2f, 7.8f}, 0.016f, 10)}));
    out.Write("data\\Tell_knop.x",
              WriteX({Plate("TellFriend", {{-8.49f, -8.05f}, {-3.80f, -8.52f}, {-4.99f, -11.30f}, {-9.66f, -9.72f}},
                            {-2.62f, 6.52f, 7.8f}, 0.016f, 10)}));
    out.Write("data\\Sub_knop.x",
              WriteX({Plate("Subscribe", {{4.66f, -9.16f}, {8.585f, -7.70f}, {9.966f, -9.22f}, {6.845f, -11.345f}},
                            {2.82f, 6.58f, 7.8f}, 0.016f, 10)}));
    out.Write("data\\Sund_dno.x", WriteX({ChestBase()}));
    out.Write("data\\Sund_kr.x", WriteX({ChestLid()}));
    out.Write("data\\Monit.x", WriteX({Monitor()}));
    out.Write("data\\Kursor.x", WriteX({Cursor()}));
}

}  // namespace ag
