// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The bat's frame: the explosion when the last ball is gone, the pointer's direction,
// launching and firing, and moving along the bat line with the balls that rest on it.
#include <cmath>

#include "game/game.h"
#include "state/frame_time.h"
#include "state/game_state.h"
#include "state/music.h"
#include "state/random.h"
#include "state/settings.h"

namespace {

/// |X| the bat's own movement stops at, by size 1..4.
const long double kTravelLimits[kBatSizes] = {70, 65, 60, 55};

// Offset of a muzzle from the bat's X and Z.
struct TMuzzle {
    int dx, dz;
};
/// Muzzles in firing order by size, kMuzzleCounts of them.
const TMuzzle kMuzzles[kBatSizes][3] = {
    {{0, 4}}, {{-11, 0}, {11, 0}}, {{-15, 0}, {15, 0}}, {{-19, 0}, {19, 0}, {0, 1}}};
// Needed because unused muzzle entries are filled with {0, 0}, which would otherwise pass for a
// muzzle at the bat's centre.
const int kMuzzleCounts[kBatSizes] = {1, 2, 2, 3};

void PlayEffect(const TSettings& settings, iHandle sound, bool now) {
    SetEffectVolume(settings, sound);
    if (now)
        iSoundPlayNow(sound, 0);
    else
        iSoundPlay(sound, 0);
}

TVec3 Vec(long double x, long double y, long double z) { return MakeVec3(float(x), float(y), float(z)); }

}  // namespace

// Sets everything up once; Exploding then makes Update call RunExplosion instead of moving the
// bat. The meshes are hidden by the present Size and Variant, so neither may change before this.
void TBita::StartExplosion() {
    Exploding = 1;
    HideMeshes();
    PlayEffect(Owner->Saved.LiveSettings, ExplodeSound, true);
    for (TBatSpark& spark : Sparks) {
        // Drawn in a statement of its own to fix the order of the two random draws, which a single
        // product would leave open.
        const int32_t sign = Owner->Random.Sign();
        const long double h = sign * Owner->Random(20);
        // Spread up to 6 either side of the bat (scaling the bat's place as well would throw
        // the sparks off the field whenever the bat is not in the middle).
        const TVec3 at = Vec(X + h / 10 * 3.12L, 1, -250);
        iParticleEmitterLocationSet(spark.EmitterA, at);
        iParticleEmitterLocationSet(spark.EmitterB, at);
    }
    for (TBatFragment& fragment : Fragments) {
        fragment.Alpha = 1;
        fragment.Spin = Owner->Random(360);
        iMeshEulerOrientationSet(fragment.Mesh, 0, 0, float(fragment.Spin), "xyz");
        fragment.StartX = X;
        fragment.StartZ = -250;
        fragment.Distance = 0;
        fragment.Visible = 1;
        // An angle in radians, in steps of a tenth: a draw of 30 gives 3.0. A full turn is about
        // 6.28, so the draws spread the fragments nearly all the way round.
        fragment.Direction = Owner->Random(60) / 10.0L;
        iMeshShow(fragment.Mesh);
        iMeshLocationSet(fragment.Mesh, Vec(fragment.StartX + std::cos(fragment.Direction) * fragment.Distance * 3, 0,
                                            fragment.StartZ + std::sin(fragment.Direction) * fragment.Distance * 3));
    }
}

// Distance serves as the clock: it runs from 0 to 1 alike for all fragments, and passing 1 ends
// the explosion.
void TBita::RunExplosion(long double f) {
    // Sparks are emitted only in the first three tenths. Fragment 0 can speak for the rest because
    // they all start at 0 and advance by the same amount.
    if (Fragments[0].Distance < 0.3L) {
        for (const TBatSpark& spark : Sparks) {
            iParticleEmitterEmit(spark.EmitterA, 100, 0.3f);
            iParticleEmitterEmit(spark.EmitterB, 100, 0.3f);
        }
    }
    for (int j = 1; j <= kBatFragments; ++j) {
        TBatFragment& fragment = Fragments[j - 1];
        // Odd-numbered fragments fly twice as far, 30 units against 15 at Distance 1.
        const long double k = j % 2 == 1 ? 30 : 15;
        iMeshLocationSet(fragment.Mesh, Vec(fragment.StartX + std::cos(fragment.Direction) * fragment.Distance * k, 0,
                                            fragment.StartZ + std::sin(fragment.Direction) * fragment.Distance * k));
        fragment.Spin += 2;  // per frame
        if (fragment.Spin > 360) fragment.Spin -= 360;
        iMeshEulerOrientationSet(fragment.Mesh, 0, 0, float(fragment.Spin), "xzy");
        if (fragment.Alpha > 0) {
            fragment.Alpha -= f * 0.01L;
            if (fragment.Alpha < 0) fragment.Alpha = 0;
        }
        iMeshAlphaSet(fragment.Mesh, float(fragment.Alpha));
        fragment.Distance += f * kFrameSeconds;
        if (fragment.Distance > 1) {
            // The first fragment to pass 1 ends it for all. The return below matters: the others
            // would pass 1 as well, and each would cost another life.
            for (TBatFragment& each : Fragments) {
                iMeshHide(each.Mesh);
                each.Visible = 0;
            }
            Owner->ServeAgain();
            Owner->LoseLife();
            return;
        }
    }
}

