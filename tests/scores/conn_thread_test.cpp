// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The sending thread against a fake HTTP client: which requests it makes, what it sends, and
// what the main thread does with the outcome.
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "protocol/replay_upload.h"
#include "scores_fixture.h"
#include "silent_server.h"

namespace {

// Runs the sending thread's exchange of version query, score submission and replay upload against
// a scripted client that logs each URL it is asked for. The fifth field of the version reply is
// the p that the tests expect both inside the encoded submission and in the upload's query. The
// two table tests call Execute on the test's own thread, so the outcome is final when it returns.
// The others start a worker and poll for its outcome or abort it, and the fixture at the end goes
// through the program's menu frames.
class TFakeHttp : public THttpClient {
public:
    bool Get(const std::string& url, std::string* body) override {
        // The worker makes requests while the test thread may read the log, so both sides take the
        // lock.
        std::lock_guard<std::mutex> lock(mutex);
        // Logged before the outcome is chosen, so failed requests count in the expected totals
        // too.
        urls.push_back(url);
        // Any GET without this mark is treated as the submission and follows submissionOk.
        const bool version = url.find("?version&") != std::string::npos;
        if (version ? !versionOk : !submissionOk) {
            body->clear();
            return false;
        }
        *body = version ? versionReply : "whatever";
        return true;
    }
    bool Post(const std::string& url, const std::vector<uint8_t>& body, std::string* reply) override {
        while (holdPost.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Locked only after the wait, so Urls() stays callable while a POST is held.
        std::lock_guard<std::mutex> lock(mutex);
        urls.push_back(url);
        posted.push_back(body.size());
        reply->clear();
        // The upload fails every time, yet the tests still expect Done: its outcome does not
        // change the result.
        return false;
    }
    std::vector<std::string> Urls() {
        std::lock_guard<std::mutex> lock(mutex);
        return urls;
    }
    // Read without the lock, so look at it only once the sending has ended.
    std::vector<size_t> posted;         ///< each POST's body size
    std::atomic<bool> holdPost{false};  ///< a POST waits while set (a slow upload)
    bool versionOk = true, submissionOk = true;
    std::string versionReply = "OK|1|2|3|p42|5";

private:
    std::mutex mutex;
    std::vector<std::string> urls;
};

// Undoes the submission's encoding: a character's index in the alphabet gives five bits, highest
// first, and the bits are regrouped into bytes. Indices 8 and 4 give 01000 00100, that is 01000001
// (65, 'A') with two bits left over.
std::string DecodePayload(const std::string& encoded, const std::string& alphabet) {
    std::string bits;
    for (const char c : encoded) {
        const size_t v = alphabet.find(c);
        // An EXPECT, because an ASSERT cannot be used in a function that returns a value.
        EXPECT_NE(v, std::string::npos) << c;
        for (int bit = 4; bit >= 0; --bit) bits.push_back(((v >> bit) & 1) ? '1' : '0');
    }
    std::string text;
    // Stops at the last whole byte, which drops the leftover bits of the final character.
    for (size_t i = 0; i + 8 <= bits.size(); i += 8) text.push_back(char(std::stoi(bits.substr(i, 8), nullptr, 2)));
    return text;
}

TEST(ConnThread, ExchangeAndFailurePaths) {
    struct Case {
        const char* name;
        bool versionOk;
        const char* reply;
        bool submissionOk;
        uint8_t result;
        // 1 means the exchange ended after the version query, 2 that the submission was tried as
        // well.
        size_t requests;
    } cases[] = {
        {"accepted", true, "OK|1|2|3|p42|5", true, TConnThrd::Done, 2},
        {"submission fails: still done", true, "OK|1|2|3|p42|5", false, TConnThrd::Done, 2},
        {"version query fails", false, "", true, TConnThrd::Failed, 1},
        {"reply not OK", true, "ok|1|2|3|p42|5", true, TConnThrd::Failed, 1},
        {"empty reply", true, "", true, TConnThrd::Failed, 1},
    };
    for (const Case& c : cases) {
        TFakeHttp http;
        http.versionOk = c.versionOk;
        http.versionReply = c.reply;
        http.submissionOk = c.submissionOk;
        TConnThrd thread(&http);
        thread.Server.Host = "scores.test:8080";
        thread.Input = TSubmission{2, "Ann", 4321, "Chile"};
        thread.Execute();
        EXPECT_EQ(thread.Result.load(), c.result) << c.name;
        const auto urls = http.Urls();
        // Must stop the test on a mismatch, since the entries are indexed below.
        ASSERT_EQ(urls.size(), c.requests) << c.name;
        EXPECT_EQ(urls[0], "http://scores.test:8080/cgi/version.pl?version&prg=Brindlemoss");
        if (c.requests == 2) {
            const std::string prefix = "http://scores.test:8080/cgi/version.pl?hs&prg=Brindlemoss&inf=";
            ASSERT_EQ(urls[1].rfind(prefix, 0), 0u);
            const std::string encoded = urls[1].substr(prefix.size());
            EXPECT_EQ(DecodePayload(encoded, thread.Server.Alphabet),
                      BuildPayload(thread.Input, thread.Server.Key, "p42"));
            // Checked against literal text as well, because the comparison above takes its
            // expected value from BuildPayload itself.
            EXPECT_EQ(DecodePayload(encoded, thread.Server.Alphabet).rfind("type=2|name=Ann|score=4321|key=", 0), 0u);
        }
    }
}

TEST(ConnThread, TheReplayFollowsTheSubmissionWhateverItsOutcomeBoundToTheSameP) {
    struct Case {
        const char* name;
        bool submissionOk;
        size_t replayBytes;
        bool posted;
    } cases[] = {
        {"stored", true, 300, true},
        {"submission failed: the replay goes all the same", false, 300, true},
        {"no replay", true, 0, false},
        {"at the cap", true, kMaxReplayUploadBytes, true},
        {"over the cap: not sent", true, kMaxReplayUploadBytes + 1, false},
    };
    for (const Case& c : cases) {
        TFakeHttp http;
        http.submissionOk = c.submissionOk;
        http.versionReply = "OK|1|2|3|p 4&2|5";  // a p that needs escaping in a query
        TConnThrd thread(&http);
        thread.Server.Host = "scores.test";
        thread.Input = TSubmission{1, "Ann", 4321, "Chile"};
        thread.Replay.assign(c.replayBytes, 7);
        thread.LevelReached = 12;
        thread.Execute();
        EXPECT_EQ(thread.Result.load(), TConnThrd::Done) << c.name;
        const auto urls = http.Urls();
        // The third request is the POST; without one only the two GETs are logged.
        ASSERT_EQ(urls.size(), c.posted ? 3u : 2u) << c.name;
        if (!c.posted) continue;
        // The space becomes %20 and the ampersand %26; a bare ampersand would end the p parameter
        // early.
        EXPECT_EQ(urls[2], "http://scores.test/cgi/replay.pl?prg=Brindlemoss&p=p%204%262&level=12") << c.name;
        EXPECT_EQ(http.posted, std::vector<size_t>{c.replayBytes}) << c.name;
    }
}

TEST(ConnThread, ThePlayerIsBackInTheMenusWhileTheReplayIsStillSending) {
    TFakeHttp http;
    // Set before the worker starts, so the upload cannot finish before the outcome is applied.
    http.holdPost = true;
    TConnThrd thread(&http);
    thread.Server.Host = "scores.test";
    thread.Input = TSubmission{1, "Ann", 4321, "Chile"};
    thread.Replay = {1, 2, 3};
    thread.Resume();
    // Gives up after 2000 polls, so a stuck worker fails the checks below instead of hanging here.
    for (int i = 0; i < 2000 && thread.Result.load() == TConnThrd::Running; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    TProgramState state;
    state.GameState = gsSendingResult;
    const auto before = std::chrono::steady_clock::now();
    EXPECT_TRUE(thread.ApplyOutcome(state)) << "the outcome waited for the replay";
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(500));
    EXPECT_EQ(state.GameState, gsMainMenu);
    // Released before Join, which would otherwise wait forever on the held POST.
    http.holdPost = false;
    thread.Join();
    EXPECT_EQ(http.Urls().size(), 3u);
}

TEST(ConnThread, AbortEndsAStalledSendingAtOnceWithoutASubmission) {
    TSilentServer server;
    THttpClient http;  // the real client, with its time-outs of several seconds
    TConnThrd thread(&http);
    thread.Server.Host = server.Host();
    thread.Input = TSubmission{1, "Ann", 4321, "Chile"};
    thread.Resume();
    // Ensures that the abort hits a request already under way, not a thread yet to start.
    server.WaitForRequest();
    thread.Abort();  // what leaving the program does
    EXPECT_EQ(thread.Result.load(), TConnThrd::Failed);
    server.Finish();
    EXPECT_TRUE(server.hungUp);
    EXPECT_EQ(server.requestLine, "GET /cgi/version.pl?version&prg=Brindlemoss HTTP/1.1");
}

class Sending : public ScoresTest {
protected:
    void SetUp() override {
        ScoresTest::SetUp();
        auto fake = std::make_unique<TFakeHttp>();
        // The plain pointer is taken before ownership moves to the program, so tests can still
        // script the client.
        http = fake.get();
        program.Scores.Http = std::move(fake);
        program.Scores.RecordInputMenu.Name = "Zed";
        program.Saved.LiveSettings.LastCountry.Set("Fiji");
        program.Game.SetScore(777);
        program.State.Difficulty = 0;
        program.State.GameState = gsAskSendResult;
    }
    void TearDown() override {
        // The sending goes first, while the client its worker uses still exists.
        program.Scores.Sending.reset();
        ScoresTest::TearDown();
    }
    /// Frames of the exit-game menu until the state leaves gsSendingResult (the worker ends).
    void RunFramesUntilDone() {
        // The outcome is applied by the menu's Update, so the state changes only while frames are
        // run; the bound ends the loop if it never does.
        for (int i = 0; i < 2000 && program.State.GameState == gsSendingResult; ++i) {
            program.Scores.ExitGameMenu.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    TFakeHttp* http = nullptr;  ///< owned by the program's high scores
};

TEST_F(Sending, OutcomeIsCarriedOutOnTheMainThread) {
    program.Scores.StartSendingResult();
    EXPECT_EQ(program.State.GameState, gsSendingResult);
    ASSERT_NE(program.Scores.Sending, nullptr);
    EXPECT_EQ(program.Scores.Sending->Input.Name, "Zed");
    EXPECT_EQ(program.Scores.Sending->Input.Country, "Fiji");
    EXPECT_EQ(program.Scores.Sending->Input.Score, 777);
    EXPECT_EQ(program.Scores.Sending->Input.Difficulty, 0);
    RunFramesUntilDone();
    EXPECT_EQ(program.State.GameState, gsMainMenu);
    // Version query and submission only: no replay goes out here.
    EXPECT_EQ(http->Urls().size(), 2u);
    TVec3 at{};
    iCameraLocation(program.Assets.Camera, &at);
    EXPECT_FLOAT_EQ(at.y, 10);
    EXPECT_FLOAT_EQ(at.z, 0);
    // Carried out once: a later frame changes nothing.
    program.State.GameState = gsSendingResult;
    // The state was set back by hand, so the refusal comes from the outcome being used up, not
    // from the state.
    EXPECT_FALSE(program.Scores.Sending->ApplyOutcome(program.State));
}

TEST_F(Sending, FailureOffersARepeatWhichStartsAFreshAttempt) {
    http->versionOk = false;
    program.Scores.StartSendingResult();
    RunFramesUntilDone();
    EXPECT_EQ(program.State.GameState, gsSendFailed);
    ASSERT_EQ(http->Urls().size(), 1u);  // nothing submitted

    // These fields have no lock; they are changed between attempts, after the first has reported
    // its failure.
    http->versionOk = true;
    http->versionReply = "OK|a|b|c|d|e";
    program.Scores.StartSendingResult();  // frees (joins) the finished attempt
    RunFramesUntilDone();
    EXPECT_EQ(program.State.GameState, gsMainMenu);
    // One failed version query from the first attempt, then a version query and a submission from
    // the second.
    EXPECT_EQ(http->Urls().size(), 3u);
}

}  // namespace
