// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "rate_limit.h"

#include <algorithm>

namespace scores {

// Meters requests with one token bucket per address, all under one mutex. A new bucket starts
// full, refills by the time passed between calls and pays one token per allowed request. A burst
// below 1 is raised to 1, because a bucket that cannot hold a whole token would never allow a
// request.
TRateLimiter::TRateLimiter(double perMinute, double burst, size_t maxAddresses)
    : perSecond_(perMinute / 60.0), burst_(std::max(1.0, burst)), maxAddresses_(std::max<size_t>(1, maxAddresses)) {}

bool TRateLimiter::Allow(const std::string& address, TClock::time_point now) {
    if (perSecond_ <= 0) return true;
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = buckets_.find(address);
    if (it == buckets_.end()) {
        if (buckets_.size() >= maxAddresses_) DropFullBuckets(now);
        if (buckets_.size() >= maxAddresses_) return false;  // a flood from too many addresses at once
        it = buckets_.emplace(address, TBucket{burst_, now}).first;
    }
    TBucket& b = it->second;
    const double seconds = std::chrono::duration<double>(now - b.Last).count();
    // At 30 a minute, 4 seconds add 2 tokens, up to the burst. A `now` no later than Last changes
    // nothing.
    if (seconds > 0) {
        b.Tokens = std::min(burst_, b.Tokens + seconds * perSecond_);
        b.Last = now;
    }
    if (b.Tokens < 1.0) return false;
    b.Tokens -= 1.0;
    return true;
}

size_t TRateLimiter::Addresses() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return buckets_.size();
}

// The caller holds the mutex. A bucket that would be full by now equals a fresh one, so dropping
// it forgets nothing.
void TRateLimiter::DropFullBuckets(TClock::time_point now) {
    for (auto it = buckets_.begin(); it != buckets_.end();) {
        const double seconds = std::chrono::duration<double>(now - it->second.Last).count();
        if (it->second.Tokens + seconds * perSecond_ >= burst_)
            it = buckets_.erase(it);
        else
            ++it;
    }
}

}  // namespace scores
