// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "engine/loaders/mesh_loader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <assimp/Importer.hpp>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/loaders/file_bytes.h"

namespace engine {
namespace {

// Left-handed conversion also flips the winding and the v coordinate. Sorting by primitive type
// splits a mixed mesh, so that points and lines end up in meshes of their own, which the loaders
// pass over by mPrimitiveTypes. Normals are generated only for meshes that lack them.
constexpr unsigned kImportFlags = aiProcess_ConvertToLeftHanded | aiProcess_Triangulate |
                                  aiProcess_JoinIdenticalVertices | aiProcess_GenSmoothNormals | aiProcess_SortByPType;

// Assimp stores matrices row by row, glm column by column, hence the transpose; make_mat4 reads
// the sixteen floats that start at a1.
glm::mat4 ToGlm(const aiMatrix4x4& m) { return glm::transpose(glm::make_mat4(&m.a1)); }

// The scene belongs to the importer and dies with it, so callers copy what they need while theirs
// is in scope. Returns null with *error set on each failure.
const aiScene* Import(Assimp::Importer& importer, const std::string& path, unsigned extra, std::string* error) {
    // Read here, as every loader reads, and handed over: Assimp itself would open anything.
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path, kMaxMeshFileBytes, &bytes, error)) return nullptr;
    if (bytes.empty()) {
        *error = "the file is empty";
        return nullptr;
    }
    const size_t dot = path.find_last_of('.');
    const std::string hint = dot == std::string::npos ? std::string() : path.substr(dot + 1);
    const aiScene* scene = importer.ReadFileFromMemory(bytes.data(), bytes.size(), kImportFlags | extra, hint.c_str());
    if (!scene || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) || !scene->mRootNode) {
        const char* why = importer.GetErrorString();
        *error = (why && *why) ? why : "no scene in the file";
        return nullptr;
    }
    bool anyTriangles = false;
    for (unsigned i = 0; i < scene->mNumMeshes; ++i)
        anyTriangles = anyTriangles || (scene->mMeshes[i]->mPrimitiveTypes & aiPrimitiveType_TRIANGLE);
    if (!anyTriangles) {
        *error = "the file holds no triangles";
        return nullptr;
    }
    return scene;
}

// Walks the tree from the root, multiplying parent by local. A mesh drawn by several nodes keeps
// the transform of the first one reached, so it appears once in the result.
void CollectMeshTransforms(const aiNode* node, const glm::mat4& parent, std::vector<glm::mat4>* transforms,
                           std::vector<bool>* seen) {
    glm::mat4 global = parent * ToGlm(node->mTransformation);
    for (unsigned i = 0; i < node->mNumMeshes; ++i) {
        unsigned m = node->mMeshes[i];
        if (m < transforms->size() && !(*seen)[m]) {
            (*transforms)[m] = global;
            (*seen)[m] = true;
        }
    }
    for (unsigned c = 0; c < node->mNumChildren; ++c)
        CollectMeshTransforms(node->mChildren[c], global, transforms, seen);
}

// A missing or near-zero normal becomes straight up rather than being divided by zero, and missing
// texture coordinates stay 0 from out{}.
MeshVertex MakeVertex(const aiMesh* mesh, unsigned v, const glm::mat4& transform, const glm::mat3& normalMatrix) {
    MeshVertex out{};
    glm::vec4 p = transform * glm::vec4(mesh->mVertices[v].x, mesh->mVertices[v].y, mesh->mVertices[v].z, 1.0f);
    out.position[0] = p.x;
    out.position[1] = p.y;
    out.position[2] = p.z;
    glm::vec3 n(0, 1, 0);
    if (mesh->mNormals) {
        n = normalMatrix * glm::vec3(mesh->mNormals[v].x, mesh->mNormals[v].y, mesh->mNormals[v].z);
        float len = glm::length(n);
        n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
    }
    out.normal[0] = n.x;
    out.normal[1] = n.y;
    out.normal[2] = n.z;
    if (mesh->mTextureCoords[0]) {
        out.uv[0] = mesh->mTextureCoords[0][v].x;
        out.uv[1] = mesh->mTextureCoords[0][v].y;
    }
    return out;
}

