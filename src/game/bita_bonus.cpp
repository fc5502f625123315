// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The seventeen effects of a bonus the bat catches.
#include "game/game.h"
#include "state/music.h"

namespace {

/// The alive ball in flight with the lowest number, or null.
TBall* FirstBallInFlight(TGame& game) {
    for (TBall& ball : game.Balls)
        if (ball.Alive && ball.Launched) return &ball;
    return nullptr;
}

TBall* FirstDeadBall(TGame& game) {
    // With every ball alive the result is null, and SplitBall then does nothing.
    for (TBall& ball : game.Balls)
        if (!ball.Alive) return &ball;
    return nullptr;
}

/// A dead ball given back as a copy of the first ball in flight, dx faster sideways.
void SplitBall(TGame& game, float dx) {
    TBall* ball = FirstDeadBall(game);
    TBall* source = FirstBallInFlight(game);
    if (!ball || !source) return;
    // Y has to be copied because TBall::Update holds the body at the stored height. Z is not
    // needed here: the ball's next Update reads it from the body.
    ball->X = source->X;
    ball->Y = source->Y;
    iBodyEnable(ball->Body);
    TVec3 p{0, 0, 0};
    iBodyLocation(source->Body, &p);
    iBodyLocationSet(ball->Body, p, iTrue);
    // Shows the mesh of the revived ball's own Kind, which is not copied from the source.
    iMeshShow(ball->KindMesh());
    TVec3 v{0, 0, 0};
    iBodyVelocity(source->Body, &v);
    v.x += dx;
    iBodyVelocitySet(ball->Body, v);
    ball->Alive = 1;
    ball->Launched = 1;
}

/// Switches the collision response of every existing link of `ball` with the level's blocks,
/// those of material 8 only, or all but those.
enum class TBlockSet { All, Unbreakable, Breakable };
void SetBlockResponse(TGame& game, const TBall& ball, TBlockSet which, bool on) {
    for (TBlock* block : game.LevelBlocks) {
        // Reaches only links that exist now, so a link made later needs its response set when it
        // is made.
        const iHandle link = block->BallLinks[ball.Number];
        if (link == 0) continue;
        if (which == TBlockSet::Unbreakable && block->Material != bmUnbreakable) continue;
        if (which == TBlockSet::Breakable && block->Material == bmUnbreakable) continue;
        iBodyBodyCollisionResponseEnable(link, on ? iTrue : iFalse);
    }
}

// The old mesh is hidden before Kind changes, because KindMesh looks it up by Kind. A dead ball
// changes kind too but stays hidden. The callers check the bounds.
void ChangeKind(TBall& ball, int step) {
    iMeshHide(ball.KindMesh());
    ball.Kind = uint8_t(ball.Kind + step);
    if (ball.Alive) iMeshShow(ball.KindMesh());
}

}  // namespace

// A step past either end is ignored, so the largest bat stays as it is. The old body and meshes
// are switched off while Size still names them.
void TBita::ChangeSize(int step) {
    const int size = Size + step;
    if (size < 1 || size > kBatSizes) return;
    iBodyDisable(PresentBody());
    HideMeshes();
    Size = uint8_t(size);
    iBodyEnable(PresentBody());
    ShowMeshes();
}

// The body depends on size alone, so only the meshes change.
void TBita::ChangeVariant(uint8_t variant) {
    HideMeshes();
    Variant = variant;
    ShowMeshes();
}

