// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "game/internal/ball.h"

#include <cmath>

#include "game/game.h"
#include "state/music.h"

namespace {

// Gives each ball its engine objects and runs its flight frame by frame. Build and Rebuild make
// the trail, then the body with its meshes, then the links, which need that body. Update copies
// the body's place into X and Z, passes contacts on to blocks, enemies and walls, and sets
// SpeedCheck on a bounce. KeepSpeed answers that flag in a later frame without contact: physics
// chooses the direction, while the stored Velocity decides the speed.
struct TKindLook {
    TVec3 Colour;
    float Scale;
};
// Indexed by Kind - 1. Update uses Scale for both axes and for the start and end size of the trail
// particles.
const TKindLook kKindLooks[kBallKinds] = {
    {{0.3529412f, 0.3529412f, 1}, 10}, {{1, 0.47058824f, 0}, 15}, {{1, 0.47058824f, 0}, 20}, {{1, 0.47058824f, 0}, 30}};

// A link of 0 counts as no contact, so block links that do not exist can be passed without a test
// first.
bool Touched(iHandle link) { return link != 0 && iBodyBodyFeedback(link, -1, -1, 0, 0, 0, 0, 0, 0) != 0; }

void PlayEffect(const TSettings& settings, iHandle sound) {
    SetEffectVolume(settings, sound);
    iSoundPlayNow(sound, 0);
}

}  // namespace

// Kinds count from 1, so kind 2 reads entry 1 and gives 3. A kind outside the table does 0 damage
// instead of reading past it.
uint8_t BallDamage(uint8_t kind) {
    static const uint8_t kDamage[kBallKinds] = {1, 3, 3, 5};
    return kind >= 1 && kind <= kBallKinds ? kDamage[kind - 1] : 0;
}

// The level is clamped to -4..4 and shifted by 4 into the table: level 0 gives 54, and level 7 is
// treated as 4 and gives 90.846. The steps are uneven, so the values cannot be computed from one
// factor.
float LaunchSpeed(int32_t speedLevel) {
    static const float kSpeeds[9] = {30.87f, 35.505f, 40.824f, 46.8f, 54, 58.5f, 67.815f, 76.72725f, 90.846f};
    const int32_t level = speedLevel < -4 ? -4 : (speedLevel > 4 ? 4 : speedLevel);
    return kSpeeds[level + 4];
}

// TBita::ApplyBonus switches the collision response of existing block links by the same rule when
// a ball changes kind, so the two must agree.
bool BallPassesThrough(uint8_t ballKind, uint8_t blockMaterial) {
    return ballKind == baUnstoppable || (ballKind == baPiercing && blockMaterial != bmUnbreakable);
}

// Also creates the ball's sounds. RecreateBody does not come through here, so trail and sounds
// outlive a replaced body. The colour and scale set here last only until Update applies those of
// the Kind.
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

// All four kinds share one body and hang their meshes on it, so a change of kind only swaps the
// visible mesh. The body must come first because each mesh is attached to it.
void TBall::MakeBodyAndMeshes() {
    static const char* const kMeshes[kBallKinds] = {"data\\Ball1.x", "data\\Ball2.x", "data\\Ball3.x", "data\\Ball4.x"};
    static const char* const kTextures[kBallKinds] = {"data\\Ball1.jpg", "data\\Ball2.bmp", "data\\Ball3.jpg",
                                                      "data\\Ball4.jpg"};
    Body = iBodySGCreate("data\\Ball3_.spg", 10);
    for (int k = 0; k < kBallKinds; ++k) Meshes[k] = iBodyMeshCreate(kMeshes[k], Body);
    iBodyDampingSet(Body, 0, 1, 60, 0.95f);
    for (int k = 0; k < kBallKinds; ++k) iMeshTextureSet(Meshes[k], iTextureCreate(kTextures[k]));
}

// The bat has a separate body for each size, hence four bat links. Body and the owner's bodies
// must exist by now, and a new Body needs this call again.
void TBall::MakeLinks() {
    const TGame& game = *Owner;
    for (int s = 0; s < 4; ++s) BatLinks[s] = iBodyBodyCreate(Body, game.Bat.Bodies[s]);
    AutoBatLink = iBodyBodyCreate(Body, game.AutoBatBody);
    WallLink = iBodyBodyCreate(Body, game.WallBody);
    HelpWallLink = iBodyBodyCreate(Body, game.HelpWallBody);
    for (iHandle link : {BatLinks[0], BatLinks[1], BatLinks[2], BatLinks[3], AutoBatLink, WallLink, HelpWallLink}) {
        // Restitution 1 asks for a bounce without loss of speed; KeepSpeed corrects what the
        // solver still changes.
        iBodyBodyRestitutionSet(link, 1);
        iBodyBodyFeedbackEnable(link, iTrue, iTrue, iTrue);
    }
}