// Leaves rgba as it was when the mesh has no valid material or the material no diffuse colour, so
// the caller's starting value stands.
void MaterialColour(const aiScene* scene, const aiMesh* mesh, float* rgba) {
    if (mesh->mMaterialIndex >= scene->mNumMaterials) return;
    aiColor4D c;
    if (aiGetMaterialColor(scene->mMaterials[mesh->mMaterialIndex], AI_MATKEY_COLOR_DIFFUSE, &c) == AI_SUCCESS) {
        rgba[0] = c.r;
        rgba[1] = c.g;
        rgba[2] = c.b;
        rgba[3] = c.a;
    }
}

// base moves the mesh's own indices to where its vertices start in a shared vertex list; it is 0
// when a part has a list to itself.
void AppendTriangles(const aiMesh* mesh, uint32_t base, std::vector<uint32_t>* indices) {
    for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
        const aiFace& face = mesh->mFaces[f];
        if (face.mNumIndices != 3) continue;
        for (int k = 0; k < 3; ++k) indices->push_back(base + face.mIndices[k]);
    }
}

// The value at time t, with keys sorted by time. Before the first key or after the last it holds
// the end value instead of extrapolating; with no keys it gives fallback.
template <typename T, typename F>
T Interpolate(const std::vector<SkinKey<T>>& keys, double t, T fallback, F mix) {
    if (keys.empty()) return fallback;
    if (keys.size() == 1 || t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The first key later than t. The checks above put t strictly between the end keys, so both it
    // and it - 1 exist: with keys at 0, 10 and 20, t = 12 lies between 10 and 20 and f is 0.2.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](double v, const SkinKey<T>& k) { return v < k.time; });
    const SkinKey<T>& b = *it;
    const SkinKey<T>& a = *(it - 1);
    double span = b.time - a.time;
    float f = span > 0 ? float((t - a.time) / span) : 0.0f;
    return mix(a.value, b.value, f);
}

/// The node tree, parents first; nodeOf[i] is the scene's node behind out->nodes[i].
void CollectSkinNodes(const aiNode* node, int parent, SkinMeshData* out, std::vector<const aiNode*>* nodeOf) {
    // Taken before the children are added: it is both this node's place and their parent number.
    // An index is kept, not a reference, as push_back may move the nodes.
    int index = int(out->nodes.size());
    out->nodes.push_back(SkinNode{node->mName.C_Str(), parent, ToGlm(node->mTransformation)});
    nodeOf->push_back(node);
    for (unsigned c = 0; c < node->mNumChildren; ++c) CollectSkinNodes(node->mChildren[c], index, out, nodeOf);
}

int FindSkinNode(const SkinMeshData& skin, const aiString& name) {
    for (size_t i = 0; i < skin.nodes.size(); ++i)
        if (skin.nodes[i].name == name.C_Str()) return int(i);
    return -1;
}

/// The first node that draws the mesh, or the root.
int MeshNode(const std::vector<const aiNode*>& nodeOf, unsigned meshIndex) {
    for (size_t i = 0; i < nodeOf.size(); ++i)
        for (unsigned k = 0; k < nodeOf[i]->mNumMeshes; ++k)
            if (nodeOf[i]->mMeshes[k] == meshIndex) return int(i);
    return 0;
}

/// One bone's weights on the mesh's vertices (from base on in out->vertices); index is the
/// bone's place in out->bones.
void AddBoneWeights(const aiMesh* mesh, const aiBone* bone, int index, uint32_t base, SkinMeshData* out) {
    for (unsigned w = 0; w < bone->mNumWeights; ++w) {
        const aiVertexWeight& vw = bone->mWeights[w];
        if (vw.mVertexId >= mesh->mNumVertices) continue;
        SkinVertex& sv = out->vertices[base + vw.mVertexId];
        // Keep the four heaviest influences.
        int slot = 0;
        // Finds the lightest of the four slots, which gives way only to a heavier weight: 0.15
        // coming to 0.4, 0.3, 0.2, 0.1 replaces the 0.1.
        for (int k = 1; k < 4; ++k)
            if (sv.weights[k] < sv.weights[slot]) slot = k;
        if (vw.mWeight > sv.weights[slot]) {
            sv.weights[slot] = vw.mWeight;
            sv.bones[slot] = uint8_t(std::min(index, kMaxSkinBones - 1));
        }
    }
}

/// Mesh m's vertices, its bones (or its own node as the one bone) and its triangles.
void AppendSkinMesh(const aiScene* scene, unsigned m, const std::vector<const aiNode*>& nodeOf, SkinMeshData* out) {
    const aiMesh* mesh = scene->mMeshes[m];
    const uint32_t base = uint32_t(out->vertices.size());
    // One colour serves the whole skin, taken from the first mesh to add vertices.
    if (base == 0) MaterialColour(scene, mesh, out->diffuse);
    for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
        SkinVertex sv;
        // Identity matrices: the vertices stay in the mesh's own space, which is where the bones'
        // offset matrices start from.
        sv.base = MakeVertex(mesh, v, glm::mat4(1.0f), glm::mat3(1.0f));
        out->vertices.push_back(sv);
    }
    if (mesh->mNumBones == 0) {
        // A mesh without bones rides on its own node.
        int bone = int(out->bones.size());
        // With the identity as offset the vertices move exactly as the node that draws the mesh
        // does.
        out->bones.push_back(SkinBone{MeshNode(nodeOf, m), glm::mat4(1.0f)});
        for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
            out->vertices[base + v].bones[0] = uint8_t(std::min(bone, kMaxSkinBones - 1));
            out->vertices[base + v].weights[0] = 1.0f;
        }
    }
    for (unsigned b = 0; b < mesh->mNumBones; ++b) {
        const aiBone* bone = mesh->mBones[b];
        int node = FindSkinNode(*out, bone->mName);
        // A bone whose node is not in the tree is dropped along with its weights; NormaliseWeights
        // later makes up for the lost share.
        if (node < 0) continue;
        // Bones are added per mesh, so a node used by two meshes gets two entries, each with its
        // own offset, and both count towards the limit.
        int index = int(out->bones.size());
        out->bones.push_back(SkinBone{node, ToGlm(bone->mOffsetMatrix)});
        AddBoneWeights(mesh, bone, index, base, out);
    }
    AppendTriangles(mesh, base, &out->indices);
}

