// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "game/internal/bita_missile.h"

#include <cmath>

#include "game/game.h"

// Flies the bat's missiles, which hit by distance rather than through a physics body. TBita::Fire
// places an inactive missile and sets Active; Update then tests for hits, moves it and calls End,
// which frees it for another shot.
void TBitaMissile::Build() {
    Mesh = iMeshCreate("data\\sprite.x");
    iMeshScaleSet(Mesh, 1.8f, 4.9f, 0);
    iMeshTextureSet(Mesh, iTextureCreate("data\\Missile.png"));
    iMeshEulerOrientationSet(Mesh, 90, 0, 0, "xyz");
    Active = 0;
}

// Build clears Active, so a missile in flight does not survive a rebuild.
void TBitaMissile::Rebuild() { Build(); }

void TBitaMissile::Update() {
    if (!Active) return;
    TGame& game = *Owner;
    // Offsets of 4 and 5 give about 6.4, a hit; 5 and 5 give about 7.07, a miss.
    const auto near = [&](long double x, long double z) {
        const long double dx = x - X, dz = z - Z;
        return std::sqrt(dx * dx + dz * dz) < 7;
    };
    for (TBlock* block : game.LevelBlocks) {
        if (!block->InUse || !near(block->X, block->Z)) continue;
        // The first block in list order takes the hit, not the nearest.
        block->Hit(1);
        End();
        break;
    }
    // Tested even after a block was struck: one missile can hit both in a frame.
    for (TEnemy& enemy : game.Enemies) {
        if (!enemy.Active || !near(enemy.X, enemy.Z)) continue;
        enemy.Hit(1);
        End();
        break;
    }
    Z += Owner->Clock.FrameFactor;
    iMeshLocationSet(Mesh, MakeVec3(float(X), float(Y), float(Z)));
    // From the bat line at -250 this gives a range of about 90.
    if (Z > -160) End();
    if (game.Bat.Exploding) End();
}

// Can run several times in one frame without further effect.
void TBitaMissile::End() {
    iMeshHide(Mesh);
    Active = 0;
}
