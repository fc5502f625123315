// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Meshes as the generator builds them, and their DirectX .x text form (xof 0303txt 0032) in
// the left-handed frame: x right, y up, z forward; faces wound clockwise seen from the front.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "raster.h"

namespace ag {

struct V3 {
    float x = 0, y = 0, z = 0;
};
V3 operator+(V3 a, V3 b);
V3 operator-(V3 a, V3 b);
V3 operator*(V3 a, float k);
V3 Cross(V3 a, V3 b);
float Dot(V3 a, V3 b);
V3 Normalize(V3 a);

struct Vertex {
    V3 p, n;
    float u = 0, v = 0;
};

/// One mesh of a file: a part as the engine counts them.
struct Part {
    std::string name;
    std::vector<Vertex> verts;
    std::vector<std::array<uint32_t, 3>> tris;
    Color color{0.8f, 0.8f, 0.8f, 1};  ///< diffuse (shown when the game sets no texture)
    float power = 24;
    Color specular{0.3f, 0.3f, 0.3f, 1};
    Color emissive{0, 0, 0, 1};

    /// Appends another part's geometry (its material is dropped).
    void Append(const Part& other);
    /// Adds a triangle by corners with a flat normal, wound clockwise seen from its front.
    void Tri(V3 a, V3 b, V3 c, std::array<float, 6> uv = {0, 0, 1, 0, 1, 1});
    /// A flat quad a-b-c-d, clockwise seen from its front.
    void Quad(V3 a, V3 b, V3 c, V3 d, std::array<float, 8> uv = {0, 0, 1, 0, 1, 1, 0, 1});
    void Transform(const std::array<float, 12>& m);  ///< rows: 3x3 then translation
    void Translate(V3 t);
    void ScaleBy(V3 s);
    void RotateX(float degrees);  ///< +y towards +z
    void RotateY(float degrees);  ///< +z towards +x
    void RotateZ(float degrees);  ///< +x towards +y
    void FlipWinding();
};

/// A bone of a skinned mesh: a frame placed at `pivot` (mesh coordinates) under its parent.
struct Bone {
    std::string name;
    int parent = -1;  ///< index in the bone list, -1 for the root
    V3 pivot;
    /// Per-vertex weights on this bone (vertex index, weight).
    std::vector<std::pair<uint32_t, float>> weights;
    /// Animation keys: ticks, rotation quaternion (w, x, y, z) about the pivot, offset.
    struct Key {
        int tick;
        std::array<float, 4> rotation;
        V3 offset;
    };
    std::vector<Key> keys;
};

/// A static file: every part in its own frame, in order.
std::string WriteX(const std::vector<Part>& parts);
/// A skinned file: one mesh, the bone frames and one looping animation set.
std::string WriteSkinnedX(const Part& mesh, const std::vector<Bone>& bones, const std::string& animationName);

/// Quaternion (w, x, y, z) of a turn about an axis, as DirectX builds it.
std::array<float, 4> AxisTurn(V3 axis, float degrees);

}  // namespace ag
