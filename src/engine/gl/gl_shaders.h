// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The renderer's GLSL 330 programs. Each Build* call needs a current GL context and returns
// 0 after logging a warning when the driver refuses the program.
#pragma once

#include <epoxy/gl.h>

namespace engine {

/// Instanced lit meshes: per-instance model, normal matrix and alpha from a buffer texture.
struct MeshProgram {
    GLuint id = 0;
    GLint viewProj = -1, instances = -1, base = -1, texture = -1, lightDir = -1, lightColor = -1, diffuse = -1;
};

/// Skinned meshes, one object per draw.
struct SkinProgram {
    GLuint id = 0;
    GLint viewProj = -1, model = -1, normalMat = -1, alpha = -1, bones = -1, texture = -1, lightDir = -1,
          lightColor = -1, diffuse = -1;
};

/// Additive camera-facing particles, instanced.
struct ParticleProgram {
    GLuint id = 0;
    GLint viewProj = -1, right = -1, up = -1, texture = -1;
};

/// Screen-plane quads: sprites (colour textures) and text (coverage atlases).
struct PlaneProgram {
    GLuint id = 0;
    GLint proj = -1, texture = -1, coverage = -1;
};

/// A reduced-resolution layer of premultiplied colour laid over the viewport, filtered.
struct LayerProgram {
    GLuint id = 0;
    GLint layer = -1, depth = -1;
};

/// The mesh program's variants, by what a draw needs: kMeshFlat for a part whose normals are
/// all the same (lit once per vertex), kMeshBlended for a draw that may be see-through.
enum MeshVariant : int { kMeshFlat = 1, kMeshBlended = 2, kMeshVariants = 4 };

/// variant: kMeshFlat and kMeshBlended or-ed together.
bool BuildMeshProgram(MeshProgram* p, int variant);
bool BuildSkinProgram(SkinProgram* p);
bool BuildParticleProgram(ParticleProgram* p);
bool BuildPlaneProgram(PlaneProgram* p);
bool BuildLayerProgram(LayerProgram* p);

/// Attribute locations shared by the mesh and skin programs.
enum MeshAttribute : GLuint { kAttrPosition = 0, kAttrNormal = 1, kAttrUv = 2, kAttrBones = 3, kAttrWeights = 4 };

}  // namespace engine
