// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "mesh.h"

#include <cmath>
#include <cstdio>
#include <functional>

namespace ag {

// Builds triangle meshes and writes them as DirectX .x text. Tri and Quad add faces with their own
// vertices and one flat normal, Append joins parts, and the transforms change positions and
// normals in place. WriteX then writes each part as a plain frame, while WriteSkinnedX writes one
// mesh with its bones, weights and animation keys. Both go through WriteMatrix and WriteMesh, so
// the layout of numbers and separators is shared.
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(V3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// A vector of almost no length gives +y instead of a division by zero, so a collapsed triangle
// still gets a unit normal.
V3 Normalize(V3 a) {
    const float l = std::sqrt(Dot(a, a));
    return l > 1e-12f ? a * (1 / l) : V3{0, 1, 0};
}

void Part::Append(const Part& o) {
    // Taken before the insert, since the added triangles count from their own first vertex. With 4
    // vertices present, triangle 0, 1, 2 becomes 4, 5, 6.
    const auto base = static_cast<uint32_t>(verts.size());
    verts.insert(verts.end(), o.verts.begin(), o.verts.end());
    for (auto t : o.tris) tris.push_back({t[0] + base, t[1] + base, t[2] + base});
}

// In a left-handed frame a triangle a-b-c wound clockwise seen from its front has the
// normal (b - a) x (c - a) pointing to the viewer... with the left-handed cross product,
// which is the same formula: the front normal is Cross(b - a, c - a).
void Part::Tri(V3 a, V3 b, V3 c, std::array<float, 6> uv) {
    // For a = (0,0,0), b = (0,1,0), c = (1,0,0) the cross product is (0,0,-1), towards a viewer on
    // the -z side, who sees the corners run clockwise.
    const V3 n = Normalize(Cross(b - a, c - a));
    const auto base = static_cast<uint32_t>(verts.size());
    verts.push_back({a, n, uv[0], uv[1]});
    verts.push_back({b, n, uv[2], uv[3]});
    verts.push_back({c, n, uv[4], uv[5]});
    tris.push_back({base, base + 1, base + 2});
}

// Corners go round clockwise as seen from the front, and the quad is split along a-c. Adding both
// halves' cross products weights them by area, so a bent quad gets an average normal and one
// collapsed half does no harm.
void Part::Quad(V3 a, V3 b, V3 c, V3 d, std::array<float, 8> uv) {
    const V3 n = Normalize(Cross(b - a, c - a) + Cross(c - a, d - a));
    const auto base = static_cast<uint32_t>(verts.size());
    verts.push_back({a, n, uv[0], uv[1]});
    verts.push_back({b, n, uv[2], uv[3]});
    verts.push_back({c, n, uv[4], uv[5]});
    verts.push_back({d, n, uv[6], uv[7]});
    tris.push_back({base, base + 1, base + 2});
    tris.push_back({base, base + 2, base + 3});
}

// Points are row vectors: m holds the images of the x, y and z axes in three rows, then the shift.
// Normals take the same 3x3 part without the shift, which suits turns and even scaling. Uneven
// scaling belongs in ScaleBy, and the winding is left alone.
void Part::Transform(const std::array<float, 12>& m) {
    for (auto& v : verts) {
        const V3 p = v.p, n = v.n;
        v.p = {p.x * m[0] + p.y * m[3] + p.z * m[6] + m[9], p.x * m[1] + p.y * m[4] + p.z * m[7] + m[10],
               p.x * m[2] + p.y * m[5] + p.z * m[8] + m[11]};
        v.n = Normalize({n.x * m[0] + n.y * m[3] + n.z * m[6], n.x * m[1] + n.y * m[4] + n.z * m[7],
                         n.x * m[2] + n.y * m[5] + n.z * m[8]});
    }
}
void Part::Translate(V3 t) {
    for (auto& v : verts) v.p = v.p + t;
}
void Part::ScaleBy(V3 s) {
    for (auto& v : verts) {
        v.p = {v.p.x * s.x, v.p.y * s.y, v.p.z * s.z};
        // Normals divide by the scale so that they stay square to the surface, hence no factor may
        // be zero. Stretching x by 2 turns (0.707, 0.707, 0) into (0.447, 0.894, 0).
        v.n = Normalize({v.n.x / s.x, v.n.y / s.y, v.n.z / s.z});
    }
    // An odd number of negative factors mirrors the part and would turn its fronts inside out; two
    // negative factors are only a half turn.
    if (s.x * s.y * s.z < 0) FlipWinding();
}
// Turns about the origin, not the part's centre, so the order relative to Translate matters.
// Positive angles carry +y towards +z.
void Part::RotateX(float deg) {
    const float c = std::cos(deg * 3.14159265f / 180), s = std::sin(deg * 3.14159265f / 180);
    Transform({1, 0, 0, 0, c, s, 0, -s, c, 0, 0, 0});
}
// Positive angles carry +z towards +x.
void Part::RotateY(float deg) {
    const float c = std::cos(deg * 3.14159265f / 180), s = std::sin(deg * 3.14159265f / 180);
    Transform({c, 0, -s, 0, 1, 0, s, 0, c, 0, 0, 0});
}
// Positive angles carry +x towards +y.
void Part::RotateZ(float deg) {
    const float c = std::cos(deg * 3.14159265f / 180), s = std::sin(deg * 3.14159265f / 180);
    Transform({c, s, 0, -s, c, 0, 0, 0, 1, 0, 0, 0});
}
// Only the triangles' corner order changes; the stored normals stay as they are.
void Part::FlipWinding() {
    for (auto& t : tris) std::swap(t[1], t[2]);
}

// Gives a quaternion with w first, the order in which WriteSkinnedX writes rotation keys. Dividing
// by 360 yields half the angle in radians: 90 degrees gives w = cos(45 degrees) = 0.7071.
std::array<float, 4> AxisTurn(V3 axis, float degrees) {
    axis = Normalize(axis);
    const float h = degrees * 3.14159265f / 360;
    return {std::cos(h), axis.x * std::sin(h), axis.y * std::sin(h), axis.z * std::sin(h)};
}

namespace {

std::string F(float v) {
    char buf[32];
    // Values that would print as zero are set to plain zero, so "-0.000000" never appears in the
    // text.
    if (std::fabs(v) < 5e-7f) v = 0;
    std::snprintf(buf, sizeof buf, "%.6f", static_cast<double>(v));
    return buf;
}

// Writes an identity matrix with t in its last row, matching the row vectors of Transform.
void WriteMatrix(std::string& s, const std::string& indent, V3 t) {
    s +=
        indent + "FrameTransformMatrix {\n" + indent +
        "  "
        "1.000000,0.000000,0.000000,0.000000,0.000000,1.000000,0.000000,0.000000,0.000000,0.000000,1.000000,0.000000," +
        F(t.x) + "," + F(t.y) + "," + F(t.z) + ",1.000000;;\n" + indent + "}\n";
}

// In every list a comma follows each entry but the last, which gets a semicolon. That closing mark
// comes with the last entry, so the part needs at least one vertex and one triangle.
void WriteMesh(std::string& s, const Part& p, const std::string& indent, const std::string& extra) {
    const size_t nv = p.verts.size(), nt = p.tris.size();
    s += indent + "Mesh " + p.name + "_mesh {\n";
    s += indent + "  " + std::to_string(nv) + ";\n";
    for (size_t i = 0; i < nv; ++i)
        s += indent + "  " + F(p.verts[i].p.x) + ";" + F(p.verts[i].p.y) + ";" + F(p.verts[i].p.z) + ";" +
             (i + 1 < nv ? ",\n" : ";\n");
    s += indent + "  " + std::to_string(nt) + ";\n";
    for (size_t i = 0; i < nt; ++i)
        s += indent + "  3;" + std::to_string(p.tris[i][0]) + "," + std::to_string(p.tris[i][1]) + "," +
             std::to_string(p.tris[i][2]) + ";" + (i + 1 < nt ? ",\n" : ";\n");
    s += indent + "  MeshNormals {\n" + indent + "    " + std::to_string(nv) + ";\n";
    for (size_t i = 0; i < nv; ++i)
        s += indent + "    " + F(p.verts[i].n.x) + ";" + F(p.verts[i].n.y) + ";" + F(p.verts[i].n.z) + ";" +
             (i + 1 < nv ? ",\n" : ";\n");
    // The faces are listed again for the normals; each vertex has its own normal, so the indices
    // are the same.
    s += indent + "    " + std::to_string(nt) + ";\n";
    for (size_t i = 0; i < nt; ++i)
        s += indent + "    3;" + std::to_string(p.tris[i][0]) + "," + std::to_string(p.tris[i][1]) + "," +
             std::to_string(p.tris[i][2]) + ";" + (i + 1 < nt ? ",\n" : ";\n");
    s += indent + "  }\n";
    s += indent + "  MeshTextureCoords {\n" + indent + "    " + std::to_string(nv) + ";\n";
    for (size_t i = 0; i < nv; ++i)
        s += indent + "    " + F(p.verts[i].u) + ";" + F(p.verts[i].v) + ";" + (i + 1 < nv ? ",\n" : ";\n");
    s += indent + "  }\n";
    // One material serves the whole mesh, so each triangle refers to index 0.
    s += indent + "  MeshMaterialList {\n" + indent + "    1;\n" + indent + "    " + std::to_string(nt) + ";\n";
    for (size_t i = 0; i < nt; ++i) s += indent + "    0" + (i + 1 < nt ? ",\n" : ";\n");
    s += indent + "    Material {\n" + indent + "      " + F(p.color.r) + ";" + F(p.color.g) + ";" + F(p.color.b) +
         ";" + F(p.color.a) + ";;\n" + indent + "      " + F(p.power) + ";\n" + indent + "      " + F(p.specular.r) +
         ";" + F(p.specular.g) + ";" + F(p.specular.b) + ";;\n" + indent + "      " + F(p.emissive.r) + ";" +
         F(p.emissive.g) + ";" + F(p.emissive.b) + ";;\n" + indent + "    }\n" + indent + "  }\n";
    // Goes in before the closing brace because skin data has to be a child of the mesh.
    s += extra;
    s += indent + "}\n";
}

// Marks a text file of format version 3.3 with 32-bit floats, and has to come first.
const char* kHeader = "xof 0303txt 0032\n";

}  // namespace

std::string WriteX(const std::vector<Part>& parts) {
    std::string s = kHeader;
    for (const Part& p : parts) {
        s += "\nFrame " + p.name + " {\n";
        // The vertices are already where they belong, so the frame adds no movement.
        WriteMatrix(s, "  ", {0, 0, 0});
        WriteMesh(s, p, "  ", "");
        s += "}\n";
    }
    return s;
}

std::string WriteSkinnedX(const Part& mesh, const std::vector<Bone>& bones, const std::string& animationName) {
    std::string s = kHeader;
    // Bone frames: each placed at its pivot relative to its parent.
    std::vector<std::vector<int>> children(bones.size());
    std::vector<int> roots;
    // Children are gathered before anything is written, so a bone may stand before its parent in
    // the list. A negative parent marks a root.
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].parent < 0)
            roots.push_back(static_cast<int>(i));
        else
            children[static_cast<size_t>(bones[i].parent)].push_back(static_cast<int>(i));
    }
    // The header states at most 4 weights per vertex and 12 per triangle. These are fixed, so the
    // bones' weight lists have to keep within them.
    std::string skin =
        "    XSkinMeshHeader {\n      4;\n      12;\n      " + std::to_string(bones.size()) + ";\n    }\n";
    for (const Bone& b : bones) {
        skin += "    SkinWeights {\n      \"" + b.name + "\";\n      " + std::to_string(b.weights.size()) + ";\n";
        // Vertex numbers come first, then the weights in the same order. The numbers index the
        // mesh's vertices.
        for (size_t i = 0; i < b.weights.size(); ++i)
            skin += "      " + std::to_string(b.weights[i].first) + (i + 1 < b.weights.size() ? ",\n" : ";\n");
        for (size_t i = 0; i < b.weights.size(); ++i)
            skin += "      " + F(b.weights[i].second) + (i + 1 < b.weights.size() ? ",\n" : ";\n");
        // Offset: from mesh space into the bone's space (the inverse of its bind pose).
        skin +=
            "      "
            "1.000000,0.000000,0.000000,0.000000,0.000000,1.000000,0.000000,0.000000,0.000000,0.000000,1.000000,0."
            "000000," +
            F(-b.pivot.x) + "," + F(-b.pivot.y) + "," + F(-b.pivot.z) + ",1.000000;;\n    }\n";
    }
    s += "\nFrame Scene_Root {\n";
    WriteMatrix(s, "  ", {0, 0, 0});
    s += "  Frame Body {\n";
    WriteMatrix(s, "    ", {0, 0, 0});
    Part named = mesh;
    WriteMesh(s, named, "    ", skin);
    s += "  }\n";
    // The bones.
    std::function<void(int, const std::string&)> writeBone = [&](int i, const std::string& indent) {
        const Bone& b = bones[static_cast<size_t>(i)];
        const V3 parentPivot = b.parent < 0 ? V3{} : bones[static_cast<size_t>(b.parent)].pivot;
        s += indent + "Frame " + b.name + " {\n";
        // Pivots are in mesh space but frames nest, so only the step from the parent is written:
        // pivot (0,3,0) under (0,1,0) gives (0,2,0).
        WriteMatrix(s, indent + "  ", b.pivot - parentPivot);
        for (int c : children[static_cast<size_t>(i)]) writeBone(c, indent + "  ");
        s += indent + "}\n";
    };
    for (int r : roots) writeBone(r, "  ");
    s += "}\n";
    // The animation.
    s += "\nAnimationSet " + animationName + " {\n";
    for (const Bone& b : bones) {
        // A bone without keys gets no animation block and keeps the matrix of its frame.
        if (b.keys.empty()) continue;
        const V3 parentPivot = b.parent < 0 ? V3{} : bones[static_cast<size_t>(b.parent)].pivot;
        s += "  Animation {\n    {" + b.name + "}\n";
        // Key type 0 is rotation, with four values per key.
        s += "    AnimationKey {\n      0;\n      " + std::to_string(b.keys.size()) + ";\n";
        for (size_t i = 0; i < b.keys.size(); ++i) {
            const auto& q = b.keys[i].rotation;
            s += "      " + std::to_string(b.keys[i].tick) + ";4;" + F(q[0]) + "," + F(q[1]) + "," + F(q[2]) + "," +
                 F(q[3]) + ";;" + (i + 1 < b.keys.size() ? ",\n" : ";\n");
        }
        s += "    }\n";
        // Key type 2 is position, written at the same ticks as the rotations.
        s += "    AnimationKey {\n      2;\n      " + std::to_string(b.keys.size()) + ";\n";
        for (size_t i = 0; i < b.keys.size(); ++i) {
            // A position key replaces the frame's own shift, so the step from the parent is
            // included. With a step of (0,2,0) and an offset of (0,0.5,0) the key holds (0,2.5,0);
            // the offset alone would pull the bone to its parent's pivot.
            const V3 t = b.pivot - parentPivot + b.keys[i].offset;
            s += "      " + std::to_string(b.keys[i].tick) + ";3;" + F(t.x) + "," + F(t.y) + "," + F(t.z) + ";;" +
                 (i + 1 < b.keys.size() ? ",\n" : ";\n");
        }
        s += "    }\n  }\n";
    }
    s += "}\n";
    return s;
}

}  // namespace ag