void TBall::Build() {
    MakeTrail();
    MakeBodyAndMeshes();
    Kind = baPlain;
    TVec3 p{0, 0, 0};
    iBodyLocation(Owner->Bat.PresentBody(), &p);
    X = p.x;
    Y = p.y;
    // The ball rests 3.33 up the field from the bat: with the bat at Z -250 it starts at -246.67.
    Z = static_cast<long double>(p.z) + 3.33L;
    iBodyLocationSet(Body, MakeVec3(p.x, p.y, float(Z)), iTrue);
    iBodyEnable(Body);
    MakeLinks();
    SpeedCheck = 0;
}

// Overwrites the handles without destroying the old objects, unlike RecreateBody, so it belongs
// where the engine's objects are already gone.
void TBall::Rebuild() {
    MakeTrail();
    MakeBodyAndMeshes();
    iBodyLocationSet(Body, MakeVec3(float(X), float(Y), float(Z)), iTrue);
    iBodyEnable(Body);
    MakeLinks();
}

void TBall::Update() {
    if (!Alive) return;
    TGame& game = *Owner;

    // Trail: its look follows the kind, and it streams away from the way the ball moves.
    if (Kind >= 1 && Kind <= kBallKinds) {
        const TKindLook& look = kKindLooks[Kind - 1];
        iParticleColorSet(TrailParticles, look.Colour, look.Colour);
        iParticleEmitterScaleSet(TrailEmitter, MakeVec2(look.Scale, look.Scale), MakeVec2(look.Scale, look.Scale));
    }
    iParticleEmitterLocationSet(TrailEmitter, MakeVec3(float(X), 1.5f, float(Z)));
    iParticleEmitterEmit(TrailEmitter, 20, 0.5f);
    TVec3 v{0, 0, 0};
    iBodyVelocity(Body, &v);
    iParticleGravitySet(TrailParticles, MakeVec3(-v.x, 1.5f, -v.z));

    // Something set a resting ball moving: it is in flight from now on.
    if (std::fabs(Velocity.x) < 1 && std::fabs(Velocity.z) < 1 && (v.z != 0 || v.x != 0)) {
        // Adopts the body's velocity as the speed to keep. A ball caught in flight by the sticky
        // bat keeps its stored Velocity, so it normally does not pass this test while it rests.
        Velocity = v;
        Launched = 1;
    }

    // Held on its plane; a body whose place is no longer a number is built again.
    TVec3 p{0, 0, 0};
    iBodyLocation(Body, &p);
    if (std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z)) {
        // X and Z have not taken the bad values, so they still hold the last good place. The new
        // body has no motion of its own, which is why the stored Velocity is set after it.
        RecreateBody();
        iBodyLocationSet(Body, MakeVec3(float(X), float(Y), float(Z)), iTrue);
        iBodyVelocitySet(Body, Velocity);
    } else {
        // Y is deliberately not read back: the body is returned to the stored height each frame,
        // which undoes any vertical drift.
        X = p.x;
        Z = p.z;
        iBodyLocationSet(Body, MakeVec3(p.x, float(Y), p.z), iTrue);
    }

    // Contacts since the last frame, in their order.
    bool contact = false;
    if (Touched(WallLink)) {
        contact = true;
        // Forces a correction in the next frame without contact, even when the speed is still
        // within KeepSpeed's tolerance.
        SpeedCheck = 1;
        PlayEffect(Owner->Saved.LiveSettings, WallSound);
    }
    if (Touched(AutoBatLink)) {
        contact = true;
        SpeedCheck = 1;
        if (Launched) PlayEffect(Owner->Saved.LiveSettings, BatSound);
    }
    if (Touched(HelpWallLink)) {
        contact = true;
        SpeedCheck = 1;
        // The help wall is good for one touch: body, mesh and flag are all switched off together,
        // the reverse of what ApplyBonus does.
        iBodyDisable(game.HelpWallBody);
        if (game.BackgroundChoice >= 1 && game.BackgroundChoice <= 3)
            iMeshHide(game.HelpWallMeshes[game.BackgroundChoice - 1]);
        game.HelpWallFlag = 0;
        PlayEffect(Owner->Saved.LiveSettings, WallSound);
    }
    const int size = game.Bat.Size;
    if (size >= 1 && size <= kBatSizes && Touched(BatLinks[size - 1])) {
        if (game.Bat.Variant == bvSticky) {
            // The sticky bat catches the ball and carries it until the next launch.
            SpeedCheck = 0;
            // contact stays unset here, but with Launched clear KeepSpeed is skipped, so the
            // stored speed is not pushed back into the resting ball. TBita::Step then moves it
            // along with the bat.
            iBodyVelocitySet(Body, MakeVec3(0, 0, 0));
            Launched = 0;
        } else {
            contact = true;
            SpeedCheck = 1;
        }
    }
    const uint8_t damage = BallDamage(Kind);
    for (TBlock* block : game.LevelBlocks) {
        // Number indexes the links, so it must be set before the first Update.
        if (!block->InUse || !Touched(block->BallLinks[Number])) continue;
        contact = true;
        block->Hit(damage);
        SpeedCheck = 1;
        // A sound still playing is left to finish, so blocks struck in quick succession do not
        // keep restarting it.
        if (!iSoundPlaying(BlockSound)) PlayEffect(Owner->Saved.LiveSettings, BlockSound);
    }
    for (TEnemy& enemy : game.Enemies) {
        if (!enemy.Active || !Touched(enemy.BallLinks[Number])) continue;
        contact = true;
        enemy.Hit(damage);
        SpeedCheck = 1;
    }

    // The frame after a bounce (or a speed change) brings the ball back to its stored speed.
    if (!contact && Launched) {
        // Read again because the body may have been replaced and given a new velocity since the
        // first reading.
        iBodyVelocity(Body, &v);
        KeepSpeed(v);
    }

    // Lost past either end of the field.
    iBodyLocation(Body, &p);
    // Only the flag and the velocity change here. TBita::Update starts the bat's explosion once no
    // ball is Alive.
    if (std::fabs(p.z) > 267) {
        Alive = 0;
        iBodyVelocitySet(Body, MakeVec3(0, 0, 0));
    }
}

