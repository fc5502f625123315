// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The program runs twice in one process, each run making its own program and tearing it down:
// the second run, started the same way, ends exactly as the first did.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game_folder.h"
#include "platform/log.h"
#include "playtest/harness.h"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(PlaytestTwice, ASecondRunInTheSameProcessPlaysTheSameGame) {
    platform::SetLogFile("");
    const std::filesystem::path folder = FolderWithGameData();
    std::string dumps[2];
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const std::filesystem::path dump = folder / ("run" + std::to_string(run) + ".json");
        PlaytestOptions options;
        options.dir = folder.string();
        options.frames = 1500;
        options.seed = 5;
        options.startLevel = 2;
        options.autopilot = true;
        options.dumps = {{1500, dump.string()}};
        const PlaytestResult result = RunPlaytest(options);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_TRUE(result.errors.empty());
        EXPECT_EQ(result.framesRun, 1500);
        EXPECT_GT(result.autopilotFrames, 1000);
        dumps[run] = ReadAll(dump);
        ASSERT_FALSE(dumps[run].empty());
    }
    EXPECT_EQ(dumps[0], dumps[1]);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace
