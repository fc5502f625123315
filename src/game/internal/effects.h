// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The five effect pools of the level scene. Each record keeps its engine handles (made once by
// the level build) and the values the per-frame animation moves. Records are started by
// taking the first inactive one; a full pool starts nothing. Nothing here affects play.
#pragma once

#include <cstdint>

#include "engine/engine.h"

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
