// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Bonuses in play: the fall, the catch by the bat through the physics, the miss, the pause
// while the bat explodes, the seventeen effects of a caught bonus, and the auto-bat and the
// help wall that two of them set going.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "play_fixture.h"
#include "scores/scores.h"

namespace {

constexpr int kScoreKind = 14;  ///< 50 points: a catch shows in the score, a miss does not

class PlayBonus : public TPlayTest {
protected:
    void SetUp() override {
        TPlayTest::SetUp();
        StartQuietLevel();
    }
    /// The first of the three bonuses of a kind (ReleaseBonus takes them in order).
    TBonus& FirstOfKind(int kind) { return game->Bonuses[3 * (kind - 1)]; }
    bool BatMeshShown(int size, int variant) { return Mesh(game->Bat.Parts[size - 1][variant][0]).shown; }
};

// ---- Fall, catch and miss ---------------------------------------------------------------

struct TCatchCase {
    const char* name;
    int batSize;
    float x;  ///< where the bonus falls; the bat stands at 0
    bool caught;
};

TEST_F(PlayBonus, AFallingBonusIsCaughtByThePresentBatBodyAndTakesEffectOnce) {
    // The half widths of the bat bodies are about 8, 12, 16 and 20 by size; a bonus is 2.2 wide.
    const TCatchCase cases[] = {
        {"small bat, centre", 1, 0, true},         {"small bat, 13 aside", 1, 13, false},
        {"standard bat, 13 aside", 2, 13, true},   {"standard bat, 20 aside", 2, 20, false},
        {"double-big bat, 20 aside", 4, 20, true},
    };
    for (const TCatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetBatSize(c.batSize);
        game->SetScore(0);
        TBonus& bonus = FirstOfKind(kScoreKind);
        const int sounds = Plays(game->Bat.BonusSound);
        ASSERT_TRUE(game->ReleaseBonus(kScoreKind, c.x, -225));
        EXPECT_TRUE(Body(bonus.Body).enabled);
        EXPECT_TRUE(Mesh(bonus.Mesh).shown);

        // It falls at 20 units a second: some 60 frames to the bat, 130 past the miss line.
        const int frames = FramesUntil([&] { return !bonus.Active; }, 400);
        ASSERT_FALSE(bonus.Active);
        EXPECT_GT(frames, 40);
        EXPECT_LT(frames, 140);
        EXPECT_FALSE(Mesh(bonus.Mesh).shown);
        for (iHandle link : bonus.BatLinks) EXPECT_EQ(link, 0);
        EXPECT_EQ(game->GetScore(), c.caught ? 50 : 0);
        EXPECT_EQ(Plays(game->Bat.BonusSound) - sounds, c.caught ? 1 : 0);
        // A caught bonus leaves the physics; a missed one stays enabled, hidden, below the line.
        EXPECT_EQ(Body(bonus.Body).enabled, !c.caught);
        if (!c.caught) {
            EXPECT_LT(BodyAt(bonus.Body).z, -260);
        }
    }
}

TEST_F(PlayBonus, AMissedBonusCanBeReleasedAgain) {
    for (float x : {40.f, 50.f, 60.f}) ASSERT_TRUE(game->ReleaseBonus(kScoreKind, x, -240));
    EXPECT_FALSE(game->ReleaseBonus(kScoreKind, -40, -200));  // all three of the kind fall

    FramesUntil([&] { return !FirstOfKind(kScoreKind).Active; }, 200);
    ASSERT_FALSE(FirstOfKind(kScoreKind).Active);
    EXPECT_EQ(game->GetScore(), 0);

    ASSERT_TRUE(game->ReleaseBonus(kScoreKind, -40, -200));
    TBonus& again = FirstOfKind(kScoreKind);
    EXPECT_TRUE(again.Active);
    EXPECT_TRUE(Mesh(again.Mesh).shown);
    EXPECT_NEAR(BodyAt(again.Body).x, -40, 1e-3);
    EXPECT_NEAR(BodyAt(again.Body).z, -200, 1e-3);
    for (iHandle link : again.BatLinks) EXPECT_NE(link, 0);
}

TEST_F(PlayBonus, ABonusOnTheBatIsCaughtAndOneBelowTheLineMissedInTheNextFrame) {
    ASSERT_TRUE(game->ReleaseBonus(14, 0, -248));
    ASSERT_TRUE(game->ReleaseBonus(15, 40, -261));
    Frame();
    EXPECT_FALSE(FirstOfKind(14).Active);
    EXPECT_FALSE(FirstOfKind(15).Active);
    EXPECT_EQ(game->GetScore(), 50);  // only the one on the bat took effect
}

TEST_F(PlayBonus, WhileTheBatExplodesFallingBonusesStandStillNeitherCaughtNorMissed) {
    game->Balls[0].Alive = 0;  // the last ball lost: the bat explodes in the next frame
    iMeshHide(game->Balls[0].KindMesh());
    // As in the frame above: one bonus on the bat, one below the miss line.
    ASSERT_TRUE(game->ReleaseBonus(14, 0, -248));
    ASSERT_TRUE(game->ReleaseBonus(15, 40, -261));
    TBonus& onBat = FirstOfKind(14);
    TBonus& below = FirstOfKind(15);

    for (int i = 0; i < 20; ++i) Frame();
    ASSERT_TRUE(game->Bat.Exploding);
    for (TBonus* bonus : {&onBat, &below}) {
        EXPECT_TRUE(bonus->Active);
        EXPECT_TRUE(Mesh(bonus->Mesh).shown);
        EXPECT_EQ(VelocityOf(bonus->Body).z, 0);
    }
    EXPECT_NEAR(BodyAt(onBat.Body).z, -248, 1e-3);
    EXPECT_NEAR(BodyAt(below.Body).z, -261, 1e-3);
    EXPECT_EQ(game->GetScore(), 0);
}

TEST_F(PlayBonus, ABonusFallingWhenTheBatExplodesStopsForTheExplosionAndFallsOnAfterIt) {
    ASSERT_TRUE(game->ReleaseBonus(kScoreKind, 40, -250));
    TBonus& bonus = FirstOfKind(kScoreKind);
    for (int i = 0; i < 5; ++i) Frame();
    game->Balls[0].Alive = 0;
    Frame();
    ASSERT_TRUE(game->Bat.Exploding);
    Frame();
    const float stoppedAt = BodyAt(bonus.Body).z;
    FramesUntil([&] { return !game->Bat.Exploding; }, 200);
    EXPECT_NEAR(BodyAt(bonus.Body).z, stoppedAt, 1e-3);
    EXPECT_TRUE(bonus.Active);
    // Then it falls on and is missed below the line.
    FramesUntil([&] { return !bonus.Active; }, 200);
    EXPECT_FALSE(bonus.Active);
    EXPECT_LT(BodyAt(bonus.Body).z, -260);
    EXPECT_EQ(game->GetScore(), 0);
}

// ---- The effects --------------------------------------------------------------------------

struct TCounterCase {
    const char* name;
    int kind;
    int lives, livesAfter;
    long double clockStep;
    int scoreStep;
};

TEST_F(PlayBonus, CounterBonusesChangeLivesClockAndScoreAndPlayTheirSound) {
    const TCounterCase cases[] = {
        {"extra life", 6, 3, 4, 0, 0},    {"extra life at 99", 6, 99, 99, 0, 0},
        {"lose a life", 7, 3, 2, 0, 0},   {"more time", 12, 3, 3, 15, 0},
        {"less time", 13, 3, 3, -15, 0},  {"50 points", 14, 3, 3, 0, 50},
        {"450 points", 15, 3, 3, 0, 450}, {"kind 0", 0, 3, 3, 0, 0},
        {"kind 18", 18, 3, 3, 0, 0},
    };
    for (const TCounterCase& c : cases) {
        SCOPED_TRACE(c.name);
        game->SetLives(c.lives);
        game->SetScore(1000);
        game->LevelClock = 100;
        const int bonusSounds = Plays(game->Bat.BonusSound);
        const int lifeSounds = Plays(game->Bat.ExtraLifeSound);
        game->Bat.ApplyBonus(c.kind);
        EXPECT_EQ(game->GetLives(), c.livesAfter);
        EXPECT_EQ(game->LevelClock, 100 + c.clockStep);
        EXPECT_EQ(game->GetScore(), 1000 + c.scoreStep);
        EXPECT_FALSE(game->GameOverFlag);
        EXPECT_EQ(Plays(game->Bat.ExtraLifeSound) - lifeSounds, c.kind == 6 ? 1 : 0);
        EXPECT_EQ(Plays(game->Bat.BonusSound) - bonusSounds, c.kind == 6 ? 0 : 1);
    }
}

TEST_F(PlayBonus, ABonusSoundStillPlayingIsNotStartedAgain) {
    for (int kind : {6, 14}) {
        const iHandle sound = kind == 6 ? game->Bat.ExtraLifeSound : game->Bat.BonusSound;
        SCOPED_TRACE(kind);
        playingSounds = {SoundId(sound)};
        const int plays = Plays(sound);
        const int lives = game->GetLives(), score = game->GetScore();
        game->Bat.ApplyBonus(kind);
        game->Bat.ApplyBonus(kind);
        EXPECT_EQ(Plays(sound), plays);
        // The effect is not held back with the sound.
        EXPECT_EQ(game->GetLives(), lives + (kind == 6 ? 2 : 0));
        EXPECT_EQ(game->GetScore(), score + (kind == 14 ? 100 : 0));
    }
}

TEST_F(PlayBonus, LosingTheLastLifeEndsTheGame) {
    program.Saved.Records = TRecordTables{};
    SetBatSize(4);
    SetBatVariant(1);
    Fly(game->Balls[0], 10, -200, 0, 40);
    Fly(game->Balls[1], -10, -200, 0, 40);
    game->SetLives(1);
    game->Bat.ApplyBonus(7);

    EXPECT_TRUE(game->GameOverFlag);
    EXPECT_EQ(game->GetLives(), 1);
    EXPECT_TRUE(World().sprites.at(size_t(game->GameOverSprite)).shown);
    EXPECT_EQ(Plays(game->GameOverSound), 1);
    // Served again as after the bat's explosion: the plain standard bat below the line,
    // ball 1 resting on it, every other ball gone.
    EXPECT_EQ(game->Bat.Size, 2);
    EXPECT_EQ(game->Bat.Variant, 0);
    EXPECT_EQ(game->Bat.Z, -270);
    EXPECT_TRUE(game->Balls[0].Alive);
    EXPECT_FALSE(game->Balls[0].Launched);
    EXPECT_FALSE(game->Balls[1].Alive);

    // Play stops; three seconds later the game is left.
    const long double clockThen = game->LevelClock;
    for (int i = 0; i < 100; ++i) Frame();
    EXPECT_TRUE(game->GameOverFlag);
    EXPECT_EQ(game->LevelClock, clockThen);
    FramesUntil([&] { return !game->GameOverFlag; }, 400);
    EXPECT_EQ(program.State.GameState, gsMainMenu);
}

struct TBallSplitCase {
    const char* name;
    std::function<void(TPlayTest&, TGame&)> setUp;
    /// Every ball alive afterwards: its number, whether in flight, its x velocity.
    struct TBallAfter {
        int number;
        bool launched;
        float vx;
    };
    std::vector<TBallAfter> after;
};

TEST_F(PlayBonus, MoreBallsCopyTheFirstBallInFlightFiveFasterEachWay) {
    const TBallSplitCase cases[] = {
        {"ball 1 in flight",
         [](TPlayTest&, TGame& g) { g.Balls[0].Launched = 1; },
         {{1, true, 3}, {2, true, 8}, {3, true, -2}}},
        {"every ball resting on the sticky bat",
         [](TPlayTest&, TGame& g) {
             g.Bat.Variant = 2;
             g.Balls[1].Alive = 1;
             g.Balls[1].Launched = 0;
         },
         {{1, false, 3}, {2, false, 3}}},
        {"ball 1 lost: the first copy becomes the source of the second",
         [](TPlayTest&, TGame& g) {
             g.Balls[0].Alive = 0;
             g.Balls[0].Launched = 0;
             g.Balls[1].Alive = 1;
             g.Balls[1].Launched = 1;
             g.Balls[2].Alive = 1;
             g.Balls[2].Launched = 1;
         },
         {{1, true, 8}, {2, true, 3}, {3, true, 3}, {4, true, 3}}},
        {"one dead ball left",
         [](TPlayTest&, TGame& g) {
             for (int i = 0; i < kBallCount - 1; ++i) {
                 g.Balls[i].Alive = 1;
                 g.Balls[i].Launched = 1;
             }
         },
         {}},
    };
    for (const TBallSplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every ball in the same place at velocity (3, 30) and dead unless the case says so.
        for (TBall& ball : game->Balls) {
            Fly(ball, 10, -200, 3, 30);
            ball.Alive = 0;
            ball.Launched = 0;
            iMeshHide(ball.KindMesh());
            iBodyDisable(ball.Body);
        }
        game->Balls[0].Alive = 1;
        iBodyEnable(game->Balls[0].Body);
        iBodyVelocitySet(game->Balls[0].Body, MakeVec3(3, 0, 30));
        c.setUp(*this, *game);
        for (TBall& ball : game->Balls)
            if (ball.Alive) iBodyEnable(ball.Body);
        std::vector<bool> aliveBefore;
        for (const TBall& ball : game->Balls) aliveBefore.push_back(ball.Alive != 0);

        game->Bat.ApplyBonus(1);
        if (c.after.empty()) {
            // Only ball 20 was dead: it comes back 5 faster to the right of ball 1.
            EXPECT_TRUE(game->Balls[19].Alive);
            EXPECT_TRUE(game->Balls[19].Launched);
            EXPECT_NEAR(VelocityOf(game->Balls[19].Body).x, 8, 1e-3);
            continue;
        }
        int alive = 0;
        for (const TBall& ball : game->Balls) alive += ball.Alive;
        EXPECT_EQ(alive, int(c.after.size()));
        for (const auto& a : c.after) {
            SCOPED_TRACE(a.number);
            const TBall& ball = game->Balls[a.number - 1];
            EXPECT_TRUE(ball.Alive);
            EXPECT_EQ(ball.Launched != 0, a.launched);
            EXPECT_NEAR(VelocityOf(ball.Body).x, a.vx, 1e-3);
            if (aliveBefore[size_t(a.number - 1)]) continue;
            // A copy: in the physics and shown, where its source was, moving up as it did.
            EXPECT_TRUE(Body(ball.Body).enabled);
            EXPECT_TRUE(Mesh(ball.KindMesh()).shown);
            EXPECT_NEAR(VelocityOf(ball.Body).z, 30, 1e-3);
        }
    }
}

TEST_F(PlayBonus, ACopiedBallStartsWhereItsSourceIs) {
    TBall& source = game->Balls[0];
    Fly(source, -20, -190, 3, 30);
    game->Bat.ApplyBonus(1);
    for (int n : {2, 3}) {
        const TBall& copy = game->Balls[n - 1];
        EXPECT_NEAR(BodyAt(copy.Body).x, -20, 1e-3);
        EXPECT_NEAR(BodyAt(copy.Body).z, -190, 1e-3);
        EXPECT_EQ(copy.X, source.X);
    }
}

struct TSizeCase {
    int size, kind, sizeAfter;
};

TEST_F(PlayBonus, SizeBonusesStepTheBatWithinItsFourSizes) {
    const TSizeCase cases[] = {{2, 2, 3}, {3, 2, 4}, {4, 2, 4}, {2, 3, 1}, {1, 3, 1}, {4, 3, 3}};
    for (const TSizeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " kind " + std::to_string(c.kind));
        SetBatSize(c.size);
        const int sounds = Plays(game->Bat.BonusSound);
        game->Bat.ApplyBonus(c.kind);
        EXPECT_EQ(game->Bat.Size, c.sizeAfter);
        for (int s = 1; s <= kBatSizes; ++s) {
            EXPECT_EQ(Body(game->Bat.Bodies[s - 1]).enabled, s == c.sizeAfter) << "body of size " << s;
            EXPECT_EQ(BatMeshShown(s, 0), s == c.sizeAfter) << "meshes of size " << s;
        }
        EXPECT_EQ(Plays(game->Bat.BonusSound) - sounds, 1);
    }
}

