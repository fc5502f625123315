// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// A game from its start through level completion to its end, with the object updates still
// idle: what the level flow itself decides.
#include <gtest/gtest.h>

#include <set>

#include "engine_fixture.h"
#include "level_fixture.h"
#include "menus/menus.h"
#include "scene/program.h"
#include "scores/scores.h"
#include "state/game_state.h"
#include "state/random.h"
#include "state/settings.h"

namespace {

class LevelFlow : public TLevelTest {
protected:
    void SetUp() override {
        TLevelTest::SetUp();
        program.Clock.FrameFactor = 1;
        program.State.Difficulty = 1;
        program.Saved.Records = TRecordTables{};
        program.Assets.Camera = iCameraCreate(0, 0, 1, 1);
        game->BuildLevelScene();
    }
    /// Frames of UpdateLevel (at most `limit`) until `done` holds; returns the frames run.
    template <class F>
    int RunUntil(F done, int limit = 5000) {
        int frames = 0;
        while (!done() && frames < limit) {
            if (game->UpdateLevel() == TLevelOutcome::GameEnded) program.FinishGame();
            ++frames;
        }
        return frames;
    }
    void SetAllRecords(int32_t score) {
        for (auto& table : program.Saved.Records.Tables)
            for (auto& entry : table) entry.Score = score;
    }
};

TEST_F(LevelFlow, WithoutALevelFileTheFirstLevelIsCompleteAndTheGameWon) {
    SetAllRecords(100000);
    program.State.GameState = gsPlaying;
    game->StartNewGame();
    EXPECT_EQ(game->GetLives(), 3);
    EXPECT_EQ(game->GetLevel(), 1);
    EXPECT_EQ(game->LevelClock, 290);
    EXPECT_TRUE(game->LevelBanner.Active);
    EXPECT_TRUE(game->LevelBlocks.empty());
    EXPECT_EQ(World().cameras.at(size_t(program.Assets.Camera)).location.y, 105.0f);

    // Level banner: 20 frames of zoom, the pulses, 20 frames of shrink; nothing else runs.
    const int bannerFrames = RunUntil([&] { return !game->LevelBanner.Active; });
    EXPECT_NEAR(bannerFrames, 20 + 126 + 20, 4);
    EXPECT_EQ(game->LevelClock, 290);

    // The first frame of play finds nothing to break; the completion banner then turns the
    // clock into points (0.25 a frame while above 1) before it ends.
    RunUntil([&] { return game->GameOverFlag != 0; });
    EXPECT_EQ(game->GetScore(), 1156);
    EXPECT_LT(game->LevelClock, 1);
    EXPECT_TRUE(World().sprites.at(size_t(game->CongratulationsSprite)).shown);

    // Three seconds later: no table entry beaten, back to the main menu with the game reset.
    const int waited = RunUntil([&] { return game->GameOverFlag == 0; });
    EXPECT_NEAR(waited, 231, 1);
    EXPECT_EQ(program.State.GameState, gsMainMenu);
    EXPECT_EQ(game->GetScore(), 0);
    EXPECT_EQ(game->GetLives(), 3);
    EXPECT_EQ(game->GetLevel(), 0);
    EXPECT_FALSE(World().sprites.at(size_t(game->CongratulationsSprite)).shown);
    EXPECT_EQ(World().cameras.at(size_t(program.Assets.Camera)).location.y, 10.0f);
}

TEST_F(LevelFlow, AScoreAboveATableEntryOpensTheNameEntryAtTheHighestPlaceBeaten) {
    SetAllRecords(0);
    for (int n = 0; n < 10; ++n) program.Saved.Records.Tables[1][n].Score = 2000 - 100 * n;  // 2000 .. 1100
    game->SetScore(1500);
    game->GameOverFlag = 1;
    game->GameOverCountdown = 0.001L;
    ASSERT_EQ(game->UpdateLevel(), TLevelOutcome::GameEnded);
    program.FinishGame();
    EXPECT_EQ(program.State.GameState, gsNameEntry);
    EXPECT_EQ(program.Scores.NewRecordRank, 7);  // 1400 is the 7th; the 6th, 1500, is only equalled
    EXPECT_EQ(game->GameOverCountdown, 3.0L);
    EXPECT_FALSE(game->GameOverFlag);
}

TEST_F(LevelFlow, ALevelOfUnbreakableBlocksIsCompleteAndTheNextOneStarts) {
    TFixtureBlock wall;
    wall.Material = 8;
    TFixtureBlock brick;
    brick.Material = 1;
    TLevelFileWriter w;
    w.Header(2, 2);
    w.PutInt(4, int32_t(w.List({wall, wall})));
    w.PutInt(8, int32_t(w.List({brick, wall})));
    WriteLevelFile(w.Bytes);

    game->StartNewGame();
    ASSERT_EQ(game->LevelBlocks.size(), 2u);
    RunUntil([&] { return game->GetLevel() == 2; });
    EXPECT_EQ(game->GetLevel(), 2);
    EXPECT_FALSE(game->GameOverFlag);
    EXPECT_EQ(game->LevelClock, 275);
    ASSERT_EQ(game->LevelBlocks.size(), 2u);
    EXPECT_EQ(game->BlockPool.size(), 2u);  // the two cubes of level 1 serve level 2
}

TEST_F(LevelFlow, NothingOfAnEarlierGameIsDrawnInTheNext) {
    // Games one after another in the same program, as a replay watched after a game: the
    // walls shown are always the ones the level chose, never an earlier game's too, and a
    // game left while its bat exploded leaves none of the bat's fragments behind.
    std::set<int> choices;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        program.Random.Seed(seed);
        game->StartNewGame();
        choices.insert(game->BackgroundChoice);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Mesh(game->WallMeshes[i]).shown, game->BackgroundChoice == i + 1)
                << "seed " << seed << " wall " << i + 1 << " choice " << int(game->BackgroundChoice);
        for (const TBatFragment& fragment : game->Bat.Fragments) EXPECT_FALSE(Mesh(fragment.Mesh).shown) << seed;
        // The last ball lost: the bat bursts, and the game is left in the middle of it.
        for (TBall& ball : game->Balls) ball.Alive = 0;
        for (int frame = 0; frame < 5; ++frame) game->Bat.Update();
        ASSERT_TRUE(game->Bat.Exploding);
        game->ResetGame();
    }
    EXPECT_EQ(choices.size(), 3u);  // the seeds met every wall
}
}  // namespace
