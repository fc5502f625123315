// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The seams between the engine core and its backends.
//
// The core (core_*.cpp, its state in core_state.h) owns every engine object in handle tables
// (world_state.h) and turns the i... calls into state changes and backend calls. A backend
// owns only its own resources (GPU buffers, audio chunks, Box2D bodies), addressed by small
// integer ids that it hands out; -1 means "could not load". The core never hands a backend a
// game object, and a backend never calls the engine API.
//
// Backends are chosen before i3ImpactOpen with engine::UseBackends; the physics backend is
// the same (Box2D) for every renderer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace engine {

struct WorldState;  // world_state.h

/// What i3ImpactSettings asked for, decoded.
struct DisplayRequest {
    int32_t window = 0;  ///< platform window id
    bool fullScreen = false;
    int width = 806, height = 606;  ///< drawable size wanted (full screen: the mode's size)
    int bits = 32;
    int32_t engineOption = 0;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    /// Creates the drawing context on the platform window. False: the engine fails to open.
    virtual bool Open(const DisplayRequest& request) = 0;
    /// Releases every resource; ids from before are dead.
    virtual void Close() = 0;
    /// Greater than 0 while a full-screen mode runs.
    virtual int DisplayMode() const = 0;

    /// Loaders take a resolved file path. Each returns a resource id, or -1 after logging
    /// one warning. A mesh file of several meshes keeps them as parts in file order.
    virtual int LoadMesh(const std::string& path) = 0;
    virtual int MeshPartCount(int mesh) const = 0;
    virtual int LoadSkinMesh(const std::string& path) = 0;
    /// mipLevels as set by iTextureMipLevelsSet when the texture is made.
    virtual int LoadTexture(const std::string& path, int mipLevels) = 0;
    virtual int LoadTextureFromMemory(const void* data, size_t size, int mipLevels) = 0;
    virtual void ReleaseTexture(int texture) = 0;
    virtual int LoadFont(const std::string& path) = 0;
    /// Advance of a text in screen-plane units, for layout checks.
    virtual float TextWidth(int font, const char* text, float size, float spacing) const = 0;
    /// For layout checks: the box the letters of a line cover as drawn, from the pen's start
    /// on the base line (x0, y0 bottom, x1, y1 top; plane units, y up). Without the font's
    /// letters: the advance across, the size's lower fifth below the base line and the rest
    /// above it. False when nothing would be drawn.
    virtual bool TextInk(int font, const char* text, float sizeX, float sizeY, float spacing, float box[4]) const {
        const float width = TextWidth(font, text, sizeX, spacing);
        if (!(width > 0)) return false;
        box[0] = 0, box[1] = -0.2f * sizeY, box[2] = width, box[3] = 0.8f * sizeY;
        return true;
    }
    /// For layout checks: the part of a texture that is at least half opaque, in uv (u0, v0,
    /// u1, v1; v 0 at the picture's top). False when not known: take the whole picture.
    virtual bool TextureInk(int texture, float box[4]) const { return false; }
    /// The same as 16 x 16 cells (ImageInkCells); false when not known.
    virtual bool TextureInkCells(int texture, uint16_t cells[16]) const { return false; }
    /// Pixels of the picture the frames are drawn to; false without one.
    virtual bool PictureSize(int* width, int* height) const { return false; }

    /// Draws the world and presents it. dt: seconds since the previous frame (particles,
    /// skinned animation).
    virtual void Render(const WorldState& world, float dt) = 0;
    virtual void Wipe(float r, float g, float b) = 0;
    /// Saves the next presented frame (or the last one) as PNG. False if it cannot.
    virtual bool Screenshot(const std::string& pngPath) = 0;
    /// True when presenting waits for the display's refresh; otherwise the core paces
    /// frames itself (at most one per 13 ms).
    virtual bool Vsync() const { return false; }
};

class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    /// False: runs silent (one warning); loading still checks files.
    virtual bool Open() = 0;
    virtual void Close() = 0;
    virtual int Load(const std::string& path) = 0;  ///< -1 after one warning
    /// restart: start from the beginning even when playing. loop: -1 forever, 0 once.
    virtual void Play(int sound, int loop, bool restart) = 0;
    virtual void Stop(int sound) = 0;
    virtual void SetVolume(int sound, float volume) = 0;  ///< 0..1
    virtual bool IsPlaying(int sound) const = 0;
};

/// Physics of the playing plane. World x-z maps onto the solver's plane; y is kept by the core.
class PhysicsBackend {
public:
    virtual ~PhysicsBackend() = default;
    virtual void Reset() = 0;  ///< drops every body and link (engine close)
    /// Makes the solver's world anew with every body as it stands (place, motion, shapes,
    /// mass; every one awake), the bodies `first` (count of them) first, in that order, then
    /// the others by id: from here on the simulation no longer depends on what came and went
    /// before. Contacts are found again at the next step. Links and ids stay.
    virtual void RebuildWorld(const int* first, int count) = 0;
    /// ".spg" shape file: moving body with mass; ".ply": static body. Returns a body id; a
    /// missing or malformed file still gives a body without shape (and one warning).
    virtual int CreateBody(const std::string& path, float mass) = 0;
    virtual void DestroyBody(int body) = 0;
    virtual void SetEnabled(int body, bool enabled) = 0;
    virtual void SetLocation(int body, float x, float z, bool resetContacts) = 0;
    virtual void GetLocation(int body, float* x, float* z) const = 0;
    virtual void SetVelocity(int body, float vx, float vz) = 0;
    virtual void GetVelocity(int body, float* vx, float* vz) const = 0;
    /// Turn about the world y axis, degrees.
    virtual void SetTurn(int body, float degrees) = 0;
    virtual float GetTurn(int body) const = 0;
    virtual void ResetMotion(int body) = 0;  ///< velocities, forces, contacts
    virtual void SetDamping(int body, float a, float b, float c, float d) = 0;

    virtual int CreateLink(int a, int b) = 0;
    virtual void DestroyLink(int link) = 0;
    virtual void SetLinkEnabled(int link, bool enabled) = 0;
    virtual void SetLinkRestitution(int link, float restitution) = 0;
    virtual void SetLinkFeedback(int link, bool enabled) = 0;
    virtual void SetLinkResponse(int link, bool enabled) = 0;
    /// Nonzero when the pair touched since the last ClearFeedback.
    virtual int LinkFeedback(int link) const = 0;
    virtual void ClearFeedback() = 0;

    virtual void SetAccuracy(float accuracy) = 0;
    /// One fixed step of `seconds`.
    virtual void Step(float seconds) = 0;
};

/// Headless backends: no window, no device; files are opened and checked all the same.
std::unique_ptr<RenderBackend> CreateHeadlessRender();
std::unique_ptr<SoundBackend> CreateHeadlessSound();
/// The Box2D physics (src/engine/physics).
std::unique_ptr<PhysicsBackend> CreateBox2DPhysics();

/// Installs the backends used by the next i3ImpactOpen (and after). Null keeps the current
/// one. Before any call, the headless backends and Box2D are in use.
void UseBackends(std::unique_ptr<RenderBackend> render, std::unique_ptr<SoundBackend> sound);
/// Installs the physics used by the next i3ImpactOpen (tests give a stand-in). Null keeps
/// the current one.
void UsePhysics(std::unique_ptr<PhysicsBackend> physics);

}  // namespace engine
