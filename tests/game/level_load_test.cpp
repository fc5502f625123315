// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Placing levels on the field: pooled blocks, paths, the contact table, bad and missing files.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "level_fixture.h"

namespace {

// Writes level files, loads them through the game and inspects the blocks that result. Blocks come
// from a pool that outlives a level: loading takes free ones of the right kind, clearing hands
// them back, and LevelBlocks lists those in use. The fixture builds the scene before any load.
// Damping by material is checked on its own, without a game.
TFixtureBlock Block(int32_t kind, int32_t material, long double x, long double z) {
    TFixtureBlock b;
    b.Kind = kind;
    b.Material = material;
    b.X = x;
    b.Z = z;
    return b;
}

/// A file of the given levels, in order.
std::vector<uint8_t> LevelFile(const std::vector<std::vector<TFixtureBlock>>& levels) {
    TLevelFileWriter w;
    w.Header(int32_t(levels.size()), int32_t(levels.size()));
    // Element 0 is level 1, whose entry is at byte 4, after the count.
    for (size_t n = 0; n < levels.size(); ++n) w.PutInt(4 * (n + 1), int32_t(w.List(levels[n])));
    return w.Bytes;
}

class LevelLoad : public TLevelTest {
protected:
    void SetUp() override {
        TLevelTest::SetUp();
        game->BuildLevelScene();
    }
    // Clearing comes first so that the old level's blocks are free when the new one looks for
    // them. LoadLevel takes no argument, so the level number must be set before it.
    void Load(int32_t level) {
        game->ClearLevel();
        game->SetLevel(level);
        game->LoadLevel();
    }
};

TEST_F(LevelLoad, PlacesBlocksAndStartsMovingOnesAtTheirFirstCorner) {
    TFixtureBlock mover = Block(2, 5, 40, 40);
    mover.Path = {{-30, 10, 2}, {30, 10, 3}};
    WriteLevelFile(LevelFile({{Block(1, 3, -20, 30), mover, Block(3, 8, 25, -10)}}));
    Load(1);

    ASSERT_EQ(game->LevelBlocks.size(), 3u);
    const TBlock& standing = *game->LevelBlocks[0];
    EXPECT_EQ(standing.Kind, 1);
    EXPECT_EQ(standing.Material, 3);
    EXPECT_TRUE(standing.InUse);
    EXPECT_FALSE(standing.Moving);
    EXPECT_EQ(standing.X, -20);
    // Stored z values are shifted by -200 on the field, here from 30 to -170.
    EXPECT_EQ(standing.Z, 30 - 200);
    EXPECT_FLOAT_EQ(BodyAt(standing.Body).z, -170);
    EXPECT_TRUE(Body(standing.Body).enabled);
    EXPECT_EQ(Mesh(standing.Mesh).zBias, 3);
    EXPECT_EQ(Mesh(standing.Mesh).texture, game->BlockTexture(3));

    const TBlock& moving = *game->LevelBlocks[1];
    EXPECT_TRUE(moving.Moving);
    // The first corner wins over the block's own stored position of 40, 40.
    EXPECT_EQ(moving.X, -30);
    EXPECT_EQ(moving.Z, 10 - 200);
    EXPECT_FLOAT_EQ(BodyAt(moving.Body).x, -30);
    EXPECT_EQ(Mesh(moving.Mesh).zBias, 1);
    EXPECT_TRUE(Body(moving.Body).enabled);

    ASSERT_EQ(game->BlockPaths.size(), 1u);
    const TBlockPath& path = game->BlockPaths[0];
    // Only the moving block has a path, so path 0 belongs to block 1; the two indexes differ.
    EXPECT_EQ(path.BlockIndex, 1);
    EXPECT_EQ(path.Corner, 0);
    EXPECT_EQ(path.Remaining, 20);  // 10 x the stored 2
    ASSERT_EQ(path.Points.size(), 2u);
    EXPECT_EQ(path.Points[1].Duration, 30);

    // One row and one column per block; 0 means there is no contact pair.
    ASSERT_EQ(game->ContactTableSize(), 3u);
    for (size_t l = 0; l < 3; ++l)
        for (size_t m = 0; m < 3; ++m) EXPECT_EQ(game->ContactAt(l, m), 0);
}

TEST_F(LevelLoad, PoolIsReusedAcrossLevelsAndGrowsOnlyForMoreOfAKind) {
    // Level 2 needs the same two cubes and one triangle in another order; level 3 needs a third
    // cube.
    WriteLevelFile(LevelFile({
        {Block(1, 1, 0, 0), Block(1, 1, 10, 0), Block(2, 1, 20, 0)},
        {Block(2, 4, 5, 5), Block(1, 4, 0, 5), Block(1, 4, 15, 5)},
        {Block(1, 1, 0, 0), Block(1, 1, 10, 0), Block(1, 1, 20, 0)},
    }));
    Load(1);
    // A copy, since loading refills LevelBlocks. The pointers stay valid because the pool holds
    // each block by unique_ptr and keeps it when a level is cleared.
    const std::vector<TBlock*> first = game->LevelBlocks;
    ASSERT_EQ(game->BlockPool.size(), 3u);

    Load(2);
    ASSERT_EQ(game->LevelBlocks.size(), 3u);
    EXPECT_EQ(game->BlockPool.size(), 3u);
    EXPECT_EQ(game->LevelBlocks[0], first[2]);  // the triangle
    EXPECT_EQ(game->LevelBlocks[1], first[0]);  // the cubes, first free first
    EXPECT_EQ(game->LevelBlocks[2], first[1]);
    EXPECT_EQ(game->LevelBlocks[1]->Material, 4);

    Load(3);  // three cubes: one more than the pool holds
    EXPECT_EQ(game->BlockPool.size(), 4u);
    EXPECT_EQ(game->LevelBlocks[2], game->BlockPool[3].get());
    EXPECT_FALSE(game->BlockPool[2]->InUse);  // the triangle sits free
}

TEST_F(LevelLoad, EmptyListGivesNoBlocksAndAnEmptyContactTable) {
    WriteLevelFile(LevelFile({{Block(1, 1, 0, 0)}, {}}));
    Load(1);
    ASSERT_EQ(game->ContactTableSize(), 1u);
    Load(2);
    EXPECT_TRUE(game->LevelBlocks.empty());
    EXPECT_EQ(game->ContactTableSize(), 0u);
    EXPECT_FALSE(game->BlockPool[0]->InUse);
}

TEST_F(LevelLoad, BadRecordWarnsOnceNamingLevelAndOffsetAndKeepsEarlierBlocks) {
    TLevelFileWriter w;
    w.Header(1, 1);
    w.PutInt(4, int32_t(w.Block(Block(1, 2, 0, 0))));
    const size_t bad = w.Block(Block(3, 9, 0, 0));
    // A valid block after the bad one: the single block expected below shows that reading does not
    // resume past the damage.
    w.Block(Block(1, 1, 5, 5));
    w.End();
    WriteLevelFile(w.Bytes);
    game->BlockPool.push_back(std::make_unique<TBlock>());  // a free cube: no asset loads below
    game->BlockPool.back()->Owner = game;
    game->BlockPool.back()->Build(1, 1);
    // Reset after Build, so that only warnings from the load are counted.
    platform::ResetWarnings();
    Load(1);

    EXPECT_EQ(game->LevelBlocks.size(), 1u);
    EXPECT_EQ(game->ContactTableSize(), 1u);
    EXPECT_EQ(platform::WarningCount(), 1);
    const std::string warning = platform::LastWarning();
    EXPECT_NE(warning.find("level 1"), std::string::npos) << warning;
    EXPECT_NE(warning.find("byte " + std::to_string(bad)), std::string::npos) << warning;
}

TEST_F(LevelLoad, MissingFileGivesAnEmptyLevelThatIsTheLast) {
    platform::ResetWarnings();
    game->SetLevel(1);
    game->LoadLevel();
    EXPECT_TRUE(game->LevelBlocks.empty());
    EXPECT_EQ(game->ContactTableSize(), 0u);
    EXPECT_EQ(platform::WarningCount(), 1);
    EXPECT_EQ(game->ReadLevelCount(), -1);
    EXPECT_TRUE(game->IsLastLevel());

    WriteLevelFile(LevelFile({{}, {}}));
    // The count comes from the file as it is now: level 1 was the last while there was no file,
    // and is not once two levels are listed. No load is needed in between.
    EXPECT_FALSE(game->IsLastLevel());
    game->SetLevel(2);
    EXPECT_TRUE(game->IsLastLevel());
}

TEST_F(LevelLoad, ClearLevelFreesBlocksAndDestroysContactPairs) {
    WriteLevelFile(LevelFile({{Block(1, 1, 0, 0), Block(1, 1, 5, 0)}}));
    Load(1);
    const iHandle pair = iBodyBodyCreate(game->LevelBlocks[1]->Body, game->LevelBlocks[0]->Body);
    game->ContactAt(1, 0) = pair;
    // Taken before the clear empties the list; the block itself stays in the pool and can still be
    // examined.
    const TBlock* block = game->LevelBlocks[0];
    game->ClearLevel();
    EXPECT_TRUE(game->LevelBlocks.empty());
    EXPECT_EQ(game->ContactTableSize(), 0u);
    EXPECT_FALSE(World().links.at(engine::LinkSlot(pair)).alive);
    EXPECT_FALSE(block->InUse);
    EXPECT_FALSE(Body(block->Body).enabled);
    EXPECT_FALSE(Mesh(block->Mesh).shown);
}

TEST(MaterialDamping, OverridesOnlyMaterials1238) {
    const struct {
        int32_t material;
        bool overrides;
        float d[4];
    } cases[] = {
        {1, true, {0, 0.3f, 0, 0}},
        {2, true, {0, 0, 0, 0}},
        {3, true, {10, 0.998f, 0, 0}},
        {4, false, {}},
        {5, false, {}},
        {6, false, {}},
        {7, false, {}},
        {8, true, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // No expected value is -1, so an entry left unwritten shows up even where 0 is expected.
        // For materials 4 to 7 only the return value is checked.
        float d[4] = {-1, -1, -1, -1};
        EXPECT_EQ(MaterialDamping(c.material, d), c.overrides) << c.material;
        for (int i = 0; c.overrides && i < 4; ++i) EXPECT_EQ(d[i], c.d[i]) << c.material;
    }
}

}  // namespace
