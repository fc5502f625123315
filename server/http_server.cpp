// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "http_server.h"

#include <httplib.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "connection_hub.h"
#include "log.h"
#include "protocol/replay_upload.h"
#include "rate_limit.h"

namespace scores {
namespace {

/// Milliseconds to wait: `timeout`, shortened to what is left before `deadline` (0 once past).
int WaitMs(std::chrono::milliseconds timeout, TSteady::time_point deadline) {
    // The cast drops fractions, so less than one millisecond left counts as 0. With a time-out of
    // 5000 ms and 1200 ms left the result is 1200.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TSteady::now());
    if (left.count() <= 0) return 0;
    return int(std::min(timeout, left).count());
}

/// Waits up to `ms` for `events` on `sock`; false on a time-out or an error.
bool WaitSocket(int sock, short events, int ms) {
    // A negative time-out would make poll wait without end, so nothing left to wait is a failure
    // at once.
    if (ms <= 0) return false;
    pollfd fd{sock, events, 0};
    for (;;) {
        const int rc = ::poll(&fd, 1, ms);
        if (rc < 0 && errno == EINTR) continue;  // (the remaining time is not recomputed: a bound, not a promise)
        // A hang-up or socket error counts as ready: the recv or send that follows then reports
        // it.
        return rc > 0 && (fd.revents & (events | POLLHUP | POLLERR)) != 0;
    }
}

/// One request of a connection as httplib reads and answers it: the bytes the connection has
/// received first (the whole head is among them), the non-blocking socket after them, every
/// wait bounded by the time-out and by `deadline`. The client's address is the one the request
/// is counted for (the player's, behind a listed proxy); the status of the answer is kept for
/// the access log.
class TConnectionStream : public httplib::Stream {
public:
    TConnectionStream(TConnection& c, std::string client, std::chrono::milliseconds timeout,
                      TSteady::time_point deadline)
        : c_(c), client_(std::move(client)), timeout_(timeout), deadline_(deadline) {}

    bool is_readable() const override {
        return c_.InRead < c_.In.size() || WaitSocket(c_.Fd, POLLIN, WaitMs(timeout_, deadline_));
    }
    bool is_writable() const override { return WaitSocket(c_.Fd, POLLOUT, WaitMs(timeout_, deadline_)); }

    ssize_t read(char* ptr, size_t size) override {
        while (c_.InRead >= c_.In.size()) {
            if (!WaitSocket(c_.Fd, POLLIN, WaitMs(timeout_, deadline_))) return -1;
            char buffer[4096];
            const ssize_t n = ::recv(c_.Fd, buffer, sizeof buffer, 0);
            if (n == 0) return 0;
            if (n < 0) {
                if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
                return -1;
            }
            c_.In.append(buffer, size_t(n));
        }
        const size_t n = std::min(size, c_.In.size() - c_.InRead);
        std::memcpy(ptr, c_.In.data() + c_.InRead, n);
        c_.InRead += n;
        return ssize_t(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        for (;;) {
            if (!is_writable()) return -1;
            const ssize_t n = ::send(c_.Fd, ptr, size, MSG_NOSIGNAL);
            if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
            // An answer's first write starts with its status line: "HTTP/1.1 200 OK" (a
            // "100 Continue" before it is not the answer).
            if (n > 0 && status_ == 0 && size >= 12 && std::memcmp(ptr, "HTTP/1.", 7) == 0) {
                const int status = std::atoi(std::string(ptr + 9, 3).c_str());
                if (status >= 200) status_ = status;
            }
            return n;
        }
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = client_;
        port = 0;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        char host[NI_MAXHOST], service[NI_MAXSERV];
        ip.clear();
        port = 0;
        if (::getsockname(c_.Fd, reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
            ::getnameinfo(reinterpret_cast<sockaddr*>(&address), length, host, sizeof host, service, sizeof service,
                          NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
            ip = host;
            port = std::atoi(service);
        }
    }
    socket_t socket() const override { return c_.Fd; }

    int Status() const { return status_; }

private:
    TConnection& c_;
    std::string client_;
    std::chrono::milliseconds timeout_;
    TSteady::time_point deadline_;
    int status_ = 0;
};

/// httplib's accepting thread hands each socket straight to the hub: its own queue of tasks
/// runs them at once (Add only waits while the server is full).
class TRunAtOnce : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> fn) override { fn(); }
    void shutdown() override {}
};

/// What the access log says of one request.
struct TAccess {
    std::string Client;
    const THeadScan* Head = nullptr;
    int Status = 0;
    double Milliseconds = 0;
    bool Refused = false;  ///< by the hub, before any worker saw it
};

/// The path for the log, and for the game's address the kind of request, never its query: a
/// submission's query is the player's payload.
std::string LoggedTarget(const THeadScan& head) {
    std::string target = head.Path;
    if (head.Path == "/cgi/version.pl") {
        const std::string first = head.Query.substr(0, head.Query.find_first_of("&="));
        if (first == "version" || first == "hs" || first == "show") target += "?" + first;
    }
    return target;
}

/// httplib's server with the hub in front: the hub waits for each request's head, then a
/// worker answers it here.
class TGuardedServer : public httplib::Server {
public:
    using TAccessLog = std::function<void(const TAccess&)>;

