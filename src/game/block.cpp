#include "game/block.h"

#include "game/game.h"
#include "scene/scene_objects.h"

namespace {

struct TKindData {
    const char* BodyFile;
    float BuildMass, RebuildMass;
    const char* MeshFile;
    float BuildDamping[4], RebuildDamping[4];
};

const TKindData kKinds[kBlockKinds] = {
    {"data\\Block_kub_.spg", 200, 20, "data\\Block_kub.x", {0.5f, 0.999f, 0, 0}, {1, 0.998f, 0, 0}},
    {"data\\Block_treug_.spg", 100, 10, "data\\Block_treug.x", {0, 0, 0, 0.998f}, {0, 0, 0, 0.998f}},
    {"data\\Block_krug_.spg", 100, 10, "data\\Block_krug.x", {10, 0.998f, 0, 0}, {10, 0.998f, 0, 0}},
};

}  // namespace

void TBlock::MakeEngineObjects(bool first) {
    const TKindData& k = kKinds[(Kind >= 1 && Kind <= kBlockKinds ? Kind : 1) - 1];
    Body = iBodySGCreate(k.BodyFile, first ? k.BuildMass : k.RebuildMass);
    Mesh = iBodyMeshCreate(k.MeshFile, Body);
    iMeshTextureSet(Mesh, Game->BlockTexture(Material));
    iMeshAlphaSet(Mesh, 0.6f);
    const float* d = first ? k.BuildDamping : k.RebuildDamping;
    iBodyDampingSet(Body, d[0], d[1], d[2], d[3]);
    iMeshRenderPrioritySet(Mesh, 5);
    iMeshZBiasSet(Mesh, 2);
    if (first) {
        X = 0;
        Y = 0;
        Z = -200;
    }
    iBodyLocationSet(Body, MakeVec3(float(X), float(Y), float(Z)), iTrue);
    for (int n = 1; n <= 20; ++n) {
        BallLinks[n] = iBodyBodyCreate(Game->Balls[n - 1].Body, Body);
        iBodyBodyRestitutionSet(BallLinks[n], 1);
        iBodyBodyFeedbackEnable(BallLinks[n], iTrue, iTrue, iTrue);
    }
    WallLink = iBodyBodyCreate(Body, Game->WallBody);
    iBodyBodyRestitutionSet(WallLink, 1);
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
    // Flat motion, the wall and ball links and the push back up come with the play rules.
}

void TBlock::Hit(uint8_t damage) {
    // Fragments, sparkles, score, material steps and releases come with the play rules.
}

void TBlock::Destroy() {
    iBodyDestroy(Body);
    iMeshDestroy(Mesh);
    iBodyBodyDestroy(WallLink);
    for (int n = 1; n <= 20; ++n) iBodyBodyDestroy(BallLinks[n]);
    Body = Mesh = WallLink = 0;
    for (iHandle& link : BallLinks) link = 0;
}
