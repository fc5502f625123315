// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The whole way: a game the real program plays (its autopilot) and records, sent by the game's
// own client as the game sends it (the submission, then its replay with the level reached), to
// the real server, whose worker has the real brindlemoss-verify play it again.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "game_folder.h"
#include "playtest/harness.h"
#include "protocol/server_settings.h"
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

TSentGame PlayAGame(const fs::path& folder) {
    TSentGame sent;
    PlaytestOptions record;
    record.dir = folder.string();
    record.frames = 70000;
    record.seed = 3;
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

TEST(GameUpload, ARecordedGameSentByTheGameIsVerifiedAndAChangedScoreIsSetAside) {
    scores::TVerifierOptions probe;
    probe.Program = BM_VERIFY_BINARY;
    if (scores::RunVerifier(probe, "x").Line.rfind("refused unavailable", 0) == 0)
        GTEST_SKIP() << "the verifier is not built yet";
    TGameDataFolder data;
    const TSentGame game = PlayAGame(data.path);
    ASSERT_FALSE(game.Replay.empty());
    ASSERT_GT(game.Claim.Score, 0);
    // The server's verifier runs as the server's user (nobody, under root).
    for (const auto& entry : fs::recursive_directory_iterator(data.path))
        fs::permissions(entry.path(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    fs::permissions(data.path, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);

    scores_test::TTempFolder folder;
    scores_test::TServerProcess server({"--db", folder.Path() + "/scores.sqlite", "--rate", "0", "--verifier",
                                        BM_VERIFY_BINARY, "--verify-data", data.path.string()},
                                       folder.Path() + "/server.log");
    ASSERT_GT(server.Port(), 0);
    TServerConfig config = DefaultServerConfig();
    config.Host = server.Host();
    for (const int32_t extra : {0, 1000}) {
        THttpClient http;
        TConnThrd sending(&http, config);
        sending.Input = game.Claim;
        sending.Input.Score += extra;
        sending.Replay = game.Replay;
        sending.LevelReached = game.Level;
        sending.Execute();
        ASSERT_EQ(sending.Result.load(), TConnThrd::Done);
    }
    std::string json;
    for (int i = 0; i < 200; ++i) {
        THttpClient http;
        http.Get(server.Url("/scores.json"), &json);
        if (json.find("\"queued\"") == std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const std::string score = std::to_string(game.Claim.Score), changed = std::to_string(game.Claim.Score + 1000);
    EXPECT_NE(json.find("\"score\":" + score + ",\"submitted_at\":"), std::string::npos) << json;
    EXPECT_NE(json.find("\"state\":\"verified\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"state\":\"moderation\""), std::string::npos) << json;
    int status = 0;
    const std::string log = scores_test::Run("cat " + folder.Path() + "/server.log", &status);
    EXPECT_NE(log.find("score " + changed + " claimed, " + score + " played"), std::string::npos) << log;
}

}  // namespace
