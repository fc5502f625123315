// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The effect pools' engine objects, made by every level build at the steps it gives them.
#include "game/internal/effects.h"

namespace {

/// Enemy burst look: the first build and every rebuild differ (the game has always done so).
struct TBurstLook {
    float AirResistance;
    TVec3 Colours[3];  ///< bursts 1-3, 4-6, 7-9
    TVec3 DirectionFrom, DirectionTo;
    float SpeedFrom, SpeedTo;
    TVec2 ScaleStart, ScaleEnd;
};

// Indexed by MakeEnemyBursts: row 0 for the first build, row 1 for a rebuild. Swapping the rows
// would swap the two looks.
const TBurstLook kBurstLooks[2] = {
    // BuildLevelScene
    {1,
     {{0.2f, 0.2f, 0.2f}, {0.4f, 1, 0.2f}, {0.93333334f, 0.7254902f, 0.5529412f}},
     {-1, -1, -1},
     {1, 1, 1},
     10,
     12,
     {10, 10},
     {10, 10}},
    // RebuildLevelScene
    {10,
     {{0, 0.6117647f, 1}, {1, 0.6117647f, 0}, {0.32941177f, 1, 0}},
     {0, 0, 0},
     {0, 0, 0},
     4,
     4.1f,
     {0.2f, 0.2f},
     {0.5f, 0.5f}},
};

// Shared by bubbles and trail puffs. The slot number counts from 1 and sets the final render
// priority (slot 1 gets 11), so overlapping sprites of one pool have a fixed drawing order.
iHandle MakeBubbleMesh(int slot) {
    const iHandle mesh = iMeshCreate("data\\sprite.x");
    iMeshTextureSet(mesh, iTextureCreate("data\\Bubble.png"));
    iMeshLocationSet(mesh, MakeVec3(0, 10, 3));
    iMeshScaleSet(mesh, 10, 10, 0);
    // The sprite is scaled in its own x and y, and the quarter turn about x lays that face flat in
    // the field's x-z plane.
    iMeshEulerOrientationSet(mesh, 90, 0, 0, "xyz");
    iMeshShow(mesh);
    iMeshRenderPrioritySet(mesh, 10);
    iMeshRenderPrioritySet(mesh, 10 + slot);
    return mesh;
}

}  // namespace

// Stores new handles over the old ones without destroying what those named, as do the other
// builders below. Only Active is reset; StartEnemyBurst fills in the position and timer.
void TEffects::MakeEnemyBursts(bool first) {
    const TBurstLook& look = kBurstLooks[first ? 0 : 1];
    for (int i = 0; i < kEnemyBursts; ++i) {
        TEnemyBurst& burst = Bursts[i];
        burst.Particles = iParticleCreate("data\\particle_clot.dds", 10);
        // Holds only until the burst first runs: AnimateEnemyBursts sets the gravity to 10 at each
        // update.
        iParticleGravitySet(burst.Particles, MakeVec3(0, 0, 100));
        iParticleAirResistanceSet(burst.Particles, look.AirResistance);
        // Integer division picks the colour in threes: i = 0 to 2 give row 0, and i = 7 gives 7 /
        // 3 = 2. More than nine bursts would read past the three colours.
        iParticleColorSet(burst.Particles, look.Colours[i / 3], look.Colours[i / 3]);
        iParticleLifetimeSet(burst.Particles, 2);
        burst.Emitter = iParticleEmitterCreate(burst.Particles);
        // Waits below the field until AnimateEnemyBursts moves it to the burst's place at height
        // 0.1.
        iParticleEmitterLocationSet(burst.Emitter, MakeVec3(0, -3, 0));
        iParticleEmitterDirectionSet(burst.Emitter, look.DirectionFrom, look.DirectionTo);
        iParticleEmitterSpeedSet(burst.Emitter, look.SpeedFrom, look.SpeedTo);
        iParticleEmitterScaleSet(burst.Emitter, look.ScaleStart, look.ScaleEnd);
        iParticleRenderModeSet(burst.Particles, 0);
        iParticleShow(burst.Particles);
        burst.Active = 0;
    }
}

// Both pools pass slots from 1, so a bubble and a puff with the same slot share a render priority.
void TEffects::MakeBubbleMeshes() {
    for (int k = 1; k <= kAmbientBubbles; ++k) {
        AmbientBubbles[k - 1].Mesh = MakeBubbleMesh(k);
        AmbientBubbles[k - 1].Active = 0;
    }
    for (int j = 1; j <= kTrailPuffs; ++j) {
        TrailPuffs[j - 1].Mesh = MakeBubbleMesh(j);
        TrailPuffs[j - 1].Active = 0;
    }
}

void TEffects::MakeDebris() {
    // The order must match the block kinds, since StartDebrisPart picks the row by kind - 1 and
    // TBlock::Hit passes its own Kind.
    static const char* const kDebrisMeshes[kDebrisKinds] = {"data\\Block_kub_part.x", "data\\Block_treug_part.x",
                                                            "data\\Block_krug_part.x"};
    for (int kind = 0; kind < kDebrisKinds; ++kind) {
        for (TDebrisPart& part : Debris[kind]) {
            part.Mesh = iMeshCreate(kDebrisMeshes[kind]);
            iMeshRenderPrioritySet(part.Mesh, 1);
            iMeshZBiasSet(part.Mesh, 2);
            // Inactive marks the record as free, which is what StartDebrisPart looks for.
            part.Active = 0;
        }
    }
}

void TEffects::MakeHitSparkles() {
    for (THitSparkle& set : Sparkles) {
        for (int s = 0; s < 4; ++s) {
            const iHandle system = iParticleCreate("data\\particle_clot.dds", 10);
            iParticleGravitySet(system, MakeVec3(0, 0, 100));
            iParticleAirResistanceSet(system, 10);
            // Starting colours only: StartHitSparkle sets new ones for each material in its range.
            const TVec3 colour = s == 0 ? MakeVec3(1, 0, 0) : MakeVec3(1, 1, 0);
            iParticleColorSet(system, colour, colour);
            iParticleLifetimeSet(system, 0.7f);
            iParticleRenderModeSet(system, 0);
            iParticleShow(system);
            const iHandle emitter = iParticleEmitterCreate(system);
            iParticleEmitterLocationSet(emitter, MakeVec3(0, -3, 0));
            iParticleEmitterDirectionSet(emitter, MakeVec3(0, 0, 0), MakeVec3(0, 0, 0));
            iParticleEmitterSpeedSet(emitter, 4, 4.1f);
            // System 0, the one AnimateSparkles drives, gets large particles of 20; the other
            // three get 0.1.
            const TVec2 scale = s == 0 ? MakeVec2(20, 20) : MakeVec2(0.1f, 0.1f);
            iParticleEmitterScaleSet(emitter, scale, scale);
            set.Particles[s] = system;
            set.Emitters[s] = emitter;
        }
        set.Active = 0;
    }
}
