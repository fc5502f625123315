// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "mesh_probe.h"

#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <assimp/Importer.hpp>
#include <cmath>

// Copies a mesh file into plain vectors and offers the transforms that carry its vertices to the
// menu's plane. LoadProbe must copy everything, because the importer owns the scene and frees it
// on return. Place then scales, turns and moves a vertex, and MenuSpace projects the result.
ProbeMesh LoadProbe(const std::string& path) {
    ProbeMesh out;
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(
        path, aiProcess_ConvertToLeftHanded | aiProcess_Triangulate | aiProcess_JoinIdenticalVertices);
    if (!scene || !scene->mRootNode) {
        out.error = importer.GetErrorString();
        return out;
    }
    out.loaded = true;
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh* mesh = scene->mMeshes[m];
        ProbePart part;
        part.name = mesh->mName.C_Str();
        for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
            part.vertices.push_back({mesh->mVertices[v].x, mesh->mVertices[v].y, mesh->mVertices[v].z});
            if (mesh->HasNormals())
                part.normals.push_back({mesh->mNormals[v].x, mesh->mNormals[v].y, mesh->mNormals[v].z});
        }
        // Triangulation leaves points and lines alone, so faces without three corners are dropped
        // and the indices stay in triples.
        for (unsigned f = 0; f < mesh->mNumFaces; ++f)
            if (mesh->mFaces[f].mNumIndices == 3)
                for (unsigned k = 0; k < 3; ++k) part.indices.push_back(mesh->mFaces[f].mIndices[k]);
        out.bones += mesh->mNumBones;
        out.parts.push_back(part);
    }
    out.animations = scene->mNumAnimations;
    if (scene->mNumAnimations) out.animationTicks = scene->mAnimations[0]->mDuration;
    return out;
}

namespace {
ProbeVertex Turn(ProbeVertex v, char axis, float degrees) {
    const float r = degrees * 3.14159265f / 180, c = std::cos(r), s = std::sin(r);
    switch (axis) {
        case 'x': return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
        case 'y': return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
        default: return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
    }
}
}  // namespace

// Angles go with the letters of order, not with fixed axes: "zyx" with 180, 0, 10 turns 180 about
// z, then 10 about x.
ProbeVertex Place(ProbeVertex v, const float scale[3], float a, float b, float c, const char* order,
                  const float at[3]) {
    v = {v.x * scale[0], v.y * scale[1], v.z * scale[2]};
    const float angles[3] = {a, b, c};
    for (int i = 0; i < 3 && order[i]; ++i) v = Turn(v, order[i], angles[i]);
    return {v.x + at[0], v.y + at[1], v.z + at[2]};
}

void MenuSpace(const ProbeVertex& v, float* X, float* Y) {
    // Half of a 60 degree field spans 12 menu units. At z = 15 a unit is about 0.722, so x = 7.22
    // gives X = 10. z must not be 0.
    const float unit = std::tan(30 * 3.14159265f / 180) * v.z / 12;
    *X = v.x / unit;
    *Y = (v.y - 10) / unit;
}