// Brings the four weights to a sum of 1, as dropped influences or bones may have left less: 0.4,
// 0.2, 0.2 and 0 become 0.5, 0.25, 0.25 and 0.
void NormaliseWeights(std::vector<SkinVertex>* vertices) {
    for (SkinVertex& v : *vertices) {
        float sum = v.weights[0] + v.weights[1] + v.weights[2] + v.weights[3];
        if (sum > 1e-6f) {
            for (float& w : v.weights) w /= sum;
        } else {
            v.weights[0] = 1.0f;  // an unweighted vertex follows the first bone
        }
    }
}

SkinChannel ReadChannel(const aiNodeAnim* ch, int node) {
    SkinChannel channel;
    channel.node = node;
    for (unsigned k = 0; k < ch->mNumPositionKeys; ++k) {
        const aiVectorKey& key = ch->mPositionKeys[k];
        channel.positions.push_back({key.mTime, glm::vec3(key.mValue.x, key.mValue.y, key.mValue.z)});
    }
    for (unsigned k = 0; k < ch->mNumRotationKeys; ++k) {
        const aiQuatKey& key = ch->mRotationKeys[k];
        // The .x importer hands rotation keys over conjugated.
        glm::quat q(key.mValue.w, -key.mValue.x, -key.mValue.y, -key.mValue.z);
        channel.rotations.push_back({key.mTime, q});
    }
    for (unsigned k = 0; k < ch->mNumScalingKeys; ++k) {
        const aiVectorKey& key = ch->mScalingKeys[k];
        channel.scales.push_back({key.mTime, glm::vec3(key.mValue.x, key.mValue.y, key.mValue.z)});
    }
    return channel;
}

/// The scene's first animation, a channel for each node it moves that the tree has.
void ReadAnimation(const aiScene* scene, SkinMeshData* out) {
    if (scene->mNumAnimations == 0) return;
    const aiAnimation* anim = scene->mAnimations[0];
    out->duration = anim->mDuration;
    out->ticksPerSecond = anim->mTicksPerSecond;
    for (unsigned c = 0; c < anim->mNumChannels; ++c) {
        const aiNodeAnim* ch = anim->mChannels[c];
        int node = FindSkinNode(*out, ch->mNodeName);
        if (node < 0) continue;
        out->channels.push_back(ReadChannel(ch, node));
    }
}

}  // namespace

