// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The verification workers: threads that take queued replays off the store one at a time,
// have brindlemoss-verify play each, and write the verdict. Any number of servers sharing a
// PostgreSQL database run their own; each takes only what its verifier's version has not
// refused.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "service.h"
#include "store.h"
#include "verifier.h"

namespace scores {

struct TVerifyWorkerOptions {
    int Workers = 1;
    TVerifierOptions Verifier;
    /// A claim older than this is taken again (its worker died): longer than a run may take.
    int64_t LeaseSeconds = 150;
    double IdleSeconds = 1;  ///< how long a worker that found nothing waits before it looks again
    std::string Name;        ///< names this server's workers in the queue ("host:pid")
};

class TVerifyWorkers {
public:
    /// `store` and `service` outlive the workers. Nothing runs before Start.
    TVerifyWorkers(TScoreStore& store, TScoreService& service, TVerifyWorkerOptions options);
    /// Stops and joins.
    ~TVerifyWorkers();
    TVerifyWorkers(const TVerifyWorkers&) = delete;
    TVerifyWorkers& operator=(const TVerifyWorkers&) = delete;

    void Start();
    /// Any thread: the workers end, a run in progress killed; its replay stays claimed until
    /// its lease runs out, then any worker takes it again.
    void Stop();

private:
    void Work(int index);
    /// One queued replay verified; false when there was none. `version` is the worker's
    /// verifier's, "" until known.
    bool VerifyOne(const std::string& worker, std::string* version);

    TScoreStore& store_;
    TScoreService& service_;
    TVerifyWorkerOptions options_;
    void AskVersion();

    std::once_flag versionAsked_;
    bool usable_ = true;   ///< the verifier and its data are there (checked with the version)
    std::string version_;  ///< the verifier's by --version, asked once by the first worker; "" unknown
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::atomic<bool> stop_{false};  ///< ends a verifier's run at once
    std::vector<std::thread> threads_;
};

/// "host:pid", naming this process's workers.
std::string ProcessName();

}  // namespace scores
