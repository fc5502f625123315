// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "ui/bubbles.h"

#include <cmath>

#include "state/frame_time.h"
#include "state/random.h"

namespace {

// Runs pooled bubbles: a timer starts a free record, each active one is moved every frame, and
// passing the top frees it for reuse.
constexpr long double kTwoPi = 6.283185307179586476925286766559L;

}  // namespace

void StartBubble(TRandom& random, TBubbleRecord& bubble) {
    bubble.Y = 8.6L;
    bubble.SizeStep = uint8_t(random(3) + 2);
    // A larger SizeStep makes a smaller bubble: 2 gives 0.05, 4 gives 0.025.
    const float scale = float(0.1L / bubble.SizeStep);
    iMeshScaleSet(bubble.Mesh, scale, scale, 0);
    bubble.Wobble = uint8_t(random(4));
    bubble.Active = 1;
    bubble.Alpha = 0;
    bubble.Phase = 0;
    bubble.Age = 0;
    bubble.RiseSpeed = uint8_t(random(3) + 3);
    iMeshShow(bubble.Mesh);
}

void AnimateBubble(TBubbleRecord& bubble, long double f) {
    bubble.Age += f * 0.1L;
    bubble.Phase += f * 0.1L;
    // The phase restarts at 0 and drops the remainder; with f = 1 that happens on the 63rd frame.
    if (bubble.Phase > kTwoPi) bubble.Phase = 0;
    // At RiseSpeed 3 and f = 1 this adds 0.01, so the climb from 8.6 to 13 takes about 440 frames.
    bubble.Y += bubble.RiseSpeed * 0.01L * f / 3;

    long double x = bubble.BaseX;
    switch (bubble.Wobble) {
        case mwDriftRight: x = bubble.BaseX + std::sin(bubble.Phase) * 0.025L + bubble.Age / 80; break;
        case mwDriftLeft: x = bubble.BaseX + std::cos(bubble.Phase) * 0.025L - bubble.Age / 80; break;
        case mwSwingSine: x = bubble.BaseX + std::sin(bubble.Phase + 0.75L) * 0.05L; break;
        default: x = bubble.BaseX + std::cos(bubble.Phase + 0.75L) * 0.05L; break;
    }
    iMeshLocationSet(bubble.Mesh, MakeVec3(float(x), float(bubble.Y), 3));

    if (bubble.Alpha < 1) {
        bubble.Alpha += f * 0.015L;
        iMeshAlphaSet(bubble.Mesh, float(bubble.Alpha));
    }
    // The fallback avoids dividing by zero. Age 30 doubles the starting scale.
    const long double step = bubble.SizeStep != 0 ? bubble.SizeStep : 2;
    const float scale = float(0.1L / step * (bubble.Age / 30 + 1));
    iMeshScaleSet(bubble.Mesh, scale, scale, 0);

    if (bubble.Y > 13) {
        bubble.Active = 0;
        iMeshHide(bubble.Mesh);
    }
}

void StepBubbleStream(TRandom& random, TBubbleRecord* pool, int count, long double& timer, long double baseX,
                      long double f) {
    timer -= f * kFrameSeconds;
    if (timer < 0) {
        for (int i = 0; i < count; ++i) {
            if (pool[i].Active) continue;
            const int32_t sign = random.Sign();
            // BaseX is set here because StartBubble leaves it alone.
            pool[i].BaseX = sign * random(10) / 100.0L + baseX;
            // This shows the mesh without placing it; the loop below positions it within the same
            // call.
            StartBubble(random, pool[i]);
            break;
        }
        timer = random(80) / 1000.0L;
    }
    for (int i = 0; i < count; ++i)
        if (pool[i].Active) AnimateBubble(pool[i], f);
}
