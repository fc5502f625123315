// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// A request rate limit per client address: a bucket of `burst` requests per address that
// refills at `perMinute` a minute. Thread-safe. The table of addresses is bounded: full
// buckets (addresses quiet for a while) are dropped when it grows past its cap.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace scores {

class TRateLimiter {
public:
    using TClock = std::chrono::steady_clock;

    /// `perMinute` 0 turns the limit off.
    TRateLimiter(double perMinute, double burst, size_t maxAddresses = 100000);

    /// True when `address` may make one more request at `now` (which then counts).
    bool Allow(const std::string& address, TClock::time_point now = TClock::now());
    size_t Addresses() const;

private:
    struct TBucket {
        double Tokens;
        TClock::time_point Last;
    };
    void DropFullBuckets(TClock::time_point now);

    double perSecond_;
    double burst_;
    size_t maxAddresses_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, TBucket> buckets_;
};

}  // namespace scores
