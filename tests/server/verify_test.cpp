// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The verification of uploaded replays: the verdict on each kind of verifier answer (with fake
// verifiers, small shell scripts), and the whole way through the game's own client and the real
// server: the submission, its replay, the verdict, the page's mark, filter and download.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "protocol/replay_upload.h"
#include "protocol/server_settings.h"
#include "scores/internal/conn_thread.h"
#include "scores/internal/http_client.h"
#include "server_fixture.h"
#include "verifier.h"

namespace {

using scores_test::TServerProcess;
using scores_test::TTempFolder;

/// A verifier that answers `body` (shell), after reading its input when `reads`.
std::string FakeVerifier(const TTempFolder& folder, const std::string& name, const std::string& body,
                         bool reads = true) {
    const std::string path = folder.Path() + "/" + name;
    // The temporary stream is closed at the end of this statement, before the script is run; Linux
    // refuses to execute a file that is still open for writing. The `cat` line drains the input,
    // and leaving it out makes a verifier that exits with its input unread.
    std::ofstream(path) << "#!/bin/sh\n" << (reads ? "cat >/dev/null\n" : "") << body << "\n";
    ::chmod(path.c_str(), 0755);
    return path;
}

// Each case runs a real process through RunVerifier and hands the result to JudgeRun with a claim
// of difficulty 1, level 4 and the case's score. A clear version refusal gives Unverifiable, while
// a mismatch, a crash or an answer that makes no sense goes to Moderation with the reason.
TEST(Verdict, EachAnswerOfTheVerifierGivesItsVerdict) {
    TTempFolder folder;
    const char* const played = "echo 'played difficulty=1 score=9800 level=4 lives=0 frames=900 ended=game-over'";
    const struct {
        const char* what;
        std::string script;
        bool reads;
        int32_t score;
        scores::TVerifyState state;
        std::string reason;
    } cases[] = {
        {"matching", played, true, 9800, scores::TVerifyState::Verified, ""},
        {"score changed", played, true, 12000, scores::TVerifyState::Moderation, "score 12000 claimed, 9800 played"},
        {"refused version", "echo 'refused version simulation 7'; exit 1", true, 9800,
         scores::TVerifyState::Unverifiable, "not verifiable (version)"},
        {"refused damaged", "echo 'refused damaged bad checksum'; exit 1", true, 9800, scores::TVerifyState::Moderation,
         "refused: damaged bad checksum"},
        {"refused unread (the pipe closed under the write)", "echo 'refused too-large unread'; exit 1", false, 9800,
         scores::TVerifyState::Moderation, "refused: too-large unread"},
        {"garbage", "echo 'played whatever'", true, 9800, scores::TVerifyState::Moderation,
         "verifier failed: no verdict (played whatever)"},
        {"no line", "exit 0", true, 9800, scores::TVerifyState::Moderation,
         "verifier failed: exit status 0 without an answer"},
        {"its own setup failed", "echo 'no data/Levels.dat' >&2; exit 2", true, 9800, scores::TVerifyState::Moderation,
         "verifier failed: exit status 2 without an answer"},
        {"a crash", "kill -SEGV $$", true, 9800, scores::TVerifyState::Moderation,
         "verifier failed: killed by signal 11"},
        {"time-out", "exec sleep 30", true, 9800, scores::TVerifyState::Moderation, "verifier failed: timed out"},
    };
    int n = 0;
    for (const auto& c : cases) {
        scores::TVerifierOptions options;
        // Each case gets a script file of its own: v0, v1 and so on.
        options.Program = FakeVerifier(folder, "v" + std::to_string(n++), c.script, c.reads);
        options.DataFolder = folder.Path();
        // Only the time-out case comes near this limit. Its script uses `exec`, so the sleep
        // replaces the shell and killing the process ends the sleep itself.
        options.WallSeconds = 1;
        const auto start = std::chrono::steady_clock::now();
        // 100000 bytes are more than a Linux pipe holds by default (65536), so the write cannot
        // finish unless the script reads. In the unread case the script exits in the middle of it,
        // and its answer must still be picked up.
        const scores::TVerdict verdict =
            scores::JudgeRun(scores::RunVerifier(options, std::string(100000, 'r')), 1, c.score, 4);
        EXPECT_EQ(verdict.State, c.state) << c.what;
        EXPECT_EQ(verdict.Reason, c.reason) << c.what;
        // The sleeping script would take 30 seconds, so staying under 5 shows that the limit was
        // enforced, with room for a slow machine.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.what << ": not killed";
    }
    // Each claim field counts.
    scores::TVerifierRun run;
    // A run filled in by hand, with no process behind it. It counts as finished with status 0, so
    // the verdict depends on the line alone.
    run.Finished = true;
    run.ExitStatus = 0;
    run.Line = "played difficulty=1 score=9800 level=4 lives=0 frames=900 ended=game-over";
    EXPECT_EQ(scores::JudgeRun(run, 2, 9800, 4).Reason, "difficulty 2 claimed, 1 played");
    EXPECT_EQ(scores::JudgeRun(run, 1, 9800, 5).Reason, "level 5 claimed, 4 played");
    // The version a refusal says its verifier plays, which routes the replay to another.
    EXPECT_EQ(scores::RefusingVersion("refused version simulation version 0, this verifier plays 1"), "1");
    // A version refusal that does not say what its verifier plays gives an empty string.
    EXPECT_EQ(scores::RefusingVersion("refused version format 9"), "");
    // The phrase counts only in a version refusal; here the refusal is for damage.
    EXPECT_EQ(scores::RefusingVersion("refused damaged this verifier plays 1"), "");
}

TEST(Verdict, TheVerifierRunsWithoutTheServersEnvironment) {
    TTempFolder folder;
    scores::TVerifierOptions options;
    // The script reports as its score the number of environment lines that contain BM_SECRET. If
    // the variable set below were inherited, the score would be 1 and would not match the claimed
    // 0.
    options.Program =
        FakeVerifier(folder, "env", "echo \"played difficulty=0 score=$(env | grep -c BM_SECRET) level=0\"");
    ::setenv("BM_SECRET_OF_THE_SERVER", "x", 1);
    const scores::TVerifierRun run = scores::RunVerifier(options, "r");
    EXPECT_EQ(scores::JudgeRun(run, 0, 0, 0).State, scores::TVerifyState::Verified) << run.Line;
}

/// The real server with a verifier; submissions through the game's client.
class UploadTest : public ::testing::Test {
protected:
    /// The server with `verifier` (a fake in `folder`, or a copy of the real one) playing on
    /// `data` (a stand-in for a fake unless given).
    void Start(const std::string& verifier, std::string data = {}) {
        if (data.empty()) data = StandInGameData(folder);
        // The database and the log have fixed names in the test's folder, so a second Start in the
        // same test finds the entries and replays left by the first.
        server = std::make_unique<TServerProcess>(
            std::vector<std::string>{"--db", folder.Path() + "/scores.sqlite", "--rate", "0", "--verifier", verifier,
                                     "--verify-data", data},
            folder.Path() + "/server.log");
        ASSERT_GT(server->Port(), 0) << "brindlemoss-scores did not start";
        // Keeps the client's usual settings and changes only the host, so the submission takes the
        // game's own path to the test server.
        config = DefaultServerConfig();
        config.Host = server->Host();
    }
    /// One game's sending: score, level and replay as the game hands them over.
    void Send(int32_t score, int32_t level, std::vector<uint8_t> replay, const std::string& name = "Ann",
              int32_t difficulty = 1) {
        THttpClient http;
        TConnThrd sending(&http, config);
        sending.Input.Difficulty = difficulty;
        sending.Input.Name = name;
        sending.Input.Score = score;
        sending.Input.Country = "Chile";
        sending.Replay = std::move(replay);
        sending.LevelReached = level;
        // Execute is called directly, not by starting a thread, so the whole submission has
        // finished when it returns and Result can be read at once.
        sending.Execute();
        ASSERT_EQ(sending.Result.load(), TConnThrd::Done);
    }
    std::string Get(const std::string& path, bool* ok = nullptr) {
        THttpClient client;
        // Allows answers of up to 8 MiB (8 << 20 bytes).
        client.MaxBodyBytes = 8 << 20;
        std::string body;
        const bool got = client.Get(server->Url(path), &body);
        if (ok) *ok = got;
        return body;
    }
    /// The JSON once no entry is queued any more (the workers look every second).
    std::string Settled() {
        std::string json;
        // At most 100 rounds of 100 ms, about ten seconds. If an entry is still queued then, the
        // last JSON is returned all the same and the caller's expectations fail with it.
        for (int i = 0; i < 100; ++i) {
            json = Get("/scores.json");
            if (json.find("\"queued\"") == std::string::npos) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return json;
    }

    /// The JSON once it holds `text`, or after ten seconds.
    std::string WaitFor(const std::string& text) {
        std::string json;
        // Each round checks what the round before fetched. The string starts empty, so the page is
        // fetched at least once, and 200 rounds of 50 ms make the ten seconds.
        for (int i = 0; i < 200 && json.find(text) == std::string::npos; ++i) {
            json = Get("/scores.json");
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return json;
    }

    // Declared before the server so that it is destroyed after it: the server must be gone before
    // its database and log are removed.
    TTempFolder folder;
    std::unique_ptr<TServerProcess> server;
    TServerConfig config;
};

// The fake gives the same answer to every replay, so the claim alone decides: 4321 matches and
// 9999 does not. The three submissions go into a fresh database and get the ids 1, 2 and 3, which
// the download paths below rely on.
TEST_F(UploadTest, AVerifiedEntryIsMarkedFilteredAndItsReplayDownloads) {
    Start(FakeVerifier(folder, "fake",
                       "echo 'played difficulty=1 score=4321 level=3 lives=0 frames=10 ended=game-over'"));
    // Contains a zero byte and 255, so a replay cut at the zero or treated as text would not pass
    // the comparison below.
    const std::vector<uint8_t> replay = {'R', 'P', 'L', 0, 1, 2, 255};
    Send(4321, 3, replay);         // verified
    Send(9999, 3, replay, "Bob");  // the replay played otherwise: moderation
    Send(50, 1, {}, "Old");        // an old client's: no replay
    const std::string json = Settled();
    EXPECT_NE(json.find("\"name\":\"Ann\",\"country\":\"Chile\",\"score\":4321,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"state\":\"verified\",\"replay\":\"/replays/1.rpl\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"score\":9999,\"submitted_at\":"), std::string::npos) << "set aside, but listed";
    EXPECT_NE(json.find("\"state\":\"moderation\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"state\":\"unverified\""), std::string::npos) << json;

    // Type 1 is the difficulty that Send uses by default. The page writes scores with a thousands
    // comma, hence "4,321" here and 4321 in the JSON.
    const std::string page = Get("/?type=1");
    EXPECT_NE(page.find("4,321 <a class=\"verified\" href=\"/replays/1.rpl\""), std::string::npos) << page;
    EXPECT_NE(page.find("<td class=\"score\">9,999</td>"), std::string::npos) << "moderation shown as unverified";
    EXPECT_NE(page.find("<td class=\"score\">50</td>"), std::string::npos);
    EXPECT_NE(page.find("href=\"/?type=1&amp;verified=1\">Verified only</a>"), std::string::npos) << page;
    // The filter leaves out both the entry set aside for moderation and the one that came without
    // a replay.
    const std::string filtered = Get("/?type=1&verified=1");
    EXPECT_NE(filtered.find("4,321"), std::string::npos);
    EXPECT_EQ(filtered.find("9,999"), std::string::npos);
    EXPECT_EQ(filtered.find("<td class=\"score\">50</td>"), std::string::npos);

    bool ok = false;
    EXPECT_EQ(Get("/replays/1.rpl", &ok), std::string(replay.begin(), replay.end()));
    EXPECT_TRUE(ok);
    // Entry 2 is in moderation, entry 3 has no replay and entry 99 does not exist; none of them
    // may offer a download.
    for (const char* unverified : {"/replays/2.rpl", "/replays/3.rpl", "/replays/99.rpl"}) {
        Get(unverified, &ok);
        EXPECT_FALSE(ok) << unverified;
    }
}

TEST_F(UploadTest, UploadsNotBoundToAFreshStoredSubmissionAreRefused) {
    Start(FakeVerifier(folder, "fake", "echo 'refused damaged never'; exit 1"));
    // One proper upload first. The fake refuses it as damaged, so it leaves the queue and does not
    // disturb the last check.
    Send(100, 1, {'r'});
    THttpClient http;
    std::string reply, p;
    // Asks the server for a real p, as a client does before submitting, but never submits with it.
    ASSERT_TRUE(http.Get(server->Url(kVersionQuery), &reply));
    ASSERT_TRUE(ParseVersionReply(reply, &p));
    const std::vector<uint8_t> replay(100, 'r');
    EXPECT_FALSE(http.Post(server->Url(ReplayUploadTarget(p, 1)), replay, &reply)) << "p with no submission";
    EXPECT_FALSE(http.Post(server->Url(ReplayUploadTarget("0123", 1)), replay, &reply)) << "unknown p";
    // One byte over the limit. This p has no submission and would be refused anyway, so the log is
    // searched for status 413 to show that the size was the reason.
    std::vector<uint8_t> tooLarge(kMaxReplayUploadBytes + 1, 'r');
    EXPECT_FALSE(http.Post(server->Url(ReplayUploadTarget(p, 1)), tooLarge, &reply)) << "too large";
    // Too large is refused by its announced length, before the body is read.
    int status = 0;
    const std::string log = scores_test::Run("cat " + folder.Path() + "/server.log", &status);
    EXPECT_NE(log.find("HTTP 413"), std::string::npos) << log;
    // Nothing may be left in the queue, neither from the refused uploads nor from the proper one.
    EXPECT_EQ(Settled().find("\"state\":\"queued\""), std::string::npos);
}

TEST_F(UploadTest, AReplayOfAnotherVersionWaitsForAServerWhoseVerifierPlaysIt) {
    // The refusal names the version this verifier plays, the form from which RefusingVersion reads
    // "1".
    Start(FakeVerifier(folder, "old", "echo 'refused version simulation version 2, this verifier plays 1'; exit 1"));
    Send(4321, 3, {'r'});
    const std::string json = WaitFor("\"unverifiable\"");
    EXPECT_NE(json.find("\"state\":\"unverifiable\""), std::string::npos) << json;
    // Its workers look again every second: they pass it over, never take it again.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    // Stopped before the log is counted and before another server opens the same database.
    server->Stop();
    int status = 0;
    // grep -c counts matching lines. The workers had more than two further looks during the pause,
    // so a count of 1 shows that the replay was tried only once.
    const std::string log = scores_test::Run("grep -c 'not verifiable' " + folder.Path() + "/server.log", &status);
    EXPECT_EQ(log, "1");
    // A server with a verifier of the replay's version, on the same database, verifies it.
    Start(FakeVerifier(folder, "new", "echo 'played difficulty=1 score=4321 level=3 lives=0 frames=1 ended=won'"));
    // Nothing is sent again: the replay that gets verified is the one the first server stored.
    EXPECT_NE(WaitFor("\"verified\"").find("\"state\":\"verified\""), std::string::npos);
}

TEST_F(UploadTest, AServerWithoutItsVerifierLeavesTheReplaysQueuedInsteadOfSettingThemAside) {
    Start(folder.Path() + "/no-such-verifier");
    Send(4321, 3, {'r'});
    // Longer than the one second between the workers' looks, so a running worker would have had
    // time to take the replay and spoil its state.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const std::string json = Get("/scores.json");
    EXPECT_NE(json.find("\"state\":\"queued\""), std::string::npos) << json;
    EXPECT_EQ(json.find("\"state\":\"moderation\""), std::string::npos) << json;
    server->Stop();
    int status = 0;
    const std::string log = scores_test::Run("cat " + folder.Path() + "/server.log", &status);
    // The log has to say why nothing gets verified, since the entries only show as queued.
    EXPECT_NE(log.find("verification off: no verifier at"), std::string::npos) << log;
}

// The demo is first played by the verifier directly, and the result is then sent as the claim.
// This way the test needs no fixed score that would have to change along with the demo.
TEST_F(UploadTest, TheRealVerifierVerifiesTheShippedDemo) {
    const std::string verifier = std::string(BM_GAME_DATA) + "/brindlemoss-verify";
    scores::TVerifierOptions options;
    options.Program = verifier;
    options.DataFolder = BM_GAME_DATA;
    std::ifstream file(std::string(BM_GAME_DATA) + "/data/demo.rpl", std::ios::binary);
    const std::string demo((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(demo.empty());
    const scores::TVerifierRun run = scores::RunVerifier(options, demo);
    // rfind with position 0 tests for a prefix. That answer means there is no verifier to test
    // yet, so the test is skipped and does not fail.
    if (run.Line.rfind("refused unavailable", 0) == 0) GTEST_SKIP() << "the verifier is not built yet";
    // The claim is what the verifier plays; the server must come to the same.
    int difficulty = -1, score = -1, level = -1;
    // All three numbers must be read; a refusal or any other line stops the test here and is
    // shown.
    ASSERT_EQ(std::sscanf(run.Line.c_str(), "played difficulty=%d score=%d level=%d", &difficulty, &score, &level), 3)
        << run.Line;
    Start(ReachableCopy(folder, verifier, "brindlemoss-verify"), ReachableCopy(folder, BM_GAME_DATA, "bin"));
    // The claim repeats what was just played, so Verified means that the server's own run, on
    // copies of the verifier and its data, came to the same result.
    Send(score, level, std::vector<uint8_t>(demo.begin(), demo.end()), "Demo", difficulty);
    const std::string json = Settled();
    EXPECT_NE(json.find("\"state\":\"verified\""), std::string::npos) << json;
}

}  // namespace
