// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// brindlemoss-verify through the real program: an autopilot's game, recorded live, plays again
// to the score, level and lives the game had when it ended; hostile replays each end in one
// clear line within the limits, refused unplayed or played to an outcome the server compares.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/game.h"
#include "game_folder.h"
#include "playtest/harness.h"
#include "replay_edit.h"
#include "scene/program.h"
#include "state/replay_format.h"
#include "verify_replay.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    std::string line;
    int status = -1;
    double seconds = 0;
};

/// The real program on `file`, with `args` after --data.
Outcome Verify(const fs::path& folder, const std::vector<uint8_t>& file, const std::string& args = "") {
    const fs::path in = folder / "in.rpl", out = folder / "out.txt";
    WriteBytes(in, file);
    const std::string command = std::string(BM_VERIFY_BINARY) + " --data " + folder.string() + " " + args + " < " +
                                in.string() + " > " + out.string() + " 2>/dev/null";
    Outcome run;
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const std::vector<uint8_t> text = ReadBytes(out);
    run.line.assign(text.begin(), text.end());
    return run;
}

/// The demo's header (this build's level file), for replays made here.
TReplayHeader ShippedHeader() {
    const std::vector<uint8_t> demo = ReadBytes(fs::path(BM_DATA_DIR) / "demo.rpl");
    TReplayHeader header;
    EXPECT_EQ(DecodeReplay(demo.data(), demo.size(), 0, &header, nullptr), TReplayRefusal::None);
    return header;
}

/// `frames` frames of 13 ms; `input` adds the events of frame f.
std::vector<uint8_t> MakeReplay(TReplayHeader header, uint32_t frames,
                                const std::function<void(TReplayBodyWriter&, uint32_t)>& input = nullptr) {
    TReplayBodyWriter body;
    body.Begin(frames + 64);
    for (uint32_t f = 0; f < frames; ++f) {
        if (input) input(body, f);
        body.EndFrame(1, 130);
    }
    header.Frames = body.Frames();
    header.PlayUnits = body.PlayUnits();
    return EncodeReplay(header, body.Bytes());
}

platform::Event Key(platform::EventType type, int32_t code) {
    platform::Event event;
    event.type = type;
    event.value = code;
    return event;
}

/// What the game had when it ended, and its replay.
struct LiveGame {
    std::vector<uint8_t> replay;
    int32_t score = 0, level = 0, lives = 0;
};

/// An autopilot's game from `level` on `difficulty`, recorded live until the game is over and
/// the recording stops (within `frames`).
LiveGame AutopilotGameToItsEnd(const fs::path& folder, int level, int difficulty, uint64_t seed, int frames) {
    LiveGame live;
    PlaytestOptions record;
    record.dir = folder.string();
    record.frames = frames;
    record.seed = seed;
    record.startLevel = level;
    record.difficulty = difficulty;
    record.autopilot = true;
    record.onFrame = [&](TProgram& program, int) {
        TReplayDeck& replays = program.Director.Replays;
        if (!live.replay.empty()) return;
        if (replays.Recording() && program.Game.IsGameOver()) {
            live.score = program.Game.GetScore();
            live.level = program.Game.GetLevel();
            live.lives = program.Game.GetLives();
        }
        if (replays.HasRecording() && !replays.Recording() && replays.RecordedHeader().Frames > 0)
            live.replay = replays.RecordedFile();
    };
    const PlaytestResult result = RunPlaytest(record);
    // The harness entered the folder, which the test removes.
    fs::current_path(fs::temp_directory_path());
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_GE(result.gamesEnded, 1);
    return live;
}

TEST(Verify, AutopilotGamesPlayAgainToTheScoreTheyEndedWith) {
    TGameDataFolder folder;
    const struct {
        const char* what;
        int level, difficulty;
        uint64_t seed;
        int frames;
        const char* ended;
    } games[] = {
        {"lost on hard from level 5", 5, 2, 3, 70000, "game-over"},
        {"the last level won on easy", 999, 0, 2, 25000, "won"},
    };
    for (const auto& game : games) {
        SCOPED_TRACE(game.what);
        const LiveGame live = AutopilotGameToItsEnd(folder.path, game.level, game.difficulty, game.seed, game.frames);
        ASSERT_FALSE(live.replay.empty());
        TReplayHeader header;
        ASSERT_EQ(DecodeReplay(live.replay.data(), live.replay.size(), 0, &header, nullptr), TReplayRefusal::None);
        EXPECT_EQ(header.Simulation, kSimulationVersion);

        const Outcome run = Verify(folder.path, live.replay);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.line, "played difficulty=" + std::to_string(game.difficulty) +
                                " score=" + std::to_string(live.score) + " level=" + std::to_string(live.level) +
                                " lives=" + std::to_string(live.lives) + " frames=" + std::to_string(header.Frames) +
                                " ended=" + game.ended + "\n");

        // The same input stopped early plays to another game: the server's comparison sees it.
        const Outcome altered = Verify(folder.path, WithoutInputFrom(live.replay, 2000));
        EXPECT_EQ(altered.status, 0);
        EXPECT_EQ(altered.line.rfind("played difficulty=" + std::to_string(game.difficulty), 0), 0u) << altered.line;
        EXPECT_NE(altered.line, run.line);
    }
}