// Bakes each mesh's node transform into its vertices, so the parts share one space and the tree is
// not needed afterwards.
bool LoadMeshFile(const std::string& path, MeshData* out, std::string* error) {
    Assimp::Importer importer;
    const aiScene* scene = Import(importer, path, 0, error);
    if (!scene) return false;
    std::vector<glm::mat4> transforms(scene->mNumMeshes, glm::mat4(1.0f));
    std::vector<bool> seen(scene->mNumMeshes, false);
    CollectMeshTransforms(scene->mRootNode, glm::mat4(1.0f), &transforms, &seen);
    out->parts.clear();
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh* mesh = scene->mMeshes[m];
        if (!(mesh->mPrimitiveTypes & aiPrimitiveType_TRIANGLE)) continue;
        MeshPartData part;
        // The inverse transpose keeps normals at right angles to the surface when a node scales
        // unevenly.
        glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(transforms[m]));
        part.vertices.reserve(mesh->mNumVertices);
        for (unsigned v = 0; v < mesh->mNumVertices; ++v)
            part.vertices.push_back(MakeVertex(mesh, v, transforms[m], normalMatrix));
        AppendTriangles(mesh, 0, &part.indices);
        MaterialColour(scene, mesh, part.diffuse);
        // Empty meshes leave no part, so part numbers can differ from the scene's mesh numbers.
        if (!part.indices.empty()) out->parts.push_back(std::move(part));
    }
    if (out->parts.empty()) {
        *error = "the file holds no triangles";
        return false;
    }
    return true;
}

bool LoadSkinMeshFile(const std::string& path, SkinMeshData* out, std::string* error) {
    Assimp::Importer importer;
    const aiScene* scene = Import(importer, path, aiProcess_LimitBoneWeights, error);
    if (!scene) return false;
    *out = SkinMeshData{};

    std::vector<const aiNode*> nodeOf;
    // The nodes must come first: AppendSkinMesh and ReadAnimation look bones and channels up in
    // them by name.
    CollectSkinNodes(scene->mRootNode, -1, out, &nodeOf);
    for (unsigned m = 0; m < scene->mNumMeshes; ++m)
        if (scene->mMeshes[m]->mPrimitiveTypes & aiPrimitiveType_TRIANGLE) AppendSkinMesh(scene, m, nodeOf, out);
    if (out->indices.empty()) {
        *error = "the file holds no triangles";
        return false;
    }
    if (int(out->bones.size()) > kMaxSkinBones) {
        *error = "more than " + std::to_string(kMaxSkinBones) + " bones";
        return false;
    }
    NormaliseWeights(&out->vertices);
    ReadAnimation(scene, out);
    return true;
}

// globals needs room for one matrix per node. It first holds each node's local matrix, then
// animated nodes get theirs replaced, and the last loop turns them into global ones. Bone offsets
// are not applied here.
void PoseSkin(const SkinMeshData& skin, double ticks, glm::mat4* globals) {
    const size_t n = skin.nodes.size();
    for (size_t i = 0; i < n; ++i) globals[i] = skin.nodes[i].local;
    if (skin.duration > 0) {
        // Loops the animation, also backwards: with a duration of 100, 250 becomes 50, and -30
        // stays -30 in fmod, then becomes 70.
        double t = std::fmod(ticks, skin.duration);
        if (t < 0) t += skin.duration;
        for (const SkinChannel& ch : skin.channels) {
            glm::vec3 p = Interpolate(ch.positions, t, glm::vec3(globals[ch.node][3]),
                                      [](glm::vec3 a, glm::vec3 b, float f) { return glm::mix(a, b, f); });
            glm::quat q = Interpolate(ch.rotations, t, glm::quat(1, 0, 0, 0),
                                      [](glm::quat a, glm::quat b, float f) { return glm::slerp(a, b, f); });
            glm::vec3 s = Interpolate(ch.scales, t, glm::vec3(1),
                                      [](glm::vec3 a, glm::vec3 b, float f) { return glm::mix(a, b, f); });
            // Without rotation keys the turn and scale come from the node's own matrix, and only
            // the position is animated.
            if (ch.rotations.empty()) {
                globals[ch.node] = glm::translate(glm::mat4(1.0f), p) * glm::mat4(glm::mat3(skin.nodes[ch.node].local));
                continue;
            }
            globals[ch.node] = glm::translate(glm::mat4(1.0f), p) * glm::mat4_cast(q) * glm::scale(glm::mat4(1.0f), s);
        }
    }
    // One pass will do because CollectSkinNodes puts parents before children: globals[parent] is
    // already global when a child is reached. The root has parent -1 and stays as it is.
    for (size_t i = 0; i < n; ++i) {
        int parent = skin.nodes[i].parent;
        if (parent >= 0) globals[i] = globals[parent] * globals[i];
    }
}

}  // namespace engine
