// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The bubbles of the front end: the chest's and the two side streams that rise behind the
// wheel. Each is a record over a quad mesh the scene start-up makes.
#pragma once

#include <cstdint>

#include "engine/engine.h"
#include "state/random.h"

/// How a menu bubble sways as it rises (Wobble), drawn among the four: a small swing while
/// it drifts right or left, or a wider swing in place (two phases of it).
enum TMenuBubbleWobble : uint8_t {
    mwDriftRight = 0,
    mwDriftLeft = 1,
    mwSwingSine = 2,
    mwSwingCosine = 3,
};

struct TBubbleRecord {
    iHandle Mesh = 0;
    uint8_t Active = 0;
    long double BaseX = 0, Y = 0, Age = 0, Phase = 0;
    uint8_t Wobble = mwDriftRight;  ///< TMenuBubbleWobble
    uint8_t SizeStep = 2;
    long double Alpha = 0;
    uint8_t RiseSpeed = 3;
};

/// Starts a bubble record at the bottom with a random size, wobble and rise speed.
void StartBubble(TRandom& random, TBubbleRecord& bubble);
/// One frame of an active bubble record (rises, wobbles, fades in, grows; ends above 13);
/// f is the frame factor.
void AnimateBubble(TBubbleRecord& bubble, long double f);
/// One frame of a side stream of bubbles: the spawn timer runs down by the frame time; when
/// it passes 0 the first free record of `pool` starts at `baseX` plus a small random offset,
/// and the timer is drawn again whether or not a record was free. Then every active record
/// moves.
void StepBubbleStream(TRandom& random, TBubbleRecord* pool, int count, long double& timer, long double baseX,
                      long double f);
