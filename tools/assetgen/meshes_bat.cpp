// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The bats: thirteen files of eleven parts each (parts 0..3 are the bare bat the game shows
// while it rises into play), by size and variant, plus the auto-bat (file 4) and the four
// fragments of the explosion. World units; the bat's centre is its body's origin, its line
// runs along x, the field's forward (+z) is up the screen. Each bat is laid out straight and
// then bent as its body is (bat_bend.h): the long parts bend with it, the small fittings are
// carried along, turned to the bend where they sit.
//
// Parts: 0 hull, 1 left end, 2 right end, 3 top light strip, 4 left bumper, 5 right bumper,
// 6 left fin, 7 right fin, 8 centre gem or centre gun, 9 and 10 the variant's fittings: plain
// lamps, gun barrels at the muzzles (x = -11, 11 / -15, 15 / -19, 19; the small bat's single
// gun points forward from the centre), or sticky moss pads.
#include <cmath>
#include <string>

#include "bat_bend.h"
#include "field_sizes.h"
#include "generators.h"
#include "geometry.h"

namespace ag {

using namespace field;

namespace {

Part Slab(const std::vector<Vec2>& xz, float y0, float y1, float bevel) {
    Part p = bevel > 0 ? ExtrudeBevelled(xz, -(y1 - y0), 0, bevel) : Extrude(xz, -(y1 - y0), 0);
    p.Transform({1, 0, 0, 0, 0, 1, 0, -1, 0, 0, y0, 0});
    return p;
}

Part Named(Part p, const std::string& name, Color c, float power = 30) {
    p.name = name;
    p.color = c;
    p.power = power;
    p.specular = {0.7f, 0.7f, 0.7f, 1};
    return p;
}

struct Look {
    Color hull, ends, light, trim, gem;
};

// Every vertex to its place on the bend, normals turned with it.
Part Bent(Part p, const BatBend& bend) {
    for (Vertex& v : p.verts) {
        const float a = bend.Turn(v.p.x), c = std::cos(a), s = std::sin(a);
        bend.Place(v.p.x, v.p.z, &v.p.x, &v.p.z);
        v.n = Normalize({v.n.x * c + v.n.z * s, v.n.y, -v.n.x * s + v.n.z * c});
    }
    return p;
}

// A small part laid out around x = cx, carried to the bend there and turned with it.
Part Carried(Part p, const BatBend& bend, float cx) {
    float x = 0, z = 0;
    bend.Place(cx, 0, &x, &z);
    p.Translate({-cx, 0, 0});
    p.RotateY(bend.Turn(cx) * 180 / 3.14159265f);
    p.Translate({x, 0, z});
    return p;
}

// An outline on the bend, its long edges cut first so that they follow the arc.
std::vector<Vec2> Bent(const std::vector<Vec2>& outline, const BatBend& bend) {
    constexpr float kStep = 0.6f;
    std::vector<Vec2> out;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        const int n = std::max(1, int(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / kStep)));
        for (int k = 0; k < n; ++k) {
            Vec2 p;
            bend.Place(a.x + (b.x - a.x) * float(k) / float(n), a.y + (b.y - a.y) * float(k) / float(n), &p.x, &p.y);
            out.push_back(p);
        }
    }
    return out;
}

