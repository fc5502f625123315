// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// What a breaking block sets going: a falling bonus or a roaming enemy, taken from the fixed
// pools (three of each kind); when all three of the kind are busy nothing is released.
#include <cmath>

#include "game/game.h"
#include "state/random.h"

bool TGame::ReleaseBonus(int32_t kind, long double x, long double z) {
    for (TBonus& bonus : Bonuses) {
        if (bonus.Active || bonus.Kind != kind) continue;
        iBodyLocationSet(bonus.Body, MakeVec3(float(x), 2, float(z)), iTrue);
        bonus.Active = 1;
        iMeshShow(bonus.Mesh);
        iBodyEnable(bonus.Body);
        for (int s = 0; s < kBatSizes; ++s) {
            // Seen by the bat's catch test, but the bonus passes through the bat.
            bonus.BatLinks[s] = iBodyBodyCreate(bonus.Body, Bat.Bodies[s]);
            iBodyBodyFeedbackEnable(bonus.BatLinks[s], iTrue, iTrue, iTrue);
            iBodyBodyCollisionResponseEnable(bonus.BatLinks[s], iFalse);
        }
        return true;
    }
    return false;
}

bool TGame::ReleaseEnemy(int32_t kind, long double x, long double z) {
    for (TEnemy& enemy : Enemies) {
        if (enemy.Active || enemy.Kind != kind) continue;
        enemy.X = x;
        enemy.Z = z;
        // A random heading at speed sqrt(200).
        const int32_t sx = Random.Sign();
        const long double vx = sx * Random(999) / 100.0L;
        const int32_t sz = Random.Sign();
        const long double vz = sz * std::sqrt(200 - vx * vx);
        enemy.Velocity = MakeVec3(float(vx), 0, float(vz));
        iBodyVelocitySet(enemy.Body, enemy.Velocity);
        iBodyLocationSet(enemy.Body, MakeVec3(float(enemy.X), float(enemy.Y), float(enemy.Z)), iTrue);
        enemy.Active = 1;
        iSkinMeshShow(enemy.SkinMesh);
        iBodyEnable(enemy.Body);
        enemy.HitPoints = enemy.Kind + 1;
        return true;
    }
    return false;
}
