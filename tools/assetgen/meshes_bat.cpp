// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The bats: thirteen files of eleven parts each (parts 0..3 are the bare bat the game shows
// while it rises into play), by size and variant, plus the auto-bat (file 4) and the four
// fragments of the explosion. World units; the bat's centre is its body's origin, its line
// runs along x, the field's forward (+z) is up the screen.
//
// Parts: 0 hull, 1 left end, 2 right end, 3 top light strip, 4 left bumper, 5 right bumper,
// 6 left fin, 7 right fin, 8 centre gem or centre gun, 9 and 10 the variant's fittings: plain
// lamps, gun barrels at the muzzles (x = -11, 11 / -15, 15 / -19, 19; the small bat's single
// gun points forward from the centre), or sticky moss pads.
#include <cmath>
#include <string>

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

std::vector<Part> Bat(int size, int variant, const Look& look) {
    const float hw = kBatHalfWidth[size], hd = kBatHalfDepth, end = std::min(3.0f, hw * 0.3f);
    const float body = hw - end;
    std::vector<Part> parts;
    parts.push_back(Named(Slab(RoundedRect(body, hd * 0.9f, 0.8f, 2), 0.2f, 2.6f, 0.5f), "Hull", look.hull));
    for (int s : {-1, 1}) {
        Part cap = Cylinder({0, 0.1f, 0}, hd, hd * 0.8f, 2.7f, 16);
        cap.ScaleBy({end / hd, 1, 1});
        cap.Translate({s * body, 0, 0});
        parts.push_back(Named(cap, s < 0 ? "LeftEnd" : "RightEnd", look.ends));
    }
    Part strip = Box({0, 2.75f, 0}, {body * 0.8f, 0.18f, hd * 0.35f});
    parts.push_back(Named(strip, "Light", look.light, 60));
    parts[3].emissive = Scale(look.light, 0.6f);
    for (int s : {-1, 1}) {
        Part b = Box({s * (body - 0.8f), 1.4f, -hd * 0.95f}, {0.7f, 0.9f, 0.35f});
        parts.push_back(Named(b, s < 0 ? "LeftBumper" : "RightBumper", look.trim));
    }
    for (int s : {-1, 1}) {
        Part fin = Slab({{s * hw * 0.45f, -hd * 0.9f}, {s * hw * 0.75f, -hd * 0.9f}, {s * hw * 0.62f, -hd * 1.45f}}, 0.4f, 1.6f, 0);
        parts.push_back(Named(fin, s < 0 ? "LeftFin" : "RightFin", look.trim));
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
    const float muzzle = size == 2 ? 11.0f : (size == 3 ? 15.0f : (size == 4 ? 19.0f : hw * 0.6f));
    for (int s : {-1, 1}) {
        Part fit;
        std::string name;
        Color c;
        if (variant == 1 && size > 1) {
            fit = Cylinder({0, 0, 0}, 0.55f, 0.42f, 3.2f, 10);
            fit.RotateX(90);
            fit.Translate({s * muzzle, 2.3f, -0.6f});
            Part mount = Box({s * muzzle, 2.0f, 0}, {0.8f, 0.5f, 0.9f});
            fit.Append(mount);
            name = "Barrel";
            c = Hex(0x3a3f44);
        } else if (variant == 1) {
            fit = Box({s * 2.2f, 2.2f, 0.5f}, {0.6f, 0.5f, 0.9f});
            name = "Sight";
            c = Hex(0x3a3f44);
        } else if (variant == 2) {
            fit = Ellipsoid({s * body * 0.5f, 2.7f, 0}, {body * 0.35f, 0.45f, hd * 0.85f}, 14, 8);
            name = "Moss";
            c = Hex(0x6fd04a);
        } else {
            fit = Sphere({s * (body - 0.3f), 2.6f, 0}, 0.45f, 10, 6);
            name = "Lamp";
            c = look.light;
        }
        parts.push_back(Named(fit, name + (s < 0 ? "Left" : "Right"), c, 40));
        if (variant == 0) parts.back().emissive = Scale(look.light, 0.5f);
    }
    return parts;
}

std::vector<Part> Fragment(int n) {
    // Shown at a scale of 0.05: 20 units here make one world unit.
    Part p;
    if (n == 1) p = Box({0, 0, 0}, {30, 22, 18});
    else if (n == 2) p = Cylinder({0, -20, 0}, 20, 16, 40, 12);
    else if (n == 3) p = Slab({{-30, -10}, {30, -10}, {0, 30}}, -10, 10, 3);
    else p = Ellipsoid({0, 0, 0}, {22, 14, 22}, 12, 8);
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