    TGuardedServer(THubOptions options, const TTrustedProxies& proxies, TAccessLog access)
        : deadline_(options.Deadline),
          proxies_(proxies),
          access_(std::move(access)),
          hub_(
              options, [this](TConnection& c) { return Answer(c); },
              [this](const TConnection& c, int status) { Refused(c, status); },
              [this](const std::string& address) { return proxies_.Contains(address); }) {}

    void StopHub() { hub_.Stop(); }
    /// The library listens with a backlog of 5: a burst of new connections beyond it waits a
    /// second for the client's SYN to be sent again.
    void WidenBacklog(int backlog) {
        if (svr_sock_ != INVALID_SOCKET) ::listen(svr_sock_, backlog);
    }

private:
    bool process_and_close_socket(socket_t sock) override {
        hub_.Add(sock);
        return true;
    }

    bool Answer(TConnection& c) {
        // The library reads no GET's body: take it out, so that it cannot pass for the next request.
        if (c.Head.BodyUnread && c.Head.BodyBytes > 0) c.In.erase(c.Head.HeadBytes, c.Head.BodyBytes);
        const TSteady::time_point now = TSteady::now();
        const std::chrono::milliseconds timeout(read_timeout_sec_ * 1000 + read_timeout_usec_ / 1000);
        const bool last = c.Served + 1 >= int(keep_alive_max_count_) || now - c.Opened >= deadline_;
        TConnectionStream stream(c, proxies_.Client(c.Address, c.Head.ForwardedFor), timeout, now + timeout);
        bool closed = false;
        const bool ok = process_request(stream, last, closed, nullptr);
        TAccess access;
        int port = 0;
        stream.get_remote_ip_and_port(access.Client, port);
        access.Head = &c.Head;
        access.Status = stream.Status();
        access.Milliseconds = std::chrono::duration<double, std::milli>(TSteady::now() - c.ReadyAt).count();
        access_(access);
        return ok && !closed && !last;
    }

    void Refused(const TConnection& c, int status) {
        TAccess access;
        access.Client = proxies_.Client(c.Address, c.Head.ForwardedFor);
        access.Head = &c.Head;
        access.Status = status;
        access.Refused = true;
        access.Milliseconds = std::chrono::duration<double, std::milli>(TSteady::now() - c.Opened).count();
        access_(access);
    }

