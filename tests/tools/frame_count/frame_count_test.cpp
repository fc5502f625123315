// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// frame_count.so in a real process: preloaded into frame_count_presenter, whose presents go to a
// stand-in library. scripts/measure --peers divides another game's CPU time by this count.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "temp_folder.h"

namespace {

struct PresenterRun {
    std::string received;  ///< the presenter's line: what the stand-in library was called
    bool counted = false;  ///< the count file was there after the run
    uint64_t count = 0;
};

/// Runs the presenter with the library preloaded; `countFile` empty runs it without the file.
PresenterRun Present(const std::string& presents, const std::string& countFile) {
    std::string command = "LD_PRELOAD=" + std::string(BM_FRAME_COUNT);
    if (!countFile.empty()) command += " BM_FRAME_COUNT_FILE=" + countFile;
    command += " " + std::string(BM_PRESENTER) + " " + presents;
    PresenterRun run;
    if (FILE* out = popen(command.c_str(), "r")) {
        char line[256] = {};
        if (std::fgets(line, sizeof line, out) != nullptr) run.received = line;
        pclose(out);
    }
    if (!countFile.empty()) {
        std::ifstream in(countFile, std::ios::binary);
        run.counted = bool(in.read(reinterpret_cast<char*>(&run.count), sizeof run.count));
    }
    return run;
}

struct Case {
    const char* presents;
    uint64_t frames;
    const char* received;
};

// A present inside another (SDL's renderer swapping through GL) is one frame, not two.
const Case kCases[] = {
    {"", 0, "swap=0 render=0 swap1=0 flip=0 glx=0\n"},
    {"swap swap swap", 3, "swap=3 render=0 swap1=0 flip=0 glx=0\n"},
    {"render render", 2, "swap=2 render=2 swap1=0 flip=0 glx=0\n"},
    {"swap render swap1 flip glx", 5, "swap=2 render=1 swap1=1 flip=1 glx=1\n"},
};

TEST(FrameCount, CountsEachPresentOnceAndPassesEveryCallOn) {
    const std::string folder = MakeTempFolder("frame_count_");
    ASSERT_FALSE(folder.empty());
    int index = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.presents);
        const std::string file = folder + "/frames" + std::to_string(index++);
        const PresenterRun result = Present(c.presents, file);
        EXPECT_EQ(result.received, c.received);
        EXPECT_TRUE(result.counted) << "the count file is made at load, before any present";
        EXPECT_EQ(result.count, c.frames);
    }
    std::filesystem::remove_all(folder);
}

TEST(FrameCount, WithoutTheFileThePresentsStillReachTheLibrary) {
    EXPECT_EQ(Present("render glx", "").received, "swap=1 render=1 swap1=0 flip=0 glx=1\n");
}

}  // namespace
