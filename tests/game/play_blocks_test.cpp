// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Blocks in play: hits, materials and cooldown, score, their links and contact pairs; and the
// end of a level or of the game: the lost last ball, game over, the time bonus.
#include <gtest/gtest.h>

#include <limits>

#include "play_fixture.h"

namespace {

// Checks what hits do to blocks and what ends a level or a game. Some tests call Hit directly,
// which separates the rules of material, cooldown and score from the physics; others let a flying
// ball strike and run frames until the effect shows. Block looks up the current level's list, so
// its index follows the order of the blocks given to Start, and it must be asked again after a
// level is rebuilt. The LevelEnd tests start levels of their own and run the explosion, the new
// serve, game over and the time bonus to their end, counting frames where the length matters.
class BlockPlay : public PlayTest {
protected:
    TBlock& Block(size_t i) { return *game->LevelBlocks.at(i); }
    /// Moves block i to (x, z) at rest.
    void Place(size_t i, float x, float z) {
        iBodyLocationSet(Block(i).Body, MakeVec3(x, 0, z), iTrue);
        // Clears an earlier push as well, so that it does not carry into the next case.
        iBodyVelocitySet(Block(i).Body, MakeVec3(0, 0, 0));
    }
};

// Each unit of damage takes one step: 7 to 5, 5 to 3, 6 or 4 to 2, and from 1, 2 or 3 the block
// breaks. Damage 3 on material 7 thus goes 7, 5, 3, broken, and the surplus of damage 5 is
// dropped. Material 8 never steps. The score is 20 times the kind for a hit, whatever the damage,
// and is given for material 8 too.
TEST_F(BlockPlay, AHitStepsTheMaterialDownOrBreaksTheBlockAndScoresByKind) {
    struct Case {
        int32_t kind, material;
        uint8_t damage;
        // A broken block keeps the last material it had, so 7 broken by damage 3 ends at 3.
        uint8_t materialAfter;
        bool inUse;
        // Set by a step to another material. A block that breaks at once, or one that cannot step,
        // stays at 0.
        int32_t cooldown;
        int32_t score;
    } cases[] = {
        {1, 1, 1, 1, false, 0, 20}, {2, 3, 1, 3, false, 0, 40},  {3, 4, 1, 2, true, 20, 60},
        {1, 5, 1, 3, true, 20, 20}, {1, 5, 3, 3, false, 20, 20}, {1, 6, 3, 2, false, 20, 20},
        {1, 7, 1, 5, true, 20, 20}, {1, 7, 3, 3, false, 20, 20}, {1, 7, 5, 3, false, 20, 20},
        {2, 8, 5, 8, true, 0, 40},  {3, 8, 1, 8, true, 0, 60},
    };
    std::vector<TFixtureBlock> blocks;
    // The blocks stand 10 units apart, from x -50 to 50, so the cases share one level without
    // overlapping.
    for (size_t i = 0; i < std::size(cases); ++i)
        blocks.push_back(BlockAt(-50 + 10.0f * float(i), -170, cases[i].material, cases[i].kind));
    Start(blocks);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " material " << c.material << " damage "
                                        << int(c.damage));
        TBlock& block = Block(i);
        const int32_t score = game->GetScore();
        // No frame runs between the hit and the checks, so the cooldown is still at its full 20.
        block.Hit(c.damage);
        EXPECT_EQ(block.Material, c.materialAfter);
        EXPECT_EQ(block.InUse != 0, c.inUse);
        EXPECT_EQ(block.Cooldown, c.cooldown);
        EXPECT_EQ(game->GetScore(), score + c.score);
        EXPECT_EQ(Mesh(block.Mesh).shown, c.inUse);
        EXPECT_EQ(Enabled(block.Body), c.inUse);
        EXPECT_EQ(World().meshes.at(size_t(block.Mesh)).texture, game->BlockTexture(c.materialAfter));
    }
}