std::vector<Part> Bat(int size, int variant, const Look& look) {
    const BatBend bend = BatBendOf(size);
    const float hw = bend.halfLength, hd = kBatHalfDepth, end = bend.end;
    const float body = hw - end;
    std::vector<Part> parts;
    // The hull's front is the body's: a ball resting 3.33 in front of the middle touches both.
    parts.push_back(Named(Slab(Bent(RoundedRect(body, hd, 0.8f, 2), bend), 0.2f, 2.6f, 0.5f), "Hull", look.hull));
    for (int s : {-1, 1}) {
        Part cap = Cylinder({0, 0.1f, 0}, hd, hd * 0.8f, 2.7f, 16);
        cap.ScaleBy({end / hd, 1, 1});
        cap.Translate({s * body, 0, 0});
        parts.push_back(Named(Carried(cap, bend, s * body), s < 0 ? "LeftEnd" : "RightEnd", look.ends));
    }
    Part strip = Slab(Bent(RoundedRect(body * 0.8f, hd * 0.35f, 0.1f, 1), bend), 2.57f, 2.93f, 0);
    parts.push_back(Named(strip, "Light", look.light, 60));
    parts[3].emissive = Scale(look.light, 0.6f);
    for (int s : {-1, 1}) {
        const float x = s * (body - 0.8f);
        Part b = Box({x, 1.4f, -hd * 0.95f}, {0.7f, 0.9f, 0.35f});
        parts.push_back(Named(Carried(b, bend, x), s < 0 ? "LeftBumper" : "RightBumper", look.trim));
    }
    for (int s : {-1, 1}) {
        Part fin = Slab({{s * hw * 0.45f, -hd * 0.9f}, {s * hw * 0.75f, -hd * 0.9f}, {s * hw * 0.62f, -hd * 1.45f}},
                        0.4f, 1.6f, 0);
        parts.push_back(Named(Carried(fin, bend, s * hw * 0.6f), s < 0 ? "LeftFin" : "RightFin", look.trim));
    }
    if (variant == 1 && (size == 1 || size == 4)) {
        // The centre gun: forward at +4 on the small bat, +1 on the double-big one.
        Part gun = Cylinder({0, 0, 0}, 0.6f, 0.45f, size == 1 ? 4.0f : 2.2f, 10);
        gun.RotateX(90);
        gun.Translate({0, 2.2f, 0});
        parts.push_back(Named(gun, "CentreGun", look.trim, 50));
    } else {
        Part gem = Ellipsoid({0, 2.9f, 0}, {0.9f, 0.55f, 0.9f}, 12, 8);
        parts.push_back(Named(gem, "Gem", look.gem, 80));
        parts.back().emissive = Scale(look.gem, 0.3f);
    }
    // The barrels stand where the missiles leave (x = -11, 11 / -15, 15 / -19, 19 of the bent
    // bat), so their place in the straight layout is found back through the bend.
    const float muzzleX = size == 2 ? 11.0f : (size == 3 ? 15.0f : (size == 4 ? 19.0f : hw * 0.6f));
    const float muzzle = bend.radius * std::asin(std::min(1.0f, muzzleX / bend.radius));
    for (int s : {-1, 1}) {
        Part fit;
        std::string name;
        Color c;
        float at = 0;
        if (variant == 1 && size > 1) {
            fit = Cylinder({0, 0, 0}, 0.55f, 0.42f, 3.2f, 10);
            fit.RotateX(90);
            fit.Translate({s * muzzle, 2.3f, -0.6f});
            Part mount = Box({s * muzzle, 2.0f, 0}, {0.8f, 0.5f, 0.9f});
            fit.Append(mount);
            name = "Barrel";
            c = Hex(0x3a3f44);
            at = s * muzzle;
        } else if (variant == 1) {
            fit = Box({s * 2.2f, 2.2f, 0.5f}, {0.6f, 0.5f, 0.9f});
            name = "Sight";
            c = Hex(0x3a3f44);
            at = s * 2.2f;
        } else if (variant == 2) {
            fit = Bent(Ellipsoid({s * body * 0.5f, 2.7f, 0}, {body * 0.35f, 0.45f, hd * 0.85f}, 14, 8), bend);
            name = "Moss";
            c = Hex(0x6fd04a);
        } else {
            fit = Sphere({s * (body - 0.3f), 2.6f, 0}, 0.45f, 10, 6);
            name = "Lamp";
            c = look.light;
            at = s * (body - 0.3f);
        }
        if (variant != 2) fit = Carried(fit, bend, at);
        parts.push_back(Named(fit, name + (s < 0 ? "Left" : "Right"), c, 40));
        if (variant == 0) parts.back().emissive = Scale(look.light, 0.5f);
    }
    return parts;
}

std::vector<Part> Fragment(int n) {
    // Shown at a scale of 0.05: 20 units here make one world unit.
    Part p;
    if (n == 1)
        p = Box({0, 0, 0}, {30, 22, 18});
    else if (n == 2)
        p = Cylinder({0, -20, 0}, 20, 16, 40, 12);
    else if (n == 3)
        p = Slab({{-30, -10}, {30, -10}, {0, 30}}, -10, 10, 3);
    else
        p = Ellipsoid({0, 0, 0}, {22, 14, 22}, 12, 8);
    const Color colours[5] = {{}, Hex(0x7a5a2a), Hex(0xc9a24a), Hex(0x4e7a3a), Hex(0x9fe0ff)};
    return {Named(p, "Fragment" + std::to_string(n), colours[n])};
}

}  // namespace

void GenerateBatMeshes(Output& out) {
    const Look player{Hex(0xa8844a), Hex(0xc9a24a), Hex(0xaaf0ff), Hex(0x3f6b35), Hex(0x9fe0ff)};
    const Look automatic{Hex(0x3a5a8a), Hex(0xb8c8d8), Hex(0xffd070), Hex(0x2a3a5a), Hex(0xffa040)};
    // File numbers by size (1 small, 2 standard, 3 big, 4 double-big) and variant 0..2.
    const int files[5][3] = {{0, 0, 0}, {5, 6, 7}, {1, 2, 3}, {8, 9, 10}, {11, 12, 13}};
    for (int size = 1; size <= 4; ++size)
        for (int variant = 0; variant < 3; ++variant)
            out.Write("data\\Bita" + std::to_string(files[size][variant]) + ".x", WriteX(Bat(size, variant, player)));
    out.Write("data\\Bita4.x", WriteX(Bat(2, 0, automatic)));
    for (int n = 1; n <= 4; ++n) out.Write("data\\Bita_part" + std::to_string(n) + ".x", WriteX(Fragment(n)));
}

}  // namespace ag
