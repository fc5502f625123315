// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// scores_load: a bounded load run of the score server on loopback. It starts brindlemoss-scores
// on the given database, lets CLIENTS threads send RECORDS records in all through the game's own
// client (a version query and a submission each), optionally kills the server with SIGKILL
// after KILL acknowledged records and starts it again on the same database, and then reads the
// database: every acknowledged record must be there exactly once, and nothing twice.
//   scores_load --db SQLITE_FILE|postgresql://... [--clients 20] [--records 5000] [--kill-after N]
//               [--tag LETTER]   (the first letter of the names; another one for each run on one database)
//               [--server BINARY] (another build of brindlemoss-scores, to compare)
// Prints throughput and latency; exit code 0 when nothing acknowledged was lost or doubled.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>

#include "protocol/server_settings.h"
#include "protocol/submission.h"
#include "scores/internal/http_client.h"
#include "server_fixture.h"
#include "store.h"

namespace {

using TClock = std::chrono::steady_clock;

struct TResult {
    std::vector<double> LatencyMs;  ///< every request's
    std::vector<std::string> Acked, Unacked;
};

}  // namespace

int main(int argc, char** argv) {
    std::string db;
    int clients = 20, records = 5000, killAfter = 0;
    std::string tag = "A";  // the first letter of every name: runs on one database need their own
    std::string binary = BM_SCORES_BINARY;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i], value = argv[i + 1];
        if (name == "--db")
            db = value;
        else if (name == "--clients")
            clients = std::max(1, std::atoi(value.c_str()));
        else if (name == "--records")
            records = std::max(1, std::atoi(value.c_str()));
        else if (name == "--kill-after")
            killAfter = std::max(0, std::atoi(value.c_str()));
        else if (name == "--tag" && value.size() == 1)
            tag = value;
        else if (name == "--server")
            binary = value;
        else {
            std::fprintf(stderr, "unknown option %s\n", name.c_str());
            return 2;
        }
    }
    if (db.empty() || clients > 99) {
        std::fprintf(
            stderr,
            "usage: scores_load --db FILE|URI [--clients N<100] [--records N] [--kill-after N] [--tag LETTER]\n");
        return 2;
    }
    const std::string backend = scores::IsPostgresUri(db) ? "PostgreSQL" : "SQLite";
    const std::vector<std::string> args = {"--db", db, "--rate", "0", "--table-cap", "10000000", "--threads", "8"};
    // The server logs every stored record: its log goes nowhere here.
    auto server = std::make_unique<scores_test::TServerProcess>(args, "/dev/null", 0, binary);
    if (server->Port() <= 0) {
        std::fprintf(stderr, "the server did not start\n");
        return 1;
    }
    const int port = server->Port();
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    const TServerConfig config = DefaultServerConfig();

    std::atomic<int> acked{0};
    std::atomic<bool> killed{false};
    std::mutex serverMutex;
    std::vector<TResult> results(static_cast<size_t>(clients));
    const auto start = TClock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            THttpClient http;
            TResult& r = results[size_t(c)];
            for (int i = c; i < records; i += clients) {
                const std::string name = tag + std::to_string(c) + "n" + std::to_string(i);
                auto timed = [&](const std::string& url, std::string* body) {
                    const auto t0 = TClock::now();
                    const bool ok = http.Get(url, body);
                    r.LatencyMs.push_back(std::chrono::duration<double, std::milli>(TClock::now() - t0).count());
                    return ok;
                };
                std::string reply, p;
                bool ok = timed(base + kVersionQuery, &reply) && ParseVersionReply(reply, &p);
                if (ok) {
                    const TSubmission s{i % 3, name, (i * 7919) % 1000000, "load"};
                    ok = timed(base + kSubmissionQuery +
                                   EncodeGroups(EncodeBits(BuildPayload(s, config.Key, p)), config.Alphabet),
                               &reply) &&
                         reply.rfind("OK|stored", 0) == 0;
                }
                // A record is sent once, never again: an unacknowledged one may or may not be stored.
                (ok ? r.Acked : r.Unacked).push_back(name);
                if (!ok) std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the server may be restarting
                if (ok && ++acked == killAfter && killAfter > 0) {
                    std::lock_guard<std::mutex> lock(serverMutex);
                    server->Stop(SIGKILL);
                    killed = true;
                    for (int attempt = 0; attempt < 50; ++attempt) {  // the port is free again at once
                        server = std::make_unique<scores_test::TServerProcess>(args, "/dev/null", port, binary);
                        if (server->Port() == port) break;
                        std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    }
                }
            }
        });
    }
    for (auto& t : threads) t.join();
    const double seconds = std::chrono::duration<double>(TClock::now() - start).count();
    server->Stop();

    // What the database holds, read directly.
    std::map<std::string, int> stored;
    try {
        auto store = scores::OpenScoreStore(db, 1);
        for (int d = 0; d <= 2; ++d)
            for (const auto& row : store->Top(d, 100000000, 0))
                if (row.Name.compare(0, tag.size(), tag) == 0) ++stored[row.Name];
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cannot read the database: %s\n", e.what());
        return 1;
    }
    std::vector<double> latency;
    int ackedCount = 0, lost = 0, doubled = 0, unackedStored = 0, unackedCount = 0;
    for (const TResult& r : results) {
        latency.insert(latency.end(), r.LatencyMs.begin(), r.LatencyMs.end());
        for (const std::string& name : r.Acked) {
            ++ackedCount;
            const int n = stored.count(name) ? stored[name] : 0;
            if (n == 0) ++lost;
            if (n > 1) ++doubled;
        }
        for (const std::string& name : r.Unacked) {
            ++unackedCount;
            const int n = stored.count(name) ? stored[name] : 0;
            if (n > 0) ++unackedStored;
            if (n > 1) ++doubled;
        }
    }
    std::sort(latency.begin(), latency.end());
    auto pct = [&](double q) {
        return latency.empty() ? 0.0 : latency[std::min(latency.size() - 1, size_t(q * double(latency.size())))];
    };
    std::printf(
        "%s: %d records from %d clients in %.2f s: %.0f acknowledged records/s; %zu requests, latency p50 %.2f ms, "
        "p99 %.2f ms, max %.2f ms; acknowledged %d, not acknowledged %d (of which stored %d)%s; lost %d, doubled %d\n",
        backend.c_str(), records, clients, seconds, double(ackedCount) / seconds, latency.size(), pct(0.5), pct(0.99),
        latency.empty() ? 0.0 : latency.back(), ackedCount, unackedCount, unackedStored,
        killed ? "; server killed with SIGKILL and restarted" : "", lost, doubled);
    const bool good = lost == 0 && doubled == 0 && ackedCount > 0 && (killAfter == 0 || killed);
    return good ? 0 : 1;
}
