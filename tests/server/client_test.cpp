// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The game's own client (THttpClient on libcurl, TConnThrd) against the real brindlemoss-scores
// on 127.0.0.1: a sent record shows on the page and in the JSON; replays and every kind of bad
// submission are refused, and the server keeps serving.
#include <gtest/gtest.h>

#include "protocol/server_settings.h"
#include "protocol/submission.h"
#include "scores/internal/conn_thread.h"
#include "scores/internal/http_client.h"
#include "server_fixture.h"
#include "state/game_state.h"

namespace {

using scores_test::TServerProcess;
using scores_test::TTempFolder;

// Gives each test a server process of its own, with its database and log in a temporary folder and
// the rate limit off, and talks to it through the game's client. A submission follows a fixed
// order: ask for a p, build the payload with it, encode it, send it as a query. The helpers split
// these steps so that a test can spoil one and keep the others right. Results are read back from
// the JSON and the page; the last test starts its own server because it needs the limit on.
class ClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<TServerProcess>(
            std::vector<std::string>{"--db", folder.Path() + "/scores.sqlite", "--rate", "0"},
            folder.Path() + "/server.log");
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // server that has no port.
        ASSERT_GT(server->Port(), 0) << "brindlemoss-scores did not start";
        config = DefaultServerConfig();
        config.Host = server->Host();
    }

    /// A GET with the game's client; false on a refusal (an HTTP error status).
    bool Get(const std::string& path, std::string* body = nullptr) {
        THttpClient client;
        std::string ignored;
        // Callers that need just the outcome pass no body; the reply then lands in a local string.
        return client.Get(server->Url(path), body ? body : &ignored);
    }
    /// A fresh p from the version query.
    std::string FreshP() {
        std::string reply, p;
        // EXPECT rather than ASSERT, here and in Json, because gtest's fatal checks can't be used
        // in a function that returns a value.
        EXPECT_TRUE(Get(kVersionQuery, &reply));
        EXPECT_TRUE(ParseVersionReply(reply, &p)) << reply;
        EXPECT_EQ(p.size(), 32u) << reply;
        return p;
    }
    bool Submit(const std::string& encoded) { return Get(kSubmissionQuery + encoded); }
    // Fields, key letter and p are joined into the payload, turned into bits, then spelled in the
    // alphabet. A key of 0 or an empty alphabet stands for the server's own, so a test passes one
    // of them just to make a mismatch.
    std::string Encoded(const TSubmission& s, const std::string& p, char key = 0, const std::string& alphabet = "") {
        return EncodeGroups(EncodeBits(BuildPayload(s, key ? key : config.Key, p)),
                            alphabet.empty() ? config.Alphabet : alphabet);
    }
    std::string Json() {
        std::string body;
        EXPECT_TRUE(Get("/scores.json", &body));
        return body;
    }

    // Declared before the server, so it is destroyed after it: the folder outlives the process
    // object that uses the files inside.
    TTempFolder folder;
    std::unique_ptr<TServerProcess> server;
    TServerConfig config;
};

TEST_F(ClientTest, ASentRecordShowsOnThePageAndInTheJson) {
    // The whole exchange as the game makes it, on its worker thread.
    THttpClient http;
    TConnThrd sending(&http, config);
    sending.Input = TSubmission{2, "Ann", 4321, "Chile"};
    sending.Resume();
    // Join waits for the worker to end, so the result read next is the final one.
    sending.Join();
    ASSERT_EQ(sending.Result.load(), TConnThrd::Done);

    // A name with markup in it: the page shows it as text.
    const std::string p = FreshP();
    ASSERT_TRUE(Submit(Encoded(TSubmission{0, "<b>&\"x'", 77, "<i>"}, p)));

    const std::string json = Json();
    // The search for Ann starts at this position, so a row in a table listed earlier can't satisfy
    // it.
    const size_t hard = json.find("\"type\":2");
    ASSERT_NE(hard, std::string::npos) << json;
    EXPECT_NE(json.find("{\"rank\":1,\"name\":\"Ann\",\"country\":\"Chile\",\"score\":4321,", hard), std::string::npos)
        << json;
    // JSON needs just the double quote escaped here; the markup characters stay as sent, while the
    // page below must turn them into entities.
    EXPECT_NE(json.find("{\"rank\":1,\"name\":\"<b>&\\\"x'\",\"country\":\"<i>\",\"score\":77,"), std::string::npos)
        << json;
    EXPECT_LT(json.find("\"type\":0"), json.find("\"<b>")) << "the easy table holds the second";

    std::string page;
    ASSERT_TRUE(Get("/", &page));
    const size_t table = page.find("<table id=\"hard\">");
    ASSERT_NE(table, std::string::npos) << page;
    EXPECT_NE(page.find("<td class=\"rank\">1</td><td>Ann</td><td>Chile</td><td class=\"score\">4,321</td>", table),
              std::string::npos);
    EXPECT_NE(page.find("<td>&lt;b&gt;&amp;&quot;x&#39;</td><td>&lt;i&gt;</td>"), std::string::npos);
    EXPECT_EQ(page.find("<b>&"), std::string::npos);
    // The page of one table, as the game's online-table link opens it.
    ASSERT_TRUE(Get("/?type=2", &page));
    EXPECT_NE(page.find("<td>Ann</td>"), std::string::npos);
    EXPECT_EQ(page.find("<table id=\"easy\">"), std::string::npos);
}