    std::chrono::milliseconds deadline_;
    const TTrustedProxies& proxies_;
    TAccessLog access_;
    TConnectionHub hub_;  // last: its workers, which call Answer, end before the rest goes
};

// Copies the parameters into the service's own type, which keeps httplib's types out of the
// service.
TParams ParamsOf(const httplib::Request& request) {
    TParams params;
    for (const auto& [name, value] : request.params) params.emplace(name, value);
    return params;
}

void Send(httplib::Response& response, const TReply& reply) {
    response.status = reply.Status;
    response.set_content(reply.Body, reply.ContentType.c_str());
}

THubOptions HubOptions(const THttpOptions& o) {
    THubOptions hub;
    hub.Threads = o.Threads;
    hub.MaxConnections = o.MaxConnections;
    hub.PerAddress = o.PerAddress;
    hub.HeadTimeout = std::chrono::milliseconds(int64_t(o.HeadTimeoutSeconds * 1000));
    hub.KeepAlive = std::chrono::milliseconds(o.KeepAliveSeconds * 1000);
    hub.Deadline = std::chrono::seconds(o.DeadlineSeconds < 1 ? 1 : o.DeadlineSeconds);
    hub.Limits.MaxBody = o.MaxBodyBytes;
    hub.Limits.UploadPath = kReplayUploadPath;
    hub.Limits.MaxUploadBody = o.MaxUploadBytes;
    return hub;
}

std::string AccessLine(const TAccess& a) {
    char duration[32];
    std::snprintf(duration, sizeof duration, "%.1f ms", a.Milliseconds);
    const std::string request = a.Head && !a.Head->Method.empty() ? a.Head->Method + " " + LoggedTarget(*a.Head) : "-";
    return "access " + a.Client + " " + LogField(request, 120) + " " + std::to_string(a.Status) + " " + duration;
}

}  // namespace

struct TScoreHttpServer::TImpl {
    TImpl(TScoreService& service, THttpOptions options)
        : Service(service),
          Options(std::move(options)),
          Server(HubOptions(Options), Options.TrustedProxies, [this](const TAccess& a) { Access(a); }),
          Limiter(Options.RatePerMinute, Options.RateBurst) {}

    void Access(const TAccess& a) {
        // A slow or crowding client repeats itself: its warnings come at most once a second.
        if (a.Refused && a.Status == 503)
            OncePerSecond(LastCrowdLog, "too many connections from " + a.Client);
        else if (a.Refused && a.Status == 408)
            OncePerSecond(LastLateLog, "request head too late from " + a.Client + ": HTTP 408");
        else if (a.Refused)
            Service.Log(TLogLevel::Warning, "refused from " + a.Client + ": HTTP " + std::to_string(a.Status));
        Service.Log(TLogLevel::Info, AccessLine(a));
    }

    /// A warning that a flood would repeat, at most once a second.
    void OncePerSecond(std::atomic<int64_t>& last, const std::string& line) {
        const int64_t second = UnixNow();
        int64_t before = last.load();
        if (second == before || !last.compare_exchange_strong(before, second)) return;
        Service.Log(TLogLevel::Warning, line);
    }

