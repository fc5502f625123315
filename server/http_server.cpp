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
#include <cstdlib>
#include <cstring>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "rate_limit.h"

namespace scores {
namespace {

/// A fixed number of workers over a bounded queue: when the queue is full, the thread that
/// accepts connections waits, and new connections wait in the kernel's backlog.
class TBoundedPool : public httplib::TaskQueue {
public:
    TBoundedPool(int threads, size_t limit) : limit_(limit < 1 ? 1 : limit) {
        for (int i = 0; i < (threads < 1 ? 1 : threads); ++i) workers_.emplace_back([this] { Work(); });
    }
    ~TBoundedPool() override { shutdown(); }

    void enqueue(std::function<void()> fn) override {
        std::unique_lock<std::mutex> lock(mutex_);
        roomLeft_.wait(lock, [this] { return jobs_.size() < limit_ || stopping_; });
        jobs_.push_back(std::move(fn));
        jobWaiting_.notify_one();
    }

    void shutdown() override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_ && workers_.empty()) return;
            stopping_ = true;
        }
        jobWaiting_.notify_all();
        roomLeft_.notify_all();
        for (std::thread& t : workers_)
            if (t.joinable()) t.join();
        workers_.clear();
    }

private:
    void Work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                jobWaiting_.wait(lock, [this] { return !jobs_.empty() || stopping_; });
                if (jobs_.empty()) return;  // stopping, and nothing left
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            roomLeft_.notify_one();
            job();
        }
    }

    size_t limit_;
    std::mutex mutex_;
    std::condition_variable jobWaiting_, roomLeft_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

using TSteady = std::chrono::steady_clock;

/// Milliseconds to wait: `timeout`, shortened to what is left before `deadline` (0 once past).
int WaitMs(std::chrono::milliseconds timeout, TSteady::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TSteady::now());
    if (left.count() <= 0) return 0;
    return int(std::min(timeout, left).count());
}

/// Waits up to `ms` for `events` on `sock`; false on a time-out or an error.
bool WaitSocket(int sock, short events, int ms) {
    if (ms <= 0) return false;
    pollfd fd{sock, events, 0};
    for (;;) {
        const int rc = ::poll(&fd, 1, ms);
        if (rc < 0 && errno == EINTR) continue;  // (the remaining time is not recomputed: a bound, not a promise)
        return rc > 0 && (fd.revents & (events | POLLHUP | POLLERR)) != 0;
    }
}

/// A connection's socket as httplib reads and writes it, with the per-operation time-outs and
/// the connection's deadline: once the deadline has passed every read and write fails, so a
/// client that sends or reads slowly cannot keep a worker beyond it.
class TDeadlineStream : public httplib::Stream {
public:
    TDeadlineStream(int sock, std::chrono::milliseconds timeout, TSteady::time_point deadline)
        : sock_(sock), timeout_(timeout), deadline_(deadline) {}

    bool is_readable() const override { return WaitSocket(sock_, POLLIN, WaitMs(timeout_, deadline_)); }
    bool is_writable() const override { return WaitSocket(sock_, POLLOUT, WaitMs(timeout_, deadline_)); }

