// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// scores_slow: how long a client waits while another address holds many slow connections. It
// opens SLOW connections to the server from 127.0.0.3 that send their request one byte a second
// (and open again whenever the server closes one), and meanwhile sends REQUESTS GETs of
// /scores.json from 127.0.0.2, one after another, each on a new connection. Bounded: it stops
// after the requests or SECONDS, whichever comes first.
//   scores_slow --port PORT [--slow 64] [--requests 500] [--seconds 20]
// Prints the other client's latency (p50, p99, max) and how many of its requests failed.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "raw_http.h"

int main(int argc, char** argv) {
    int port = 0, slow = 64, requests = 500, seconds = 20;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (name == "--port")
            port = value;
        else if (name == "--slow")
            slow = std::clamp(value, 0, 1000);
        else if (name == "--requests")
            requests = std::clamp(value, 1, 100000);
        else if (name == "--seconds")
            seconds = std::clamp(value, 1, 600);
        else {
            std::fprintf(stderr, "unknown option %s\n", name.c_str());
            return 2;
        }
    }
    if (port <= 0) {
        std::fprintf(stderr, "usage: scores_slow --port PORT [--slow N] [--requests N] [--seconds N]\n");
        return 2;
    }
    using TClock = std::chrono::steady_clock;
    const auto end = TClock::now() + std::chrono::seconds(seconds);
    std::atomic<bool> done{false};
    std::atomic<int> reconnects{0};
    std::thread dribbler([&] {
        const std::string request = "GET /scores.json HTTP/1.1\r\nHost: slow\r\n\r\n";
        std::vector<int> fds(size_t(slow), -1);
        std::vector<size_t> sent(size_t(slow), 0);
        while (!done && TClock::now() < end) {
            for (size_t i = 0; i < fds.size(); ++i) {
                if (fds[i] < 0) {
                    fds[i] = scores_test::ConnectFrom("127.0.0.3", port);
                    sent[i] = 0;
                    ++reconnects;
                    if (fds[i] < 0) continue;
                }
                const ssize_t n = ::send(fds[i], &request[sent[i] % request.size()], 1, MSG_NOSIGNAL | MSG_DONTWAIT);
                char sink[4096];
                const ssize_t r = ::recv(fds[i], sink, sizeof sink, MSG_DONTWAIT);
                if (n <= 0 || r == 0 || (r < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
                    ::close(fds[i]);
                    fds[i] = -1;
                } else {
                    ++sent[i];
                }
            }
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
        for (const int fd : fds)
            if (fd >= 0) ::close(fd);
    });
    std::this_thread::sleep_for(std::chrono::seconds(2));  // let the slow ones take their places first

    std::vector<double> latency;
    int failed = 0;
    for (int i = 0; i < requests && TClock::now() < end; ++i) {
        const auto t0 = TClock::now();
        const scores_test::TAnswer a = scores_test::GetFrom("127.0.0.2", port, "/scores.json", "", 15000);
        latency.push_back(std::chrono::duration<double, std::milli>(TClock::now() - t0).count());
        failed += a.Status != 200;
    }
    done = true;
    dribbler.join();
    std::sort(latency.begin(), latency.end());
    auto pct = [&](double q) {
        return latency.empty() ? 0.0 : latency[std::min(latency.size() - 1, size_t(q * double(latency.size())))];
    };
    std::printf(
        "%d slow connections from 127.0.0.3 (%d opened in all); %zu requests from 127.0.0.2: p50 %.2f ms, "
        "p99 %.2f ms, max %.2f ms, failed %d\n",
        slow, reconnects.load(), latency.size(), pct(0.5), pct(0.99), latency.empty() ? 0.0 : latency.back(), failed);
    return 0;
}
