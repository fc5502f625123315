// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Animation and starting of the five effect pools. Every pool is a fixed array made by the
// level build; a start takes the first inactive record and a full pool starts nothing.
#include <cmath>

#include "game/internal/block.h"
#include "game/internal/effects.h"
#include "state/frame_time.h"

namespace {

// Wrap point for the Phase counters below: a Phase that passes it restarts at 0 and does not carry
// the remainder.
constexpr long double kTwoPi = 6.283185307179586476925286766559L;

// Effect state is kept in long double, so many small per-frame steps add up without float
// rounding. The values are narrowed only here, as they go to the engine.
TVec3 Vec(long double x, long double y, long double z) { return MakeVec3(float(x), float(y), float(z)); }

/// Sparkle colours by material 1..7: system 1, then systems 2 to 4.
const TVec3 kSparkleFirst[7] = {{1, 0, 0}, {1, 0.42745098f, 0}, {1, 1, 0},          {0, 1, 0},
                                {0, 1, 1}, {0, 0, 1},           {0.49803922f, 0, 0}};
// Like the first table, this is indexed by material - 1, so it must keep one row for each material
// that passes the range check in StartHitSparkle.
const TVec3 kSparkleOthers[7] = {{1, 1, 1},
                                 {1, 1, 1},
                                 {0.74509805f, 0.81960785f, 0.7176471f},
                                 {0.16862746f, 0.23921569f, 0.44705883f},
                                 {1, 1, 1},
                                 {0.60784316f, 0.60784316f, 0.60784316f},
                                 {0, 0, 0}};

}  // namespace

// f is the frame factor, so f * kFrameSeconds is the time this frame covers. BatTrailTimer is only
// counted down here; TrailBehindBat tests and rearms it. Bubbles are animated before new ones
// spawn, so a fresh bubble takes its first step on the next update.
void TEffects::UpdatePartOne(long double f) {
    AnimateEnemyBursts(f);
    BatTrailTimer -= f * kFrameSeconds;
    AnimateTrailPuffs(f);
    AnimateAmbientBubbles(f);
    SpawnAmbientBubbles(f);
}

void TEffects::UpdatePartTwo(long double f) {
    AnimateDebris(f);
    AnimateSparkles(f);
}

// An active burst emits again at each update until its timer passes 0.5. Ending it only stops the
// emitting: nothing is hidden, because the particle system stays shown for the next burst.
void TEffects::AnimateEnemyBursts(long double f) {
    for (TEnemyBurst& burst : Bursts) {
        if (!burst.Active) continue;
        iParticleEmitterLocationSet(burst.Emitter, Vec(burst.X, 0.1L, burst.Z));
        iParticleEmitterEmit(burst.Emitter, 100, 0.3f);
        iParticleGravitySet(burst.Particles, MakeVec3(0, 0, 10));
        burst.Timer += kFrameSeconds * f;
        if (burst.Timer > 0.5L) burst.Active = 0;
    }
}

// A puff ends by Grow, not by Alpha. With f = 1, Alpha falls from 1 by 0.015 a frame and is used
// up after 67 frames, while Grow needs about 100 frames to pass 10. The puff has therefore faded
// out before its record is freed.
void TEffects::AnimateTrailPuffs(long double f) {
    for (int j = 1; j <= kTrailPuffs; ++j) {
        TTrailPuff& puff = TrailPuffs[j - 1];
        if (!puff.Active) continue;
        iMeshShow(puff.Mesh);
        puff.Grow += 0.1L * f;
        puff.Phase += 0.1L * f;
        if (puff.Phase > kTwoPi) puff.Phase = 0;
        // With Rise 3 and f = 1 this is 3 * 5 * 0.01 / 3 = 0.05 units a frame.
        puff.Z += puff.Rise * 5 * 0.01L * f / 3;
        // The sideways drift takes the frame factor twice (as the game has always done).
        const long double side = puff.Rise * f * f / 3;
        switch (puff.Drift) {
            case pdLeftFast: puff.X -= 0.25L * side; break;
            case pdLeftSlow: puff.X -= 0.125L * side; break;
            case pdRightFast: puff.X += 0.25L * side; break;
            case pdRightSlow: puff.X += 0.125L * side; break;
            default: break;
        }
        // The slot number lifts each puff by a further 0.01 (slot 1 lies at 0.51, slot 2 at 0.52),
        // so overlapping puffs do not share one plane.
        iMeshLocationSet(puff.Mesh, Vec(puff.X, 0.5L + 0.01L * j, puff.Z));
        if (puff.Alpha > 0) {
            puff.Alpha -= 0.015L * f;
            iMeshAlphaSet(puff.Mesh, float(puff.Alpha));
        }
        // A larger Size gives a smaller mesh: Size 1 grows from 2.0 to about 2.67 as Grow goes
        // from 0 to 10, and Size 2 from 1.0 to about 1.33. A Size of 0 counts as 1 to avoid
        // dividing by zero.
        const long double s = 2.0L / (puff.Size ? puff.Size : 1) * (puff.Grow / 30 + 1);
        iMeshScaleSet(puff.Mesh, float(s), float(s), 0);
        if (puff.Grow > 10) {
            puff.Active = 0;
            iMeshHide(puff.Mesh);
        }
    }
}