TEST_F(PlayBonus, SpeedBonusesStepEveryBallsStoredSpeedUpToFourLevels) {
    for (int kind : {4, 5}) {
        SCOPED_TRACE(kind);
        const int step = kind == 4 ? 1 : -1;
        const long double factor = kind == 4 ? 1.25L : 0.8L;
        for (TBall& ball : game->Balls) {
            ball.SpeedLevel = 0;
            ball.Velocity = MakeVec3(6, 0, 40);
            ball.SpeedCheck = 0;
        }
        for (int n = 1; n <= 5; ++n) {
            game->Bat.ApplyBonus(kind);
            const int level = step * (n < 4 ? n : 4);
            const long double scale = std::pow(factor, std::abs(level));
            for (int b : {1, 7}) {  // alive or not
                SCOPED_TRACE("bonus " + std::to_string(n) + ", ball " + std::to_string(b));
                const TBall& ball = game->Balls[b - 1];
                EXPECT_EQ(ball.SpeedLevel, level);
                EXPECT_NEAR(ball.Velocity.x, 6 * scale, 1e-3);
                EXPECT_NEAR(ball.Velocity.z, 40 * scale, 1e-3);
                EXPECT_TRUE(ball.SpeedCheck);
            }
        }
    }
}

struct TVariantCase {
    const char* name;
    int variant, kind, variantAfter, missilesStep;
};