// The cooldown of 20 goes down by one a frame: 19 frames leave 1, which still blocks a hit
// completely, and the twentieth frees the block.
TEST_F(BlockPlay, DuringTheCooldownAHitDoesNothingAtAll) {
    Start({BlockAt(30, -180, 7), FarBlock()});
    TBlock& block = Block(0);
    game->SetScore(0);
    block.Hit(1);
    ASSERT_EQ(block.Material, 5);
    ASSERT_EQ(game->GetScore(), 20);
    Frames(19);  // the cooldown counts frames of the block's update
    EXPECT_EQ(block.Cooldown, 1);
    const TEffectCounts before = game->Effects.ActiveCounts();
    // Damage 5 would break material 5 outright, so an unchanged block shows that the hit was
    // refused and not just weakened.
    block.Hit(5);
    const TEffectCounts after = game->Effects.ActiveCounts();
    EXPECT_EQ(after.Debris, before.Debris);
    EXPECT_EQ(after.Sparkles, before.Sparkles);
    EXPECT_EQ(game->GetScore(), 20);
    EXPECT_EQ(block.Material, 5);
    EXPECT_TRUE(block.InUse);

    Frame();
    EXPECT_EQ(block.Cooldown, 0);
    block.Hit(1);
    EXPECT_EQ(block.Material, 3);
    EXPECT_EQ(game->GetScore(), 40);
    EXPECT_GT(game->Effects.ActiveCounts().Sparkles, after.Sparkles);
}

TEST_F(BlockPlay, ABlockThatBrokeDuringItsCooldownTakesHitsAgainWhenTheNextLevelReusesIt) {
    Start({BlockAt(30, -180, 5), FarBlock()}, 2);
    TBlock* first = &Block(0);
    first->Hit(3);  // 5 -> 3 (cooldown 20) -> broken in the same hit
    ASSERT_FALSE(first->InUse);
    ASSERT_EQ(first->Cooldown, 20);

    game->ClearLevel();
    game->StartLevel();
    game->LevelBanner.Active = 0;
    // The premise of the test: if the pool returned another block, its cooldown would be 0 anyway
    // and the checks below would say nothing.
    ASSERT_EQ(&Block(0), first);  // the pool hands the same block out again
    game->SetScore(0);
    // No frame has run since the level started, so the old 20 cannot have counted down; starting
    // the level must have cleared it.
    first->Hit(1);
    EXPECT_EQ(first->Material, 3);
    EXPECT_EQ(game->GetScore(), 20);
}

TEST_F(BlockPlay, ABallBouncingOnABlockHitsItWithTheDamageOfItsKind) {
    struct Case {
        uint8_t ballKind;
        int32_t material;
        uint8_t materialAfter;
        bool inUse;
        bool bouncesBack;
    } cases[] = {
        {1, 7, 5, true, true},   // one unit of damage, then the cooldown
        {2, 7, 3, false, true},  // 7 -> 5 -> 3 -> broken in one hit
        {4, 8, 8, true, false},  // passes through the unbreakable block
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ball kind " << int(c.ballKind) << " material " << c.material);
        Start({BlockAt(30, -180, c.material), FarBlock()});
        game->SetScore(0);
        Fly(1, 30, -200, 0, 54, c.ballKind);
        // Stops in the first frame that scores, so the checks below see the result of a single
        // hit, worth 20 points whatever the ball's damage.
        FramesUntil([&] { return game->GetScore() > 0; }, 60);
        EXPECT_EQ(game->GetScore(), 20);
        EXPECT_EQ(Block(0).Material, c.materialAfter);
        EXPECT_EQ(Block(0).InUse != 0, c.inUse);
        // Gives the ball time to leave the block and regain its kept speed after a bounce.
        Frames(5);
        EXPECT_EQ(Ball(1).Velocity.z < 0, c.bouncesBack);
        EXPECT_NEAR(Speed(VelocityOf(Ball(1).Body)), 54.0, 0.01);
        game->ClearLevel();
    }
}

