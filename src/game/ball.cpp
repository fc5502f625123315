#include "game/ball.h"

#include "game/game.h"
#include "scene/scene_objects.h"

void TBall::MakeTrail() {
    TrailParticles = iParticleCreate("data\\particle_clot.dds", 100);
    iParticleGravitySet(TrailParticles, MakeVec3(0, 0, 1000));
    iParticleAirResistanceSet(TrailParticles, 10);
    iParticleColorSet(TrailParticles, MakeVec3(0, 0, 1), MakeVec3(0, 0, 1));
    iParticleLifetimeSet(TrailParticles, 0.5f);
    TrailEmitter = iParticleEmitterCreate(TrailParticles);
    iParticleEmitterLocationSet(TrailEmitter, MakeVec3(0, -3, 0));
    iParticleEmitterDirectionSet(TrailEmitter, MakeVec3(0, 0, 0), MakeVec3(0, 0, 0));
    iParticleEmitterSpeedSet(TrailEmitter, 4, 4.1f);
    iParticleEmitterScaleSet(TrailEmitter, MakeVec2(10, 10), MakeVec2(10, 10));
    iParticleRenderModeSet(TrailParticles, 0);
    iParticleShow(TrailParticles);

    BlockSound = iSoundCreate("sound\\Block1.wav", 0);
    BatSound = iSoundCreate("sound\\Bita_Sound.wav", 0);
    WallSound = iSoundCreate("sound\\Block10.wav", 0);
}

void TBall::MakeBodyAndMeshes() {
    static const char* const kMeshes[kBallKinds] = {"data\\Ball1.x", "data\\Ball2.x", "data\\Ball3.x",
                                                    "data\\Ball4.x"};
    static const char* const kTextures[kBallKinds] = {"data\\Ball1.jpg", "data\\Ball2.bmp",
                                                      "data\\Ball3.jpg", "data\\Ball4.jpg"};
    Body = iBodySGCreate("data\\Ball3_.spg", 10);
    for (int k = 0; k < kBallKinds; ++k) Meshes[k] = iBodyMeshCreate(kMeshes[k], Body);
    iBodyDampingSet(Body, 0, 1, 60, 0.95f);
    for (int k = 0; k < kBallKinds; ++k) iMeshTextureSet(Meshes[k], iTextureCreate(kTextures[k]));
}

void TBall::MakeLinks() {
    const TGame& game = *Game;
    for (int s = 0; s < 4; ++s) BatLinks[s] = iBodyBodyCreate(Body, game.Bat.Bodies[s]);
    AutoBatLink = iBodyBodyCreate(Body, game.AutoBatBody);
    WallLink = iBodyBodyCreate(Body, game.WallBody);
    HelpWallLink = iBodyBodyCreate(Body, game.HelpWallBody);
    for (iHandle link : {BatLinks[0], BatLinks[1], BatLinks[2], BatLinks[3], AutoBatLink, WallLink,
                         HelpWallLink}) {
        iBodyBodyRestitutionSet(link, 1);
        iBodyBodyFeedbackEnable(link, iTrue, iTrue, iTrue);
    }
}

void TBall::Build() {
    MakeTrail();
    MakeBodyAndMeshes();
    Kind = 1;
    TVec3 p{0, 0, 0};
    iBodyLocation(Game->Bat.PresentBody(), &p);
    X = p.x;
    Y = p.y;
    Z = static_cast<long double>(p.z) + 3.33L;
    iBodyLocationSet(Body, MakeVec3(p.x, p.y, float(Z)), iTrue);
    iBodyEnable(Body);
    MakeLinks();
    SpeedCheck = 0;
}

void TBall::Rebuild() {
    MakeTrail();
    MakeBodyAndMeshes();
    iBodyLocationSet(Body, MakeVec3(float(X), float(Y), float(Z)), iTrue);
    iBodyEnable(Body);
    MakeLinks();
}

void TBall::Update() {
    // Trail, contacts, speed keeping and the loss test come with the play rules.
}

void TBall::RecreateBody() {
    // Comes with the play rules (Update's rescue of a body that is not a number).
}
