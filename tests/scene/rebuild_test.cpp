// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// After the engine is reopened the level scene comes back with its state; only the engine
// objects are new.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "level_fixture.h"

namespace {

class Rebuild : public TLevelTest {};

TEST_F(Rebuild, KeepsTheGameAndZeroesTheContactTable) {
    TLevelFileWriter w;
    w.Header(1, 1);
    TFixtureBlock cube;
    cube.Kind = 1;
    cube.Material = 5;
    cube.X = -12;
    cube.Z = 40;
    TFixtureBlock circle = cube;
    circle.Kind = 3;
    circle.X = 12;
    w.PutInt(4, int32_t(w.List({cube, circle, cube})));
    WriteLevelFile(w.Bytes);

    game->BuildLevelScene();
    game->SetLevel(1);
    game->LoadLevel();
    game->SetScore(770);
    game->SetLives(4);
    game->SetMissiles(9);
    game->LevelClock = 123.5L;
    game->ContactAt(1, 0) = iBodyBodyCreate(game->LevelBlocks[1]->Body, game->LevelBlocks[0]->Body);
    game->LevelBlocks[2]->InUse = 0;  // broken earlier in the level
    TEnemy& enemy = game->Enemies[4];
    enemy.Active = 1;
    enemy.X = 30;
    enemy.Z = -210;
    enemy.Velocity = MakeVec3(10, 0, -10);
    game->Bonuses[7].Active = 1;
    game->AutoBatFlag = 1;
    game->HelpWallFlag = 1;
    game->BackgroundChoice = 3;
    const float firstAirResistance = World().particles.at(size_t(game->Effects.Bursts[0].Particles)).airResistance;
    const std::vector<TBlock*> blocks = game->LevelBlocks;

    ReopenTheEngine();
    game->RebuildLevelScene();

    EXPECT_TRUE(game->BuiltFlag);
    EXPECT_EQ(game->GetScore(), 770);
    EXPECT_EQ(game->GetLives(), 4);
    EXPECT_EQ(game->GetLevel(), 1);
    EXPECT_EQ(game->GetMissiles(), 9);
    EXPECT_EQ(game->LevelClock, 123.5L);
    EXPECT_EQ(game->LevelBlocks, blocks);
    EXPECT_EQ(game->BlockPool.size(), 3u);

    ASSERT_EQ(game->ContactTableSize(), 3u);
    for (size_t l = 0; l < 3; ++l)
        for (size_t m = 0; m < 3; ++m) EXPECT_EQ(game->ContactAt(l, m), 0);

    // Blocks of the level are back where they were and take part in the physics again.
    for (const TBlock* block : {blocks[0], blocks[1]}) {
        EXPECT_TRUE(block->InUse);
        EXPECT_EQ(block->Material, 5);
        EXPECT_TRUE(Body(block->Body).enabled);
        EXPECT_FLOAT_EQ(BodyAt(block->Body).x, float(block->X));
        EXPECT_FLOAT_EQ(BodyAt(block->Body).z, -160);
    }
    EXPECT_FALSE(Body(blocks[2]->Body).enabled);

    // A roaming enemy roams on; a falling bonus falls on and can be caught.
    EXPECT_TRUE(Body(enemy.Body).enabled);
    EXPECT_FLOAT_EQ(BodyAt(enemy.Body).x, 30);
    EXPECT_TRUE(Body(game->Bonuses[7].Body).enabled);
    for (iHandle link : game->Bonuses[7].BatLinks) EXPECT_NE(link, 0);
    EXPECT_FALSE(Body(game->Bonuses[8].Body).enabled);

    // An auto-bat and a help wall that were on are there again.
    EXPECT_TRUE(Body(game->AutoBatBody).enabled);
    EXPECT_TRUE(Mesh(game->AutoBatMesh).shown);
    EXPECT_TRUE(Body(game->HelpWallBody).enabled);
    EXPECT_TRUE(Mesh(game->HelpWallMeshes[2]).shown);
    EXPECT_FALSE(Mesh(game->HelpWallMeshes[0]).shown);

    // The enemy bursts look different after a restart.
    EXPECT_EQ(firstAirResistance, 1.0f);
    EXPECT_EQ(World().particles.at(size_t(game->Effects.Bursts[0].Particles)).airResistance, 10.0f);
}

}  // namespace