TEST_F(PlayBonus, GunAndStickyBonusesChangeTheBatsVariant) {
    const TVariantCase cases[] = {
        {"gun on the plain bat", 0, 8, 1, 36},  {"gun on the sticky bat", 2, 8, 1, 36},
        {"gun on the gun bat", 1, 8, 1, 36},    {"sticky on the plain bat", 0, 11, 2, 0},
        {"sticky on the gun bat", 1, 11, 2, 0},
    };
    for (const TVariantCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetBatVariant(c.variant);
        game->SetMissiles(5);
        game->Bat.ApplyBonus(c.kind);
        EXPECT_EQ(game->Bat.Variant, c.variantAfter);
        EXPECT_EQ(game->GetMissiles(), 5 + c.missilesStep);
        for (int v = 0; v < kBatVariants; ++v) EXPECT_EQ(BatMeshShown(2, v), v == c.variantAfter) << v;
    }
}

struct TBallKindStep {
    int bonus;
    int kindAfter;
    bool breakableResponse, unbreakableResponse;  ///< of ball 1's links with the two blocks
};

TEST_F(PlayBonus, BallKindBonusesSwitchTheResponseOfExistingBlockLinksByMaterial) {
    TFixtureBlock brick, wall;
    brick.Material = 1;
    brick.X = -4;
    wall.Material = 8;
    wall.X = 4;
    StartLevel({brick, wall});
    ASSERT_EQ(game->LevelBlocks.size(), 2u);
    TBall& ball = game->Balls[0];
    Fly(ball, 0, -200, 0, 40);
    for (TBlock* block : game->LevelBlocks) block->Update();  // links with the ball in flight nearby
    const iHandle toBrick = game->LevelBlocks[0]->BallLinks[1];
    const iHandle toWall = game->LevelBlocks[1]->BallLinks[1];
    ASSERT_NE(toBrick, 0);
    ASSERT_NE(toWall, 0);

    const TBallKindStep steps[] = {
        {9, 2, true, true},   {9, 3, false, true}, {9, 4, false, false}, {9, 4, false, false},
        {10, 3, false, true}, {10, 2, true, true}, {10, 1, true, true},  {10, 1, true, true},
    };
    int kind = 1;
    for (const TBallKindStep& s : steps) {
        SCOPED_TRACE("kind " + std::to_string(kind) + ", bonus " + std::to_string(s.bonus));
        game->Bat.ApplyBonus(s.bonus);
        EXPECT_EQ(ball.Kind, s.kindAfter);
        EXPECT_EQ(Response(toBrick), s.breakableResponse);
        EXPECT_EQ(Response(toWall), s.unbreakableResponse);
        // The alive ball shows its new kind's mesh; a dead ball changes kind unseen.
        for (int k = 1; k <= kBallKinds; ++k) {
            EXPECT_EQ(Mesh(ball.Meshes[k - 1]).shown, k == s.kindAfter) << "mesh " << k;
            EXPECT_FALSE(Mesh(game->Balls[5].Meshes[k - 1]).shown) << "dead ball's mesh " << k;
        }
        EXPECT_EQ(game->Balls[5].Kind, s.kindAfter);
        kind = s.kindAfter;
    }
}