// Bubbles run the other way from puffs: they fade in from Alpha 0 and end by position. From the
// start at Z -267 to the limit of -150 is 117 units, which at Rise 3 and f = 1 (0.25 a frame)
// takes about 468 frames.
void TEffects::AnimateAmbientBubbles(long double f) {
    for (int k = 1; k <= kAmbientBubbles; ++k) {
        TAmbientBubble& bubble = AmbientBubbles[k - 1];
        if (!bubble.Active) continue;
        bubble.Grow += 0.1L * f;
        bubble.Phase += 0.1L * f;
        if (bubble.Phase > kTwoPi) bubble.Phase = 0;
        bubble.Z += bubble.Rise * 25 * 0.01L * f / 3;
        // BaseX stays fixed and the drift is worked out afresh from Grow, so the offset does not
        // build up twice. Wobble values other than the two tested here rise straight.
        long double x = bubble.BaseX;
        if (bubble.Wobble == bwRightward) x += bubble.Grow / 10;
        if (bubble.Wobble == bwLeftward) x -= bubble.Grow / 10;
        iMeshLocationSet(bubble.Mesh, Vec(x, 0.5L + 0.01L * k, bubble.Z));
        if (bubble.Alpha < 1) {
            bubble.Alpha += 0.015L * f;
            iMeshAlphaSet(bubble.Mesh, float(bubble.Alpha));
        }
        const long double s = 2.0L / (bubble.Size ? bubble.Size : 1) * (bubble.Grow / 30 + 1);
        iMeshScaleSet(bubble.Mesh, float(s), float(s), 0);
        if (bubble.Z > -150) {
            bubble.Active = 0;
            iMeshHide(bubble.Mesh);
        }
    }
}

// Bubbles come in waves. BubbleWaveTimer runs up to 30 and then restarts at a small random value,
// and bubbles start only while it is above 15. BubbleSpawnCountdown spaces the starts within a
// wave, with at most one start in each update.
void TEffects::SpawnAmbientBubbles(long double f) {
    BubbleSpawnCountdown -= kFrameSeconds * f;
    BubbleWaveTimer += kFrameSeconds * f;
    if (BubbleWaveTimer > 30) BubbleWaveTimer = random_(50) / 10.0L;
    if (BubbleSpawnCountdown < 0) {
        if (BubbleWaveTimer > 15) {
            // The lowest free slot wins. As StartAmbientBubble puts slots up to 40 on the left,
            // the right side gets bubbles only while those slots are all busy.
            for (int k = 1; k <= kAmbientBubbles; ++k) {
                if (!AmbientBubbles[k - 1].Active) {
                    StartAmbientBubble(k);
                    break;
                }
            }
        }
        // Rearmed even when nothing started, in the quiet part of the wave or with a full pool.
        BubbleSpawnCountdown = random_(40) / 1000.0L;
    }
}

void TEffects::TrailBehindBat(long double x, long double z, bool rightward) {
    // Drawn before the timer is tested, so every call uses up one random number. Moving it into
    // the condition would change the draws that follow.
    const int32_t n = random_(2);
    // StartTrailPuff must stay last in the condition because it changes the pool. The timer is
    // rearmed only after a real start, so a full pool is tried again on a later call.
    if (BatTrailTimer < 0 && n == 1 && StartTrailPuff(x, z, rightward)) BatTrailTimer = random_(40) / 1000.0L;
}