TEST(Verify, HostileReplaysEachEndInOneClearLine) {
    TGameDataFolder folder;
    const TReplayHeader shipped = ShippedHeader();
    const uint32_t kHour = 3600 * 77;
    TReplayHeader otherSet = shipped, otherLevels = shipped, otherRules = shipped, easy = shipped, old = shipped;
    otherSet.LevelSet = "Moss Garden";
    otherLevels.LevelFileCrc ^= 1;
    otherRules.Simulation = kSimulationVersion + 1;
    old.Simulation = 0;
    easy.Difficulty = 0;
    std::vector<uint8_t> damaged = MakeReplay(shipped, 100);
    damaged[kReplayHeaderSize] ^= 0x40;
    const std::vector<uint8_t> hours = MakeReplay(shipped, 10 * kHour);
    const auto everyFrame = [](TReplayBodyWriter& body, uint32_t f) {
        for (int i = 0; i < 4; ++i) {
            platform::Event move;
            move.type = platform::EventType::MouseMove;
            move.x = float(f % 800);
            move.y = float(i);
            move.dx = float(i % 7) - 3;
            body.AddEvent(move);
        }
        body.AddEvent(Key(f % 2 ? platform::EventType::KeyUp : platform::EventType::KeyDown, 57));
    };
    const auto leaves = [](TReplayBodyWriter& body, uint32_t f) {
        const int32_t key = f < 20 ? 1 : 28;  // Esc, then Enter on the exit-game menu's "yes"
        if (f == 10 || f == 30) body.AddEvent(Key(platform::EventType::KeyDown, key));
        if (f == 11 || f == 31) body.AddEvent(Key(platform::EventType::KeyUp, key));
    };
    const struct {
        const char* what;
        std::vector<uint8_t> file;
        std::string args;
        std::string starts;  ///< the line's start
    } cases[] = {
        {"not a replay", {'h', 'e', 'l', 'l', 'o'}, "", "refused damaged "},
        {"a flipped byte", damaged, "", "refused damaged "},
        {"more than the upload's bytes", std::vector<uint8_t>(verify::kMaxUploadBytes + 1, 0), "",
         "refused too-large "},
        {"ten hours claimed", hours, "", "refused too-long "},
        {"ten hours under a frame cap they fit, past the time budget", hours, "--max-frames 3000000 --max-seconds 1",
         "refused timeout "},
        {"another level set", MakeReplay(otherSet, 100), "", "refused other-set "},
        {"other levels under the shipped name", MakeReplay(otherLevels, 100), "", "refused other-set "},
        {"another simulation", MakeReplay(otherRules, 100), "", "refused version "},
        {"a replay from before the simulation's version", MakeReplay(old, 100), "", "refused version "},
        // The bat never launches: the level clock runs out and eats the score, nothing ends
        // the level; the frames do.
        {"a bat that never launches", MakeReplay(shipped, 30000), "",
         "played difficulty=1 score=0 level=1 lives=3 frames=30000 ended=frames-out"},
        {"a game left through the exit-game menu", MakeReplay(shipped, 400, leaves), "",
         "played difficulty=1 score=0 level=1 lives=3 frames=31 ended=quit"},
        {"input in every frame", MakeReplay(shipped, 20000, everyFrame), "", "played difficulty=1 "},
        // The header's difficulty is what is played and said: a claim of another is the
        // server's to reject.
        {"an easy header", MakeReplay(easy, 100), "", "played difficulty=0 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome run = Verify(folder.path, c.file, c.args);
        EXPECT_EQ(run.line.rfind(c.starts, 0), 0u) << run.line;
        EXPECT_EQ(run.line.find('\n'), run.line.size() - 1) << run.line;
        EXPECT_EQ(run.status, run.line.rfind("played", 0) == 0 ? 0 : 1);
        EXPECT_LT(run.seconds, 20);
    }
}

}  // namespace
