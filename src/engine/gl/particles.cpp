// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "engine/gl/particles.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
/// Particles per emitter for each unit of a system's capacity.
constexpr int kPoolPerCapacity = 10;
/// Upper bound per emitter, whatever the capacity asked for.
constexpr int kMaxPool = 20000;

float Mix(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

// The square root makes most of the growth come early: 0.55 at birth, 0.775 at a quarter of the
// life, 1 at death.
float ParticleSizeOverLife(float t) { return 0.55f + 0.45f * std::sqrt(std::clamp(t, 0.0f, 1.0f)); }

// Light falls as the remaining life to the power 1.5: three quarters through, 0.25 is left and the
// brightness is 0.125.
float ParticleBrightnessOverLife(float t) {
    const float left = 1.0f - std::clamp(t, 0.0f, 1.0f);
    return left * std::sqrt(left);
}

// How many of the emitter's particles lie on one another: all of them when they are bunched
// within their own size, fewer as they spread over a wider place (a trail, a spray).
void ParticleField::ShareLight(EmitterState* state) {
    // Fewer than two particles cannot crowd, so they keep full light; past this check n is at
    // least 2 and the divisions below hold.
    state->share = 1;
    if (state->live < 2) return;
    double sum[3] = {0, 0, 0}, squares = 0, size = 0;
    int n = 0;
    for (const Particle& p : state->pool) {
        if (!p.alive) continue;
        const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        for (int i = 0; i < 3; ++i) sum[i] += p.pos[i];
        squares += double(p.pos[0]) * p.pos[0] + double(p.pos[1]) * p.pos[1] + double(p.pos[2]) * p.pos[2];
        size += Mix(p.scale0[0], p.scale1[0], t) * ParticleSizeOverLife(t);
        ++n;
    }
    // Spread is the variance of the positions, the mean of the squares less the square of the
    // mean. Rounding can push it just under zero for bunched particles, hence the clamp.
    const double mean2 = (sum[0] * sum[0] + sum[1] * sum[1] + sum[2] * sum[2]) / (double(n) * n);
    const double spread2 = std::max(0.0, squares / n - mean2);
    const double s = size / n;
    // Twenty particles on one spot give a crowd of 20 and a share of 5 / 20 = 0.25. Once their
    // variance equals the square of their mean size, the crowd is 20 / 5 = 4 and each shines in
    // full.
    const double crowd = n / (1 + 4 * spread2 / std::max(1e-6, s * s));
    state->share = float(std::min(1.0, kParticleCrowdLight / crowd));
}

// A xorshift generator: a seed of zero would stay zero for ever, so seed_ must start as something
// else. The top 24 bits fit a float exactly, which keeps the result below 1.
float ParticleField::Random01() {
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return float(seed_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleField::Spawn(const EmitterObject& emitter, EmitterState* state, const ParticleObject& system) {
    Particle* slot = nullptr;
    for (Particle& p : state->pool) {
        if (!p.alive) {
            slot = &p;
            break;
        }
    }
    if (!slot) return;  // full: the emission is dropped, as a fixed pool must
    float dir[3] = {Mix(emitter.directionFrom.x, emitter.directionTo.x, Random01()),
                    Mix(emitter.directionFrom.y, emitter.directionTo.y, Random01()),
                    Mix(emitter.directionFrom.z, emitter.directionTo.z, Random01())};
    float len = std::sqrt(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]);
    float speed = Mix(emitter.speedFrom, emitter.speedTo, Random01());
    // The mixed direction has no fixed length, so it is normalised here and speed alone sets the
    // pace. A direction of nearly zero length gives a particle that starts at rest.
    float k = len > 1e-6f ? speed / len : 0.0f;
    slot->pos[0] = emitter.location.x;
    slot->pos[1] = emitter.location.y;
    slot->pos[2] = emitter.location.z;
    for (int i = 0; i < 3; ++i) slot->vel[i] = dir[i] * k;
    slot->age = 0;
    // Kept above zero because ShareLight and Gather divide age by life.
    slot->life = system.lifetime > 0 ? system.lifetime : 0.001f;
    slot->scale0[0] = emitter.scaleStart.x;
    slot->scale0[1] = emitter.scaleStart.y;
    slot->scale1[0] = emitter.scaleEnd.x;
    slot->scale1[1] = emitter.scaleEnd.y;
    slot->alive = true;
    // live must match the number of alive flags: Update and Gather skip emitters by it, and
    // ShareLight relies on it before dividing.
    ++state->live;
}

// For each emitter the order matters: old particles age first, which frees slots, then new ones
// spawn at age 0 without being moved, and the light is shared last over both.
void ParticleField::Update(const WorldState& world, float dt) {
    // The negated test also catches NaN. With dt at 0 nothing ages or moves, but requests are
    // still taken up.
    if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;
    if (emitters_.size() < world.emitters.size()) emitters_.resize(world.emitters.size());
    // Slot 0 is passed over here, and LiveCount answers 0 for it.
    for (size_t e = 1; e < world.emitters.size(); ++e) {
        const EmitterObject& emitter = world.emitters[e];
        EmitterState& state = emitters_[e];
        const bool systemOk = emitter.alive && emitter.system > 0 && size_t(emitter.system) < world.particles.size() &&
                              world.particles[size_t(emitter.system)].alive;
        if (!systemOk) {
            // The request is dropped, not kept, so it cannot go off later if the system comes
            // back.
            emitter.pending = EmitRequest{};
            if (state.live) {
                for (Particle& p : state.pool) p.alive = false;
                state.live = 0;
            }
            state.toRelease = 0;
            continue;
        }
        const ParticleObject& system = world.particles[size_t(emitter.system)];
        // Gather chooses emitters by this slot, so particles still alive when an emitter changes
        // system take the new system's colours.
        state.system = emitter.system;
        // A capacity of 50 gives 500 particles; 3000 would give 30000 and is held to 20000. The
        // pool never shrinks, so live particles survive a smaller capacity.
        const size_t want = size_t(std::clamp(system.capacity * kPoolPerCapacity, 1, kMaxPool));
        if (state.pool.size() < want) state.pool.resize(want);

        // Ageing and motion of the live ones.
        if (state.live > 0 && dt > 0) {
            // Dividing keeps the factor between 0 and 1, so a long frame slows a particle but
            // cannot turn it round: a resistance of 2 over 0.5 s halves its velocity.
            const float drag = 1.0f / (1.0f + std::max(0.0f, system.airResistance) * dt);
            for (Particle& p : state.pool) {
                if (!p.alive) continue;
                p.age += dt;
                if (p.age >= p.life) {
                    p.alive = false;
                    --state.live;
                    continue;
                }
                p.vel[0] = (p.vel[0] + system.gravity.x * dt) * drag;
                p.vel[1] = (p.vel[1] + system.gravity.y * dt) * drag;
                p.vel[2] = (p.vel[2] + system.gravity.z * dt) * drag;
                for (int i = 0; i < 3; ++i) p.pos[i] += p.vel[i] * dt;
            }
        }

        // New emissions: `count` particles spread evenly over `seconds`. The game asks again
        // every frame to keep a stream going: a request while one is still being released
        // renews it rather than adding to a backlog (a backlog would outlive the requests by
        // seconds, and a ball's trail would never stop).
        if (emitter.pending.count > 0) {
            const bool streaming = state.toRelease > 0;
            // With 6 left and 10 asked for, 10 remain to be released, not 16.
            state.toRelease = std::max(state.toRelease, double(emitter.pending.count));
            state.rate = emitter.pending.seconds > 0 ? double(emitter.pending.count) / emitter.pending.seconds : 0.0;
            // A renewed stream keeps its carry; setting it to 1 at every request would let out an
            // extra particle each frame.
            if (!streaming) state.carry = state.rate > 0 ? 1.0 : 0.0;  // the first one leaves at once
        }
        emitter.pending = EmitRequest{};
        if (state.toRelease > 0) {
            // For 10 particles over 0.5 s the rate is 20. Frames of 0.02 s make now 1.4, 0.8 and
            // 1.2, releasing 1, 0 and 1, with the fraction carried on. A rate of 0 releases
            // everything at once.
            double now = state.rate > 0 ? state.carry + state.rate * dt : state.toRelease;
            int n = int(std::min(std::floor(now), state.toRelease));
            state.carry = now - n;
            state.toRelease -= n;
            if (state.toRelease <= 0) state.carry = 0;
            for (int i = 0; i < n; ++i) Spawn(emitter, &state, system);
        }
        ShareLight(&state);
    }
}

void ParticleField::Gather(int system, const ParticleObject& settings, std::vector<ParticleInstance>* out) const {
    for (const EmitterState& state : emitters_) {
        if (state.system != system || state.live == 0) continue;
        for (const Particle& p : state.pool) {
            if (!p.alive) continue;
            const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
            // The instance has no alpha: fading and sharing are done by darkening its colour,
            // which suits additive drawing.
            const float fade = ParticleBrightnessOverLife(t) * state.share;
            const float grow = ParticleSizeOverLife(t);
            ParticleInstance inst;
            inst.x = p.pos[0];
            inst.y = p.pos[1];
            inst.z = p.pos[2];
            inst.width = Mix(p.scale0[0], p.scale1[0], t) * grow;
            inst.height = Mix(p.scale0[1], p.scale1[1], t) * grow;
            inst.r = Mix(settings.colorStart.x, settings.colorEnd.x, t) * fade;
            inst.g = Mix(settings.colorStart.y, settings.colorEnd.y, t) * fade;
            inst.b = Mix(settings.colorStart.z, settings.colorEnd.z, t) * fade;
            inst.dx = p.vel[0] * kParticleStreakSeconds;
            inst.dy = p.vel[1] * kParticleStreakSeconds;
            inst.dz = p.vel[2] * kParticleStreakSeconds;
            inst.pad = 0;
            out->push_back(inst);
        }
    }
}

// A slot Update has not reached yet counts as empty.
int ParticleField::LiveCount(int emitter) const {
    if (emitter <= 0 || size_t(emitter) >= emitters_.size()) return 0;
    return emitters_[size_t(emitter)].live;
}

}  // namespace engine
