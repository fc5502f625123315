// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "game/internal/enemy.h"

#include <cmath>

#include "game/game.h"
#include "state/music.h"

namespace {
const char* const kBodyFiles[kEnemyKinds] = {"data\\Mon1_.spg", "data\\Mon2_.spg", "data\\Ball4_.spg"};
const char* const kMeshFiles[kEnemyKinds] = {"data\\Mon1.x", "data\\Mon2.x", "data\\Mon3.x"};
}  // namespace

// Called by both Build and Rebuild. The bodies of the owner's 20 balls must already exist, because
// each link joins one of them to this new body.
void TEnemy::MakeEngineObjects() {
    // A kind outside 1..kEnemyKinds falls back to the first files; kind 3 gives index 2.
    const int k = (Kind >= 1 && Kind <= kEnemyKinds ? Kind : 1) - 1;
    HitSound = iSoundCreate("sound\\EnemyHit.wav", 0);
    DeathSound = iSoundCreate("sound\\Enemy1.wav", 0);
    Body = iBodySGCreate(kBodyFiles[k], 200);
    iBodyDisable(Body);
    SkinMesh = iBodySkinMeshCreate(kMeshFiles[k], Body);
    iSkinMeshAnimationSpeedSet(SkinMesh, 1000);
    iSkinMeshEulerOrientationSet(SkinMesh, -90, 180, 0, "xyz");
    for (int n = 1; n <= 20; ++n) {
        // Link n belongs to the ball at index n - 1, so slot 0 stays unused. TouchedByBall reads
        // the feedback enabled here.
        BallLinks[n] = iBodyBodyCreate(Owner->Balls[n - 1].Body, Body);
        iBodyBodyFeedbackEnable(BallLinks[n], iTrue, iTrue, iTrue);
    }
}

void TEnemy::Build(int32_t kind) {
    Kind = kind;
    MakeEngineObjects();
    Active = 0;
    Y = 0;
}

// Doesn't go through Build, which would clear Active and Y and lose the roaming state restored
// below.
void TEnemy::Rebuild() {
    MakeEngineObjects();
    // An enemy that was roaming when the engine closed roams on from where it was.
    if (Active) {
        iBodyLocationSet(Body, MakeVec3(float(X), float(Y), float(Z)), iTrue);
        iBodyEnable(Body);
        iBodyVelocitySet(Body, Velocity);
    }
}

bool TEnemy::TouchedByBall() const {
    for (int n = 1; n <= kBallCount; ++n)
        if (BallLinks[n] != 0 && iBodyBodyFeedback(BallLinks[n], -1, -1, 0, 0, 0, 0, 0, 0) != 0) return true;
    return false;
}

void TEnemy::Update() {
    TVec3 p{0, 0, 0};
    iBodyLocation(Body, &p);
    // Physics decides x and z; the height is forced back to Y and the rotation to zero every
    // frame, so a knock can't lift or tip the enemy.
    p.y = float(Y);
    X = p.x;
    Z = p.z;
    iBodyLocationSet(Body, p, iTrue);
    iBodyEulerOrientationSet(Body, 0, 0, 0, "xyz", iTrue);

    // Back from the sides and the band's edges, unless a ball is pushing it this frame.
    if (std::fabs(X) > 65 && (X > 0) == (Velocity.x > 0) && !TouchedByBall()) {
        Velocity.x = -Velocity.x;
        iBodyVelocitySet(Body, Velocity);
    }
    // The band runs from z -230 to -170, centred on -200.
    if (std::fabs(Z + 200) > 30 && (Z + 200 > 0) == (Velocity.z > 0) && !TouchedByBall()) {
        Velocity.z = -Velocity.z;
        iBodyVelocitySet(Body, Velocity);
    }
}

void TEnemy::Hit(uint8_t damage) {
    // Survives only with more than 1 point left: 5 points less 3 leaves 2 and it lives on, while 4
    // less 3 kills it.
    if (HitPoints - damage > 1) {
        SetEffectVolume(Owner->Saved.LiveSettings, HitSound);
        iSoundPlay(HitSound, 0);
        HitPoints -= damage;
        return;
    }
    TGame& game = *Owner;
    SetEffectVolume(Owner->Saved.LiveSettings, DeathSound);
    iSoundPlay(DeathSound, 0);
    game.Effects.StartEnemyBurst(Number, X, Z);
    static const int32_t kScores[kEnemyKinds] = {50, 75, 100};
    if (Kind >= 1 && Kind <= kEnemyKinds) game.SetScore(game.GetScore() + kScores[Kind - 1]);
    iSkinMeshHide(SkinMesh);
    iBodyPhysicsReset(Body);
    iBodyDisable(Body);
    // An inactive enemy can be released again.
    Active = 0;
}
