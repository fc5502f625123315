// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Particle systems and emitters: state only; the renderer runs the particles.
#include "engine/internal/core_state.h"

namespace core = engine::core;
using engine::EmitterObject;
using engine::ParticleObject;

namespace {
// Null for a handle that is not live, so every setter below does nothing in that case.
ParticleObject* System(iHandle h) { return core::Live(core::Get().world.particles, h); }
EmitterObject* Emitter(iHandle h) { return core::Live(core::Get().world.emitters, h); }
}  // namespace

// Loads its texture directly into the system, without a texture handle or a cache: two systems
// made from the same file each ask the renderer to load it.
iHandle iParticleCreate(const char* texture, int32_t capacity) {
    if (!core::CanCreate("particle system")) return 0;
    core::Core& c = core::Get();
    ParticleObject system;
    system.texture = c.render->LoadTexture(core::Resolve(texture), c.world.textureMipLevels);
    // Keeps the capacity at 1 or more, so a request for 0 or -5 still makes a system with room for
    // one particle.
    system.capacity = capacity > 0 ? capacity : 1;
    return core::Append(c.world.particles, system);
}

void iParticleGravitySet(iHandle system, const TVec3& gravity) {
    if (ParticleObject* p = System(system)) p->gravity = gravity;
}
void iParticleAirResistanceSet(iHandle system, float resistance) {
    if (ParticleObject* p = System(system)) p->airResistance = resistance;
}
void iParticleColorSet(iHandle system, const TVec3& start, const TVec3& end) {
    if (ParticleObject* p = System(system)) {
        p->colorStart = start;
        p->colorEnd = end;
    }
}
void iParticleLifetimeSet(iHandle system, float seconds) {
    // Negative values become 0, and so does a NaN, because its comparison with 0 is false.
    if (ParticleObject* p = System(system)) p->lifetime = seconds > 0 ? seconds : 0;
}
void iParticleRenderModeSet(iHandle system, int32_t mode) {
    if (ParticleObject* p = System(system)) p->renderMode = mode;
}
void iParticleShow(iHandle system) {
    if (ParticleObject* p = System(system)) p->shown = true;
}
void iParticleHide(iHandle system) {
    if (ParticleObject* p = System(system)) p->shown = false;
}

// The system handle is stored without being checked here, so an emitter can be made for a system
// that is not live.
iHandle iParticleEmitterCreate(iHandle system) {
    if (!core::CanCreate("particle emitter")) return 0;
    EmitterObject emitter;
    emitter.system = system;
    return core::Append(core::Get().world.emitters, emitter);
}

void iParticleEmitterLocationSet(iHandle emitter, const TVec3& location) {
    if (EmitterObject* e = Emitter(emitter)) e->location = location;
}
// The two vectors are the ends of a range and are stored as given, with no normalizing or
// ordering; the speed range below is treated the same way.
void iParticleEmitterDirectionSet(iHandle emitter, const TVec3& from, const TVec3& to) {
    if (EmitterObject* e = Emitter(emitter)) {
        e->directionFrom = from;
        e->directionTo = to;
    }
}
void iParticleEmitterSpeedSet(iHandle emitter, float from, float to) {
    if (EmitterObject* e = Emitter(emitter)) {
        e->speedFrom = from;
        e->speedTo = to;
    }
}
void iParticleEmitterScaleSet(iHandle emitter, const TVec2& start, const TVec2& end) {
    if (EmitterObject* e = Emitter(emitter)) {
        e->scaleStart = start;
        e->scaleEnd = end;
    }
}

/// Adds to what the emitter still has to release; the spread is the longest asked for.
void iParticleEmitterEmit(iHandle emitter, int32_t count, float seconds) {
    EmitterObject* e = Emitter(emitter);
    if (!e || count <= 0) return;
    // Starting from nothing pending, 10 over 0.5 seconds followed by 5 over 0.2 leaves 15 over
    // 0.5. The shorter time does not cut the spread already asked for.
    e->pending.count += count;
    if (seconds > e->pending.seconds) e->pending.seconds = seconds;
    // Changes with each accepted request, so a new one can be told apart even when the pending
    // numbers look the same as before.
    ++e->emitSerial;
}