    ssize_t read(char* ptr, size_t size) override {
        if (offset_ < filled_) return Take(ptr, size);
        if (!is_readable()) return -1;
        ssize_t n;
        do {
            n = ::recv(sock_, buffer_, sizeof buffer_, 0);
        } while (n < 0 && errno == EINTR);
        if (n <= 0) return n;
        offset_ = 0;
        filled_ = size_t(n);
        return Take(ptr, size);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        ssize_t n;
        do {
            n = ::send(sock_, ptr, size, MSG_NOSIGNAL);
        } while (n < 0 && errno == EINTR);
        return n;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { Address(false, ip, port); }
    socket_t socket() const override { return sock_; }

private:
    ssize_t Take(char* ptr, size_t size) {
        const size_t n = std::min(size, filled_ - offset_);
        std::memcpy(ptr, buffer_ + offset_, n);
        offset_ += n;
        return ssize_t(n);
    }

    void Address(bool remote, std::string& ip, int& port) const {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        ip.clear();
        port = 0;
        const int rc = remote ? ::getpeername(sock_, reinterpret_cast<sockaddr*>(&address), &length)
                              : ::getsockname(sock_, reinterpret_cast<sockaddr*>(&address), &length);
        if (rc != 0) return;
        char host[NI_MAXHOST];
        char service[NI_MAXSERV];
        if (::getnameinfo(reinterpret_cast<sockaddr*>(&address), length, host, sizeof host, service, sizeof service,
                          NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
            ip = host;
            port = std::atoi(service);
        }
    }

    int sock_;
    std::chrono::milliseconds timeout_;
    TSteady::time_point deadline_;
    char buffer_[4096];
    size_t offset_ = 0, filled_ = 0;
};

/// httplib's server with a deadline per connection: the connection's requests (kept alive or
/// not) are read and answered through a TDeadlineStream, and the connection is closed when
/// its deadline has passed.
class TGuardedServer : public httplib::Server {
public:
    explicit TGuardedServer(std::chrono::seconds deadline) : deadline_(deadline) {}

private:
    bool process_and_close_socket(socket_t sock) override {
        const TSteady::time_point deadline = TSteady::now() + deadline_;
        const std::chrono::milliseconds timeout(read_timeout_sec_ * 1000 + read_timeout_usec_ / 1000);
        const std::chrono::milliseconds keepAlive(keep_alive_timeout_sec_ * 1000);
        bool ok = false;
        size_t left = keep_alive_max_count_;
        bool first = true;
        while (left > 0 && svr_sock_ != INVALID_SOCKET) {
            // The first request may take the read time-out to arrive, a kept-alive one the
            // keep-alive time-out.
            if (!WaitSocket(sock, POLLIN, WaitMs(first ? timeout : keepAlive, deadline))) break;
            first = false;
            TDeadlineStream stream(sock, timeout, deadline);
            bool closed = false;
            ok = process_request(stream, left == 1, closed, nullptr);
            if (!ok || closed) break;
            --left;
        }
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        return ok;
    }

    std::chrono::seconds deadline_;
};

TParams ParamsOf(const httplib::Request& request) {
    TParams params;
    for (const auto& [name, value] : request.params) params.emplace(name, value);
    return params;
}

void Send(httplib::Response& response, const TReply& reply) {
    response.status = reply.Status;
    response.set_content(reply.Body, reply.ContentType.c_str());
}

}  // namespace

struct TScoreHttpServer::TImpl {
    TImpl(TScoreService& service, THttpOptions options)
        : Service(service),
          Options(std::move(options)),
          Server(std::chrono::seconds(Options.DeadlineSeconds < 1 ? 1 : Options.DeadlineSeconds)),
          Limiter(Options.RatePerMinute, Options.RateBurst) {}

    TScoreService& Service;
    THttpOptions Options;
    TGuardedServer Server;
    TRateLimiter Limiter;
    std::atomic<int64_t> LastThrottleLog{0};
};

TScoreHttpServer::TScoreHttpServer(TScoreService& service, THttpOptions options)
    : impl_(std::make_unique<TImpl>(service, std::move(options))) {
    TImpl& m = *impl_;
    httplib::Server& s = m.Server;
    const int threads = m.Options.Threads;
    const size_t queue = m.Options.QueueLimit;
    s.new_task_queue = [threads, queue] { return new TBoundedPool(threads, queue); };
    s.set_read_timeout(m.Options.ReadTimeoutSeconds, 0);
    s.set_write_timeout(m.Options.ReadTimeoutSeconds, 0);
    s.set_keep_alive_timeout(2);
    s.set_keep_alive_max_count(20);
    s.set_payload_max_length(m.Options.MaxBodyBytes);
    s.set_default_headers({
        {"X-Content-Type-Options", "nosniff"},
        {"Content-Security-Policy",
         "default-src 'none'; style-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'"},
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
    s.set_exception_handler([&m](const httplib::Request& request, httplib::Response& response, std::exception_ptr error) {
        std::string what = "unknown";
        try {
            if (error) std::rethrow_exception(error);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        m.Service.Log("error answering " + request.remote_addr + ": " + what);
        response.status = 500;
        response.set_content("ERR|server error\n", "text/plain; charset=utf-8");
    });
    // What the library refuses before a handler sees it (an oversized request line, header or
    // body, a rate-limited address) goes to the log too, the rate-limited at most once a second.
    s.set_logger([&m](const httplib::Request& request, const httplib::Response& response) {
        if (response.status == 429) {
            const int64_t second = UnixNow();
            int64_t last = m.LastThrottleLog.load();
            if (second == last || !m.LastThrottleLog.compare_exchange_strong(last, second)) return;
            m.Service.Log("rate limited " + request.remote_addr);
        } else if (response.status == 413 || response.status == 414 || response.status == 431 ||
                   (response.status == 400 && request.path.empty())) {
            // A request line refused as too long comes before the address is taken.
            const std::string from = request.remote_addr.empty() ? "a client" : request.remote_addr;
            m.Service.Log("refused from " + from + ": HTTP " + std::to_string(response.status));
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
    s.Get("/style.css", [&m](const httplib::Request&, httplib::Response& response) {
        Send(response, m.Service.StyleSheet());
    });
}

TScoreHttpServer::~TScoreHttpServer() = default;

int TScoreHttpServer::Bind() {
    httplib::Server& s = impl_->Server;
    if (impl_->Options.Port == 0) return s.bind_to_any_port(impl_->Options.Host);
    return s.bind_to_port(impl_->Options.Host, impl_->Options.Port) ? impl_->Options.Port : -1;
}

bool TScoreHttpServer::Serve() { return impl_->Server.listen_after_bind(); }

void TScoreHttpServer::Stop() { impl_->Server.stop(); }

}  // namespace scores
