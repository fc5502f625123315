// Long games played by the harness's autopilot through the real main loop and the real
// input path: the game can be played through, and nothing leaves the field or stops being a
// number on the way. One run of the program per process.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "game/game.h"
#include "platform/log.h"
#include "playtest/harness.h"
#include "scene/game_state.h"
#include "scene/scene_objects.h"

namespace {

std::filesystem::path FolderWithLevels() {
    char pattern[] = "/tmp/bm-autopilot-XXXXXX";
    const std::filesystem::path folder = ::mkdtemp(pattern);
    std::filesystem::create_directories(folder / "data");
    for (const auto& entry : std::filesystem::directory_iterator(BM_DATA_DIR))
        std::filesystem::copy(entry.path(), folder / "data" / entry.path().filename());
    std::filesystem::create_directories(folder / "sound");
    for (const auto& entry : std::filesystem::directory_iterator(BM_SOUND_DIR))
        std::filesystem::copy(entry.path(), folder / "sound" / entry.path().filename());
    return folder;
}

bool Finite(const TVec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// What went wrong in the field this frame, or empty.
std::string FieldFault(const TGame& game) {
    for (const TBall& ball : game.Balls) {
        if (!ball.Alive) continue;
        TVec3 p{0, 0, 0}, v{0, 0, 0};
        iBodyLocation(ball.Body, &p);
        iBodyVelocity(ball.Body, &v);
        if (!Finite(p) || !Finite(v) || !std::isfinite(double(ball.X)) || !std::isfinite(double(ball.Z)))
            return "ball " + std::to_string(ball.Number) + " is not a number";
        // Inside the side walls (inner faces at |x| 77, ball radius 1.5, a little give) while
        // it is on the field; a ball past the loss line is out of the walls' reach.
        if (std::fabs(p.x) > 77 && std::fabs(p.z) <= 267)
            return "ball " + std::to_string(ball.Number) + " outside the walls at " + std::to_string(p.x) + ", " +
                   std::to_string(p.z);
    }
    for (const TBlock* block : game.LevelBlocks) {
        if (!block->InUse) continue;
        if (!std::isfinite(double(block->X)) || !std::isfinite(double(block->Z))) return "block not a number";
        if (std::fabs(block->X) > 77 || block->Z > -148 || block->Z < -262)
            return "block outside the field at " + std::to_string(double(block->X)) + ", " +
                   std::to_string(double(block->Z));
    }
    return "";
}

struct TRun {
    int levelReached = 0;
    int framesPlayed = 0;
    std::string fault;
};

TRun Play(int difficulty, int frames) {
    const std::filesystem::path folder = FolderWithLevels();
    platform::SetLogFile("");
    TRun run;
    PlaytestOptions options;
    options.dir = folder.string();
    options.frames = frames;
    options.startLevel = 1;
    options.difficulty = difficulty;
    options.autopilot = true;
    options.onFrame = [&](int) {
        if (Game == nullptr || GameState != gsPlaying) return;
        ++run.framesPlayed;
        if (Game->GetLevel() > run.levelReached) run.levelReached = Game->GetLevel();
        if (run.fault.empty()) run.fault = FieldFault(*Game);
    };
    const PlaytestResult result = RunPlaytest(options);
    EXPECT_EQ(result.exitCode, 0);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return run;
}

}  // namespace

TEST(Autopilot, PlaysTheFirstThreeLevelsOfTheNormalGameThrough) {
    const TRun run = Play(1, 120000);
    EXPECT_GE(run.levelReached, 4);
    EXPECT_EQ(run.fault, "");
}

class AutopilotEndurance : public ::testing::TestWithParam<int> {};

TEST_P(AutopilotEndurance, TwentyThousandFramesKeepEverythingInTheField) {
    const TRun run = Play(GetParam(), 20000);
    EXPECT_GT(run.framesPlayed, 15000);
    EXPECT_GE(run.levelReached, 2);
    EXPECT_EQ(run.fault, "");
}

INSTANTIATE_TEST_SUITE_P(Difficulties, AutopilotEndurance, ::testing::Values(0, 1, 2));
