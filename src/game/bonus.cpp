// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "game/internal/bonus.h"

#include "game/game.h"

void TBonus::MakeEngineObjects() {
    Body = iBodySGCreate("data\\Ball1_.spg", 1);
    Mesh = iBodyMeshCreate("data\\Bonus.x", Body);
    iMeshTextureSet(Mesh, Owner->BonusTexture(Kind));
    iMeshRenderPrioritySet(Mesh, 6);
}

void TBonus::Build(int32_t kind) {
    Kind = kind;
    MakeEngineObjects();
    Active = 0;
}

void TBonus::Rebuild() {
    MakeEngineObjects();
    for (iHandle& link : BatLinks) link = 0;
    // A bonus that was falling when the engine closed falls on: its body and its links with
    // the bat come back as a release makes them, or it would hang where it was, uncatchable.
    if (Active) {
        iBodyEnable(Body);
        for (int s = 0; s < 4; ++s) {
            BatLinks[s] = iBodyBodyCreate(Body, Owner->Bat.Bodies[s]);
            iBodyBodyFeedbackEnable(BatLinks[s], iTrue, iTrue, iTrue);
            iBodyBodyCollisionResponseEnable(BatLinks[s], iFalse);
        }
    }
}

void TBonus::Update() {
    TGame& game = *Owner;
    if (!Active) return;
    if (game.Bat.Exploding) {
        // Frozen for the explosion. Not driving the fall is not enough: the body would keep
        // the velocity of its last frame and drift past the bat line unseen.
        iBodyVelocitySet(Body, MakeVec3(0, 0, 0));
        return;
    }

    iBodyVelocitySet(Body, MakeVec3(0, 0, -20));
    Spin += Owner->Clock.FrameFactor * 5;
    if (Spin > 360) Spin = 0;
    iBodyEulerOrientationSet(Body, 0, 0, float(Spin), "xyz", iTrue);

    // Caught by the bat body of any size.
    for (iHandle link : BatLinks) {
        if (link == 0 || iBodyBodyFeedback(link, -1, -1, 0, 0, 0, 0, 0, 0) == 0) continue;
        iBodyDisable(Body);
        iMeshHide(Mesh);
        Active = 0;
        DropBatLinks();
        game.Bat.ApplyBonus(Kind);
        return;
    }

    TVec3 p{0, 0, 0};
    iBodyLocation(Body, &p);
    if (p.z < -260) {
        Active = 0;
        DropBatLinks();
        iMeshHide(Mesh);
    }
}

void TBonus::DropBatLinks() {
    for (iHandle& link : BatLinks) {
        iBodyBodyDestroy(link);
        link = 0;
    }
}
