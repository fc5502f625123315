#include "game/enemy.h"

#include "game/game.h"
#include "scene/scene_objects.h"

namespace {
const char* const kBodyFiles[kEnemyKinds] = {"data\\Mon1_.spg", "data\\Mon2_.spg", "data\\Ball4_.spg"};
const char* const kMeshFiles[kEnemyKinds] = {"data\\Mon1.x", "data\\Mon2.x", "data\\Mon3.x"};
}  // namespace

void TEnemy::MakeEngineObjects() {
    const int k = (Kind >= 1 && Kind <= kEnemyKinds ? Kind : 1) - 1;
    HitSound = iSoundCreate("sound\\EnemyHit.wav", 0);
    DeathSound = iSoundCreate("sound\\Enemy1.wav", 0);
    Body = iBodySGCreate(kBodyFiles[k], 200);
    iBodyDisable(Body);
    SkinMesh = iBodySkinMeshCreate(kMeshFiles[k], Body);
    iSkinMeshAnimationSpeedSet(SkinMesh, 1000);
    iSkinMeshEulerOrientationSet(SkinMesh, -90, 180, 0, "xyz");
    for (int n = 1; n <= 20; ++n) {
        BallLinks[n] = iBodyBodyCreate(Game->Balls[n - 1].Body, Body);
        iBodyBodyFeedbackEnable(BallLinks[n], iTrue, iTrue, iTrue);
    }
}

void TEnemy::Build(int32_t kind) {
    Kind = kind;
    MakeEngineObjects();
    Active = 0;
    Y = 0;
}

void TEnemy::Rebuild() {
    MakeEngineObjects();
    // An enemy that was roaming when the engine closed roams on from where it was.
    if (Active) {
        iBodyLocationSet(Body, MakeVec3(float(X), float(Y), float(Z)), iTrue);
        iBodyEnable(Body);
        iBodyVelocitySet(Body, Velocity);
    }
}

void TEnemy::Update() {
    // Height, turns at the band edges come with the play rules.
}

void TEnemy::Hit(uint8_t damage) {
    // Damage, death, burst and score come with the play rules.
}