// k counts from 1. The slot is restarted even if it is active, so the caller picks a free one.
void TEffects::StartAmbientBubble(int k) {
    if (k < 1 || k > kAmbientBubbles) return;
    TAmbientBubble& bubble = AmbientBubbles[k - 1];
    const int32_t sign = random_.Sign();
    // The spread is in hundredths around -50 or 50: a draw of 250 with sign -1 in slot 7 gives
    // -2.5 - 50 = -52.5.
    bubble.BaseX = sign * random_(1000) / 100.0L + (k <= 40 ? -50 : 50);
    bubble.Z = -267;
    bubble.Size = uint8_t(random_(3) + 2);
    iMeshScaleSet(bubble.Mesh, 10.0f / bubble.Size, 10.0f / bubble.Size, 0);
    bubble.Wobble = uint8_t(random_(4));
    bubble.Active = 1;
    bubble.Alpha = 0;
    bubble.Phase = 0;
    bubble.Grow = 0;
    bubble.Rise = uint8_t(random_(3) + 3);
    iMeshShow(bubble.Mesh);
}

// Distance is really elapsed time: each part is placed afresh at its start plus 15 * Distance
// along Direction. It is hidden once Distance passes 2, about 30 units out.
void TEffects::AnimateDebris(long double f) {
    for (auto& kind : Debris) {
        for (TDebrisPart& part : kind) {
            if (!part.Active) continue;
            iMeshLocationSet(part.Mesh, Vec(part.StartX + std::cos(part.Direction) * 15 * part.Distance, 0,
                                            part.StartZ + std::sin(part.Direction) * 15 * part.Distance));
            part.Spin += 2;  // per frame, not time-scaled
            if (part.Spin > 360) part.Spin -= 360;
            // Only the z angle is non-zero, so the order "xzy" here gives the same turn as "xyz"
            // in StartDebrisPart.
            iMeshEulerOrientationSet(part.Mesh, 0, 0, float(part.Spin), "xzy");
            if (part.Alpha > 0) {
                part.Alpha -= 0.008L * f;
                // Clamped because the alpha is sent to the mesh below even after the fade has
                // ended.
                if (part.Alpha < 0) part.Alpha = 0;
            }
            iMeshAlphaSet(part.Mesh, float(part.Alpha));
            part.Distance += kFrameSeconds * f;
            if (part.Distance > 2) {
                iMeshHide(part.Mesh);
                part.Active = 0;
            }
        }
    }
}

// Works like the enemy bursts, but emits only until the timer passes 0.2. The zero gravity
// replaces the 100 set by MakeHitSparkles.
void TEffects::AnimateSparkles(long double f) {
    for (THitSparkle& set : Sparkles) {
        if (!set.Active) continue;
        iParticleEmitterLocationSet(set.Emitters[0], Vec(set.X, 1.5L, set.Z));
        iParticleEmitterEmit(set.Emitters[0], 100, 0.3f);
        iParticleGravitySet(set.Particles[0], MakeVec3(0, 0, 0));
        set.Timer += kFrameSeconds * f;
        if (set.Timer > 0.2L) set.Active = 0;
    }
}

// Unlike the other pools, the caller names the record, counting from 0. A burst still running
// under that number is moved and its timer starts over; a number out of range is ignored.
void TEffects::StartEnemyBurst(int32_t number, long double x, long double z) {
    if (number < 0 || number >= kEnemyBursts) return;
    TEnemyBurst& burst = Bursts[number];
    burst.Active = 1;
    burst.X = x;
    burst.Z = z;
    burst.Timer = 0;
}

// The mesh is not touched here: AnimateTrailPuffs shows and places it on its next run.
bool TEffects::StartTrailPuff(long double x, long double z, bool rightward) {
    for (TTrailPuff& puff : TrailPuffs) {
        if (puff.Active) continue;
        puff.X = x;
        puff.Z = z;
        puff.Size = uint8_t(random_(2) + 1);
        // Adds the draw to the side's fast value, so the drift values of one side must stay next
        // to each other in the enum.
        puff.Drift = uint8_t(random_(2) + (rightward ? pdRightFast : pdLeftFast));
        puff.Active = 1;
        puff.Alpha = 1;
        puff.Phase = 0;
        puff.Grow = 0;
        puff.Rise = uint8_t(random_(3) + 3);
        return true;
    }
    return false;
}