// ---- Auto-bat and help wall ---------------------------------------------------------------

struct TAutoBatCase {
    const char* name;
    float ballX, ballZ;  ///< relative to the auto-bat's x; z absolute
    long double frameFactor;
    long double step;  ///< auto-bat x change per frame
    int frames;
};

TEST_F(PlayBonus, TheAutoBatFollowsABallNotTouchingIt) {
    // A ball resting (not launched) floats where it is put; the bat stays at 0.
    const TAutoBatCase cases[] = {
        {"ball far left", -50, -200, 1, -0.8L, 3},
        {"ball far right", 50, -200, 1, 0.8L, 3},
        {"ball far right, half frames", 50, -200, 0.5L, 0.4L, 3},
        {"ball within 8", 7, -200, 1, 0, 3},
        // The contact pushes the ball off: one frame only.
        {"ball touching the auto-bat's end", 11, -250.2f, 1, 0, 1},  // its curve is lower out there
    };
    for (const TAutoBatCase& c : cases) {
        SCOPED_TRACE(c.name);
        program.Clock.FrameFactor = 1;
        game->AutoBatX = 30;
        game->Bat.ApplyBonus(16);
        EXPECT_TRUE(game->AutoBatFlag);
        EXPECT_EQ(game->AutoBatTimer, 30);
        EXPECT_TRUE(Body(game->AutoBatBody).enabled);
        EXPECT_TRUE(Mesh(game->AutoBatMesh).shown);
        iBodyLocationSet(game->AutoBatBody, MakeVec3(30, 0, -250), iTrue);
        TBall& ball = game->Balls[0];
        ball.Launched = 0;
        ball.Velocity = MakeVec3(0, 0, 0);
        ball.X = 30 + c.ballX;
        ball.Z = c.ballZ;
        iBodyLocationSet(ball.Body, MakeVec3(30 + c.ballX, 0, c.ballZ), iTrue);
        iBodyVelocitySet(ball.Body, MakeVec3(0, 0, 0));

        program.Clock.FrameFactor = c.frameFactor;
        for (int n = 1; n <= c.frames; ++n) {
            Frame();
            EXPECT_NEAR(double(game->AutoBatX), double(30 + n * c.step), 1e-9) << "frame " << n;
        }
        // Placed there (a touching ball may have nudged it within the step).
        EXPECT_NEAR(BodyAt(game->AutoBatBody).x, double(game->AutoBatX), 0.05);
        EXPECT_NEAR(BodyAt(game->AutoBatBody).z, -250, 0.05);
        EXPECT_NEAR(double(game->AutoBatTimer), double(30 - c.frames * 0.013L * c.frameFactor), 1e-9);
    }
}