// Compares squared speeds, so no root is needed when nothing changed. At speed 54 the square is
// 2916, and the tolerance of 1 allows a drift of about 0.009.
void TBall::KeepSpeed(const TVec3& v) {
    long double s =
        static_cast<long double>(Velocity.x) * Velocity.x + static_cast<long double>(Velocity.z) * Velocity.z;
    const long double now = static_cast<long double>(v.x) * v.x + static_cast<long double>(v.z) * v.z;
    if (!SpeedCheck && std::fabs(s - now) <= 1) return;
    SpeedCheck = 0;
    if (v.x == 0 && v.z == 0) {
        // Standing still in flight: no direction to keep, so the stored velocity comes back
        // (straight up the field at the launch speed if that was lost too).
        if (s < 1e-6L) Velocity = MakeVec3(0, 0, LaunchSpeed(SpeedLevel));
        Velocity.y = 0;
        iBodyVelocitySet(Body, Velocity);
        return;
    }
    long double nx = 0, nz = 0;
    // Handled apart because the ratio below divides by v.x.
    if (v.x == 0) {
        nz = std::sqrt(s);
    } else {
        // Scales the direction of v to the stored speed. With v = (3, -4) and a stored speed of
        // 10, s is 100, r is -4/3, nx becomes 6 and nz 8; the signs put back below give (6, -8).
        const long double r = static_cast<long double>(v.z) / v.x;
        nx = std::sqrt(s / (r * r + 1));
        // Rounding can make nx * nx slightly larger than s when the ball flies almost sideways;
        // without the clamp the root would be NaN and spread into the velocity.
        nz = std::sqrt(std::fmax(s - nx * nx, 0.0L));
    }
    // The roots carry no sign, so the direction of v is put back here.
    if (!(v.x > 0)) nx = -nx;
    if (!(v.z > 0)) nz = -nz;
    Velocity = MakeVec3(float(nx), 0, float(nz));
    iBodyVelocitySet(Body, Velocity);
}

// Leaves the new body without a velocity; the caller sets it. Meshes go before the body they are
// attached to.
void TBall::RecreateBody() {
    for (iHandle& mesh : Meshes) {
        iMeshHide(mesh);
        iMeshDestroy(mesh);
        mesh = 0;
    }
    iBodyDestroy(Body);
    MakeBodyAndMeshes();
    MakeLinks();
    iBodyLocationSet(Body, MakeVec3(float(X), float(Y), float(Z)), iTrue);
    iBodyEnable(Body);
    for (int k = 1; k <= kBallKinds; ++k)
        if (k != Kind) iMeshHide(Meshes[k - 1]);
    if (Alive) iMeshShow(KindMesh());

    // The old body took its block and enemy links with it: the ones that existed are made
    // again on the new body.
    TGame& game = *Owner;
    // Goes through the whole pool rather than LevelBlocks, so links held by blocks outside the
    // present level are renewed too.
    for (auto& block : game.BlockPool) {
        iHandle& link = block->BallLinks[Number];
        if (link == 0) continue;
        iBodyBodyDestroy(link);
        link = block->MakeBallLink(*this);
    }
    // Enemy links are renewed for active and inactive enemies alike, so an enemy activated later
    // already has a link to the new body.
    for (TEnemy& enemy : game.Enemies) {
        iBodyBodyDestroy(enemy.BallLinks[Number]);
        enemy.BallLinks[Number] = iBodyBodyCreate(Body, enemy.Body);
        iBodyBodyFeedbackEnable(enemy.BallLinks[Number], iTrue, iTrue, iTrue);
    }
}
