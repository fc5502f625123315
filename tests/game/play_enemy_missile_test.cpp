// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Enemies and the bat's missiles in play: an enemy's release, its roaming in the band and its
// turns, its death by damage with score and burst; the missiles' flight, range and strikes on
// blocks and enemies, and their end when the bat explodes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "play_fixture.h"

namespace {

// The root of 200 is about 14.14, the length of a velocity of (10, 10). That is why the cases
// below that use 10 on both axes move at the speed of a real release.
const float kEnemySpeed = std::sqrt(200.0f);

class PlayEnemy : public TPlayTest {
protected:
    void SetUp() override {
        TPlayTest::SetUp();
        StartQuietLevel();
    }
    /// Releases the first free enemy of `kind` at (x, z) and gives it a velocity of our own.
    TEnemy& Place(int kind, float x, float z, float vx, float vz) {
        // The enemy has to be found before the release, since ReleaseEnemy reports only whether it
        // succeeded. The search relies on ReleaseEnemy taking the first inactive enemy of the kind
        // in array order, so one of that kind must be free on entry.
        TEnemy* free = nullptr;
        for (TEnemy& enemy : game->Enemies)
            if (!enemy.Active && enemy.Kind == kind) {
                free = &enemy;
                break;
            }
        EXPECT_NE(free, nullptr);
        EXPECT_TRUE(game->ReleaseEnemy(kind, x, z));
        // The velocity is set on the enemy and on its body alike. Update decides a turn from the
        // direction of travel and the body does the moving, so a test that changed only one would
        // leave the two in disagreement.
        free->Velocity = MakeVec3(vx, 0, vz);
        iBodyVelocitySet(free->Body, free->Velocity);
        return *free;
    }
    float Speed(const TVec3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }
};

// ---- Enemies ------------------------------------------------------------------------------

TEST_F(PlayEnemy, AReleasedEnemyRunsAtSpeedRootTwoHundredAndOnlyThreeOfAKindAtOnce) {
    for (int kind = 1; kind <= kEnemyKinds; ++kind) {
        for (int n = 0; n < 3; ++n) {
            SCOPED_TRACE("kind " + std::to_string(kind) + ", enemy " + std::to_string(n));
            // The three of a kind stand 20 apart in x (-30, -10, 10) and each kind has its own z,
            // 5 below the last (-195 for kind 1). Nothing is deactivated between kinds, so the
            // earlier ones are still in place.
            const float x = -30.f + 20 * n, z = -190.f - 5 * kind;
            ASSERT_TRUE(game->ReleaseEnemy(kind, x, z));
            // Enemies lie in the array three to a kind: the second of kind 2 (n = 1) is at 3 * 1 +
            // 1 = 4.
            const TEnemy& enemy = game->Enemies[3 * (kind - 1) + n];
            EXPECT_TRUE(enemy.Active);
            EXPECT_EQ(enemy.HitPoints, kind + 1);
            EXPECT_NEAR(Speed(enemy.Velocity), kEnemySpeed, 1e-3);
            EXPECT_EQ(enemy.Velocity.y, 0);
            EXPECT_NEAR(Speed(VelocityOf(enemy.Body)), kEnemySpeed, 1e-3);
            EXPECT_TRUE(Body(enemy.Body).enabled);
            EXPECT_TRUE(Mesh(enemy.SkinMesh).shown);
            EXPECT_NEAR(BodyAt(enemy.Body).x, x, 1e-3);
            EXPECT_NEAR(BodyAt(enemy.Body).z, z, 1e-3);
            EXPECT_EQ(BodyAt(enemy.Body).y, 0);
        }
        // A copy, not a reference, so that a refused fourth release which still overwrote the
        // first enemy would show as a difference.
        const TEnemy before = game->Enemies[3 * (kind - 1)];
        EXPECT_FALSE(game->ReleaseEnemy(kind, 0, -200));
        EXPECT_EQ(game->Enemies[3 * (kind - 1)].X, before.X);
        EXPECT_EQ(game->Enemies[3 * (kind - 1)].Velocity.x, before.Velocity.x);
    }
}

TEST_F(PlayEnemy, ABlockPickingAKindWhoseThreeRoamReleasesNothing) {
    std::vector<TFixtureBlock> blocks;
    for (int i = 0; i < 40; ++i) {
        TFixtureBlock b;
        // Ten blocks to a row and four rows: block 23 gets x -50 + 10 * 3 = -20 and z 10 * 2 = 20.
        b.X = -50 + 10 * (i % 10);
        b.Z = 10 * (i / 10);
        blocks.push_back(b);
    }
    StartLevel(blocks);
    program.State.Difficulty = 2;  // an enemy for 3 in 7 of the blocks that drop no bonus
    // Kinds 1 and 2 all roam, marked so that a release would show; kind 3 is free.
    for (TEnemy& enemy : game->Enemies) {
        // Going through the array in order, each release takes the very enemy the loop is at, so
        // the mark lands on the one just released. A second release would put its hit points back
        // to kind + 1 and move it from (-100, -100).
        if (enemy.Kind == 3) continue;
        ASSERT_TRUE(game->ReleaseEnemy(enemy.Kind, -100, -100));
        enemy.HitPoints = 99;
    }
    // The blocks are hit directly and no frame is run, so the marked enemies can't move and their
    // places can be compared exactly.
    for (TBlock* block : game->LevelBlocks) block->Hit(1);

    int kind3 = 0;
    for (const TEnemy& enemy : game->Enemies) {
        if (enemy.Kind == 3) {
            kind3 += enemy.Active;
            continue;
        }
        EXPECT_TRUE(enemy.Active);
        EXPECT_EQ(enemy.HitPoints, 99);
        EXPECT_EQ(enemy.X, -100);
        EXPECT_EQ(enemy.Z, -100);
    }
    // Without this the checks above would also pass if no block had picked an enemy at all. Kind 3
    // had free enemies, so a pick of it shows as an active one.
    EXPECT_GT(kind3, 0);  // the blocks did pick enemies
}

struct TTurnCase {
    const char* name;
    float x, z, vx, vz;
    bool touched;  ///< a ball touches it in this frame
    float vxAfter, vzAfter;
};

TEST_F(PlayEnemy, AnEnemyTurnsBackAtTheSidesAndTheBandEdgesUnlessABallTouchesIt) {
    // The limits themselves still count as inside: x 65 and z -170 keep the velocity, while 70 and
    // -169 turn it. Only a component pointing outward is negated. An enemy past an edge but
    // already heading back keeps its course, otherwise it would flip again in each frame spent
    // outside. In the corner both components turn at once.
    const TTurnCase cases[] = {
        {"inside", 0, -200, 10, 10, false, 10, 10},
        {"right side, outward", 70, -200, 10, 10, false, -10, 10},
        {"right side, inward", 70, -200, -10, 10, false, -10, 10},
        {"left side, outward", -70, -200, -10, 10, false, 10, 10},
        {"left side, inward", -70, -200, 10, 10, false, 10, 10},
        {"at x 65", 65, -200, 10, 10, false, 10, 10},
        {"upper edge, away", 0, -169, 10, 10, false, 10, -10},
        {"upper edge, back", 0, -169, 10, -10, false, 10, -10},
        {"at z -170", 0, -170, 10, 10, false, 10, 10},
        {"lower edge, away", 0, -231, 10, -10, false, 10, 10},
        {"lower edge, back", 0, -231, 10, 10, false, 10, 10},
        {"corner", 70, -231, 10, -10, false, -10, 10},
        {"side, touched", 70, -200, 10, 10, true, 10, 10},
        {"lower edge, touched", 0, -231, 10, -10, true, 10, -10},
        {"right side, x velocity 0", 70, -200, 0, 14, false, 0, 14},
    };
    for (const TTurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass kills its enemy at the end, which frees it for this call. Otherwise the three
        // enemies of kind 1 would run out after three cases.
        TEnemy& enemy = Place(1, c.x, c.z, c.vx, c.vz);
        TBall& ball = game->Balls[1];
        if (c.touched) Fly(ball, c.x + 4.5f, c.z, 0, 0);  // overlapping: 3.6 + 1.5 apart at most
        // The physics step has to come before Update, because it is the step that produces the
        // contact with the ball which Update then looks for.
        Step();
        // Back to the place of the case (the step moved it a little), the touch reported.
        iBodyLocationSet(enemy.Body, MakeVec3(c.x, 0, c.z), iTrue);
        enemy.Update();
        EXPECT_NEAR(double(enemy.X), c.x, 1e-4);
        EXPECT_NEAR(double(enemy.Z), c.z, 1e-4);
        EXPECT_EQ(enemy.Velocity.x, c.vxAfter);
        EXPECT_EQ(enemy.Velocity.z, c.vzAfter);
        // The body is compared only where a turn is expected. In the touched cases the contact
        // itself may have changed the body's velocity, so there only the enemy's stored velocity
        // is checked.
        if (c.vxAfter != c.vx || c.vzAfter != c.vz) {
            EXPECT_EQ(VelocityOf(enemy.Body).x, c.vxAfter);
            EXPECT_EQ(VelocityOf(enemy.Body).z, c.vzAfter);
        }
        // Ready for the next case.
        enemy.Hit(5);
        // The ball is taken out of play as well, or it would still be near the side when a later
        // case puts an enemy there untouched.
        ball.Alive = 0;
        ball.Launched = 0;
        iBodyDisable(ball.Body);
    }
}

TEST_F(PlayEnemy, AnEnemyStandingStillSidewaysOnTheLeftCountsAsMovingOutward) {
    TEnemy& enemy = Place(2, -70, -200, 0, kEnemySpeed);
    Step();
    iBodyLocationSet(enemy.Body, MakeVec3(-70, 0, -200), iTrue);
    enemy.Update();
    EXPECT_EQ(enemy.Velocity.x, 0);
    // Zero and negative zero compare equal, so the check of x above can't tell whether a turn took
    // place. Only the sign bit shows it.
    EXPECT_TRUE(std::signbit(enemy.Velocity.x));  // the 0 was negated
    EXPECT_EQ(enemy.Velocity.z, kEnemySpeed);
}

TEST_F(PlayEnemy, RoamingEnemiesStayInTheBandAtTheirSpeedAndHeight) {
    // One of each kind, from the band's middle in the directions a release gives.
    TEnemy& a = Place(1, 0, -200, 10, 10);
    TEnemy& b = Place(2, -40, -185, -13, -5.385f);
    TEnemy& c = Place(3, 40, -215, 2, -13.998f);
    // At 10 units a second on each axis the first enemy covers about 0.13 a frame: some 225 frames
    // to the upper edge and 490 to the right side. 800 frames therefore include turns at both.
    for (int frame = 0; frame < 800; ++frame) {
        Frame();
        for (const TEnemy* enemy : {&a, &b, &c}) {
            SCOPED_TRACE("frame " + std::to_string(frame) + ", kind " + std::to_string(enemy->Kind));
            ASSERT_TRUE(enemy->Active);
            // At most one frame's way (0.19) past an edge before it turns back.
            ASSERT_LE(std::fabs(enemy->X), 65.2);
            // The band is 30 to either side of z -200, from -230 to -170. A z of -230.1 gives 30.1
            // and passes.
            ASSERT_LE(std::fabs(enemy->Z + 200), 30.2);
            ASSERT_EQ(Body(enemy->Body).y, 0);
            // The body is measured against the enemy's own stored velocity and not kEnemySpeed,
            // since the velocity given to the second enemy has a length of about 14.07, outside
            // the tolerance of 0.05.
            ASSERT_NEAR(Speed(VelocityOf(enemy->Body)), Speed(enemy->Velocity), 0.05);
        }
    }
}

struct THitCase {
    const char* name;
    int kind;
    std::vector<uint8_t> damages;  ///< the last one kills
    int score;
};

TEST_F(PlayEnemy, AnEnemyDiesWhenItsHitPointsWouldFallToOneAndScoresByKind) {
    // A hit kills when it would leave one hit point or fewer. Kind 2 starts with 3: the first
    // missile leaves 2 and it lives, the second would leave 1 and it dies. Kind 3 starts with 4: a
    // missile leaves 3, then a damage of 3 would leave 0.
    const THitCase cases[] = {
        {"kind 1, a missile", 1, {1}, 50},
        {"kind 1, a ball of kind 4", 1, {5}, 50},
        {"kind 2, two missiles", 2, {1, 1}, 75},
        {"kind 2, a ball of kind 2", 2, {3}, 75},
        {"kind 3, three missiles", 3, {1, 1, 1}, 100},
        {"kind 3, a ball of kind 3", 3, {3}, 100},
        {"kind 3, a missile and a ball of kind 2", 3, {1, 3}, 100},
    };
    for (const THitCase& c : cases) {
        SCOPED_TRACE(c.name);
        TEnemy& enemy = Place(c.kind, 10, -205, 0, 0);
        game->SetScore(1000);
        int hitPoints = c.kind + 1;
        for (size_t i = 0; i < c.damages.size(); ++i) {
            // Sounds are counted as differences, because the counts run on from one hit and one
            // case to the next.
            const int hitSounds = Plays(enemy.HitSound), deathSounds = Plays(enemy.DeathSound);
            enemy.Hit(c.damages[i]);
            if (i + 1 < c.damages.size()) {
                hitPoints -= c.damages[i];
                EXPECT_TRUE(enemy.Active) << "hit " << i + 1;
                EXPECT_EQ(enemy.HitPoints, hitPoints);
                EXPECT_EQ(Plays(enemy.HitSound) - hitSounds, 1);
                EXPECT_EQ(game->GetScore(), 1000);
                continue;
            }
            EXPECT_FALSE(enemy.Active);
            EXPECT_EQ(Plays(enemy.DeathSound) - deathSounds, 1);
            EXPECT_EQ(game->GetScore(), 1000 + c.score);
            EXPECT_FALSE(Mesh(enemy.SkinMesh).shown);
            EXPECT_FALSE(Body(enemy.Body).enabled);
            const TEnemyBurst& burst = game->Effects.Bursts[enemy.Number];
            EXPECT_TRUE(burst.Active);
            EXPECT_EQ(burst.X, 10);
            EXPECT_EQ(burst.Z, -205);
            EXPECT_EQ(burst.Timer, 0);
            // No frame runs here to end the burst. The next case of this kind gets the same enemy
            // and so the same burst, and must find it inactive for its own check to prove
            // anything.
            game->Effects.Bursts[enemy.Number].Active = 0;
        }
    }
}

// ---- Missiles -----------------------------------------------------------------------------

class PlayMissile : public PlayEnemy {
protected:
    /// The gun bat of `size` fires once, as a click does it.
    void Fire(int size) {
        SetBatSize(size);
        SetBatVariant(1);
        game->SetMissiles(36);
        // The click is held for a single bat update and then cleared, so that frames run
        // afterwards don't fire again.
        program.State.ClickedButton = 1;
        game->Bat.Update();
        program.State.ClickedButton = 0;
    }
    std::vector<const TBitaMissile*> InFlight() {
        std::vector<const TBitaMissile*> flying;
        // The list follows the array, which is also the firing order the muzzle cases rely on. It
        // holds pointers, so the missiles seen through it change as they are updated.
        for (const TBitaMissile& m : game->Bat.Missiles)
            if (m.Active) flying.push_back(&m);
        return flying;
    }
    TBitaMissile& Missile(float x, float z) {
        // This puts the first missile in flight without the gun, so no stock is spent. Any flight
        // it was on is overwritten, so the previous one should have ended.
        TBitaMissile& m = game->Bat.Missiles[0];
        m.X = x;
        m.Z = z;
        m.Active = 1;
        iMeshShow(m.Mesh);
        return m;
    }
};

struct TMuzzleCase {
    int size;
    std::vector<std::pair<float, float>> muzzles;  ///< (x, z) in firing order
};

TEST_F(PlayMissile, MissilesFromTheBatLineVanishBeforeZMinus159) {
    const TMuzzleCase cases[] = {
        {1, {{0, -246}}},
        {2, {{-11, -250}, {11, -250}}},
        {3, {{-15, -250}, {15, -250}}},
        {4, {{-19, -250}, {19, -250}, {0, -249}}},
    };
    for (const TMuzzleCase& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size));
        Fire(c.size);
        const auto flying = InFlight();
        ASSERT_EQ(flying.size(), c.muzzles.size());
        EXPECT_EQ(game->GetMissiles(), 36 - int(c.muzzles.size()));
        for (size_t i = 0; i < flying.size(); ++i) {
            EXPECT_EQ(flying[i]->X, c.muzzles[i].first);
            EXPECT_EQ(flying[i]->Z, c.muzzles[i].second);
            EXPECT_TRUE(Mesh(flying[i]->Mesh).shown);
        }
        // One unit a frame; the last place tested against the field is z -160.
        const float lowest = c.size == 1 ? -246.f : -250.f;
        int frames = 0;
        // The loop ends only when no missile is left, so the next size fires with all of them
        // free. The cap of 200 keeps a missile that never vanishes from hanging the test.
        while (!InFlight().empty() && frames < 200) {
            for (TBitaMissile& m : game->Bat.Missiles) m.Update();
            ++frames;
            for (const TBitaMissile* m : InFlight()) ASSERT_LE(m->Z, -160);
        }
        // From z -250 a missile is at -160 after 90 updates and gone at the 91st: -159 + 250 = 91.
        // Size 1 starts at -246 and takes 87. The middle missile of size 4 starts one unit ahead
        // and ends a frame sooner, so the outer two decide the count.
        EXPECT_EQ(frames, int(-159 - lowest));
        for (const TBitaMissile& m : game->Bat.Missiles) EXPECT_FALSE(Mesh(m.Mesh).shown);
        EXPECT_EQ(game->GetScore(), 0);  // the block at (-60, -150) is out of reach
    }
}