TEST_F(PlayBonus, TheAutoBatEndsWhenItsTimerRunsOut) {
    TBall& ball = game->Balls[0];  // out of everyone's way, where the auto-bat is
    iBodyLocationSet(ball.Body, MakeVec3(0, 0, -200), iTrue);
    ball.Z = -200;
    game->Bat.ApplyBonus(16);
    // 30 at 0.013 a frame: 2307 frames leave 0.009, the next one ends it.
    const int frames = FramesUntil([&] { return !game->AutoBatFlag; }, 2400);
    EXPECT_EQ(frames, 2308);
    EXPECT_FALSE(Body(game->AutoBatBody).enabled);
    EXPECT_FALSE(Mesh(game->AutoBatMesh).shown);
}

TEST_F(PlayBonus, ServingAgainTakesTheAutoBatOutOfPlay) {
    game->Bat.ApplyBonus(16);
    ASSERT_TRUE(Body(game->AutoBatBody).enabled);
    game->ServeAgain();
    EXPECT_FALSE(game->AutoBatFlag);
    EXPECT_FALSE(Body(game->AutoBatBody).enabled);
    EXPECT_FALSE(Mesh(game->AutoBatMesh).shown);
}

TEST_F(PlayBonus, TheHelpWallIsUsedUpByTheFirstBallThatTouchesIt) {
    game->Bat.ApplyBonus(17);
    EXPECT_TRUE(game->HelpWallFlag);
    EXPECT_TRUE(Body(game->HelpWallBody).enabled);
    for (int b = 1; b <= 3; ++b) EXPECT_EQ(Mesh(game->HelpWallMeshes[b - 1]).shown, b == game->BackgroundChoice) << b;

    // Two balls heading down beside the bat, the second 20 units behind the first.
    TBall& first = game->Balls[0];
    TBall& second = game->Balls[1];
    Fly(first, 40, -235, 0, -40);
    Fly(second, -40, -215, 0, -40);
    FramesUntil([&] { return !game->HelpWallFlag; }, 100);
    ASSERT_FALSE(game->HelpWallFlag);
    EXPECT_FALSE(Body(game->HelpWallBody).enabled);
    for (iHandle mesh : game->HelpWallMeshes) EXPECT_FALSE(Mesh(mesh).shown);

    // The first bounced back up the field; the second passes where the wall was and is lost.
    FramesUntil([&] { return !second.Alive; }, 200);
    EXPECT_FALSE(second.Alive);
    EXPECT_TRUE(first.Alive);
    EXPECT_GT(VelocityOf(first.Body).z, 0);
}

}  // namespace