    TScoreService& Service;
    THttpOptions Options;
    TGuardedServer Server;
    TRateLimiter Limiter;
    std::atomic<int64_t> LastThrottleLog{0}, LastCrowdLog{0}, LastLateLog{0};
};

TScoreHttpServer::TScoreHttpServer(TScoreService& service, THttpOptions options)
    : impl_(std::make_unique<TImpl>(service, std::move(options))) {
    TImpl& m = *impl_;
    httplib::Server& s = m.Server;
    s.new_task_queue = [] { return new TRunAtOnce; };
    s.set_read_timeout(m.Options.ReadTimeoutSeconds, 0);
    s.set_write_timeout(m.Options.ReadTimeoutSeconds, 0);
    s.set_keep_alive_timeout(m.Options.KeepAliveSeconds);
    s.set_keep_alive_max_count(20);
    // The hub has refused longer bodies already, each against its own cap.
    s.set_payload_max_length(std::max(m.Options.MaxBodyBytes, m.Options.MaxUploadBytes));
    s.set_default_headers({
        {"X-Content-Type-Options", "nosniff"},
        {"Content-Security-Policy",
         "default-src 'none'; style-src 'self'; img-src 'self'; base-uri 'none'; form-action 'none'; "
         "frame-ancestors 'none'"},
        {"Referrer-Policy", "no-referrer"},
        {"Cache-Control", "no-store"},
    });

    s.set_pre_routing_handler([&m](const httplib::Request& request, httplib::Response& response) {
        if (m.Limiter.Allow(request.remote_addr)) return httplib::Server::HandlerResponse::Unhandled;
        response.status = 429;
        response.set_header("Retry-After", "10");
        response.set_content("ERR|too many requests\n", "text/plain; charset=utf-8");
        return httplib::Server::HandlerResponse::Handled;
    });
    s.set_exception_handler(
        [&m](const httplib::Request& request, httplib::Response& response, std::exception_ptr error) {
            std::string what = "unknown";
            try {
                if (error) std::rethrow_exception(error);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {}
            m.Service.Log(TLogLevel::Error, "error answering " + request.remote_addr + ": " + what);
            response.status = 500;
            response.set_content("ERR|server error\n", "text/plain; charset=utf-8");
        });
    // What the library refuses before a handler sees it (a rate-limited address, a request
    // line it cannot parse) goes to the log too, the rate-limited at most once a second.
    s.set_logger([&m](const httplib::Request& request, const httplib::Response& response) {
        if (response.status == 429) {
            m.OncePerSecond(m.LastThrottleLog, "rate limited " + request.remote_addr);
        } else if (response.status == 400 && request.path.empty()) {
            const std::string from = request.remote_addr.empty() ? "a client" : request.remote_addr;
            m.Service.Log(TLogLevel::Warning, "refused from " + from + ": HTTP 400");
        }
    });
    s.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (response.body.empty())
            response.set_content(std::to_string(response.status) + "\n", "text/plain; charset=utf-8");
    });

    s.Get("/cgi/version.pl", [&m](const httplib::Request& request, httplib::Response& response) {
        Send(response, m.Service.Cgi(ParamsOf(request), request.remote_addr));
    });
    s.Get("/", [&m](const httplib::Request& request, httplib::Response& response) {
        Send(response, m.Service.Page(ParamsOf(request)));
    });
    s.Get("/scores.json", [&m](const httplib::Request& request, httplib::Response& response) {
        Send(response, m.Service.Json(ParamsOf(request)));
    });
    s.Post(kReplayUploadPath, [&m](const httplib::Request& request, httplib::Response& response) {
        Send(response, m.Service.Upload(ParamsOf(request), request.body, request.remote_addr));
    });
    s.Get(R"(/replays/(\d{1,18})\.rpl)", [&m](const httplib::Request& request, httplib::Response& response) {
        Send(response, m.Service.Replay(request.matches[1]));
    });
    s.Get("/healthz",
          [&m](const httplib::Request&, httplib::Response& response) { Send(response, m.Service.Health()); });
    s.Get("/style.css",
          [&m](const httplib::Request&, httplib::Response& response) { Send(response, m.Service.StyleSheet()); });
    s.Get("/favicon.svg",
          [&m](const httplib::Request&, httplib::Response& response) { Send(response, m.Service.Favicon()); });
}

// Defined here because unique_ptr needs the complete TImpl to delete it, and the header only
// declares it.
TScoreHttpServer::~TScoreHttpServer() = default;

int TScoreHttpServer::Bind() {
    TGuardedServer& s = impl_->Server;
    const int port = impl_->Options.Port == 0
                         ? s.bind_to_any_port(impl_->Options.Host)
                         : (s.bind_to_port(impl_->Options.Host, impl_->Options.Port) ? impl_->Options.Port : -1);
    if (port >= 0) s.WidenBacklog(1024);
    return port;
}

bool TScoreHttpServer::Serve() {
    const bool served = impl_->Server.listen_after_bind();
    impl_->Server.StopHub();
    return served;
}

void TScoreHttpServer::Stop() {
    impl_->Server.stop();
    impl_->Server.StopHub();  // the accepting thread may be waiting for room in it
}

}  // namespace scores