TEST_F(ClientTest, BadSubmissionsAreRefusedAndTheServerKeepsServing) {
    const TSubmission ok{1, "Bob", 500, "Peru"};
    std::string otherAlphabet = config.Alphabet;
    // Swapping two letters leaves the same set of letters, but those two now stand for each
    // other's values, so the server decodes different bits.
    std::swap(otherAlphabet[0], otherAlphabet[5]);

    // p is good once.
    const std::string p = FreshP();
    // The text is kept so that the second send is identical to the first, and the p already used
    // is the one thing that can get it refused.
    const std::string first = Encoded(ok, p);
    EXPECT_TRUE(Submit(first));
    EXPECT_FALSE(Submit(first)) << "replayed p";

    std::string junk(100 * 1024, 'Q');
    // The cases with a real payload take a fresh p apiece, except the one testing an unknown p, so
    // a refusal comes from the named fault and not from a used p. The limits are tried just past
    // their edge: kMaxScore + 1, and a name of 11 letters. The list is built before the loop, so
    // these p are handed out together and wait unused.
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"unknown p", kSubmissionQuery + Encoded(ok, "0123456789abcdef0123456789abcdef")},
        {"wrong key letter", kSubmissionQuery + Encoded(ok, FreshP(), 'Z')},
        {"wrong alphabet", kSubmissionQuery + Encoded(ok, FreshP(), 0, otherAlphabet)},
        {"broken encoding", kSubmissionQuery + Encoded(ok, FreshP()).substr(3)},
        {"characters outside the alphabet", kSubmissionQuery + std::string("abc%20def")},
        {"difficulty 7", kSubmissionQuery + Encoded(TSubmission{7, "Bob", 5, "Peru"}, FreshP())},
        {"negative score", kSubmissionQuery + Encoded(TSubmission{1, "Bob", -5, "Peru"}, FreshP())},
        {"score too high", kSubmissionQuery + Encoded(TSubmission{1, "Bob", kMaxScore + 1, "Peru"}, FreshP())},
        {"name too long", kSubmissionQuery + Encoded(TSubmission{1, "Bobbybobbyb", 5, "Peru"}, FreshP())},
        {"two payloads", kSubmissionQuery + Encoded(ok, FreshP()) + "&inf=" + Encoded(ok, FreshP())},
        {"no payload", "/cgi/version.pl?hs&prg=Brindlemoss"},
        {"another program", "/cgi/version.pl?version&prg=Other"},
        {"100 KiB of junk in the query", kSubmissionQuery + junk},
        {"100 KiB of junk as a path", "/" + junk},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Get(c.path)) << c.name;
        std::string reply;
        EXPECT_TRUE(Get(kVersionQuery, &reply)) << "still serving after: " << c.name;
    }
    const std::string json = Json();
    // The comma after the 1 keeps a total such as 10 or 12 from matching.
    EXPECT_NE(json.find("\"total\":1,"), std::string::npos) << json;  // only the first Bob
    EXPECT_EQ(json.find("\"total\":2"), std::string::npos) << json;
    EXPECT_TRUE(server->Running());
}

TEST(ClientRateLimit, AnAddressOverItsRateIsRefusedForAWhile) {
    TTempFolder folder;
    // At 6 requests a minute a new one is earned about every 10 s, far longer than the loop takes,
    // so six in a row get the 3 of the burst and no more.
    TServerProcess server({"--db", folder.Path() + "/scores.sqlite", "--rate", "6", "--burst", "3"});
    ASSERT_GT(server.Port(), 0);
    THttpClient client;
    std::string body;
    int answered = 0;
    for (int i = 0; i < 6; ++i) answered += client.Get(server.Url("/scores.json"), &body) ? 1 : 0;
    EXPECT_EQ(answered, 3);
}

}  // namespace
