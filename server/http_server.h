// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The score server on HTTP (cpp-httplib): the routes, and the guards around them: a request
// rate limit per client address (the player's, behind a listed proxy), caps on the request's
// size, the connection hub that keeps slow clients away from the workers, and an access log.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "protocol/replay_upload.h"
#include "proxies.h"
#include "service.h"

namespace scores {

struct THttpOptions {
    std::string Host = "127.0.0.1";
    int Port = 8080;                                ///< 0: any free port (Bind says which)
    int Threads = 8;                                ///< workers answering requests
    size_t MaxConnections = 512;                    ///< open at once; more wait in the kernel's backlog
    size_t PerAddress = 32;                         ///< open at once from one address; more are answered 503
    double HeadTimeoutSeconds = 3;                  ///< a new connection's request line and headers must be in by then
    int KeepAliveSeconds = 2;                       ///< a kept-alive connection's next request likewise
    int DeadlineSeconds = 10;                       ///< a connection takes no new request after this long
    int ReadTimeoutSeconds = 5;                     ///< one read or write of an answer may wait this long
    double RatePerMinute = 120;                     ///< requests per client address and minute; 0 no limit
    double RateBurst = 30;                          ///< requests an address may make at once
    size_t MaxBodyBytes = 1024;                     ///< a request body longer than this is refused (413)
    size_t MaxUploadBytes = kMaxReplayUploadBytes;  ///< but for a replay's POST
    TTrustedProxies TrustedProxies;                 ///< proxies whose X-Forwarded-For names the client
};

class TScoreHttpServer {
public:
    TScoreHttpServer(TScoreService& service, THttpOptions options);
    ~TScoreHttpServer();
    TScoreHttpServer(const TScoreHttpServer&) = delete;
    TScoreHttpServer& operator=(const TScoreHttpServer&) = delete;

    /// Binds the listening socket; the port bound, or -1.
    int Bind();
    /// Answers requests until Stop; false when it could not.
    bool Serve();
    /// Any thread: ends Serve.
    void Stop();

private:
    struct TImpl;
    std::unique_ptr<TImpl> impl_;
};

}  // namespace scores
