// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The libcurl client against a one-shot server on the loopback interface (no network).
#include "scores/internal/http_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "silent_server.h"

#include <string>
#include <thread>

namespace {

/// Listens on 127.0.0.1 (a free port) and answers one connection with `reply`, keeping the
/// request line it read.
class TOneShotServer {
public:
    // The socket is already listening when the constructor returns, so a client can connect at
    // once, even if the thread has not reached accept yet; the connection waits in the queue. The
    // thread captures this, so the object must stay where it was built.
    explicit TOneShotServer(std::string reply) : reply_(std::move(reply)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port; getsockname below reads back which one it was.
        addr.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 1);
        socklen_t length = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &length);
        port = ntohs(addr.sin_port);
        // Started last, because the thread reads fd_ and reply_.
        thread_ = std::thread([this] {
            const int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) return;
            char buffer[4096];
            std::string request;
            // A request may arrive in several pieces, so reading goes on until the blank line that
            // ends the headers. A GET has no body to wait for.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::read(client, buffer, sizeof buffer);
                if (n <= 0) break;
                request.append(buffer, size_t(n));
            }
            requestLine = request.substr(0, request.find("\r\n"));
            size_t sent = 0;
            // One write may take only part of a long reply. An empty reply skips the loop, so the
            // client sees the connection close without an answer.
            while (sent < reply_.size()) {
                const ssize_t n = ::write(client, reply_.data() + sent, reply_.size() - sent);
                if (n <= 0) break;
                sent += size_t(n);
            }
            ::close(client);
        });
    }
    // The shutdown ends an accept that is still waiting when no client ever came. The join must
    // come before the members go, since the thread uses them.
    ~TOneShotServer() {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    std::string Url(const std::string& pathAndQuery) const {
        return "http://127.0.0.1:" + std::to_string(port) + pathAndQuery;
    }

    int port = 0;
    std::string requestLine;

private:
    std::string reply_;
    int fd_ = -1;
    std::thread thread_;
};

std::string Reply(const char* status, const std::string& body) {
    return std::string("HTTP/1.0 ") + status + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// A failed Get must leave the body empty: neither the old "stale" nor the text sent along with a
// 500 may remain. The oversized row sends 102400 bytes.
TEST(HttpClient, RepliesAndFailures) {
    struct Case {
        const char* name;
        std::string reply;
        bool ok;
        std::string body;
    } cases[] = {
        {"200 with a body", Reply("200 OK", "OK|a|b|c|d|e"), true, "OK|a|b|c|d|e"},
        {"error status", Reply("500 Internal Server Error", "OK|not this"), false, ""},
        {"not found", Reply("404 Not Found", "gone"), false, ""},
        {"redirect not followed", "HTTP/1.0 302 Found\r\nLocation: http://127.0.0.1:1/\r\nContent-Length: 0\r\n\r\n",
         false, ""},
        {"body over the cap", Reply("200 OK", std::string(100 * 1024, 'x')), false, ""},
        {"closed without a reply", "", false, ""},
    };
    for (const Case& c : cases) {
        THttpClient client;
        std::string body = "stale";
        bool ok = false;
        {
            // A new server for each row, as it answers just one connection; the inner scope joins
            // its thread before the next row.
            TOneShotServer server(c.reply);
            ok = client.Get(server.Url("/cgi/version.pl?version&prg=Brindlemoss"), &body);
        }
        EXPECT_EQ(ok, c.ok) << c.name;
        EXPECT_EQ(body, c.body) << c.name;
    }
}

TEST(HttpClient, SendsThePathAndQueryAsGiven) {
    THttpClient client;
    std::string body;
    // Declared outside the scope below, so that the copy outlives the server.
    std::string line;
    {
        TOneShotServer server(Reply("200 OK", "fine"));
        EXPECT_TRUE(client.Get(server.Url("/cgi/version.pl?hs&prg=Brindlemoss&inf=Q7WE"), &body));
        // The server thread has written requestLine before the reply reached the client.
        line = server.requestLine;
    }
    EXPECT_EQ(line, "GET /cgi/version.pl?hs&prg=Brindlemoss&inf=Q7WE HTTP/1.1");
}

TEST(HttpClient, NoServerFailsWithinTheTimeOut) {
    // On the heap, so that it can be destroyed midway, leaving a port number where nothing
    // listens.
    TOneShotServer* probe = new TOneShotServer(Reply("200 OK", ""));
    const int port = probe->port;
    {
        // Take its one connection so the port closes behind it.
        THttpClient warm;
        std::string ignored;
        warm.Get(probe->Url("/"), &ignored);
    }
    delete probe;
    THttpClient client;
    std::string body = "stale";
    EXPECT_FALSE(client.Get("http://127.0.0.1:" + std::to_string(port) + "/", &body));
    EXPECT_EQ(body, "");
    EXPECT_FALSE(client.Get("ftp://127.0.0.1:" + std::to_string(port) + "/", &body));  // http only
}

// The abort row allows 60 seconds, so that the abort and not the time-out is what ends its
// request.
TEST(HttpClient, ASilentServerIsGivenUpOnTheTimeOutOrAtOnceOnAbort) {
    struct Case {
        const char* name;
        long totalTimeoutSeconds;
        bool abort;
    } cases[] = {
        {"total time-out", 1, false},
        {"abort from another thread", 60, true},
    };
    for (const Case& c : cases) {
        TSilentServer server;
        THttpClient client;
        // Set before the thread starts, since Get runs there.
        client.TotalTimeoutSeconds = c.totalTimeoutSeconds;
        std::string body = "stale";
        bool ok = true;
        // Get blocks until it is done, so it needs its own thread for Abort to be called
        // meanwhile. It writes ok and body, which are read only after the join.
        std::thread caller(
            [&] { ok = client.Get("http://" + server.Host() + "/cgi/version.pl?version&prg=Brindlemoss", &body); });
        if (c.abort) {
            // Makes sure that the abort meets a request under way; an abort before the request is
            // the next test's case.
            server.WaitForRequest();
            client.Abort();
        }
        caller.join();
        server.Finish();
        EXPECT_FALSE(ok) << c.name;
        EXPECT_EQ(body, "") << c.name;
        EXPECT_TRUE(server.hungUp) << c.name << ": the client closed the connection before the late answer";
    }
}

// Abort is not used up by a running request: called on an idle client, it makes the later Get fail
// before any connection is made.
TEST(HttpClient, AnAbortedClientMakesNoMoreRequests) {
    THttpClient client;
    client.Abort();
    TSilentServer server;
    std::string body = "stale";
    EXPECT_FALSE(client.Get("http://" + server.Host() + "/", &body));
    EXPECT_EQ(body, "");
    EXPECT_FALSE(server.accepted);
}

}  // namespace
