// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The three monsters: skinned meshes with one looping animation of 1000 ticks (one second at
// the game's animation speed of 1000). They are drawn turned by (-90, 180, 0) "xyz", so they
// are modelled z-up: model +z becomes world up (towards the game camera), model -y faces the
// bat, model +x the field's -x. Sizes in world units (no scale is set on them).
#include <cmath>
#include <string>

#include "field_sizes.h"
#include "generators.h"
#include "geometry.h"

namespace ag {

namespace {

constexpr float kPi = 3.14159265f;

// Appends a part and weights all its vertices to one bone.
void Add(Part& mesh, std::vector<Bone>& bones, int bone, const Part& piece) {
    const auto base = static_cast<uint32_t>(mesh.verts.size());
    mesh.Append(piece);
    for (uint32_t i = 0; i < piece.verts.size(); ++i)
        bones[static_cast<size_t>(bone)].weights.push_back({base + i, 1.0f});
}

// Z-up sphere-ish helpers: Ellipsoid is built about y; turn it so its axis is z.
Part Blob(V3 c, V3 r) {
    Part p = Ellipsoid({0, 0, 0}, {r.x, r.z, r.y}, 18, 12);
    p.RotateX(90);  // y -> z
    p.Translate(c);
    return p;
}

struct Design {
    int legs;
    float radius, legLength, bob, swing;
    Color colour;
    bool spikes, shell;
};

std::string Monster(const Design& d) {
    Part mesh;
    std::vector<Bone> bones;
    bones.push_back({"Root", -1, {0, 0, 0}, {}, {}});
    bones.push_back({"Head", 0, {0, -d.radius * 0.4f, d.radius * 0.9f}, {}, {}});
    const float r = d.radius;
    // Body.
    Add(mesh, bones, 0, Blob({0, 0, r * 0.55f}, {r, r * 1.05f, r * 0.6f}));
    if (d.shell) {
        for (int i = 0; i < 5; ++i) {
            const float a = 2 * kPi * i / 5;
            Add(mesh, bones, 0,
                Blob({r * 0.45f * std::cos(a), r * 0.45f * std::sin(a), r * 1.0f}, {r * 0.28f, r * 0.28f, r * 0.22f}));
        }
    }
    if (d.spikes) {
        for (int i = 0; i < 8; ++i) {
            Part s = Cylinder({0, 0, 0}, r * 0.16f, 0, r * 0.5f, 8, false);
            s.RotateX(90);
            s.RotateX(-35);
            s.Translate({0, 0, r * 0.8f});
            s.RotateZ(45.0f * i);
            Add(mesh, bones, 0, s);
        }
    }
    // Head with two eyes looking towards the bat (-y) and up at the camera.
    Add(mesh, bones, 1, Blob({0, -r * 0.55f, r * 0.95f}, {r * 0.55f, r * 0.45f, r * 0.4f}));
    for (int s : {-1, 1}) {
        Add(mesh, bones, 1, Sphere({s * r * 0.25f, -r * 0.78f, r * 1.2f}, r * 0.2f, 10, 8));
        Add(mesh, bones, 1, Sphere({s * r * 0.27f, -r * 0.93f, r * 1.26f}, r * 0.09f, 8, 6));
    }
    // Legs round the body, each on its own bone at the hip.
    for (int k = 0; k < d.legs; ++k) {
        const float a = 2 * kPi * (k + 0.5f) / d.legs;
        const V3 hip{r * 0.85f * std::cos(a), r * 0.85f * std::sin(a), r * 0.35f};
        bones.push_back({"Leg" + std::to_string(k), 0, hip, {}, {}});
        Part leg = Cylinder({0, 0, 0}, r * 0.16f, r * 0.07f, d.legLength, 8);
        leg.RotateZ(-90);  // along +x
        leg.Translate({0, 0, 0});
        leg.Transform({std::cos(a), std::sin(a), 0, -std::sin(a), std::cos(a), 0, 0, 0, 1, hip.x, hip.y, hip.z});
        Add(mesh, bones, static_cast<int>(bones.size()) - 1, leg);
        Add(mesh, bones, static_cast<int>(bones.size()) - 1,
            Sphere({hip.x + std::cos(a) * d.legLength, hip.y + std::sin(a) * d.legLength, hip.z - 0.1f}, r * 0.14f, 8,
                   6));
    }
    // The animation: the body bobs, the head nods, the legs paddle in turn.
    const int ticks[5] = {0, 250, 500, 750, 1000};
    for (int t = 0; t < 5; ++t) {
        const float ph = 2 * kPi * ticks[t] / 1000;
        bones[0].keys.push_back({ticks[t], AxisTurn({0, 0, 1}, 6 * std::sin(ph)), {0, 0, d.bob * std::sin(ph)}});
        bones[1].keys.push_back({ticks[t], AxisTurn({1, 0, 0}, 10 * std::sin(ph + 1)), {0, 0, 0}});
        for (int k = 0; k < d.legs; ++k) {
            const float a = 2 * kPi * (k + 0.5f) / d.legs;
            const V3 axis{-std::sin(a), std::cos(a), 0};  // across the leg: it lifts and drops
            bones[static_cast<size_t>(2 + k)].keys.push_back(
                {ticks[t], AxisTurn(axis, d.swing * std::sin(ph + kPi * k)), {0, 0, 0}});
        }
    }
    mesh.name = "Monster";
    mesh.color = d.colour;
    return WriteSkinnedX(mesh, bones, "Walk");
}

}  // namespace

void GenerateMonsters(Output& out) {
    using field::kMonsterRadius;
    out.Write("data\\Mon1.x", Monster({6, kMonsterRadius[1] * 0.8f, 2.2f, 0.25f, 25, Hex(0x8fd04a), false, false}));
    out.Write("data\\Mon2.x", Monster({8, kMonsterRadius[2] * 0.8f, 2.6f, 0.3f, 20, Hex(0xd07a3a), true, false}));
    out.Write("data\\Mon3.x", Monster({4, kMonsterRadius[3] * 0.85f, 2.0f, 0.4f, 30, Hex(0x7a6ad0), false, true}));
}

}  // namespace ag
