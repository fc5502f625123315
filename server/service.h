// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The score server's answers, free of the HTTP library: the game's two requests on
// /cgi/version.pl (the version query with its one-time value p, the submission), the web page
// and the JSON view. docs/score-server.md describes the exchange.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "log.h"
#include "pages.h"
#include "reply_cache.h"
#include "store.h"

namespace scores {

struct TServiceOptions {
    std::string Alphabet;         ///< the payload alphabet (32 characters)
    char Key = 'M';               ///< the key field's letter
    int64_t TokenSeconds = 300;   ///< how long a value p stays valid
    int64_t TableCap = 10000;     ///< the most entries a table keeps
    int64_t PageSize = 100;       ///< the most entries a table shows on the page
    int64_t JsonMaxLimit = 1000;  ///< the most entries a table gives in one JSON answer
};

using TParams = std::multimap<std::string, std::string>;

/// The current time in Unix seconds.
int64_t UnixNow();
/// A fresh one-time value: 32 lower-case hex digits from the system's random source.
std::string MakeToken();

class TScoreService {
public:
    TScoreService(TScoreStore& store, TServiceOptions options, TLogSink log = StderrLog(),
                  std::function<int64_t()> clock = UnixNow);

    /// GET /cgi/version.pl: `version` (the version query), `hs` with `inf` (a submission) or
    /// `show` with `type` (the page of one table, the address older games opened); `prg` must
    /// be Brindlemoss. `client` is the address for the log.
    TReply Cgi(const TParams& params, const std::string& client);
    /// GET /: every table (its first PageSize entries), or with `type` one table, paged by `page`;
    /// `verified=1` shows the verified entries only.
    TReply Page(const TParams& params);
    /// GET /scores.json: every table or `type`, `limit` entries (PageSize unless given, at most
    /// JsonMaxLimit) from `offset`.
    TReply Json(const TParams& params);
    /// POST /cgi/replay.pl with `prg`, `p` and `level`: the replay `body` of the entry stored
    /// with p, queued for verification. `body` is whole (the HTTP layer capped it).
    TReply Upload(const TParams& params, const std::string& body, const std::string& client);
    /// GET /replays/<id>.rpl: the stored replay of a verified entry.
    TReply Replay(const std::string& id);
    /// GET /healthz: 200 while the database answers, 503 when it does not.
    TReply Health();
    /// GET /style.css
    TReply StyleSheet() const;
    /// GET /favicon.svg
    TReply Favicon() const;

    void Log(TLogLevel level, const std::string& line) const { log_(level, line); }

    /// Counters for the log and the tests.
    std::atomic<uint64_t> TokensIssued{0}, Stored{0}, Refused{0}, ReplaysQueued{0};
    /// The page's cache: a verdict changes what it shows.
    void TablesChanged() { cache_.Invalidate(); }

private:
    TReply Version(const std::string& client);
    TReply Submission(const TParams& params, const std::string& client);
    TReply Refuse(int status, const std::string& reason, const std::string& client);
    void ForgetExpiredTokensNowAndThen(int64_t now);
    /// Every table, or table `type` alone (type >= 0), `limit` entries from `offset`. False
    /// (logged) when the database cannot answer.
    bool ReadTables(int64_t type, int64_t limit, int64_t offset, bool verifiedOnly, std::vector<TTableView>* tables);
    /// The page or the JSON of the tables under `key`: from the cache, or read and rendered.
    TReply Tables(const std::string& key, int64_t type, int64_t limit, int64_t offset, bool verifiedOnly,
                  const std::function<TReply(const std::vector<TTableView>&)>& render, const TReply& failed);

    TScoreStore& store_;
    TServiceOptions options_;
    TLogSink log_;
    std::function<int64_t()> clock_;
    std::atomic<int64_t> lastCleanup_{0};
    TReplyCache cache_;
};

}  // namespace scores