TEST_F(BlockPlay, ARescuedBallKeepsPassingThroughTheBlocksItsKindPassesThrough) {
    Start({BlockAt(30, -180, 8), FarBlock()});
    // Starts 8.5 units from the block's centre, just outside linking range, so the next frame's
    // flight brings the ball within 8 and the link is made during play.
    Fly(1, 30, -188.5f, 0, 54, 4);
    Frame();  // within 8: the block makes its link with the ball, without collision response
    ASSERT_NE(Block(0).BallLinks[1], 0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    iBodyLocationSet(Ball(1).Body, MakeVec3(nan, 0, nan), iTrue);
    Frame();
    // Both handles are read after the rescue, so this shows that the block's link names the new
    // body and not the destroyed one.
    const engine::LinkObject& link = World().links.at(engine::LinkSlot(Block(0).BallLinks[1]));
    EXPECT_TRUE(link.alive);
    EXPECT_EQ(link.a, Ball(1).Body);
    // Past z -170 the ball is beyond the block's centre at -180; with a velocity still upward, it
    // went through instead of bouncing.
    FramesUntil([&] { return Ball(1).Z > -170; }, 40);
    EXPECT_GT(Ball(1).Z, -170);
    EXPECT_GT(Ball(1).Velocity.z, 0.0f);
}

// The range is tested on each axis separately and includes 8 itself: (-8, 8) links although it is
// about 11.3 units away in a straight line, while (5, 9) does not, because of z alone. A resting
// ball gets no link even in range.
TEST_F(BlockPlay, ABlockLinksOnlyWithBallsInFlightWithinEightUnits) {
    struct Case {
        float dx, dz;
        bool launched;
        bool link;
    } cases[] = {
        {8, 0, true, true},      {0, -8, true, true}, {-8, 8, true, true},   {8.5f, 0, true, false},
        {0, -8.5f, true, false}, {5, 9, true, false}, {0, -8, false, false},
    };
    Start({BlockAt(30, -180), FarBlock()});
    for (const Case& c : cases) {
        Fly(2, 30 + c.dx, -180 + c.dz, 0, 0);
        // Set after Fly, which puts the ball in flight, so that the last case can be a ball at
        // rest.
        Ball(2).Launched = c.launched;
        Ball(2).Velocity = MakeVec3(0, 0, c.launched ? 54.0f : 0.0f);
        Frame();
        EXPECT_EQ(Block(0).BallLinks[2] != 0, c.link) << c.dx << ", " << c.dz;
        EXPECT_EQ(Block(1).BallLinks[2], 0) << c.dx << ", " << c.dz;  // the far block
        if (c.link) {
            const engine::LinkObject& link = World().links.at(engine::LinkSlot(Block(0).BallLinks[2]));
            EXPECT_EQ(link.a, Ball(2).Body);
            EXPECT_EQ(link.b, Block(0).Body);
        }
    }
    Ball(2).Alive = 0;
    Frame();
    EXPECT_EQ(Block(0).BallLinks[2], 0);
}

// No wall link is made from x -60 to 60 at z -180 or lower, both edges included: 60 is free and
// 60.5 is linked, -180 is free and -179.5 is linked. A block at z -246 gets a velocity of 5 up the
// field, one at -244 gets none.
TEST_F(BlockPlay, AboveTheBatBlocksHaveNoWallLinkAndBelowTheBatLineTheyArePushedBack) {
    struct Case {
        float x, z;
        bool wallLink;
        bool pushedBack;
    } cases[] = {
        {0, -180, false, false},   {60, -200, false, false}, {-60, -180, false, false}, {60.5f, -200, true, false},
        {0, -179.5f, true, false}, {-61, -230, true, false}, {40, -246, false, true},   {40, -244, false, false},
    };
    Start({BlockAt(0, -160), FarBlock()});
    for (const Case& c : cases) {
        Place(0, c.x, c.z);
        Frame();
        EXPECT_EQ(Block(0).WallLink != 0, c.wallLink) << c.x << ", " << c.z;
        const TVec3 v = VelocityOf(Block(0).Body);
        EXPECT_EQ(v.x, 0.0f) << c.x << ", " << c.z;
        EXPECT_EQ(v.z, c.pushedBack ? 5.0f : 0.0f) << c.x << ", " << c.z;
    }
    Place(0, 40, -247);
    Frame();
    // Stops in the first frame past -245; the upper bound below shows that the push brings the
    // block back only just over the line.
    FramesUntil([&] { return Block(0).Z > -245; }, 100);
    EXPECT_GT(Block(0).Z, -245);
    EXPECT_LT(Block(0).Z, -244);
}

TEST_F(BlockPlay, OnlyNearbyPushedBlocksOffAnyPathGetContactPairs) {
    // Block 0 rests; block 1 is pushed past it; block 2 follows a path right beside block 0.
    TFixtureBlock onPath = BlockAt(0, 0);
    onPath.Path = {{-7.5L, 40, 100}, {-7.5L, 41, 100}};
    Start({BlockAt(0, -160, 4), BlockAt(7.5f, -160, 4), onPath, FarBlock()});
    // If the path were not taken up, the third block would be an ordinary one and its missing
    // pairs would prove nothing.
    ASSERT_TRUE(Block(2).Moving);
    struct Case {
        const char* name;
        float x1;   // block 1's place beside block 0 (z -160)
        float vz1;  // block 1's push
        bool pair10, pair20;
    } cases[] = {
        {"both at rest", 7.5f, 0, false, false},
        {"pushed, within 8", 7.5f, 3, true, false},
        {"pushed, farther than 8", 8.5f, 3, false, false},
    };
    // One pushed block is enough for a pair with a resting neighbour, as long as they are within
    // 8: 7.5 pairs and 8.5 does not. The pair is asked for with the higher index first.
    for (const Case& c : cases) {
        Place(1, c.x1, -160);
        iBodyVelocitySet(Block(1).Body, MakeVec3(0, 0, c.vz1));
        // The path block is pushed too: it still never pairs.
        iBodyVelocitySet(Block(2).Body, MakeVec3(0, 0, 3));
        Frame();
        EXPECT_EQ(game->ContactAt(1, 0) != 0, c.pair10) << c.name;
        EXPECT_EQ(game->ContactAt(2, 0), 0) << c.name;
        EXPECT_EQ(game->ContactAt(2, 1), 0) << c.name;
    }
}

TEST_F(BlockPlay, ABlockPlaysTheSameWhereverThePoolTookItFrom) {
    // A ball strikes a cube that takes the hit (7 -> 5) and is pushed; the cube and the ball go
    // the same way in a game whether the cube was made for it, was a cube of another material
    // in the level before (its damping), or was made again with the engine (its mass).
    TLevelFileWriter w;
    w.Header(2, 2);
    // The same cube is material 7 in the first level and material 1 in the second, which is how it
    // gets a different past before the first level is played again.
    w.PutInt(4, int32_t(w.List({BlockAt(30, -180, 7), FarBlock()})));
    w.PutInt(8, int32_t(w.List({BlockAt(30, -180, 1), FarBlock()})));
    WriteLevelFile(w.Bytes);
    program.State.GameState = gsPlaying;

    auto newGame = [&] {
        game->StartNewGame();
        i3ImpactMain();
        i3ImpactInitEnd();
        game->LevelBanner.Active = 0;
        Frame();  // the physics steps of the loading's pauses
    };
    // Records four numbers a frame for 60 frames. The paths are compared for exact equality, so
    // the smallest leftover in mass, damping or motion shows up as a difference.
    auto strike = [&] {
        Fly(1, 30, -200, 3, 54);
        std::vector<float> path;
        for (int frame = 0; frame < 60; ++frame) {
            Frame();
            const TVec3 block = BodyAt(Block(0).Body), ball = VelocityOf(Ball(1).Body);
            path.insert(path.end(), {block.x, block.z, ball.x, ball.z});
        }
        // One step from 7 to 5 confirms that the ball really struck, and that the cube took a
        // single hit.
        EXPECT_EQ(Block(0).Material, 5);
        return path;
    };
    newGame();
    const TBlock* cube = &Block(0);
    const std::vector<float> made = strike();
    // If the cube had not moved, equal paths could not reveal a difference in its mass or damping.
    EXPECT_NE(BodyAt(cube->Body).z, -180.0f);  // pushed: the cube's body plays its part

    game->ClearLevel();
    game->StartLevel();  // the same cube as material 1
    ASSERT_EQ(&Block(0), cube);
    game->ClearLevel();
    newGame();
    ASSERT_EQ(&Block(0), cube);
    EXPECT_EQ(strike(), made) << "used before as another material";

    game->ClearLevel();
    // Reopening the engine invalidates the handles made before, so the camera and the music are
    // created again before the level's scene is rebuilt and a new game starts. The block objects
    // themselves survive, as the pointer check below shows.
    ReopenTheEngine();
    program.Assets.Camera = iCameraCreate(0, 0, 1, 1);
    program.Assets.MenuMusic = iSoundCreate("sound\\menu.ogg", 0);
    game->RebuildLevelScene();
    newGame();
    ASSERT_EQ(&Block(0), cube);
    EXPECT_EQ(strike(), made) << "made again with the engine";
}

// Shares the common fixture without a level of its own, because the tests need different blocks
// and level counts.
class LevelEnd : public PlayTest {};

TEST_F(LevelEnd, LosingTheLastBallExplodesTheBatServesAgainAndTakesALife) {
    Start({FarBlock()});
    TBita& bat = game->Bat;
    bat.HideMeshes();
    iBodyDisable(bat.PresentBody());
    bat.Size = 4;
    bat.Variant = 1;
    iBodyEnable(bat.PresentBody());
    bat.ShowMeshes();
    bat.X = 20;
    Fly(1, 0, -267, 0, -54);
    Fly(2, 10, -200, 0, 0);
    // A dead second ball must not count as one still in play, and the new serve must not bring it
    // back.
    Ball(2).Alive = 0;

    Frame();
    EXPECT_FALSE(Ball(1).Alive);
    EXPECT_TRUE(bat.Exploding);
    EXPECT_TRUE(Played(bat.ExplodeSound));
    EXPECT_FALSE(Mesh(bat.Parts[3][1][0]).shown);

    // About one second: the fragments fly 0.013 a frame until past 1.
    Press(PlayTest::kLeft);
    // The leading 1 is the frame above in which the ball was lost. 1 / 0.013 is about 76.9, hence
    // 77 frames.
    const int exploding = 1 + FramesUntil([&] { return !bat.Exploding; }, 200);
    Release(PlayTest::kLeft);
    EXPECT_EQ(exploding, 77);
    EXPECT_EQ(game->GetLives(), 2);
    EXPECT_FALSE(game->GameOverFlag);
    EXPECT_TRUE(game->BatEntryFlag);
    EXPECT_EQ(bat.Size, 2);
    EXPECT_EQ(bat.Variant, 0);
    EXPECT_EQ(bat.X, 0);
    EXPECT_EQ(bat.Z, -270);
    EXPECT_TRUE(Enabled(bat.Bodies[1]));
    EXPECT_FALSE(Enabled(bat.Bodies[3]));  // the exploded size takes no part any more
    EXPECT_TRUE(Mesh(bat.Parts[1][0][0]).shown);
    for (const TBatFragment& fragment : bat.Fragments) EXPECT_FALSE(Mesh(fragment.Mesh).shown);
    EXPECT_TRUE(Ball(1).Alive);
    EXPECT_FALSE(Ball(1).Launched);
    EXPECT_FALSE(Ball(2).Alive);
    EXPECT_NEAR(double(Ball(1).Z), -270 + 3.33, 1e-4);

    // The bat rises to its line with the ball on it; nothing is played meanwhile.
    const long double clockAtServe = game->LevelClock;
    // The rise is 20 units at 0.5 a frame, which takes 40 frames; the move ends in the 41st, with
    // the bat set exactly on -250. The ball is carried up in all 41, so it gains 20.5.
    const int rising = FramesUntil([&] { return !game->BatEntryFlag; }, 100);
    EXPECT_EQ(rising, 41);
    EXPECT_EQ(bat.Z, -250);
    EXPECT_NEAR(BodyAt(bat.Bodies[1]).z, -250, 1e-4);
    EXPECT_NEAR(double(Ball(1).Z), -270 + 3.33 + 0.5 * rising, 1e-3);
    EXPECT_EQ(game->LevelClock, clockAtServe);

    // The clock stood still during the rise and counts down again once the ball is launched.
    FireFrame();
    EXPECT_TRUE(Ball(1).Launched);
    EXPECT_LT(game->LevelClock, clockAtServe);
}

TEST_F(LevelEnd, OnTheLastLifeTheGameEndsAndAfterThreeSecondsTheScoreIsChecked) {
    struct Case {
        int32_t score;  // the tenth entry of the table is 500
        uint8_t state;
        int32_t rank;
    } cases[] = {{500, gsMainMenu, 0}, {501, gsNameEntry, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        Start({FarBlock()});
        // Fills the table with 5000, 4500 and so on down to 500. A score of 500 only equals the
        // tenth entry and gets no rank; 501 beats it and takes rank 10.
        for (int n = 0; n < 10; ++n) program.Saved.Records.Tables[1][n].Score = 5000 - 500 * n;
        program.Scores.NewRecordRank = 0;
        game->SetLives(1);
        game->SetScore(c.score);
        Fly(1, 0, -267, 0, -54);
        FramesUntil([&] { return game->GameOverFlag != 0; }, 200);
        EXPECT_TRUE(game->GameOverFlag);
        EXPECT_TRUE(Shown(game->GameOverSprite));
        EXPECT_TRUE(Played(game->GameOverSound));
        // The last life is not taken off: the count stays at 1 while the game over sprite shows.
        EXPECT_EQ(game->GetLives(), 1);
        EXPECT_EQ(program.State.GameState, gsPlaying);

        // Forgets the sounds so far, so that the menu music is looked for only after the wait.
        soundPlays.clear();
        const int waited = FramesUntil([&] { return !game->GameOverFlag; }, 400);
        EXPECT_EQ(waited, 231);  // 3 / 0.013 frames
        EXPECT_FALSE(Shown(game->GameOverSprite));
        EXPECT_EQ(program.State.GameState, c.state);
        EXPECT_EQ(program.Scores.NewRecordRank, c.rank);
        // The countdown is put back to its full 3 seconds, ready for the next game over.
        EXPECT_EQ(game->GameOverCountdown, 3.0L);
        // Returning to the menu resets score and lives. Name entry keeps the score and does not
        // start the menu music.
        if (c.state == gsMainMenu) {
            EXPECT_TRUE(Played(program.Assets.MenuMusic));
            EXPECT_EQ(game->GetScore(), 0);
            EXPECT_EQ(game->GetLives(), 3);
        } else {
            EXPECT_FALSE(Played(program.Assets.MenuMusic));
            EXPECT_EQ(game->GetScore(), c.score);
        }
    }
}

TEST_F(LevelEnd, TheLastBlockOfTheLastLevelGivesTheTimeBonusAndTheCongratulations) {
    Start({BlockAt(30, -180)}, 2);
    game->SetLevel(2);  // the last of the file's two
    game->LevelBlocks.front()->Hit(1);
    // Set after the hit, so that the block's own points do not mix with the bonus.
    game->SetScore(0);
    // Each point takes 0.25 off the clock while it is above 1. After 45 points 12.3 has come down
    // to 1.05, still above 1, so a 46th is given and 0.8 remains.
    game->LevelClock = 12.3L;
    Frame();  // the completion test
    ASSERT_TRUE(game->CompletionBanner.Active);
    FramesUntil([&] { return !game->CompletionBanner.Active; }, 1000);
    EXPECT_EQ(game->GetScore(), 46);  // 0.25 of the clock a point while it is above 1
    EXPECT_LT(game->LevelClock, 1);
    EXPECT_TRUE(Shown(game->CongratulationsSprite));
    EXPECT_TRUE(game->GameOverFlag);
    // There is no level after the last, so the number must stay at 2.
    EXPECT_EQ(game->GetLevel(), 2);
}

}  // namespace
