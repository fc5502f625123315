// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Every LBreakout level set installed on this machine (Debian's lbreakouthd-data and
// lbreakout2-data), imported and played: no set crashes the reader, and each fair level is
// built in the real main loop and played by the harness's autopilot for a few hundred frames
// without a ball or block leaving the field or stopping being a number. The levels are split
// into shards, one run of the program per shard (and per process). BM_LBREAKOUT_FRAMES sets
// the frames played on each level (the deep check plays longer).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "game/game.h"
#include "game_folder.h"
#include "levels/lbreakout.h"
#include "levels/level_binary.h"
#include "levels/level_check.h"
#include "levels/level_sources.h"
#include "platform/log.h"
#include "playtest/autopilot.h"
#include "playtest/harness.h"
#include "scene/program.h"
#include "state/game_state.h"

namespace {

constexpr int kShards = 32;
const char* const kSetFolders[] = {"/usr/share/games/lbreakouthd/levels", "/usr/share/games/lbreakout2/levels"};

struct Imported {
    int sets = 0;
    levels::LevelSet all;  // of every set, in folder and name order
};

// Each set file once: lbreakout2-data holds the same files as lbreakouthd-data and two more.
Imported ImportInstalledSets() {
    Imported out;
    std::set<std::string> seen;
    for (const char* folder : kSetFolders) {
        if (!std::filesystem::is_directory(folder)) continue;
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            if (e.is_regular_file()) files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            if (!seen.insert(file.filename().string()).second) continue;
            std::vector<uint8_t> bytes;
            EXPECT_TRUE(levels::ReadFileBytes(file.string(), bytes)) << file;
            levels::LevelSet set;
            levels::SetInfo info;
            std::vector<std::string> errors;
            EXPECT_TRUE(
                levels::ImportLBreakout(std::string(bytes.begin(), bytes.end()), file.string(), set, info, errors))
                << file << ": " << (errors.empty() ? "" : errors[0]);
            EXPECT_FALSE(info.name.empty()) << file;
            ++out.sets;
            out.all.insert(out.all.end(), set.begin(), set.end());
        }
    }
    return out;
}

int FramesPerLevel() {
    const char* text = std::getenv("BM_LBREAKOUT_FRAMES");
    const int frames = text ? std::atoi(text) : 0;
    return frames > 0 ? frames : 200;
}

class LBreakoutSets : public ::testing::TestWithParam<int> {};

TEST_P(LBreakoutSets, ImportedAndEveryFairLevelPlayedWithoutAFault) {
    if (!std::filesystem::is_directory(kSetFolders[0]) && !std::filesystem::is_directory(kSetFolders[1]))
        GTEST_SKIP() << "no LBreakout level sets installed (Debian packages lbreakouthd-data, lbreakout2-data)";
    const Imported imported = ImportInstalledSets();
    ASSERT_GT(imported.sets, 0);
    // The shards take every kShards-th level (neighbours are alike, so each shard plays a mix)
    // and check only those: the check is most of the import's time.
    levels::LevelSet shard;
    for (size_t i = size_t(GetParam()); i < imported.all.size(); i += kShards)
        if (levels::CheckLevel(imported.all[i], int(i + 1)).empty()) shard.push_back(imported.all[i]);
    ASSERT_FALSE(shard.empty());
    const std::vector<uint8_t> bytes = levels::EncodeLevelFile(shard);

    const std::filesystem::path folder = FolderWithGameData();
    platform::SetLogFile("");
    const int perLevel = FramesPerLevel();
    std::set<int> played;
    std::string fault;
    int faultLevel = 0;
    PlaytestOptions options;
    options.dir = folder.string();
    // Each level: its loading, then `perLevel` frames of play (the banner is skipped).
    options.frames = int(shard.size()) * (perLevel + 30) + 100;
    options.startLevel = 1;
    options.autopilot = true;
    options.levelFrames = perLevel;
    options.onFrame = [&](TProgram& program, int frame) {
        if (frame == 1) program.Game.LevelSetBytes = bytes;
        if (program.State.GameState != gsPlaying) return;
        program.Game.LevelBanner.Active = 0;
        played.insert(program.Game.GetLevel());
        if (fault.empty()) {
            fault = FieldFault(program.Game);
            faultLevel = program.Game.GetLevel();
        }
    };
    const PlaytestResult result = RunPlaytest(options);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(fault, "") << "level " << faultLevel << " \"" << shard[size_t(faultLevel - 1)].title << "\" of "
                         << shard[size_t(faultLevel - 1)].source;
    EXPECT_GE(played.size(), shard.size()) << "of " << shard.size() << " levels";
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

INSTANTIATE_TEST_SUITE_P(Shards, LBreakoutSets, ::testing::Range(0, kShards));

}  // namespace
