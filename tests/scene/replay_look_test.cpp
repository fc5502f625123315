// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// A replay is the same picture as its game, not only the same state: a game recorded on the
// real renderer and its replay, watched in a program that has just played a game on other
// walls, give the same screenshots but for the "REPLAY" label. Needs a display (Xvfb).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "game/game.h"
#include "game_folder.h"
#include "platform/platform.h"
#include "playtest/harness.h"
#include "scene/program.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

Picture Load(const fs::path& path) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(path.string().c_str(), &p.width, &p.height, &channels, 3);
    if (data == nullptr) return p;
    p.rgb.assign(data, data + size_t(p.width) * size_t(p.height) * 3);
    stbi_image_free(data);
    return p;
}

/// Pixels that differ by more than a shade, outside the band of the replay's label (screen
/// plane x -6..10, y 6..10; the plane spans the picture, x -16..16 and y 12..-12).
int DifferingPixels(const Picture& a, const Picture& b) {
    int differing = 0;
    for (int py = 0; py < a.height; ++py)
        for (int px = 0; px < a.width; ++px) {
            const double x = (px + 0.5) / a.width * 32 - 16, y = 12 - (py + 0.5) / a.height * 24;
            if (x > -6 && x < 10 && y > 6 && y < 10) continue;
            const size_t at = (size_t(py) * size_t(a.width) + size_t(px)) * 3;
            for (int c = 0; c < 3; ++c)
                if (std::abs(int(a.rgb[at + size_t(c)]) - int(b.rgb[at + size_t(c)])) > 8) {
                    ++differing;
                    break;
                }
        }
    return differing;
}

TEST(ReplayLook, AReplayWatchedAfterAnotherGameDrawsTheWallsOfItsOwn) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs a display";
    const fs::path folder = FolderWithGameData();
    const fs::path recording = folder / "game.rpl";
    // Frames of the recorded game's run; the replay's game frame k is recorded frame k + 1.
    const std::vector<int> shots = {60, 250, 400};

    PlaytestOptions record;
    record.dir = folder.string();
    record.render = true;
    record.frames = 420;
    record.startLevel = 1;
    record.autopilot = true;
    record.seed = 3;
    record.recordFile = recording.string();
    for (int frame : shots)
        record.screenshots.push_back({frame, (folder / ("game" + std::to_string(frame) + ".png")).string()});
    int recordedWall = 0;
    record.onFrame = [&](TProgram& program, int frame) {
        if (frame == 10) recordedWall = program.Game.BackgroundChoice;
    };
    const PlaytestResult recorded = RunPlaytest(record);
    ASSERT_EQ(recorded.exitCode, 0);
    ASSERT_TRUE(recorded.errors.empty()) << recorded.errors.front();
    ASSERT_GT(recordedWall, 0);

    // Another game first, on other walls, then the replay from frame `watch` on.
    std::vector<uint8_t> file;
    ASSERT_TRUE(platform::ReadFile(recording.string(), &file));
    const int watch = 200;
    PlaytestOptions replay = record;
    replay.recordFile.clear();
    replay.autopilot = false;
    replay.screenshots.clear();
    replay.frames = watch + 420;
    for (int frame : shots)
        replay.screenshots.push_back(
            {watch + frame - 1, (folder / ("replay" + std::to_string(frame) + ".png")).string()});
    int otherWall = 0;
    bool played = false;
    replay.onFrame = [&](TProgram& program, int frame) {
        if (frame == 1) {
            // A game whose level draws other walls than the recorded one.
            for (int tries = 0; tries < 64; ++tries) {
                program.Director.Replays.StopRecording();
                program.Director.StartAtLevel(1, 1);
                if (program.Game.BackgroundChoice != recordedWall) break;
            }
            otherWall = program.Game.BackgroundChoice;
        }
        if (frame == watch) played = program.Director.PlayReplay(file, false) == TReplayRefusal::None;
    };
    const PlaytestResult replayed = RunPlaytest(replay);
    ASSERT_EQ(replayed.exitCode, 0);
    ASSERT_TRUE(replayed.errors.empty()) << replayed.errors.front();
    ASSERT_TRUE(played);
    ASSERT_NE(otherWall, recordedWall);

    for (int frame : shots) {
        const Picture game = Load(folder / ("game" + std::to_string(frame) + ".png"));
        const Picture watched = Load(folder / ("replay" + std::to_string(frame) + ".png"));
        ASSERT_FALSE(game.rgb.empty()) << frame;
        ASSERT_EQ(game.width, watched.width);
        ASSERT_EQ(game.height, watched.height);
        EXPECT_EQ(DifferingPixels(game, watched), 0) << "frame " << frame;
    }
    std::error_code error;
    if (!HasFailure()) fs::remove_all(folder, error);
}

}  // namespace
