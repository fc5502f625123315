// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The page and the JSON as last rendered: reading the three tables costs far more than sending
// them, and they change only when a score is stored. An entry serves until this server stores a
// score or it is a second old (another server on the same PostgreSQL database may have stored
// one meanwhile). Thread-safe; bounded.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace scores {

struct TReply {
    int Status = 200;
    std::string ContentType = "text/plain; charset=utf-8";
    std::string Body;
};

class TReplyCache {
public:
    using TClock = std::chrono::steady_clock;

    explicit TReplyCache(std::chrono::milliseconds maxAge = std::chrono::milliseconds(1000), size_t maxEntries = 64);

    /// Call before reading what a reply is made of: Put takes the reply only while nothing was
    /// stored since.
    uint64_t Generation() const;
    /// The reply rendered for `key`, while it is current.
    bool Find(const std::string& key, TReply* reply, TClock::time_point now = TClock::now());
    /// Keeps `reply` for `key` unless the tables changed after `generation`.
    void Put(const std::string& key, uint64_t generation, const TReply& reply, TClock::time_point now = TClock::now());
    /// The tables changed: nothing rendered before serves again.
    void Invalidate();

private:
    struct TEntry {
        TReply Reply;
        uint64_t Generation;
        TClock::time_point Made;
    };
    std::chrono::milliseconds maxAge_;
    size_t maxEntries_;
    mutable std::mutex mutex_;
    uint64_t generation_ = 0;
    std::unordered_map<std::string, TEntry> entries_;
};

}  // namespace scores
