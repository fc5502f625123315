// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The server's connections between requests. One thread waits on every open connection until
// its request head (and the short body it announces) is in, refusing what is too large or too
// slow; only then does a worker take the connection for that one request, and a kept-alive
// connection comes back here for the next. So a client that sends slowly holds a file
// descriptor, never a worker. Caps: open connections in all and per client address (excess ones
// are answered 503 and closed), and the workers one address may hold at once, so that the others
// always find one. A listed proxy has no per-address caps: it speaks for many clients.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "request_head.h"

namespace scores {

using TSteady = std::chrono::steady_clock;

/// One open connection.
struct TConnection {
    int Fd = -1;
    std::string Address;          ///< the peer's numeric address (NormalAddress)
    bool Capped = true;           ///< false for a listed proxy
    std::string In;               ///< bytes received and not yet read by a request
    size_t InRead = 0;            ///< of In, those a request has read
    THeadScan Head;               ///< what In begins with
    TSteady::time_point Opened;   ///< accepted
    TSteady::time_point HeadBy;   ///< the request head must be in by then
    TSteady::time_point ReadyAt;  ///< the head was in
    int Served = 0;               ///< requests answered on it
};

struct THubOptions {
    int Threads = 8;                              ///< workers
    size_t MaxConnections = 512;                  ///< open at once; the accepting thread waits above
    size_t PerAddress = 32;                       ///< open at once from one address
    std::chrono::milliseconds HeadTimeout{3000};  ///< a new connection's request head must be in by then
    std::chrono::milliseconds KeepAlive{2000};    ///< a kept-alive connection's next head likewise
    std::chrono::milliseconds Deadline{10000};    ///< no new request on a connection older than this
    THeadLimits Limits;
};

class TConnectionHub {
public:
    /// On a worker: answers the request at the start of the connection's bytes. True when the
    /// connection stays open for another request.
    using TServe = std::function<bool(TConnection&)>;
    /// A connection refused before any worker saw it: `status` was answered (408 the head came
    /// too late, 503 too many connections from its address; the head's own refusals) and the
    /// connection closed.
    using TRefused = std::function<void(const TConnection&, int status)>;
    /// Whether an address is a listed proxy.
    using TUncapped = std::function<bool(const std::string& address)>;

    TConnectionHub(THubOptions options, TServe serve, TRefused refused, TUncapped uncapped);
    ~TConnectionHub();
    TConnectionHub(const TConnectionHub&) = delete;
    TConnectionHub& operator=(const TConnectionHub&) = delete;

    /// The accepting thread: takes a new socket. Waits while MaxConnections are open.
    void Add(int fd);
    /// Closes every connection and ends the threads; the requests being answered finish first.
    void Stop();

    /// The workers one address may hold at once.
    static int WorkersPerAddress(int threads);

private:
    struct TImpl;
    std::unique_ptr<TImpl> impl_;
};

/// The whole of a short answer the server writes itself ("HTTP/1.1 431 ..."), closing.
std::string PlainAnswer(int status);

}  // namespace scores