TEST_F(PlayMissile, AMissileReachesABlockUpToZMinus153) {
    TFixtureBlock nearBlock, farBlock;
    // The blocks stand at x 11 and -11, straight ahead of the two muzzles of size 2, so the
    // distance is along z alone. At exactly 7 there is no strike, which makes the limit exclusive.
    nearBlock.X = 11;
    nearBlock.Z = 46.5;  // z -153.5: 6.5 from the missile's last place
    farBlock.X = -11;
    farBlock.Z = 47;  // z -153: 7 away at the closest
    farBlock.Material = nearBlock.Material = 8;
    StartLevel({nearBlock, farBlock});
    Fire(2);
    for (int frame = 0; frame < 100; ++frame)
        for (TBitaMissile& m : game->Bat.Missiles) m.Update();
    EXPECT_EQ(game->GetScore(), 20);  // the near one only
}

struct TStrikeCase {
    const char* name;
    int material;
    bool inUseAfter;
    int materialAfter;
};

TEST_F(PlayMissile, AMissileStrikesTheBlockItComesWithin7OfAndStops) {
    const TStrikeCase cases[] = {
        {"material 8: scores, unharmed", 8, true, 8},
        {"material 5: one step down", 5, true, 3},
        {"material 1: broken", 1, false, 1},
    };
    std::vector<TFixtureBlock> blocks;
    for (const TStrikeCase& c : cases) {
        TFixtureBlock block;
        block.Kind = 2;
        block.Material = c.material;
        // The size is read before the block is added, giving x -30, 0 and 30. A missile 3 to the
        // right of one block is still 27 from the next, so it can strike only its own.
        block.X = -30 + 30 * float(blocks.size());
        blocks.push_back(block);
    }
    StartLevel(blocks);  // along z -200
    for (size_t i = 0; i < blocks.size(); ++i) {
        const TStrikeCase& c = cases[i];
        SCOPED_TRACE(c.name);
        game->SetScore(0);
        TBitaMissile& m = Missile(float(blocks[i].X) + 3, -206);  // 6.7 from the block's centre
        m.Update();
        EXPECT_FALSE(m.Active);
        EXPECT_FALSE(Mesh(m.Mesh).shown);
        EXPECT_EQ(game->GetScore(), 40);  // 20 for each unit of the block's kind
        EXPECT_EQ(game->LevelBlocks[i]->InUse != 0, c.inUseAfter);
        EXPECT_EQ(game->LevelBlocks[i]->Material, c.materialAfter);
    }
}