// kind counts from 1. TBlock::Hit asks for several parts and ignores the result, so a nearly full
// pool just gives fewer pieces.
bool TEffects::StartDebrisPart(int kind, iHandle texture, long double x, long double z) {
    if (kind < 1 || kind > kDebrisKinds) return false;
    for (TDebrisPart& part : Debris[kind - 1]) {
        if (part.Active) continue;
        iMeshTextureSet(part.Mesh, texture);
        part.Alpha = 1;
        part.Spin = random_(360);
        iMeshEulerOrientationSet(part.Mesh, 0, 0, float(part.Spin), "xyz");
        part.StartX = x;
        part.StartZ = z;
        part.Distance = 0;
        part.Active = 1;
        part.Direction = random_(60) / 10.0L;
        iMeshShow(part.Mesh);
        // Distance is still 0, so the part appears exactly at x, z.
        iMeshLocationSet(part.Mesh, Vec(part.StartX + std::cos(part.Direction) * part.Distance * 3, 0,
                                        part.StartZ + std::sin(part.Direction) * part.Distance * 3));
        return true;
    }
    return false;
}

bool TEffects::StartHitSparkle(long double x, long double z, uint8_t material) {
    for (THitSparkle& set : Sparkles) {
        if (set.Active) continue;
        set.X = x;
        set.Z = z;
        set.Timer = 0;
        set.Active = 1;
        set.Directions[0] = random_(60) / 10.0L;
        set.Directions[1] = set.Directions[0] + 1.2L + random_(10) / 10.0L;
        set.Directions[2] = set.Directions[1] + 1.2L + random_(10) / 10.0L;
        // A material outside the range still starts the sparkle, in whatever colours the set had
        // before. The check also keeps material - 1 inside the colour tables.
        if (material >= bmFirstBrittle && material <= bmLastHard) {
            iParticleColorSet(set.Particles[0], kSparkleFirst[material - 1], kSparkleFirst[material - 1]);
            for (int i = 1; i < 4; ++i)
                iParticleColorSet(set.Particles[i], kSparkleOthers[material - 1], kSparkleOthers[material - 1]);
        }
        return true;
    }
    return false;
}

TEffectCounts TEffects::ActiveCounts() const {
    // The loops add to these fields, so TEffectCounts has to start them at zero by its own
    // defaults.
    TEffectCounts counts;
    for (const TEnemyBurst& b : Bursts) counts.Bursts += b.Active ? 1 : 0;
    for (const TTrailPuff& p : TrailPuffs) counts.Puffs += p.Active ? 1 : 0;
    for (const TAmbientBubble& b : AmbientBubbles) counts.Bubbles += b.Active ? 1 : 0;
    for (const auto& kind : Debris)
        for (const TDebrisPart& p : kind) counts.Debris += p.Active ? 1 : 0;
    for (const THitSparkle& s : Sparkles) counts.Sparkles += s.Active ? 1 : 0;
    return counts;
}

void TEffects::Clear() {
    // Every record as the build left it, its engine handles kept.
    for (TEnemyBurst& burst : Bursts) {
        TEnemyBurst fresh;
        fresh.Particles = burst.Particles;
        fresh.Emitter = burst.Emitter;
        burst = fresh;
    }
    for (TTrailPuff& puff : TrailPuffs) {
        iMeshHide(puff.Mesh);
        // The temporary is complete before it is assigned, so the handle is read before the record
        // is overwritten. Without it the slot would lose its mesh.
        puff = TTrailPuff{.Mesh = puff.Mesh};
    }
    for (TAmbientBubble& bubble : AmbientBubbles) {
        iMeshHide(bubble.Mesh);
        bubble = TAmbientBubble{.Mesh = bubble.Mesh};
    }
    for (auto& kind : Debris)
        for (TDebrisPart& part : kind) {
            iMeshHide(part.Mesh);
            part = TDebrisPart{.Mesh = part.Mesh};
        }
    for (THitSparkle& set : Sparkles) {
        THitSparkle fresh;
        for (int i = 0; i < 4; ++i) {
            fresh.Particles[i] = set.Particles[i];
            fresh.Emitters[i] = set.Emitters[i];
        }
        set = fresh;
    }
    // TrailBehindBat needs a value below 0, so the first puff has to wait for an UpdatePartOne.
    // BubbleWaveTimer is not reset, so a wave carries on across a clear.
    BatTrailTimer = 0;
    BubbleSpawnCountdown = 0;
}
