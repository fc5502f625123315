// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The engine's object tables: everything the i... calls set, as the renderer reads it.
//
// Owned by the core (core_state.h, the core_*.cpp files). Backends get it read-only in Render. Handle h of a kind is
// slot h in that kind's table (slot 0 is never used); `alive` marks live slots. Tables grow
// only while objects are created (start-up and level build), never per frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace engine {

struct Euler {
    float a = 0, b = 0, c = 0;
    char order[4] = {'x', 'y', 'z', 0};
};

struct CameraObject {
    bool alive = false;
    float viewport[4] = {0, 0, 1, 1};
    TVec3 location{0, 0, 0};
    Euler euler;
    bool lookAtSet = false;  ///< the orientation comes from lookAt when set
    TVec3 lookAt{0, 0, 1};
};

struct TextureObject {
    bool alive = false;
    int resource = -1;  ///< render backend id, -1 = draws nothing
    int32_t imageNumber = 0;
    std::string source;  ///< path or "memory"
};

/// Plain, body-carried and skinned meshes share one table.
struct MeshObject {
    bool alive = false;
    int resource = -1;  ///< render backend mesh (or skin mesh) id
    int part = -1;      ///< -1: every part of the file; else that part only
    bool skinned = false;
    iHandle body = 0;  ///< carried by this body (follows its location and turn)
    bool shown = false;
    TVec3 location{0, 0, 0};
    TVec3 scale{1, 1, 1};
    Euler euler;
    float alpha = 1;  ///< as set; the renderer clamps
    iHandle texture = 0;
    int32_t priority = 0;
    int32_t zBias = 0;
    bool soft = false;  ///< see iMeshSoftSet
    float animationSpeed = 0;
    std::string source;
};

struct SpriteObject {
    bool alive = false;
    int meshResource = -1;
    iHandle camera = 0;
    iHandle texture = 0;
    bool shown = false;
    TVec2 location{0, 0};
    TVec2 scale{1, 1};
    float alpha = 1;
};

struct FontObject {
    bool alive = false;
    int resource = -1;
    std::string source;
};

struct PrintedText {
    std::string text;
    TVec2 position{0, 0};
    TVec2 size{1, 1};
    float spacing = 0;
    iHandle font = 0;
    TColor4 color{1, 1, 1, 1};
};

struct ParticleObject {
    bool alive = false;
    int texture = -1;  ///< render backend texture id
    int32_t capacity = 10;
    TVec3 gravity{0, 0, 0};
    float airResistance = 0;
    TVec3 colorStart{1, 1, 1}, colorEnd{1, 1, 1};
    float lifetime = 1;
    int32_t renderMode = 0;
    bool shown = false;
};

/// An emission request, consumed by the renderer's particle simulation.
struct EmitRequest {
    int32_t count = 0;
    float seconds = 0;
};

struct EmitterObject {
    bool alive = false;
    iHandle system = 0;
    TVec3 location{0, 0, 0};
    TVec3 directionFrom{0, 0, 0}, directionTo{0, 0, 0};
    float speedFrom = 0, speedTo = 0;
    TVec2 scaleStart{1, 1}, scaleEnd{1, 1};
    /// Emissions asked for since the last render (the renderer drains it).
    mutable EmitRequest pending;
    /// Emissions in progress: particles still to release, and over how long.
    uint32_t emitSerial = 0;
};

struct SoundObject {
    bool alive = false;
    int resource = -1;
    float volume = 1;
    std::string source;
};

struct BodyObject {
    bool alive = false;
    int resource = -1;  ///< physics backend body id
    bool enabled = false;
    float y = 0;  ///< the game's own height, kept here
    Euler euler;  ///< all three angles, for the meshes on the body
};

struct LinkObject {
    bool alive = false;
    int resource = -1;
    iHandle a = 0, b = 0;
    /// Bumped each time the slot's link dies, so that its old handles stay dead once the
    /// slot is reused.
    uint32_t generation = 0;
    /// Next dead slot after this one (0: none); only while dead.
    uint32_t nextFree = 0;
};

// Links are made and destroyed every frame of play, so their slots are reused. A link's handle
// carries its slot in the low bits and the slot's generation above: a handle kept after its
// link died (with its body, say) stays harmless. The first link of a slot has generation 0,
// so its handle is the slot.
inline constexpr int kLinkSlotBits = 20;
inline constexpr uint32_t kLinkSlotMask = (1u << kLinkSlotBits) - 1;
inline constexpr uint32_t kLinkGenerationMask = 0x7ff;
/// The slot of `links` a link's handle names (stale or live); 0 for 0 or a negative handle.
inline size_t LinkSlot(iHandle link) { return link > 0 ? size_t(uint32_t(link) & kLinkSlotMask) : 0; }
inline uint32_t LinkGeneration(iHandle link) { return (uint32_t(link) >> kLinkSlotBits) & kLinkGenerationMask; }

struct LightState {
    TVec3 direction{-1, -1, 1};
    TColor4 color{1, 1, 1, 0.3f};  ///< a: ambient share
};

struct WorldState {
    std::vector<CameraObject> cameras{1};
    std::vector<TextureObject> textures{1};
    std::vector<MeshObject> meshes{1};
    std::vector<SpriteObject> sprites{1};
    std::vector<FontObject> fonts{1};
    std::vector<ParticleObject> particles{1};
    std::vector<EmitterObject> emitters{1};
    std::vector<SoundObject> sounds{1};
    std::vector<BodyObject> bodies{1};
    std::vector<LinkObject> links{1};  ///< indexed by LinkSlot of a handle
    uint32_t freeLinks = 0;            ///< first dead slot of links (0: none)
    std::vector<PrintedText> texts;    ///< reserved; cleared by iPrintsHide
    LightState light;
    TColor4 printColor{1, 1, 1, 1};
    int textureMipLevels = 0;
    float simulationStep = 0;
    float accuracy = 5;

    /// Location and turn of a body as the renderer needs them (the core refreshes these
    /// from the physics after each step).
    struct BodyPose {
        TVec3 location{0, 0, 0};
        float turn = 0;
    };
    std::vector<BodyPose> bodyPoses{1};
};

/// The engine's tables as they stand, read-only (tests, the playtest dump). Valid until the
/// next engine call; main thread only.
const WorldState& CurrentWorld();

}  // namespace engine
