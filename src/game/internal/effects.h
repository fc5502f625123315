// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The five effect pools of the level scene. Each record keeps its engine handles (made once by
// the level build) and the values the per-frame animation moves. Records are started by
// taking the first inactive one; a full pool starts nothing. Nothing here affects play.
#pragma once

#include <cstdint>

#include "engine/engine.h"
#include "state/random.h"

constexpr int kEnemyBursts = 9;
constexpr int kTrailPuffs = 40;
constexpr int kAmbientBubbles = 80;
constexpr int kDebrisKinds = 3;
constexpr int kDebrisPerKind = 70;
constexpr int kHitSparkles = 20;

/// The burst of the enemy at list position i - 1.
struct TEnemyBurst {
    iHandle Particles = 0, Emitter = 0;
    long double X = 0, Z = 0;
    uint8_t Active = 0;
    long double Timer = 0;  ///< time units since the start; ends above 0.5
};

/// How a trail puff drifts sideways (Drift); drawn as one of the two of the bat's direction.
enum TPuffDrift : uint8_t {
    pdLeftFast = 0,
    pdLeftSlow = 1,
    pdRightFast = 2,
    pdRightSlow = 3,
};

/// A puff left behind the moving bat.
struct TTrailPuff {
    iHandle Mesh = 0;
    long double X = 0, Z = 0;
    long double Grow = 0;   ///< ends above 10
    long double Phase = 0;  ///< radians
    long double Alpha = 0;
    uint8_t Drift = pdLeftFast;  ///< TPuffDrift
    uint8_t Size = 1;
    uint8_t Rise = 3;
    uint8_t Active = 0;
};

/// How an ambient bubble strays from its column as it grows (Wobble), drawn among the four.
enum TAmbientWobble : uint8_t {
    bwRightward = 0,
    bwLeftward = 1,
    bwStraight = 2,
    bwStraightToo = 3,
};

/// A bubble rising in one of the two columns beside the field.
struct TAmbientBubble {
    iHandle Mesh = 0;
    long double BaseX = 0, Z = 0;
    long double Grow = 0, Phase = 0, Alpha = 0;
    uint8_t Wobble = bwRightward;  ///< TAmbientWobble
    uint8_t Size = 2;              ///< 2..4
    uint8_t Rise = 3;              ///< 3..5
    uint8_t Active = 0;
};

/// A fragment of a hit block, flying out from where the block stood.
struct TDebrisPart {
    iHandle Mesh = 0;
    long double StartX = 0, StartZ = 0;
    long double Direction = 0;  ///< radians
    long double Alpha = 0;
    long double Distance = 0;  ///< ends above 2
    uint8_t Active = 0;
    long double Spin = 0;  ///< degrees
};

/// Four particle systems lit at a block hit; only the first one emits.
struct THitSparkle {
    iHandle Particles[4] = {};
    iHandle Emitters[4] = {};
    long double Directions[3] = {};
    long double X = 0, Z = 0;
    uint8_t Active = 0;
    long double Timer = 0;  ///< ends above 0.2
};

/// Active records per effect pool (the playtest dump and tests read these).
struct TEffectCounts {
    int Bursts = 0, Puffs = 0, Bubbles = 0, Debris = 0, Sparkles = 0;
};

/// The effect pools and their timers. The game owns one for the whole run; its engine handles
/// are made by the Make steps of every level build, in the places the build gives them (the
/// order of engine objects is part of a replay). Draws from the program's random generator in
/// the order the game always has: a replay depends on it.
class TEffects {
public:
    /// `random` is the program's and outlives the effects.
    explicit TEffects(TRandom& random) : random_(random) {}
    TEffects(const TEffects&) = delete;
    TEffects& operator=(const TEffects&) = delete;

    // ---- Steps of the level build (engine open); `first` for the first build ---------------
    void MakeEnemyBursts(bool first);
    /// The ambient bubbles' meshes, then the trail puffs'.
    void MakeBubbleMeshes();
    void MakeDebris();
    void MakeHitSparkles();

    /// Every frame: enemy bursts, the bat trail timer, trail puffs, ambient bubbles.
    void UpdatePartOne(long double f);
    /// While the game is not over: debris parts, hit sparkles.
    void UpdatePartTwo(long double f);
    /// Starts burst number + 1 (the enemy at list position `number`) at (x, z).
    void StartEnemyBurst(int32_t number, long double x, long double z);
    /// Starts the first free trail puff at (x, z), drifting left or right. Draws, in order,
    /// its size, drift and rise. False (nothing drawn) when all 40 are active.
    bool StartTrailPuff(long double x, long double z, bool rightward);
    /// One step of the moving bat at (x, z): draws 1 in 2, and when that is 1 and the trail
    /// timer ran out, a puff and a new timer (nothing more drawn without a free puff).
    void TrailBehindBat(long double x, long double z, bool rightward);
    /// Starts ambient bubble k (1..80).
    void StartAmbientBubble(int k);
    /// Starts the first free debris part of a block kind (1..3) at (x, z) wearing `texture`.
    /// False when all 70 of that kind fly.
    bool StartDebrisPart(int kind, iHandle texture, long double x, long double z);
    /// Starts the first free sparkle set at (x, z) coloured for a material (8 keeps the
    /// colours). False when all 20 are active.
    bool StartHitSparkle(long double x, long double z, uint8_t material);
    /// A level begins well into a wave of ambient bubbles.
    void StartBubbleWave() { BubbleWaveTimer = 16; }
    TEffectCounts ActiveCounts() const;
    /// Every effect record stopped and hidden, the effect timers at their start: a new game
    /// starts on the same effects whatever the last one left.
    void Clear();

    /// Seconds to the next spawn try and into the present wave (bubbles spawn past 15 s).
    long double BubbleSpawnCountdown = 0;
    long double BubbleWaveTimer = 0;
    TAmbientBubble AmbientBubbles[kAmbientBubbles];
    /// Seconds before the moving bat may leave the next puff.
    long double BatTrailTimer = 0;
    TTrailPuff TrailPuffs[kTrailPuffs];
    TDebrisPart Debris[kDebrisKinds][kDebrisPerKind];
    THitSparkle Sparkles[kHitSparkles];
    TEnemyBurst Bursts[kEnemyBursts];

private:
    void AnimateEnemyBursts(long double f);
    void AnimateTrailPuffs(long double f);
    void AnimateAmbientBubbles(long double f);
    void SpawnAmbientBubbles(long double f);
    void AnimateDebris(long double f);
    void AnimateSparkles(long double f);

    TRandom& random_;
};
