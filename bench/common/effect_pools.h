// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Fills every effect pool of a level scene, for the benchmarks that time frames at their
// busiest.
#pragma once

#include "game/game.h"

namespace bench {

inline void FillEffectPools(TGame& game) {
    for (int k = 1; k <= kAmbientBubbles; ++k)
        if (!game.Effects.AmbientBubbles[k - 1].Active) game.Effects.StartAmbientBubble(k);
    while (game.Effects.StartTrailPuff(0, -250, true)) {}
    for (int kind = 1; kind <= 3; ++kind)
        while (game.Effects.StartDebrisPart(kind, game.BlockTexture(1), 0, -200)) {}
    while (game.Effects.StartHitSparkle(0, -200, 1)) {}
    for (int i = 0; i < kEnemyBursts; ++i) game.Effects.StartEnemyBurst(i, 0, -200);
}

}  // namespace bench
