// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Camera, light, meshes (plain, carried by a body, skinned).
#include "engine/internal/core_state.h"
#include "platform/log.h"

namespace core = engine::core;
using engine::CameraObject;
using engine::MeshObject;

namespace {

/// One backend resource per mesh file, shared by every handle made from it.
int LoadShared(std::unordered_map<std::string, int>& cache, const std::string& path, bool skinned) {
    auto it = cache.find(path);
    // Whatever the first load returned is reused, a failure included, so a missing file is not
    // tried again until i3ImpactClose empties the cache.
    if (it != cache.end()) return it->second;
    core::Core& c = core::Get();
    int resource = skinned ? c.render->LoadSkinMesh(path) : c.render->LoadMesh(path);
    cache.emplace(path, resource);
    return resource;
}

// All mesh constructors end here. A body of 0 means the mesh is not carried, and a negative part
// means the whole mesh. A failed load still produces a table entry, so the caller's later calls
// have something to act on.
iHandle MakeMesh(const char* path, iHandle body, int part, bool skinned) {
    if (!core::CanCreate("mesh")) return 0;
    core::Core& c = core::Get();
    MeshObject mesh;
    mesh.source = core::Resolve(path);
    mesh.skinned = skinned;
    mesh.body = body;
    // Plain and skinned loads keep separate caches, because the same path gives a different
    // resource for each kind.
    mesh.resource = LoadShared(skinned ? c.skinCache : c.meshCache, mesh.source, skinned);
    if (part >= 0 && mesh.resource >= 0) {
        // Parts count from 0: a mesh with 3 parts accepts 0 to 2, and part 3 leaves this object
        // without a resource. The cache keeps the loaded mesh, so other handles to the same file
        // are unaffected.
        if (part >= c.render->MeshPartCount(mesh.resource)) {
            platform::LogWarning("mesh %s has no part %d", mesh.source.c_str(), part);
            mesh.resource = -1;
        } else {
            mesh.part = part;
        }
    }
    return core::Append(c.world.meshes, std::move(mesh));
}

// Gives null for a handle that is not live, which is why the setters below silently ignore such
// handles.
MeshObject* Mesh(iHandle h) { return core::Live(core::Get().world.meshes, h); }
/// Plain and skinned meshes share the table; either family of calls works on both.
MeshObject* Skin(iHandle h) { return Mesh(h); }
MeshObject* Plain(iHandle h) { return Mesh(h); }
CameraObject* Camera(iHandle h) { return core::Live(core::Get().world.cameras, h); }

}  // namespace

// ---- Camera and light -------------------------------------------------------------------

iHandle iCameraCreate(float x, float y, float w, float h) {
    if (!core::CanCreate("camera")) return 0;
    CameraObject camera;
    camera.viewport[0] = x;
    camera.viewport[1] = y;
    camera.viewport[2] = w;
    camera.viewport[3] = h;
    return core::Append(core::Get().world.cameras, camera);
}

// Euler angles and a look-at target exclude each other, and the latest call wins: setting angles
// cancels the target, and iCameraLookAt turns it back on.
void iCameraEulerOrientationSet(iHandle camera, float a, float b, float c, const char* order) {
    if (CameraObject* cam = Camera(camera)) {
        core::SetEuler(&cam->euler, a, b, c, order);
        cam->lookAtSet = false;
    }
}

void iCameraLocationSet(iHandle camera, const TVec3& location) {
    if (CameraObject* cam = Camera(camera)) cam->location = location;
}

// A camera that is not live writes zeros, so the caller never reads an uninitialized vector.
void iCameraLocation(iHandle camera, TVec3* out) {
    if (!out) return;
    CameraObject* cam = Camera(camera);
    *out = cam ? cam->location : TVec3{0, 0, 0};
}

void iCameraLookAt(iHandle camera, const TVec3& target, int32_t up) {
    if (CameraObject* cam = Camera(camera)) {
        // The target is stored as a point, not turned into angles here, so the angles set earlier
        // remain in the camera untouched.
        cam->lookAt = target;
        cam->lookAtSet = true;
    }
}

void iLightDirectionalSet(const TVec3& direction, const TColor4& color) {
    core::Core& c = core::Get();
    c.world.light.direction = direction;
    c.world.light.color = color;
}

// ---- Meshes -----------------------------------------------------------------------------

