// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The whole way: a game the real program plays (its autopilot) and records, sent by the game's
// own client as the game sends it (the submission, then its replay with the level reached), to
// the real server, whose worker has the real brindlemoss-verify play it again; and the ways a
// cheat would send it instead, each set aside with its reason.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "game_folder.h"
#include "playtest/harness.h"
#include "protocol/server_settings.h"
#include "replay_edit.h"
#include "scene/program.h"
#include "scores/internal/conn_thread.h"
#include "scores/internal/http_client.h"
#include "server_fixture.h"
#include "verifier.h"

namespace {

namespace fs = std::filesystem;

/// What the game hands its sending thread when the record is sent.
struct TSentGame {
    TSubmission Claim;
    int32_t Level = 0;
    std::vector<uint8_t> Replay;
};

TSentGame PlayAGame(const fs::path& folder, uint64_t seed) {
    TSentGame sent;
    PlaytestOptions record;
    record.dir = folder.string();
    record.frames = 70000;
    record.seed = seed;
    record.startLevel = 5;
    record.difficulty = 2;
    record.autopilot = true;
    record.onFrame = [&](TProgram& program, int) {
        TReplayDeck& replays = program.Director.Replays;
        if (replays.Recording() && program.Game.IsGameOver()) {
            sent.Claim = TSubmission{program.State.Difficulty, "Auto", program.Game.GetScore(), "Here"};
            sent.Level = program.Game.GetLevel();
        }
        if (sent.Replay.empty() && replays.HasRecording() && !replays.Recording() &&
            replays.RecordedHeader().Frames > 0)
            sent.Replay = replays.RecordedFile();
    };
    EXPECT_EQ(RunPlaytest(record).exitCode, 0);
    fs::current_path(fs::temp_directory_path());  // the harness entered the folder
    return sent;
}

TEST(GameUpload, ARecordedGameSentByTheGameIsVerifiedAndEveryCheatOfItIsSetAsideWithItsReason) {
    scores::TVerifierOptions probe;
    probe.Program = BM_VERIFY_BINARY;
    if (scores::RunVerifier(probe, "x").Line.rfind("refused unavailable", 0) == 0)
        GTEST_SKIP() << "the verifier is not built yet";
    TGameDataFolder data;
    const TSentGame game = PlayAGame(data.path, 3);
    const TSentGame other = PlayAGame(data.path, 4);
    ASSERT_FALSE(game.Replay.empty());
    ASSERT_FALSE(other.Replay.empty());
    ASSERT_GT(game.Claim.Score, 0);
    ASSERT_NE(other.Claim.Score, game.Claim.Score);
    // The server's verifier runs as the server's user (nobody, under root).
    for (const auto& entry : fs::recursive_directory_iterator(data.path))
        fs::permissions(entry.path(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    fs::permissions(data.path, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);

    scores_test::TTempFolder folder;
    scores_test::TServerProcess server({"--db", folder.Path() + "/scores.sqlite", "--rate", "0", "--verifier",
                                        scores_test::ReachableCopy(folder, BM_VERIFY_BINARY, "brindlemoss-verify"),
                                        "--verify-data", data.path.string()},
                                       folder.Path() + "/server.log");
    ASSERT_GT(server.Port(), 0);
    TServerConfig config = DefaultServerConfig();
    config.Host = server.Host();
    const std::string score = std::to_string(game.Claim.Score);
    const std::vector<uint8_t> cut = WithoutInputFrom(game.Replay, 600);
    struct Case {
        const char* what;
        std::string name;  ///< each case's entry, told apart in the table
        int32_t extraScore;
        const std::vector<uint8_t>* replay;
        std::string state;
        std::string reason;  ///< in the server's log; "" for a verified entry
    } cases[] = {
        {"as played", "Honest", 0, &game.Replay, "verified", ""},
        {"its score raised in the payload", "Raised", 1000, &game.Replay, "moderation",
         "score " + std::to_string(game.Claim.Score + 1000) + " claimed, " + score + " played"},
        {"its input cut and the checksum made again", "Cut", 0, &cut, "moderation", "score " + score + " claimed, "},
        {"another game's replay under this token", "Other", 0, &other.Replay, "moderation",
         "score " + score + " claimed, " + std::to_string(other.Claim.Score) + " played"},
    };
    for (const Case& c : cases) {
        THttpClient http;
        TConnThrd sending(&http, config);
        sending.Input = game.Claim;
        sending.Input.Name = c.name;
        sending.Input.Score += c.extraScore;
        sending.Replay = *c.replay;
        sending.LevelReached = game.Level;
        sending.Execute();
        ASSERT_EQ(sending.Result.load(), TConnThrd::Done) << c.what;
    }
    // One worker verifies the four in turn: seconds each in a sanitized build on a busy machine.
    std::string json;
    for (int i = 0; i < 2400; ++i) {
        THttpClient http;
        http.Get(server.Url("/scores.json"), &json);
        if (json.find("\"queued\"") == std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    int status = 0;
    const std::string log = scores_test::Run("cat " + folder.Path() + "/server.log", &status);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t entry = json.find("\"name\":\"" + c.name + "\"");
        ASSERT_NE(entry, std::string::npos) << json;
        const size_t end = json.find('}', entry);
        EXPECT_NE(json.substr(entry, end - entry).find("\"state\":\"" + c.state + "\""), std::string::npos)
            << json.substr(entry, end - entry);
        if (!c.reason.empty()) {
            EXPECT_NE(log.find(c.reason), std::string::npos) << log;
        }
    }
}

}  // namespace
