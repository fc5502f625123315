// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Meshes read with Assimp (.x text meshes and what else Assimp reads), in the engine's
// left-handed frame: x right, y up, z forward, clockwise front faces as DirectX has them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
};

/// One mesh of a file, with its node transforms baked in.
struct MeshPartData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;    ///< triangles
    float diffuse[4] = {1, 1, 1, 1};  ///< material colour
};

struct MeshData {
    std::vector<MeshPartData> parts;  ///< file order
};

/// A skinned mesh: every mesh of the file in one vertex list, up to four bones per vertex,
/// the node tree and the file's first animation.
struct SkinVertex {
    MeshVertex base;
    uint8_t bones[4] = {0, 0, 0, 0};
    float weights[4] = {0, 0, 0, 0};
};

struct SkinNode {
    std::string name;
    int parent = -1;  ///< always an earlier node
    glm::mat4 local{1.0f};
};

struct SkinBone {
    int node = 0;
    glm::mat4 offset{1.0f};  ///< mesh space -> bone space at bind time
};

template <typename T>
struct SkinKey {
    double time;
    T value;
};

struct SkinChannel {
    int node = 0;
    std::vector<SkinKey<glm::vec3>> positions;
    std::vector<SkinKey<glm::quat>> rotations;
    std::vector<SkinKey<glm::vec3>> scales;
};

struct SkinMeshData {
    std::vector<SkinVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<SkinNode> nodes;
    std::vector<SkinBone> bones;
    std::vector<SkinChannel> channels;
    double duration = 0;              ///< animation length in ticks; 0: no animation
    double ticksPerSecond = 0;        ///< as the file gives it (0 when it does not)
    float diffuse[4] = {1, 1, 1, 1};  ///< material colour of the first mesh
};

/// Largest mesh file read (the game's are under 1 MiB); a bigger one is refused.
constexpr uint64_t kMaxMeshFileBytes = uint64_t(64) << 20;
/// Most bones a skinned mesh may use.
constexpr int kMaxSkinBones = 64;

/// *error tells why on failure. Also used by the file checks of every backend.
bool LoadMeshFile(const std::string& path, MeshData* out, std::string* error);
bool LoadSkinMeshFile(const std::string& path, SkinMeshData* out, std::string* error);

/// Global transforms of every node at `ticks` of the animation (wrapped into its length).
/// `globals` must hold nodes.size() entries.
void PoseSkin(const SkinMeshData& skin, double ticks, glm::mat4* globals);

}  // namespace engine