iHandle iMeshCreate(const char* path) { return MakeMesh(path, 0, -1, false); }
iHandle iBodyMeshCreate(const char* path, iHandle body) { return MakeMesh(path, body, -1, false); }
iHandle iBodyMeshPartCreate(const char* path, int32_t part, iHandle body) {
    // MakeMesh reads a negative part as the whole mesh, so a bad number such as -2 is changed to 0
    // first; otherwise it would show every part.
    if (part < 0) {
        platform::LogWarning("mesh part %d of %s: no such part", part, path ? path : "");
        part = 0;
    }
    return MakeMesh(path, body, part, false);
}

// Resets the table entry alone. The loaded mesh stays in the cache for other handles to the same
// file, and neither the texture nor the body attached to this mesh is released.
void iMeshDestroy(iHandle mesh) {
    if (MeshObject* m = Mesh(mesh)) *m = MeshObject{};
}

void iMeshShow(iHandle mesh) {
    if (MeshObject* m = Plain(mesh)) m->shown = true;
}
void iMeshHide(iHandle mesh) {
    if (MeshObject* m = Plain(mesh)) m->shown = false;
}
void iMeshLocationSet(iHandle mesh, const TVec3& location) {
    if (MeshObject* m = Plain(mesh)) m->location = location;
}
void iMeshScaleSet(iHandle mesh, float x, float y, float z) {
    if (MeshObject* m = Plain(mesh)) m->scale = TVec3{x, y, z};
}
void iMeshEulerOrientationSet(iHandle mesh, float a, float b, float c, const char* order) {
    if (MeshObject* m = Plain(mesh)) core::SetEuler(&m->euler, a, b, c, order);
}
void iMeshAlphaSet(iHandle mesh, float alpha) {
    if (MeshObject* m = Plain(mesh)) m->alpha = alpha;
}
// Leaves the previous texture loaded, so its handle can be used again; iMeshTextureSwap is the
// call that gives it up.
void iMeshTextureSet(iHandle mesh, iHandle texture) {
    if (MeshObject* m = Plain(mesh)) m->texture = texture;
}
// Replaces the texture and releases the old one, which empties that texture's entry for everything
// else that still refers to it.
void iMeshTextureSwap(iHandle mesh, iHandle texture) {
    MeshObject* m = Plain(mesh);
    if (!m) return;
    const iHandle old = m->texture;
    m->texture = texture;
    // Swapping in the texture the mesh already has must not release it, or the mesh would be left
    // with an emptied entry.
    if (old != texture) core::ReleaseTexture(old);
}
void iMeshRenderPrioritySet(iHandle mesh, int32_t priority) {
    if (MeshObject* m = Plain(mesh)) m->priority = priority;
}
void iMeshZBiasSet(iHandle mesh, int32_t bias) {
    if (MeshObject* m = Plain(mesh)) m->zBias = bias;
}
// Any non-zero value counts as true.
void iMeshSoftSet(iHandle mesh, iBool soft) {
    if (MeshObject* m = Plain(mesh)) m->soft = soft != 0;
}

// ---- Skinned meshes ---------------------------------------------------------------------

iHandle iSkinMeshCreate(const char* path) { return MakeMesh(path, 0, -1, true); }
iHandle iBodySkinMeshCreate(const char* path, iHandle body) { return MakeMesh(path, body, -1, true); }

void iSkinMeshShow(iHandle skin) {
    if (MeshObject* m = Skin(skin)) m->shown = true;
}
void iSkinMeshHide(iHandle skin) {
    if (MeshObject* m = Skin(skin)) m->shown = false;
}
void iSkinMeshAnimationSpeedSet(iHandle skin, float speed) {
    if (MeshObject* m = Skin(skin)) m->animationSpeed = speed;
}
// An invalid turn order falls back to xyz inside SetEuler, exactly as for plain meshes.
void iSkinMeshEulerOrientationSet(iHandle skin, float a, float b, float c, const char* order) {
    if (MeshObject* m = Skin(skin)) core::SetEuler(&m->euler, a, b, c, order);
}
void iSkinMeshLocationSet(iHandle skin, const TVec3& location) {
    if (MeshObject* m = Skin(skin)) m->location = location;
}
void iSkinMeshScaleSet(iHandle skin, float x, float y, float z) {
    if (MeshObject* m = Skin(skin)) m->scale = TVec3{x, y, z};
}
