#include "game/bonus.h"

#include "game/game.h"
#include "scene/scene_objects.h"

void TBonus::MakeEngineObjects() {
    Body = iBodySGCreate("data\\Ball1_.spg", 1);
    Mesh = iBodyMeshCreate("data\\Bonus.x", Body);
    iMeshTextureSet(Mesh, Game->BonusTexture(Kind));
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
            BatLinks[s] = iBodyBodyCreate(Body, Game->Bat.Bodies[s]);
            iBodyBodyFeedbackEnable(BatLinks[s], iTrue, iTrue, iTrue);
            iBodyBodyCollisionResponseEnable(BatLinks[s], iFalse);
        }
    }
}

void TBonus::Update() {
    // Fall, catch and miss come with the play rules.
}