// The sound comes before the switch, so even a kind without an effect is heard. A sound already
// playing is not restarted.
void TBita::ApplyBonus(int32_t kind) {
    TGame& game = *Owner;
    const iHandle sound = kind == bnExtraLife ? ExtraLifeSound : BonusSound;
    if (!iSoundPlaying(sound)) {
        SetEffectVolume(Owner->Saved.LiveSettings, sound);
        iSoundPlayNow(sound, 0);
    }

    switch (kind) {
        case bnSplitBall:
            // Each call uses up one dead ball, so with a single one left only the first call adds
            // a ball.
            SplitBall(game, 5);
            SplitBall(game, -5);
            break;
        case bnBiggerBat: ChangeSize(+1); break;
        case bnSmallerBat: ChangeSize(-1); break;
        case bnFasterBalls:
            for (TBall& ball : game.Balls) {
                // A ball at the top level keeps its Velocity as well, so level and speed stop
                // rising together.
                if (ball.SpeedLevel >= 4) continue;
                ++ball.SpeedLevel;
                // Changes the stored speed only; SpeedCheck makes KeepSpeed bring the body to it
                // in flight. A stored 54 becomes 67.5. Balls launched later take their speed from
                // LaunchSpeed and the new level instead.
                ball.Velocity.x *= 1.25f;
                ball.Velocity.z *= 1.25f;
                ball.SpeedCheck = 1;
            }
            break;
        case bnSlowerBalls:
            for (TBall& ball : game.Balls) {
                if (ball.SpeedLevel <= -4) continue;
                --ball.SpeedLevel;
                // Divides by the factor the faster bonus multiplies by, so one of each returns
                // 67.5 to 54.
                ball.Velocity.x /= 1.25f;
                ball.Velocity.z /= 1.25f;
                ball.SpeedCheck = 1;
            }
            break;
        case bnExtraLife:
            if (game.GetLives() < 99) game.SetLives(game.GetLives() + 1);
            break;
        case bnLoseLife:
            // On the last life ServeAgain runs before LoseLife, the order RunExplosion uses too.
            // With more lives left, play goes on without a new serve.
            if (game.GetLives() <= 1) game.ServeAgain();
            game.LoseLife();
            break;
        case bnGun:
            ChangeVariant(bvGun);
            // Adds to the missiles left over. Changing to another variant does not clear them, but
            // Fire needs the gun variant to use them.
            game.SetMissiles(game.GetMissiles() + 36);
            break;
        case bnBallUp:
            for (TBall& ball : game.Balls) {
                if (ball.Kind >= baUnstoppable) continue;
                // The kind changes first because the tests below ask for the new kind.
                ChangeKind(ball, +1);
                if (ball.Kind == baPiercing) SetBlockResponse(game, ball, TBlockSet::Breakable, false);
                if (ball.Kind == baUnstoppable) SetBlockResponse(game, ball, TBlockSet::All, false);
            }
            break;
        case bnBallDown:
            for (TBall& ball : game.Balls) {
                // Here the tests ask for the old kind, so ChangeKind must come last. A ball
                // leaving baUnstoppable regains only its response to unbreakable blocks; if the
                // kind changed first, the next test could switch on the breakable ones as well.
                if (ball.Kind == baUnstoppable) SetBlockResponse(game, ball, TBlockSet::Unbreakable, true);
                if (ball.Kind == baPiercing) SetBlockResponse(game, ball, TBlockSet::All, true);
                if (ball.Kind > baPlain) ChangeKind(ball, -1);
            }
            break;
        case bnStickyBat: ChangeVariant(bvSticky); break;
        case bnMoreTime: game.LevelClock += 15; break;
        case bnLessTime: game.LevelClock -= 15; break;
        case bnSmallScore: game.SetScore(game.GetScore() + 50); break;
        case bnBigScore: game.SetScore(game.GetScore() + 450); break;
        case bnAutoBat:
            game.AutoBatFlag = 1;
            iBodyEnable(game.AutoBatBody);
            iMeshShow(game.AutoBatMesh);
            // Catching the bonus again sets the timer back to 30 rather than adding to it.
            game.AutoBatTimer = 30;
            break;
        case bnHelpWall:
            // The wall stays until a ball touches it, when TBall::Update switches it off. With a
            // BackgroundChoice outside 1..3 it works without a mesh being shown.
            iBodyEnable(game.HelpWallBody);
            if (game.BackgroundChoice >= 1 && game.BackgroundChoice <= 3)
                iMeshShow(game.HelpWallMeshes[game.BackgroundChoice - 1]);
            game.HelpWallFlag = 1;
            break;
        default: break;
    }
}
