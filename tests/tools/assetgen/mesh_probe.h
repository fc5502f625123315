// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Reading the generated meshes back with Assimp as the renderer does, and placing them in the
// world with the engine's conventions (scale, Euler turns in the order named, location).
#pragma once

#include <string>
#include <vector>

struct ProbeVertex {
    float x, y, z;
};
struct ProbePart {
    std::string name;
    std::vector<ProbeVertex> vertices;
    std::vector<ProbeVertex> normals;
    std::vector<unsigned> indices;  ///< triangles
};
struct ProbeMesh {
    bool loaded = false;
    std::string error;
    std::vector<ProbePart> parts;
    unsigned bones = 0;
    unsigned animations = 0;
    double animationTicks = 0;
};

ProbeMesh LoadProbe(const std::string& path);

/// Places a point: scale, then the turns a, b, c about the axes named by `order` (a turn about
/// y carries +z towards +x, about x carries +y towards +z, about z carries +x towards +y),
/// then the location.
ProbeVertex Place(ProbeVertex v, const float scale[3], float a, float b, float c, const char* order, const float at[3]);

/// Menu-space point (X -16..16, Y 12..-12) of a world point seen by the menu camera at
/// (0, 10, 0) looking along +z with 60 degrees of vertical view.
void MenuSpace(const ProbeVertex& v, float* X, float* Y);
