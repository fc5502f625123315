// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "reply_cache.h"

namespace scores {

TReplyCache::TReplyCache(std::chrono::milliseconds maxAge, size_t maxEntries)
    : maxAge_(maxAge), maxEntries_(maxEntries < 1 ? 1 : maxEntries) {}

uint64_t TReplyCache::Generation() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return generation_;
}

bool TReplyCache::Find(const std::string& key, TReply* reply, TClock::time_point now) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = entries_.find(key);
    if (it == entries_.end() || it->second.Generation != generation_ || now - it->second.Made >= maxAge_) return false;
    *reply = it->second.Reply;
    return true;
}

void TReplyCache::Put(const std::string& key, uint64_t generation, const TReply& reply, TClock::time_point now) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (generation != generation_) return;
    // Many pages asked for at once (a crawler walking every one): start afresh rather than grow.
    if (entries_.size() >= maxEntries_ && entries_.count(key) == 0) entries_.clear();
    entries_[key] = TEntry{reply, generation, now};
}

void TReplyCache::Invalidate() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++generation_;
    entries_.clear();
}

}  // namespace scores