TEST_F(PlayMissile, AMissileStrikesABlockAndAnEnemyInOneFrame) {
    TFixtureBlock wall;
    wall.Material = 8;
    StartLevel({wall});  // at (0, -200)
    // From the missile at (0, -206) the block is 6 away and this enemy about 4.1 (4 across, 1
    // along), both under 7. Striking one doesn't spare the other: the score is 20 for the block
    // plus 50 for the enemy.
    TEnemy& enemy = Place(1, 4, -205, 0, 0);
    TEnemy& farEnemy = Place(2, 0, -215, 0, 0);  // 9 away: untouched
    game->SetScore(0);
    TBitaMissile& m = Missile(0, -206);
    m.Update();
    EXPECT_FALSE(m.Active);
    EXPECT_EQ(game->GetScore(), 20 + 50);
    EXPECT_TRUE(game->LevelBlocks[0]->InUse);
    EXPECT_FALSE(enemy.Active);
    EXPECT_TRUE(farEnemy.Active);
    EXPECT_EQ(farEnemy.HitPoints, 3);
}

TEST_F(PlayMissile, AnEnemyOfKind3DiesOfTheThirdMissile) {
    TEnemy& enemy = Place(3, 0, -200, 0, 0);
    game->SetScore(0);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        // The frame runs before the missile is placed, so the missile is still at z -206, 6 from
        // the enemy, when its own update is called. The hit points go 4, 3, 2, and the third
        // strike kills.
        Frame();  // the enemy's own update keeps its X and Z
        TBitaMissile& m = Missile(0, -206);
        m.Update();
        EXPECT_FALSE(m.Active);
        EXPECT_EQ(enemy.Active != 0, n < 3);
    }
    EXPECT_EQ(game->GetScore(), 100);
}

TEST_F(PlayMissile, EveryMissileVanishesWhenTheBatExplodes) {
    Fire(4);
    for (int i = 0; i < 5; ++i) Frame();
    // After five frames the missiles are still far short of z -160, so their vanishing below comes
    // from the explosion and not from the end of their range.
    ASSERT_EQ(InFlight().size(), 3u);
    for (TBall& ball : game->Balls) ball.Alive = 0;
    Frame();
    EXPECT_TRUE(game->Bat.Exploding);
    EXPECT_TRUE(InFlight().empty());
    for (const TBitaMissile& m : game->Bat.Missiles) EXPECT_FALSE(Mesh(m.Mesh).shown);
}

}  // namespace
