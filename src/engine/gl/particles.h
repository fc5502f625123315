// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Particle simulation of every emitter, on the CPU: emission spread over time, gravity, air
// resistance, colour and size from birth to death. The renderer draws what Gather returns.
// No GL here, so tests can drive it on its own.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/internal/world_state.h"

namespace engine {

/// One particle ready to draw: centre, size (world units), colour (already faded and shared
/// out, below) and its motion over the streak time, along which it is drawn drawn out.
struct ParticleInstance {
    float x, y, z, width;
    float r, g, b, height;
    float dx, dy, dz, pad;
};

/// How a particle looks over its life t (0 at birth, 1 at death): its size grows from a
/// share of the emitter's scale to all of it while its light dies away, so a burst is a
/// bright small core that spreads into a faint halo.
float ParticleSizeOverLife(float t);
float ParticleBrightnessOverLife(float t);
/// Seconds of a particle's motion drawn as its streak.
constexpr float kParticleStreakSeconds = 0.06f;
/// The most particles of one emitter that shine at full strength on one spot: where more
/// crowd together, each gives a share, so a crowd glows instead of burning into a flat disc.
constexpr float kParticleCrowdLight = 5.0f;

class ParticleField {
public:
    /// Advances every emitter by dt seconds and takes up the emissions asked for since the
    /// last call (EmitterObject::pending is drained). Allocates only when an emitter is first
    /// seen or its system's capacity grows.
    void Update(const WorldState& world, float dt);
    /// Appends the live particles of the emitters of system slot `system`, coloured from
    /// its start and end colours, sized and faded over their lives, each emitter's light
    /// shared among its particles as crowded as they are.
    void Gather(int system, const ParticleObject& settings, std::vector<ParticleInstance>* out) const;
    /// Live particles of one emitter slot.
    int LiveCount(int emitter) const;
    void Clear() { emitters_.clear(); }

private:
    struct Particle {
        float pos[3], vel[3];
        float age = 0, life = 0;
        float scale0[2], scale1[2];
        bool alive = false;
    };
    struct EmitterState {
        std::vector<Particle> pool;
        int live = 0;
        int system = 0;
        double toRelease = 0;  ///< particles still to emit
        double rate = 0;       ///< per second (0 = at once)
        double carry = 0;      ///< fraction of a particle owed from earlier frames
        float share = 1;       ///< the light each particle gives (kParticleCrowdLight)
    };
    static void ShareLight(EmitterState* state);
    void Spawn(const EmitterObject& emitter, EmitterState* state, const ParticleObject& system);
    float Random01();

    std::vector<EmitterState> emitters_;
    uint32_t seed_ = 0x9E3779B9u;
};

}  // namespace engine