// Sends one missile from each muzzle of the present size, each costing one from the stock.
void TBita::Fire() {
    TGame& game = *Owner;
    if (game.GetMissiles() <= 0 || Variant != bvGun) return;
    PlayEffect(Owner->Saved.LiveSettings, ShotSound, false);
    if (Size < 1 || Size > kBatSizes) return;
    for (int i = 0; i < kMuzzleCounts[Size - 1]; ++i) {
        // Tested again for each muzzle because the loop changes both: the largest bat with two
        // missiles left fires at -19 and 19, turns plain and stops before the middle one.
        if (game.GetMissiles() <= 0 || Variant != bvGun) break;
        TBitaMissile* missile = nullptr;
        for (TBitaMissile& each : Missiles)
            if (!each.Active) {
                missile = &each;
                break;
            }
        // With no free missile the muzzle stays silent and nothing is taken from the stock.
        if (!missile) continue;
        const TMuzzle& muzzle = kMuzzles[Size - 1][i];
        missile->Active = 1;
        missile->Z = Z + muzzle.dz;
        missile->X = X + muzzle.dx;
        iMeshLocationSet(missile->Mesh, Vec(missile->X, missile->Y, missile->Z));
        iMeshShow(missile->Mesh);
        game.SetMissiles(game.GetMissiles() - 1);
        if (game.GetMissiles() == 0) {
            // Hidden while Variant still names the gun's meshes; the other way round they would
            // stay visible.
            HideMeshes();
            Variant = bvPlain;
            ShowMeshes();
        }
    }
}

// Moves the bodies of all sizes, including disabled ones, so ChangeSize finds the next one already
// in place.
void TBita::PlaceBodies() {
    const TVec3 at = Vec(X, Y, Z);
    for (iHandle body : Bodies) iBodyLocationSet(body, at, iTrue);
}

// Resting balls move by the same dx, so each keeps its place on the bat. The caller checks the
// travel limit.
void TBita::Step(long double dx, bool rightward) {
    TGame& game = *Owner;
    X += dx;
    PlaceBodies();
    for (TBall& ball : game.Balls) {
        if (!ball.Alive || ball.Launched) continue;
        ball.X += dx;
        iBodyLocationSet(ball.Body, Vec(ball.X, ball.Y, ball.Z), iTrue);
    }
    game.Effects.TrailBehindBat(X, Z, rightward);
}

// Once the bat explodes, the rest of the frame is skipped, so it can neither move nor fire. A ball
// resting on the bat counts as alive and prevents the explosion.
void TBita::Update() {
    TGame& game = *Owner;
    const long double f = game.Clock.FrameFactor;

    if (!Exploding) {
        bool anyAlive = false;
        for (const TBall& ball : game.Balls) anyAlive = anyAlive || ball.Alive;
        if (!anyAlive) StartExplosion();
    }
    if (Exploding) {
        RunExplosion(f);
        return;
    }

    // The pointer's direction. In a window the pointer is held by the engine and only its
    // motion counts: a direction once set holds until a frame without sideways motion.
    const bool windowed = Owner->Saved.LiveSettings.Windowed != 0;
    // Outside a window the pointer is put back to 0.5 at the end of the frame, which reads as 0.5
    // * 32 - 16 = 0; a reading of 0.75 gives 8, to the right.
    const long double motion = windowed ? iMouseMoveX() : iMouseX() * 32.0L - 16;
    if (!windowed || MouseDirection == mdNone) MouseDirection = motion < 0 ? mdLeft : (motion > 0 ? mdRight : mdNone);

    // One press launches all resting balls and also fires the gun.
    if (iKeyClick(Owner->Saved.LiveSettings.FireKey) || Owner->State.ClickedButton == mbLeft) {
        for (TBall& ball : game.Balls) {
            if (!ball.Alive || ball.Launched) continue;
            ball.Launched = 1;
            // Starts the ball one unit up the field from where it rested. ball.Z is left alone, as
            // the ball's next Update reads it from the body.
            iBodyLocationSet(ball.Body, Vec(ball.X, 0, ball.Z + 1), iTrue);
            const float s = LaunchSpeed(ball.SpeedLevel);
            // Stored as well as given to the body, since KeepSpeed takes its target speed from
            // here.
            ball.Velocity = MakeVec3(0, 0, s);
            iBodyVelocitySet(ball.Body, ball.Velocity);
        }
        Fire();
    }

    // Turns and pushes the bodies took from the physics are undone each frame; X, Y and Z alone
    // decide where the bat is.
    for (iHandle body : Bodies) iBodyEulerOrientationSet(body, 0, 0, 0, "xyz", iTrue);
    PlaceBodies();

    // A ball in flight pressed against the bat holds it where it is.
    bool mayMove = true;
    // An index from 0, falling back to the standard size when Size is out of range.
    const iHandle present = Size >= 1 && Size <= kBatSizes ? Size - 1 : bsStandard - 1;
    for (const TBall& ball : game.Balls)
        if (ball.Alive && ball.Launched && iBodyBodyFeedback(ball.BatLinks[present], -1, -1, 0, 0, 0, 0, 0, 0) != 0)
            mayMove = false;

    const long double limit = kTravelLimits[present];
    // The limit is tested before the step, so the bat can pass it by less than one step: at size
    // 2, X = 64.5 with f = 1 ends at 65.5. With both directions held the two steps normally cancel
    // out.
    if ((iKeyDown(Owner->Saved.LiveSettings.LeftKey) || MouseDirection == mdLeft) && mayMove && X > -limit)
        Step(-f, false);
    if ((iKeyDown(Owner->Saved.LiveSettings.RightKey) || MouseDirection == mdRight) && mayMove && X < limit)
        Step(f, true);

    if (motion == 0) MouseDirection = mdNone;
    // Recentred so that the next frame's reading measures only the motion since this one.
    if (!windowed) iMouseReset(MakeVec2(0.5f, 0.5f));
}
