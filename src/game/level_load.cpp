// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Placing a level read from the level file: pooled blocks, their paths and the contact table.
#include <vector>

#include "game/game.h"
#include "platform/log.h"
#include "platform/platform.h"

// Turns the current level into blocks on the field. LevelSetInPlay picks the bytes: the chosen set
// held in LevelSetBytes, else the file at LevelFilePath read into the caller's scratch, so the
// returned pointer is good only while that buffer is alive and unchanged. LoadLevel parses the
// bytes, takes a pooled block for each record and adds a path for each moving one. ReadLevelCount
// and IsLastLevel pick their bytes the same way, so the count matches the blocks.
const std::vector<uint8_t>* TGame::LevelSetInPlay(std::vector<uint8_t>* scratch, std::string* problem) const {
    if (!LevelSetBytes.empty()) return &LevelSetBytes;
    if (!platform::ReadFile(platform::ResolvePath(LevelFilePath), kMaxLevelFileBytes, scratch, problem)) return nullptr;
    return scratch;
}

bool MaterialDamping(int32_t material, float damping[4]) {
    struct TMaterialDamping {
        bool Own;  ///< false: the block keeps its kind's
        float Damping[4];
    };
    static const TMaterialDamping kDamping[kBlockMaterials] = {
        {true, {0, 0.3f, 0, 0}},
        {true, {0, 0, 0, 0}},
        {true, {10, 0.998f, 0, 0}},
        {false, {}},
        {false, {}},
        {false, {}},
        {false, {}},
        {true, {0, 0, 0, 0}},
    };
    // The table starts at material 1, so material 3 reads kDamping[2]. The range test must come
    // first because it guards that index. On false the caller's array is left untouched.
    if (material < bmFirstBrittle || material > bmUnbreakable || !kDamping[material - 1].Own) return false;
    for (int i = 0; i < 4; ++i) damping[i] = kDamping[material - 1].Damping[i];
    return true;
}

// Reuses the first free block of the same kind and grows the pool only when there is none. Each
// block has its own unique_ptr, so pointers kept in LevelBlocks survive that growth.
TBlock* TGame::TakePooledBlock(uint8_t kind) {
    for (auto& block : BlockPool)
        if (!block->InUse && block->Kind == kind) return block.get();
    BlockPool.push_back(std::make_unique<TBlock>());
    TBlock* block = BlockPool.back().get();
    block->Owner = this;
    block->Build(kind, 1);
    // The block is handed out still marked free; until the caller sets InUse, another call for
    // this kind can return it again.
    block->InUse = 0;
    return block;
}

void TGame::LoadLevel() {
    BlockPaths.clear();
    const int32_t level = GetLevel();

    std::vector<uint8_t> scratch;
    TParsedLevel parsed;
    std::string problem;
    const std::vector<uint8_t>* file = LevelSetInPlay(&scratch, &problem);
    if (!file) {
        // parsed stays empty here, so the loop below places nothing.
        platform::LogWarning("Level file %s %s: level %d has no blocks", LevelFilePath.c_str(), problem.c_str(), level);
    } else if (!ParseLevel(*file, level, &parsed)) {
        platform::LogWarning("Level file %s, level %d, byte %zu: %s; the level keeps the %zu blocks before it",
                             LevelFilePath.c_str(), level, parsed.ProblemOffset, parsed.Problem.c_str(),
                             parsed.Blocks.size());
    }

    for (const TLevelBlockRecord& record : parsed.Blocks) {
        TBlock* block = TakePooledBlock(record.Kind);
        LevelBlocks.push_back(block);
        block->Material = record.Material;
        block->Cooldown = 0;  // a reused block may have broken during its cooldown
        block->SetPlacedDamping();
        const bool moving = record.PointCount != 0;
        iMeshZBiasSet(block->Mesh, moving ? 1 : 3);
        block->Moving = moving ? 1 : 0;
        iMeshTextureSet(block->Mesh, BlockTexture(block->Material));
        iBodyEnable(block->Body);
        iBodyEulerOrientationSet(block->Body, 0, 0, 0, "xyz", iTrue);

        block->X = record.X;
        block->Y = 0;
        // The field lies 200 units further down z than the file's coordinates: a record at z = 45
        // lands at -155.
        block->Z = record.Z - 200;
        block->InUse = 1;
        iBodyVelocitySet(block->Body, MakeVec3(0, 0, 0));
        iBodyLocationSet(block->Body, MakeVec3(float(block->X), 0, float(block->Z)), iTrue);

        if (moving) {
            TBlockPath path;
            // parsed.Points holds the corners of all paths in one run and dies with this call, so
            // the path copies its slice. FirstPoint 4 with PointCount 3 takes points 4, 5 and 6.
            path.Points.assign(parsed.Points.begin() + ptrdiff_t(record.FirstPoint),
                               parsed.Points.begin() + ptrdiff_t(record.FirstPoint + record.PointCount));
            path.Remaining = path.Points[0].Duration;
            path.Corner = 0;
            path.BlockIndex = int32_t(LevelBlocks.size() - 1);
            // A moving block starts at its first corner, replacing the record's own position set
            // above.
            block->X = path.Points[0].X;
            block->Y = 0;
            block->Z = path.Points[0].Z - 200;
            block->InUse = 1;
            iBodyLocationSet(block->Body, MakeVec3(float(block->X), 0, float(block->Z)), iTrue);
            BlockPaths.push_back(std::move(path));
        }
    }
    SizeContactTable(LevelBlocks.size());
    // The level file and the scene built for the first level are garbage now.
    platform::ReturnFreeMemory();
}

int32_t TGame::ReadLevelCount() const {
    std::vector<uint8_t> scratch;
    const std::vector<uint8_t>* file = LevelSetInPlay(&scratch);
    return file ? LevelFileCount(*file) : -1;
}

bool TGame::IsLastLevel() const {
    const int32_t count = ReadLevelCount();
    // An unreadable level file counts as -1, which makes the current level the last one.
    return count < 0 || GetLevel() >= count;
}
