// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "game/internal/block.h"

#include <algorithm>
#include <cmath>

#include "game/game.h"
#include "state/game_state.h"
#include "state/random.h"

namespace {

/// A body's mass and damping are its kind's however often it is made: a block made again with
/// the engine (a display change) plays as one made with the level scene, and a replay, played
/// in a program that never opened its engine again, meets the same blocks.
struct TKindData {
    const char* BodyFile;
    float Mass;
    const char* MeshFile;
    float Damping[4];
};

const TKindData kKinds[kBlockKinds] = {
    {"data\\Block_kub_.spg", 200, "data\\Block_kub.x", {0.5f, 0.999f, 0, 0}},
    {"data\\Block_treug_.spg", 100, "data\\Block_treug.x", {0, 0, 0, 0.998f}},
    {"data\\Block_krug_.spg", 100, "data\\Block_krug.x", {10, 0.998f, 0, 0}},
};

const TKindData& KindData(uint8_t kind) { return kKinds[(kind >= 1 && kind <= kBlockKinds ? kind : 1) - 1]; }

}  // namespace

void TBlock::MakeEngineObjects(bool first) {
    const TKindData& k = KindData(Kind);
    Body = iBodySGCreate(k.BodyFile, k.Mass);
    Mesh = iBodyMeshCreate(k.MeshFile, Body);
    iMeshTextureSet(Mesh, Owner->BlockTexture(Material));
    iMeshAlphaSet(Mesh, 0.6f);
    if (first) std::copy_n(k.Damping, 4, Damping);
    iBodyDampingSet(Body, Damping[0], Damping[1], Damping[2], Damping[3]);
    iMeshRenderPrioritySet(Mesh, 5);
    iMeshZBiasSet(Mesh, 2);
    if (first) {
        X = 0;
        Y = 0;
        Z = -200;
    }
    iBodyLocationSet(Body, MakeVec3(float(X), float(Y), float(Z)), iTrue);
    for (int n = 1; n <= 20; ++n) {
        BallLinks[n] = iBodyBodyCreate(Owner->Balls[n - 1].Body, Body);
        iBodyBodyRestitutionSet(BallLinks[n], 1);
        iBodyBodyFeedbackEnable(BallLinks[n], iTrue, iTrue, iTrue);
    }
    MakeWallLink();
}

void TBlock::SetPlacedDamping() {
    if (!MaterialDamping(Material, Damping)) std::copy_n(KindData(Kind).Damping, 4, Damping);
    iBodyDampingSet(Body, Damping[0], Damping[1], Damping[2], Damping[3]);
}

void TBlock::MakeWallLink() {
    WallLink = iBodyBodyCreate(Body, Owner->WallBody);
    iBodyBodyRestitutionSet(WallLink, 1);
}

iHandle TBlock::MakeBallLink(const TBall& ball) const {
    const iHandle link = iBodyBodyCreate(ball.Body, Body);
    iBodyBodyRestitutionSet(link, 1);
    iBodyBodyFeedbackEnable(link, iTrue, iTrue, iTrue);
    // A ball that passes through gets no bounce, but feedback was enabled above whatever its kind.
    // The response reflects the kind at this moment; later changes reach an existing link through
    // the bonus code.
    iBodyBodyCollisionResponseEnable(link, BallPassesThrough(ball.Kind, Material) ? iFalse : iTrue);
    return link;
}

void TBlock::Build(uint8_t kind, uint8_t material) {
    Kind = kind;
    Material = material;
    MakeEngineObjects(true);
}

void TBlock::Rebuild() {
    MakeEngineObjects(false);
    // A block of the level in play gets its place in the physics back: without this its
    // new body would stay disabled and the balls would pass through it until the next level.
    if (InUse) {
        iMeshZBiasSet(Mesh, Moving ? 1 : 3);
        iBodyEnable(Body);
    }
}

void TBlock::Update() {
    if (Cooldown > 0) --Cooldown;

    // Flat, at its height, and (but for triangles) never turned.
    TVec3 v{0, 0, 0};
    iBodyVelocity(Body, &v);
    v.y = 0;
    iBodyVelocitySet(Body, v);
    TVec3 p{0, 0, 0};
    iBodyLocation(Body, &p);
    p.y = float(Y);
    iBodyLocationSet(Body, p, iTrue);
    X = p.x;
    Z = p.z;
    if (Kind != bkTriangle) iBodyEulerOrientationSet(Body, 0, 0, 0, "xyz", iTrue);

    // Above the bat the wall body is open: blocks pushed there do not meet it.
    const bool openArea = Z <= -180 && std::fabs(X) <= 60;
    if (!openArea && WallLink == 0) {
        MakeWallLink();
    } else if (openArea && WallLink != 0) {
        iBodyBodyDestroy(WallLink);
        WallLink = 0;
    }

    // A link with each ball in flight within 8 units, none with the others.
    for (int n = 1; n <= kBallCount; ++n) {
        const TBall& ball = Owner->Balls[n - 1];
        iHandle& link = BallLinks[n];
        bool near = false;
        if (ball.Alive && ball.Launched) {
            TVec3 b{0, 0, 0};
            iBodyLocation(ball.Body, &b);
            near = std::fabs(b.x - X) <= 8 && std::fabs(b.z - Z) <= 8;
        }
        if (near) {
            if (link != 0)
                iBodyBodyEnable(link, iTrue);
            else
                link = MakeBallLink(ball);
        } else if (link != 0) {
            iBodyBodyDestroy(link);
            link = 0;
        }
    }

    // Pushed down to the bat's line: back up the field.
    if (Z < -245) iBodyVelocitySet(Body, MakeVec3(0, 0, 5));
}

void TBlock::Hit(uint8_t damage) {
    if (Cooldown != 0) return;
    TGame& game = *Owner;

    const int parts = Owner->Random(3) + 3;
    for (int i = 0; i < parts; ++i) game.Effects.StartDebrisPart(Kind, game.BlockTexture(Material), X, Z);
    game.Effects.StartHitSparkle(X, Z, Material);
    game.SetScore(game.GetScore() + 20 * Kind);

    for (int pass = 1; pass <= 3; ++pass) {
        if (pass == 2 && !(damage >= 2 && InUse)) break;
        if (pass == 3 && !(damage >= 3 && InUse)) break;
        if (Material >= bmFirstBrittle && Material <= bmLastBrittle) {
            InUse = 0;
            iMeshHide(Mesh);
            iBodyDisable(Body);
            Release(pass == 1);
        } else if (Material >= bmFirstHard && Material <= bmLastHard) {
            Material = uint8_t(Material - 2);
            iMeshTextureSet(Mesh, game.BlockTexture(Material));
            Cooldown = 20;
        }
    }
}

void TBlock::Release(bool firstPass) {
    TGame& game = *Owner;
    if (Owner->Random(6) == 3) {
        const int32_t kind = firstPass ? (Owner->Random(170) + 1 + 9) / 10 : bnBallUp;
        game.ReleaseBonus(kind, X, Z);
        return;
    }
    if (firstPass && Owner->Random(7) < Owner->State.Difficulty + 1) game.ReleaseEnemy(Owner->Random(3) + 1, X, Z);
}

void TBlock::Destroy() {
    iBodyDestroy(Body);
    iMeshDestroy(Mesh);
    iBodyBodyDestroy(WallLink);
    for (int n = 1; n <= 20; ++n) iBodyBodyDestroy(BallLinks[n]);
    // Zero means no object to the code that tests these handles, so none may keep its old value.
    Body = Mesh = WallLink = 0;
    for (iHandle& link : BallLinks) link = 0;
}
