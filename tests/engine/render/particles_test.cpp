// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The particle simulation: emissions spread over their time, the pool bound, lifetime,
// gravity, size and light over a life, the light a crowd shares, and hidden or destroyed
// systems.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/gl/particles.h"

namespace {

using namespace engine;

struct Scene {
    WorldState world;
    Scene(int capacity, float lifetime) {
        world.particles.resize(2);
        ParticleObject& s = world.particles[1];
        s.alive = true;
        s.shown = true;
        s.capacity = capacity;
        s.lifetime = lifetime;
        world.emitters.resize(2);
        EmitterObject& e = world.emitters[1];
        e.alive = true;
        e.system = 1;
        e.speedFrom = e.speedTo = 4;
        e.directionFrom = e.directionTo = {1, 0, 0};
    }
    void Emit(int count, float seconds) { world.emitters[1].pending = EmitRequest{count, seconds}; }
};

TEST(Particles, EmissionIsSpreadOverItsSecondsAndBoundedByThePool) {
    const struct {
        int capacity, count;
        float seconds;
        int frames;  // of 0.1 s
        int liveAfter;
    } cases[] = {
        {10, 20, 0, 1, 20},                       // at once
        {10, 20, 1, 1, 3},                        // 20 per second: the first at once, then 2 in 0.1 s
        {10, 20, 1, 5, 11}, {10, 20, 1, 12, 20},  // all out after the second is over
        {1, 50, 0, 1, 10},                        // the pool holds capacity x 10
    };
    for (const auto& c : cases) {
        Scene scene(c.capacity, 100);
        ParticleField field;
        scene.Emit(c.count, c.seconds);
        for (int f = 0; f < c.frames; ++f) field.Update(scene.world, 0.1f);
        EXPECT_EQ(field.LiveCount(1), c.liveAfter)
            << c.count << " over " << c.seconds << " s, " << c.frames << " frames";
        EXPECT_EQ(scene.world.emitters[1].pending.count, 0);
    }
}

TEST(Particles, ARequestEveryFrameIsOneStreamThatEndsSoonAfterTheRequests) {
    // 20 over 1 s asked in each of 10 frames of 0.1 s: a stream of 20 a second while asked,
    // and one more second's worth after the last request, not a backlog of 200.
    Scene scene(100, 100);
    ParticleField field;
    for (int f = 0; f < 10; ++f) {
        scene.Emit(20, 1);
        field.Update(scene.world, 0.1f);
    }
    EXPECT_EQ(field.LiveCount(1), 21);
    for (int f = 0; f < 30; ++f) field.Update(scene.world, 0.1f);
    EXPECT_NEAR(field.LiveCount(1), 40, 2);
}

TEST(Particles, MoveAgeAndColourOverTheirLives) {
    Scene scene(10, 1.0f);
    ParticleObject& system = scene.world.particles[1];
    system.gravity = {0, 0, 100};
    system.colorStart = {1, 0, 0};
    system.colorEnd = {0, 0, 1};
    scene.world.emitters[1].scaleStart = {2, 2};
    scene.world.emitters[1].scaleEnd = {4, 6};
    ParticleField field;
    scene.Emit(1, 0);
    field.Update(scene.world, 0.0f);
    for (int i = 0; i < 5; ++i) field.Update(scene.world, 0.1f);
    std::vector<ParticleInstance> out;
    field.Gather(1, system, &out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_GT(out[0].x, 1.5f);  // flew along +x
    EXPECT_GT(out[0].z, 5.0f);  // and fell towards +z
    // Half-way through its life: half-way from the start scale to the end scale, grown from
    // 0.55 of it towards all of it; half-way red to blue, its light down to 0.5^1.5.
    EXPECT_NEAR(out[0].width, 3 * 0.8682f, 1e-3f);
    EXPECT_NEAR(out[0].height, 4 * 0.8682f, 1e-3f);
    EXPECT_NEAR(out[0].r, 0.5f * 0.35355f, 1e-4f);
    EXPECT_NEAR(out[0].b, 0.5f * 0.35355f, 1e-4f);
    EXPECT_NEAR(out[0].g, 0.0f, 1e-6f);
    // Its streak: the way it moves over the streak time (along +x, falling towards +z).
    EXPECT_GT(out[0].dx, 0.0f);
    EXPECT_GT(out[0].dz, out[0].dx);
    EXPECT_EQ(out[0].dy, 0.0f);
    for (int i = 0; i < 6; ++i) field.Update(scene.world, 0.1f);
    EXPECT_EQ(field.LiveCount(1), 0);
}

TEST(Particles, ACrowdOnOneSpotSharesItsLightAndASpreadOneDoesNot) {
    // The light of one spot, added up over the particles on it.
    auto lightAtCentre = [](const std::vector<ParticleInstance>& all) {
        float sum = 0;
        for (const ParticleInstance& p : all) sum += p.r;
        return sum;
    };
    const struct {
        const char* name;
        float speed;  // units per second, all along +x ... or spread out
        bool spread;  // every particle its own way
        int count;
        float maxLight;  // added up where they are
        float minEach;   // the light of the brightest one
    } cases[] = {
        {"a hundred on one spot", 0, false, 100, kParticleCrowdLight * 1.01f, 0.0f},
        {"one alone", 0, false, 1, 1.01f, 0.99f},
        {"a hundred sprayed far apart", 200, true, 100, 1e9f, 0.99f},
    };
    for (const auto& c : cases) {
        Scene scene(20, 10.0f);
        ParticleObject& system = scene.world.particles[1];
        system.colorStart = system.colorEnd = {1, 0, 0};
        EmitterObject& emitter = scene.world.emitters[1];
        emitter.scaleStart = emitter.scaleEnd = {2, 2};
        emitter.speedFrom = emitter.speedTo = c.speed;
        emitter.directionFrom = c.spread ? TVec3{-1, -1, -1} : TVec3{1, 0, 0};
        emitter.directionTo = c.spread ? TVec3{1, 1, 1} : TVec3{1, 0, 0};
        ParticleField field;
        scene.Emit(c.count, 0);
        field.Update(scene.world, 0.0f);
        field.Update(scene.world, 0.5f);
        std::vector<ParticleInstance> out;
        field.Gather(1, system, &out);
        ASSERT_EQ(out.size(), size_t(c.count)) << c.name;
        float brightest = 0;
        for (const ParticleInstance& p : out) brightest = std::max(brightest, p.r);
        EXPECT_LE(lightAtCentre(out), c.maxLight) << c.name;
        EXPECT_GE(brightest / ParticleBrightnessOverLife(0.05f), c.minEach) << c.name;
    }
}

TEST(Particles, ADestroyedSystemDropsItsParticles) {
    Scene scene(10, 5.0f);
    ParticleField field;
    scene.Emit(5, 0);
    field.Update(scene.world, 0.1f);
    EXPECT_EQ(field.LiveCount(1), 5);
    scene.world.particles[1].alive = false;
    scene.Emit(5, 0);
    field.Update(scene.world, 0.1f);
    EXPECT_EQ(field.LiveCount(1), 0);
    EXPECT_EQ(scene.world.emitters[1].pending.count, 0);
}

}  // namespace
