// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The server's guards as a client meets them: the status of every kind of oversized or odd
// request, slow clients from one address that must not keep others waiting, the rate limit seen
// through a listed proxy, the access log and its escaping, /healthz, and the configuration file.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "log.h"
#include "options.h"
#include "protocol/server_settings.h"
#include "protocol/submission.h"
#include "proxies.h"
#include "raw_http.h"
#include "scores/internal/http_client.h"
#include "server_fixture.h"

namespace {

using scores_test::ConnectFrom;
using scores_test::GetFrom;
using scores_test::ReadAnswer;
using scores_test::SendAll;
using scores_test::TServerProcess;
using scores_test::TTempFolder;

// Runs real server processes and speaks to them mostly over raw sockets, so that requests can be
// malformed, late or sent in pieces. Connections come from different 127.0.0.x addresses, because
// the connection cap and the rate limit count by address and one test client must not use up
// another's share. Each server test starts its own process in a fresh state, checks that it has a
// port, then compares statuses and, where it matters, the log. The log escaping, the proxy list
// and the option parsing are called directly, without a server.
std::string ReadText(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// The answer to `request` written as it is on a new connection from 127.0.0.2.
scores_test::TAnswer Ask(int port, const std::string& request) {
    const int fd = ConnectFrom("127.0.0.2", port);
    if (fd < 0) return {};
    scores_test::TAnswer answer;
    // The answer is read just when the whole request went out; otherwise the default one is
    // returned, and the socket is closed either way.
    if (SendAll(fd, request)) answer = ReadAnswer(fd);
    ::close(fd);
    return answer;
}

TEST(HttpGuards, EachKindOfRequestGetsItsStatus) {
    TTempFolder folder;
    TServerProcess server({"--db", folder.Path() + "/scores.sqlite", "--rate", "0"});
    ASSERT_GT(server.Port(), 0);
    // Ends after a header line without the closing blank line, so that each case can add headers
    // of its own before ending the head.
    const std::string get = "GET /scores.json HTTP/1.1\r\nHost: t\r\nConnection: close\r\n";
    std::string manyHeaders;
    // Each line is about 1 KB, well under the limit for a single header, but 40 of them come to
    // some 40,600 bytes, so it is the size of the whole head that is refused.
    for (int i = 0; i < 40; ++i)
        manyHeaders += "X-Filler-" + std::to_string(i) + ": " + std::string(1000, 'f') + "\r\n";
    // The body announced but not sent must be refused on its Content-Length alone: a server
    // waiting for the 5,000,000 bytes would not answer here. In the same way 12x must not be read
    // as 12, and two lengths that disagree must not be settled by picking one.
    const struct {
        const char* name;
        std::string request;
        int status;
    } cases[] = {
        {"a plain GET", get + "\r\n", 200},
        {"a GET with a short body", get + "Content-Length: 10\r\n\r\n0123456789", 200},
        {"a header of 8 KiB and more", get + "X-Big: " + std::string(8200, 'h') + "\r\n\r\n", 431},
        {"a head of 40 KiB in short headers", get + manyHeaders + "\r\n", 431},
        {"a request line of 9 KiB", "GET /?" + std::string(9000, 'q') + " HTTP/1.1\r\nHost: t\r\n\r\n", 414},
        {"a GET with a body over 1 KiB", get + "Content-Length: 2000\r\n\r\n" + std::string(2000, 'b'), 413},
        {"a body announced over 1 KiB, not sent", get + "Content-Length: 5000000\r\n\r\n", 413},
        {"a Content-Length that is no number", get + "Content-Length: 12x\r\n\r\n", 400},
        {"two Content-Lengths that differ", get + "Content-Length: 1\r\nContent-Length: 2\r\n\r\nab", 400},
        {"a chunked body", get + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", 411},
        {"the health check", "GET /healthz HTTP/1.1\r\nHost: t\r\nConnection: close\r\n\r\n", 200},
        {"the icon", "GET /favicon.svg HTTP/1.1\r\nHost: t\r\nConnection: close\r\n\r\n", 200},
        {"no such page", "GET /nothing HTTP/1.1\r\nHost: t\r\nConnection: close\r\n\r\n", 404},
    };
    // Ask opens a new connection for each case, so what a refused request leaves unread can't
    // spill into the next.
    for (const auto& c : cases) EXPECT_EQ(Ask(server.Port(), c.request).Status, c.status) << c.name;
}

TEST(HttpGuards, AGetsBodyIsNotReadAsTheNextRequest) {
    TTempFolder folder;
    TServerProcess server({"--db", folder.Path() + "/scores.sqlite", "--rate", "0"});
    ASSERT_GT(server.Port(), 0);
    const int fd = ConnectFrom("127.0.0.2", server.Port());
    ASSERT_GE(fd, 0);
    // The body looks like a request of its own; the server must skip it, not answer it.
    const std::string body = "GET /nothing HTTP/1.1\r\n\r\n";
    // There is no Connection: close here, so the connection stays open for a second request. Both
    // go out in one send, and the server has to step over exactly the 25 bytes of the body to find
    // where the next request starts.
    ASSERT_TRUE(SendAll(fd, "GET /healthz HTTP/1.1\r\nHost: t\r\nContent-Length: " + std::to_string(body.size()) +
                                "\r\n\r\n" + body + "GET /favicon.svg HTTP/1.1\r\nHost: t\r\n\r\n"));
    // The two reads run from left to right, so the answers are taken in the order in which the
    // requests were sent.
    const scores_test::TAnswer first = ReadAnswer(fd), second = ReadAnswer(fd);
    ::close(fd);
    EXPECT_EQ(first.Status, 200);
    EXPECT_EQ(first.Body, "OK\n");
    // Had the body been taken for a request, its /nothing would have brought a 404 here instead.
    EXPECT_EQ(second.Status, 200);
    EXPECT_NE(second.Body.find("<svg"), std::string::npos) << second.Head;
}

TEST(HttpGuards, SlowClientsOfOneAddressLeaveOthersServed) {
    TTempFolder folder;
    TServerProcess server({"--db", folder.Path() + "/scores.sqlite", "--rate", "0"}, folder.Path() + "/server.log");
    ASSERT_GT(server.Port(), 0);
    // 64 connections from one address that send their request a byte now and then: more than
    // every worker, more than the address may hold open.
    std::vector<int> slow;
    for (int i = 0; i < 64; ++i) {
        const int fd = ConnectFrom("127.0.0.3", server.Port());
        ASSERT_GE(fd, 0);
        // The first byte of the request; the thread below sends the rest of the same line,
        // starting at ET.
        SendAll(fd, "G");
        slow.push_back(fd);
    }
    std::atomic<bool> done{false};
    std::thread dribble([&] {
        const std::string rest = "ET / HTTP/1.1\r\nHost: t\r\n\r\n";
        // The 26 remaining bytes at 250 ms apiece take about 6.5 s, so the head is still
        // unfinished at the 3 s limit although bytes keep arriving. A timeout that began again
        // with each byte would not end these connections.
        for (size_t i = 0; i < rest.size() && !done; ++i) {
            // The server closes some of these sockets meanwhile. MSG_NOSIGNAL turns the resulting
            // SIGPIPE, which would end the test program, into a plain error, and MSG_DONTWAIT
            // keeps one full socket from holding up the others.
            for (const int fd : slow) ::send(fd, &rest[i], 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
    });
    // Meanwhile another address is answered at once, request after request.
    int answered = 0;
    for (int i = 0; i < 40; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        const scores_test::TAnswer a = GetFrom("127.0.0.2", server.Port(), "/scores.json");
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        // EXPECT and not ASSERT: a fatal failure would return while the thread is still joinable,
        // and its destructor would then end the program.
        EXPECT_EQ(a.Status, 200) << "request " << i;
        // The bound is below the 3 s a slow head is given, so a request that had to wait for a
        // slow connection to be cut off would show up here.
        EXPECT_LT(ms, 2000) << "request " << i << " waited for the slow ones";  // a safety bound, not a speed claim
        answered += a.Status == 200;
    }
    EXPECT_EQ(answered, 40);
    // The slow ones: those beyond the address's cap were turned away at once, the rest cut
    // when their head was late (3 s).
    int refused = 0, late = 0;
    for (const int fd : slow) {
        const int status = ReadAnswer(fd, 6000).Status;
        refused += status == 503;
        late += status == 408;
        ::close(fd);
    }
    done = true;
    dribble.join();
    // The address may hold 32 connections open at once, so of its 64 half are refused on arrival
    // and half run into the head limit. The two counts add up to 64, so none was left without one
    // of these answers.
    EXPECT_EQ(refused, 32);
    EXPECT_EQ(late, 32);
    EXPECT_NE(ReadText(folder.Path() + "/server.log").find("too many connections from 127.0.0.3"), std::string::npos);
}

TEST(HttpGuards, TheRateLimitCountsThePlayerBehindAListedProxy) {
    TTempFolder folder;
    // The burst of 2 lets an address through twice; at 6 a minute the next request is earned about
    // 10 s later, after the steps below are over.
    TServerProcess server({"--db", folder.Path() + "/scores.sqlite", "--rate", "6", "--burst", "2", "--trusted-proxies",
                           "127.0.0.4, ::1"},
                          folder.Path() + "/server.log");
    ASSERT_GT(server.Port(), 0);
    const struct {
        const char* name;
        const char* from;
        const char* forwardedFor;
        int status;
    } steps[] = {
        {"the proxy, player A", "127.0.0.4", "10.0.0.1", 200},
        {"the proxy, player A again", "127.0.0.4", "203.0.113.9, 10.0.0.1", 200},
        {"the proxy, player A over the rate", "127.0.0.4", "10.0.0.1", 429},
        {"the proxy, player B has a rate of its own", "127.0.0.4", "10.0.0.2", 200},
        {"the proxy for itself", "127.0.0.4", "", 200},
        {"a client naming someone else", "127.0.0.5", "10.0.0.7", 200},
        {"the same client naming another", "127.0.0.5", "10.0.0.8", 200},
        {"the same client, over its own rate", "127.0.0.5", "10.0.0.9", 429},
    };
    for (const auto& s : steps) {
        // An empty entry sends no header at all, which is how the proxy speaks for itself.
        const std::string header = *s.forwardedFor ? std::string("X-Forwarded-For: ") + s.forwardedFor + "\r\n" : "";
        EXPECT_EQ(GetFrom(s.from, server.Port(), "/healthz", header).Status, s.status) << s.name;
    }
    const std::string log = ReadText(folder.Path() + "/server.log");
    // The access line names the player taken from the header, not the proxy that made the
    // connection.
    EXPECT_NE(log.find("access 10.0.0.1 \"GET /healthz\" 200 "), std::string::npos) << log;
    EXPECT_NE(log.find("rate limited 10.0.0.1"), std::string::npos) << log;
    EXPECT_EQ(log.find("10.0.0.7"), std::string::npos) << "a header from an unlisted client is ignored";
}

TEST(HttpLog, AccessLinesKeepThePayloadOutAndQuotesEscaped) {
    TTempFolder folder;
    const std::string logFile = folder.Path() + "/server.log";
    TServerProcess server({"--db", folder.Path() + "/scores.sqlite", "--rate", "0"}, logFile);
    ASSERT_GT(server.Port(), 0);
    const TServerConfig config = DefaultServerConfig();
    THttpClient http;
    std::string reply, p;
    ASSERT_TRUE(http.Get(server.Url(kVersionQuery), &reply));
    ASSERT_TRUE(ParseVersionReply(reply, &p));
    // The name and the country hold quotes and a backslash, which could end a quoted log field
    // early if they were written as they are.
    const std::string inf =
        EncodeGroups(EncodeBits(BuildPayload({1, "A\"B\\", 900, "\"&"}, config.Key, p)), config.Alphabet);
    ASSERT_TRUE(http.Get(server.Url(kSubmissionQuery + inf), &reply));
    EXPECT_FALSE(http.Get(server.Url("/?type=9"), &reply));
    // The server is stopped before its log is read, so the text searched below is complete.
    server.Stop();

    const std::string log = ReadText(logFile);
    EXPECT_NE(log.find(" info stored from 127.0.0.1: normal \"A\\\"B\\\\\" \"\\\"&\" 900\n"), std::string::npos) << log;
    // Of the query just the leading word, version or hs, reaches the log; the rest is cut, which
    // is why /?type=9 appears below as a plain /.
    EXPECT_NE(log.find(" info access 127.0.0.1 \"GET /cgi/version.pl?version\" 200 "), std::string::npos) << log;
    EXPECT_NE(log.find(" info access 127.0.0.1 \"GET /cgi/version.pl?hs\" 200 "), std::string::npos) << log;
    EXPECT_NE(log.find(" info access 127.0.0.1 \"GET /\" 400 "), std::string::npos) << log;
    // The first 16 characters are enough to look for: they would also turn up if the log held a
    // shortened payload.
    EXPECT_EQ(log.find(inf.substr(0, 16)), std::string::npos) << "the payload is in the log";

    // At the warning level the access lines and the stored records stay out, refusals stay in.
    TServerProcess quiet({"--db", folder.Path() + "/scores.sqlite", "--rate", "0", "--log-level", "warning"},
                         folder.Path() + "/quiet.log");
    ASSERT_GT(quiet.Port(), 0);
    // An hs request without an inf is refused, and that gives the quiet log the one warning looked
    // for below.
    EXPECT_EQ(GetFrom("127.0.0.2", quiet.Port(), "/cgi/version.pl?hs&prg=Brindlemoss").Status, 400);
    EXPECT_EQ(GetFrom("127.0.0.2", quiet.Port(), "/healthz").Status, 200);
    quiet.Stop();
    const std::string quietLog = ReadText(folder.Path() + "/quiet.log");
    EXPECT_EQ(quietLog.find(" access "), std::string::npos) << quietLog;
    EXPECT_NE(quietLog.find(" warning refused from 127.0.0.2: no single inf"), std::string::npos) << quietLog;
}

TEST(HttpLog, FieldsStayInsideTheirQuotes) {
    // The backslash has to be escaped as well as the quote, or a text ending in one would swallow
    // the closing quote. Control bytes and bytes outside ASCII become \x and two hex digits, so a
    // field can't break the line. A long text is cut, and its full length, 45 bytes here, follows
    // after the closing quote.
    const struct {
        std::string text;
        const char* logged;
    } cases[] = {
        {"Ann", "\"Ann\""},
        {"\"&", "\"\\\"&\""},
        {"a\\\"b", "\"a\\\\\\\"b\""},
        {std::string("t\tab\x01\xff", 6), "\"t\\x09ab\\x01\\xff\""},
        {std::string(45, 'x'), "\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\"...(45 bytes)"},
    };
    for (const auto& c : cases) EXPECT_EQ(scores::LogField(c.text), c.logged) << c.text;
}

TEST(Health, TheDatabaseGoneAnswers503) {
    scores_test::TPostgres postgres;
    // No PostgreSQL on the machine skips the test, but one that is installed and fails to start is
    // an error, caught by the next line.
    if (postgres.Absent()) GTEST_SKIP() << "PostgreSQL is not installed: run scripts/setup";
    ASSERT_FALSE(postgres.Uri().empty()) << "the test's PostgreSQL server did not start";
    TServerProcess server({"--db", postgres.Uri(), "--rate", "0"}, "/dev/null");
    ASSERT_GT(server.Port(), 0);
    // Healthy first, so that the 503 below can be put down to the stopped database.
    EXPECT_EQ(GetFrom("127.0.0.2", server.Port(), "/healthz").Status, 200);
    postgres.Stop();
    EXPECT_EQ(GetFrom("127.0.0.2", server.Port(), "/healthz").Status, 503);
    // Losing the database must show in the answer, not end the process.
    EXPECT_TRUE(server.Running());
}

TEST(TrustedProxies, TheClientIsTheLastHopNoProxyVouchesFor) {
    scores::TTrustedProxies proxies;
    std::string bad;
    // The list may be separated by commas, spaces or both.
    ASSERT_TRUE(proxies.Parse("127.0.0.1, 10.1.1.1 ::1", &bad));
    const struct {
        const char* peer;
        const char* forwardedFor;
        const char* client;
    } cases[] = {
        {"192.0.2.5", "10.0.0.1", "192.0.2.5"},  // not a proxy: its header means nothing
        {"127.0.0.1", "", "127.0.0.1"},          // a proxy without the header speaks for itself
        {"127.0.0.1", "198.51.100.7", "198.51.100.7"},
        {"127.0.0.1", "1.2.3.4, 198.51.100.7", "198.51.100.7"},   // what the player wrote comes first
        {"127.0.0.1", "198.51.100.7, 10.1.1.1", "198.51.100.7"},  // two proxies in a row
        {"::ffff:127.0.0.1", "198.51.100.7", "198.51.100.7"},     // IPv4 seen through an IPv6 socket
        {"::1", "2001:DB8::1", "2001:db8::1"},
        {"127.0.0.1", "unknown", "127.0.0.1"},  // no address the proxy vouches for
    };
    for (const auto& c : cases)
        EXPECT_EQ(proxies.Client(c.peer, c.forwardedFor), c.client) << c.peer << " / " << c.forwardedFor;
    // Host names are refused: the list takes addresses, and the entry that failed is handed back
    // for the message.
    EXPECT_FALSE(proxies.Parse("127.0.0.1, nginx.local", &bad));
    EXPECT_EQ(bad, "nginx.local");
}

TEST(ConfigFile, TheFileSetsAndTheCommandLineOverrides) {
    TTempFolder folder;
    const std::string path = folder.Path() + "/scores.conf";
    std::ofstream(path) << "# the example\nlisten = 0.0.0.0:9000\ndb = /var/lib/scores.sqlite\nrate=60\n"
                           "trusted-proxies = 127.0.0.1, ::1\nlog-level = warning\n"
                           "alphabet = ABCDEFGHIJKLMNOPQRSTUVWXYZ012345\nkey = Q\nhost = scores.example.org\n";
    // The --rate option stands before --config on purpose: its 30 must still win over the file's
    // 60, although the file is named later.
    std::vector<std::string> args = {"brindlemoss-scores", "--rate", "30", "--config", path, "--threads", "4"};
    std::vector<char*> argv;
    // The parser takes char pointers like those of main. They point into the strings of args,
    // which must not change or go away while argv is in use.
    for (std::string& a : args) argv.push_back(a.data());
    scores::TOptions o;
    bool help = false;
    std::string error;
    ASSERT_TRUE(scores::ParseOptions(int(argv.size()), argv.data(), &o, &help, &error)) << error;
    EXPECT_EQ(o.Http.Host, "0.0.0.0");
    EXPECT_EQ(o.Http.Port, 9000);
    EXPECT_EQ(o.Db, "/var/lib/scores.sqlite");
    EXPECT_EQ(o.Http.RatePerMinute, 30) << "the command line wins";
    EXPECT_EQ(o.Http.Threads, 4);
    EXPECT_TRUE(o.Http.TrustedProxies.Contains("::1"));
    EXPECT_EQ(o.LogLevel, scores::TLogLevel::Warning);
    EXPECT_EQ(o.Service.Alphabet, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    EXPECT_EQ(o.Service.Key, 'Q');

    // The example that ships is a file the server takes, and it gives the defaults.
    scores::TOptions example, defaults;
    // Example and defaults are separate objects: one is filled from the shipped file, the other
    // left as constructed, so a default changed in the code but not in the file makes the
    // comparisons below fail.
    ASSERT_TRUE(scores::ParseConfigText(ReadText(BM_CONFIG_EXAMPLE), "example", &example, &error)) << error;
    EXPECT_EQ(example.Db, "/var/lib/brindlemoss-scores/scores.sqlite");
    EXPECT_EQ(example.Http.RatePerMinute, defaults.Http.RatePerMinute);
    EXPECT_EQ(example.Http.PerAddress, defaults.Http.PerAddress);
    EXPECT_EQ(example.Http.MaxConnections, defaults.Http.MaxConnections);
    EXPECT_EQ(example.Service.Alphabet, DefaultServerConfig().Alphabet);
    EXPECT_EQ(example.Verify.Workers, defaults.Verify.Workers);
    EXPECT_EQ(example.Verify.Verifier.WallSeconds, defaults.Verify.Verifier.WallSeconds);

    // A line in the file is handled as the command-line option of the same name, so speed = 3 is
    // reported as --speed 3. Messages start with the file name and the line, counted from 1. The
    // bad key carries no line number, unlike the others.
    const struct {
        const char* text;
        const char* error;
    } bad[] = {
        {"rate = 60\nspeed = 3\n", "f:2: bad option --speed 3"},
        {"threads\n", "f:1: not a key = value line"},
        {"config = other.conf\n", "f:1: no config in the file"},
        {"log-level = loud\n", "f:1: --log-level is error, warning or info, not loud"},
        {"key = q\n", "f: the key must be one upper-case letter; using M"},
        {"verify-workers = -1\n", "f:1: bad option --verify-workers -1"},
        {"verify-seconds = 0\n", "f:1: bad option --verify-seconds 0"},
    };
    for (const auto& c : bad) {
        // A new object for each text, so that nothing set by an earlier one carries over.
        scores::TOptions other;
        EXPECT_FALSE(scores::ParseConfigText(c.text, "f", &other, &error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
