// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "verify_workers.h"

#include <unistd.h>

#include <chrono>

namespace scores {

std::string ProcessName() {
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
    return std::string(host) + ":" + std::to_string(::getpid());
}

TVerifyWorkers::TVerifyWorkers(TScoreStore& store, TScoreService& service, TVerifyWorkerOptions options)
    : store_(store), service_(service), options_(std::move(options)) {
    options_.Verifier.Stop = &stop_;
}

TVerifyWorkers::~TVerifyWorkers() { Stop(); }

void TVerifyWorkers::Start() {
    if (options_.Workers <= 0) return;
    for (int i = 0; i < options_.Workers; ++i) threads_.emplace_back([this, i] { Work(i); });
}

void TVerifyWorkers::Stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    stop_.store(true);
    wake_.notify_all();
    for (std::thread& t : threads_)
        if (t.joinable()) t.join();
    threads_.clear();
}

void TVerifyWorkers::AskVersion() {
    // Without its program or its data every run would fail, and every honest entry would go to
    // moderation: the workers stay idle instead and the replays wait for a server that has them.
    const TVerifierOptions& verifier = options_.Verifier;
    const std::string levels = verifier.DataFolder + "/data/Levels.dat";
    if (::access(verifier.Program.c_str(), X_OK) != 0 || ::access(levels.c_str(), R_OK) != 0) {
        usable_ = false;
        service_.Log(TLogLevel::Error, "verification off: " +
                                           (::access(verifier.Program.c_str(), X_OK) != 0
                                                ? "no verifier at " + LogField(verifier.Program)
                                                : "no game data at " + LogField(verifier.DataFolder)) +
                                           "; the replays stay queued");
        return;
    }
    // On a worker, not in Start: a slow verifier must not hold up the serving.
    version_ = VerifierVersion(options_.Verifier);
    service_.Log(TLogLevel::Info, std::to_string(options_.Workers) + " verification workers, " +
                                      options_.Verifier.Program + " (" +
                                      (version_.empty() ? std::string("its version learnt from its first refusal")
                                                        : "version " + LogField(version_)) +
                                      ")");
}

void TVerifyWorkers::Work(int index) {
    std::call_once(versionAsked_, [this] { AskVersion(); });
    if (!usable_) return;
    const std::string worker = options_.Name + ":" + std::to_string(index);
    std::string version = version_;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) return;
        }
        bool verified = false;
        try {
            verified = VerifyOne(worker, &version);
        } catch (const std::exception& e) {
            service_.Log(TLogLevel::Error, std::string("verification: database error: ") + e.what());
        }
        if (verified) continue;
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait_for(lock, std::chrono::milliseconds(int64_t(options_.IdleSeconds * 1000)),
                       [this] { return stopping_; });
    }
}

bool TVerifyWorkers::VerifyOne(const std::string& worker, std::string* version) {
    TClaimedReplay claimed;
    // Of unknown version, the worker takes any replay (no refusal names the empty version).
    if (!store_.ClaimReplay(worker, *version, UnixNow(), options_.LeaseSeconds, &claimed)) return false;
    const TVerifierRun run = RunVerifier(options_.Verifier, claimed.Bytes);
    if (run.Stopped) return false;
    const TVerdict verdict = JudgeRun(run, claimed.Difficulty, claimed.Score, claimed.Level);
    if (verdict.OtherVersion && version->empty()) {
        // The verifier says which version it plays in its refusal; one that does not say is
        // "unknown", and its workers pass over what it refused.
        *version = RefusingVersion(run.Line);
        if (version->empty()) *version = "unknown";
    }
    const bool written = verdict.OtherVersion ? store_.PassReplayOn(claimed, worker, *version)
                                              : store_.FinishReplay(claimed, worker, verdict.State, verdict.Reason);
    const std::string entry = "entry " + std::to_string(claimed.ScoreId);
    if (!written) {
        service_.Log(TLogLevel::Warning, "verification of " + entry + " came after its lease: not written");
        return true;
    }
    service_.TablesChanged();
    if (verdict.State == TVerifyState::Verified)
        service_.Log(TLogLevel::Info, "verified " + entry);
    else
        service_.Log(TLogLevel::Warning, "verification of " + entry + ": " + LogField(verdict.Reason, 120));
    return true;
}

}  // namespace scores
