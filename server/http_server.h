// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The score server on HTTP (cpp-httplib): the routes, and the guards around them: a request
// rate limit per client address, caps on the request's size, a bounded pool of worker
// threads with a bounded queue, and a deadline for each connection.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "service.h"

namespace scores {

struct THttpOptions {
    std::string Host = "127.0.0.1";
    int Port = 8080;                ///< 0: any free port (Bind says which)
    int Threads = 8;                ///< workers answering requests
    size_t QueueLimit = 256;        ///< accepted connections waiting for a worker at most
    int DeadlineSeconds = 10;       ///< a connection (all its requests) is cut after this long
    int ReadTimeoutSeconds = 5;     ///< one read or write may wait this long
    double RatePerMinute = 120;     ///< requests per client address and minute; 0 no limit
    double RateBurst = 30;          ///< requests an address may make at once
    size_t MaxBodyBytes = 1024;     ///< a request body longer than this is refused (413)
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
