// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "service.h"

#include <sys/random.h>

#include <cerrno>
#include <chrono>
#include <random>

#include "pages.h"
#include "protocol/replay_upload.h"
#include "protocol/submission.h"

namespace scores {

// Answers the game's requests and the readers of the score tables from one shared store. A version
// query hands out a token p, a submission has to bring a valid p back, and a replay upload names
// its stored entry by p. Pages and JSON share one path through the reply cache, which a stored
// score or a queued replay empties. Exceptions from the store are caught beside the call and
// logged; where a reply depends on that call, it becomes a 503.
int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Returns 16 random bytes as 32 lower-case hex digits.
std::string MakeToken() {
    unsigned char bytes[16];
    size_t have = 0;
    // getrandom may deliver fewer bytes than asked or be interrupted by a signal (EINTR), so the
    // loop goes on from `have` until the array is full.
    while (have < sizeof bytes) {
        const ssize_t n = ::getrandom(bytes + have, sizeof bytes - have, 0);
        if (n > 0) {
            have += size_t(n);
        } else if (n < 0 && errno != EINTR) {
            // Any other error would only repeat. This fills just the bytes still missing, which
            // also ends the outer loop.
            std::random_device device;  // the kernel's source through another door
            for (; have < sizeof bytes; ++have) bytes[have] = static_cast<unsigned char>(device());
        }
    }
    static const char* const kHex = "0123456789abcdef";
    std::string token;
    for (const unsigned char b : bytes) {
        // The high half goes first: the byte 0x3f becomes "3f".
        token += kHex[b >> 4];
        token += kHex[b & 15];
    }
    return token;
}

namespace {

/// The single value of `name`; false when it is missing or given more than once.
bool Single(const TParams& params, const std::string& name, std::string* value) {
    if (params.count(name) != 1) return false;
    *value = params.find(name)->second;
    return true;
}

/// A whole number in low..high from the parameter `name`; `fallback` when absent; false when
/// present but not such a number.
bool Whole(const TParams& params, const std::string& name, int64_t low, int64_t high, int64_t fallback,
           int64_t* value) {
    *value = fallback;
    if (params.count(name) == 0) return true;
    std::string text;
    // Twelve digits keep v below 10^12, so the sum below cannot overflow. A sign is no digit, so
    // "-1" is refused even where the fallback is -1.
    if (!Single(params, name, &text) || text.empty() || text.size() > 12) return false;
    int64_t v = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v < low || v > high) return false;
    *value = v;
    return true;
}

}  // namespace

TScoreService::TScoreService(TScoreStore& store, TServiceOptions options, TLogSink log, std::function<int64_t()> clock)
    : store_(store), options_(std::move(options)), log_(std::move(log)), clock_(std::move(clock)) {}

// The reason goes to the client word for word as well as to the log. Callers therefore log a
// database error's text themselves and pass only "try later" here.
TReply TScoreService::Refuse(int status, const std::string& reason, const std::string& client) {
    ++Refused;
    Log(TLogLevel::Warning, "refused from " + client + ": " + reason);
    TReply reply;
    reply.Status = status;
    reply.Body = "ERR|" + reason + "\n";
    return reply;
}

TReply TScoreService::Cgi(const TParams& params, const std::string& client) {
    std::string prg;
    if (!Single(params, "prg", &prg) || prg != "Brindlemoss") return Refuse(400, "not a Brindlemoss request", client);
    const bool version = params.count("version") > 0, submission = params.count("hs") > 0,
               show = params.count("show") > 0;
    // Only the presence of the three counts here, not their values. A request with both version
    // and hs adds up to 2 and is refused, as is one with none of them.
    if (int(version) + int(submission) + int(show) != 1) return Refuse(400, "not one of version, hs, show", client);
    if (version) {
        if (params.count("inf") > 0) return Refuse(400, "a version query with a payload", client);
        return Version(client);
    }
    if (submission) return Submission(params, client);
    return Page(params);
}

TReply TScoreService::Version(const std::string& client) {
    const int64_t now = clock_();
    ForgetExpiredTokensNowAndThen(now);
    const std::string p = MakeToken();
    try {
        // The token is stored before it is sent, so a client never gets one the store failed to
        // take. Issued at 1000 with TokenSeconds 600, it is stored with the expiry 1600.
        store_.IssueToken(p, now + options_.TokenSeconds);
    } catch (const std::exception& e) {
        Log(TLogLevel::Error, std::string("database error: ") + e.what());
        return Refuse(503, "try later", client);
    }
    ++TokensIssued;
    TReply reply;
    // Field 5 is p; the "|" after it makes the game take it.
    reply.Body = "OK|brindlemoss-scores|1|" + std::to_string(options_.TokenSeconds) + "|" + p + "|";
    return reply;
}

TReply TScoreService::Submission(const TParams& params, const std::string& client) {
    std::string inf;
    if (!Single(params, "inf", &inf)) return Refuse(400, "no single inf", client);
    TSubmissionFields fields;
    // On an error `fields` is not used: the refusal below returns before the entry is filled.
    const TPayloadError error = ReadSubmission(inf, options_.Alphabet, options_.Key, &fields);
    if (error != TPayloadError::None)
        return Refuse(400, std::string(PayloadErrorText(error)) + " (inf " + LogField(inf) + ")", client);

    TScoreEntry entry;
    entry.Difficulty = fields.Difficulty;
    entry.Name = fields.Name;
    entry.Country = fields.Country;
    entry.Score = fields.Score;
    // The time is the server's, not one from the payload, and the same reading serves as the
    // entry's date and for judging the token.
    const int64_t now = clock_();
    entry.SubmittedAt = now;
    TAddOutcome outcome;
    try {
        // The score and its token go to the store in one call, and the outcome says which of the
        // three replies follows.
        outcome = store_.AddScore(entry, fields.P, now, options_.TableCap);
    } catch (const std::exception& e) {
        Log(TLogLevel::Error, std::string("database error: ") + e.what());
        return Refuse(503, "try later", client);
    }
    if (outcome == TAddOutcome::BadToken)
        return Refuse(403, "p unknown, used or expired (p " + LogField(fields.P) + ")", client);
    TReply reply;
    // A score too low for a full table is still answered with OK. The tables have not changed, so
    // the cache stays.
    if (outcome == TAddOutcome::BelowFullTable) {
        Log(TLogLevel::Info, "below the full " + std::string(DifficultyName(entry.Difficulty)) + " table from " +
                                 client + ": " + std::to_string(entry.Score));
        reply.Body = "OK|below\n";
        return reply;
    }
    ++Stored;
    // Comes after the store has the score. A reply being rendered from older rows carries the
    // older generation, so Put will turn it away.
    cache_.Invalidate();
    Log(TLogLevel::Info, "stored from " + client + ": " + DifficultyName(entry.Difficulty) + " " +
                             LogField(entry.Name) + " " + LogField(entry.Country) + " " + std::to_string(entry.Score));
    reply.Body = "OK|stored\n";
    return reply;
}

TReply TScoreService::Upload(const TParams& params, const std::string& body, const std::string& client) {
    std::string prg, p;
    int64_t level = -1;
    if (!Single(params, "prg", &prg) || prg != "Brindlemoss") return Refuse(400, "not a Brindlemoss request", client);
    if (!Single(params, "p", &p) || p.empty() || p.size() > kMaxPLength) return Refuse(400, "no single p", client);
    // An absent level comes back as the fallback -1, which lies outside 0..100000, so the second
    // test tells it from a real level 0.
    if (!Whole(params, "level", 0, 100000, -1, &level) || level < 0) return Refuse(400, "no level", client);
    if (body.empty() || body.size() > kMaxReplayUploadBytes) return Refuse(400, "no replay", client);
    bool queued = false;
    try {
        // The store decides whether p may still bring a replay; false covers an unknown entry, a
        // second upload and a late one alike.
        queued = store_.AddReplay(p, clock_(), int32_t(level), body);
    } catch (const std::exception& e) {
        Log(TLogLevel::Error, std::string("database error: ") + e.what());
        return Refuse(503, "try later", client);
    }
    if (!queued)
        return Refuse(403, "replay for no stored entry, or sent already, or late (p " + LogField(p) + ")", client);
    ++ReplaysQueued;
    cache_.Invalidate();
    Log(TLogLevel::Info,
        "replay queued from " + client + ": " + std::to_string(body.size()) + " bytes, level " + std::to_string(level));
    TReply reply;
    reply.Body = "OK|queued\n";
    return reply;
}

// The reply starts out as the 404, so a malformed id and an id without a verified replay get the
// same answer.
TReply TScoreService::Replay(const std::string& id) {
    TReply reply;
    reply.Status = 404;
    reply.Body = "no such verified replay\n";
    // Eighteen digits fit in int64_t, so stoll cannot overflow, and with digits alone it cannot
    // fail to parse.
    if (id.empty() || id.size() > 18 || id.find_first_not_of("0123456789") != std::string::npos) return reply;
    std::string bytes;
    try {
        if (!store_.VerifiedReplay(std::stoll(id), &bytes)) return reply;
    } catch (const std::exception& e) {
        Log(TLogLevel::Error, std::string("database error: ") + e.what());
        reply.Status = 503;
        reply.Body = "try later\n";
        return reply;
    }
    reply.Status = 200;
    reply.ContentType = "application/octet-stream";
    reply.Body = std::move(bytes);
    return reply;
}

// Runs on version queries, at most once in 60 seconds of a clock that moves forward. When several
// threads find the cleanup due, the exchange succeeds for one and the others return. A failure is
// only logged, so the token is still issued, and the next try waits another 60 seconds.
void TScoreService::ForgetExpiredTokensNowAndThen(int64_t now) {
    int64_t last = lastCleanup_.load();
    if (now - last < 60 || !lastCleanup_.compare_exchange_strong(last, now)) return;
    try {
        store_.ForgetExpiredTokens(now);
    } catch (const std::exception& e) {
        Log(TLogLevel::Error, std::string("database error: ") + e.what());
    }
}

TReply TScoreService::Page(const TParams& params) {
    int64_t type = -1, page = 1, verified = 0;
    if (!Whole(params, "type", 0, 2, -1, &type) || !Whole(params, "page", 1, 1000000, 1, &page) ||
        !Whole(params, "verified", 0, 1, 0, &verified)) {
        TReply reply;
        reply.Status = 400;
        reply.Body = "no such table or page\n";
        return reply;
    }
    // Page 3 with a PageSize of 50 starts at offset 100. Without a type all three tables are shown
    // from the top, and the page number is ignored.
    const int64_t offset = type >= 0 ? (page - 1) * options_.PageSize : 0;
    TReply failed;
    failed.Status = 503;
    failed.Body = "try later\n";
    // The key holds the offset rather than the page number, so requests without a type share one
    // entry whatever page they name. The leading word keeps HTML and JSON replies apart. A new
    // parameter that changes the output has to join the key.
    return Tables(
        "page " + std::to_string(type) + " " + std::to_string(offset) + " " + std::to_string(verified), type,
        options_.PageSize, offset, verified == 1,
        [&](const std::vector<TTableView>& tables) {
            TReply reply;
            reply.ContentType = "text/html; charset=utf-8";
            reply.Body = RenderPage(tables, options_.PageSize, type >= 0);
            return reply;
        },
        failed);
}

TReply TScoreService::Json(const TParams& params) {
    int64_t type = -1, limit = 0, offset = 0, verified = 0;
    TReply reply;
    reply.ContentType = "application/json";
    if (!Whole(params, "type", 0, 2, -1, &type) || !Whole(params, "verified", 0, 1, 0, &verified) ||
        !Whole(params, "limit", 1, options_.JsonMaxLimit, options_.PageSize, &limit) ||
        !Whole(params, "offset", 0, 1000000000, 0, &offset)) {
        reply.Status = 400;
        reply.Body =
            "{\"error\":\"type 0..2, limit 1.." + std::to_string(options_.JsonMaxLimit) + ", offset 0 or more\"}\n";
        return reply;
    }
    // Copied after the content type is set, so the failure is sent as JSON too.
    TReply failed = reply;
    failed.Status = 503;
    failed.Body = "{\"error\":\"try later\"}\n";
    return Tables(
        "json " + std::to_string(type) + " " + std::to_string(limit) + " " + std::to_string(offset) + " " +
            std::to_string(verified),
        type, limit, offset, verified == 1,
        [&](const std::vector<TTableView>& tables) {
            reply.Body = RenderJson(tables);
            return reply;
        },
        failed);
}

// Serves from the cache or reads, renders and caches. `render` runs only after a complete read,
// and `failed` is returned without being cached, so the next request tries the database again.
TReply TScoreService::Tables(const std::string& key, int64_t type, int64_t limit, int64_t offset, bool verifiedOnly,
                             const std::function<TReply(const std::vector<TTableView>&)>& render,
                             const TReply& failed) {
    TReply reply;
    if (cache_.Find(key, &reply)) return reply;
    // Must be read before the tables. If a score is stored during the read, the generation moves
    // on and Put drops this reply; read afterwards, the number would let old rows pass as current.
    const uint64_t generation = cache_.Generation();
    std::vector<TTableView> tables;
    if (!ReadTables(type, limit, offset, verifiedOnly, &tables)) return failed;
    reply = render(tables);
    cache_.Put(key, generation, reply);
    return reply;
}

// A type of -1 reads difficulties 0, 1 and 2 in that order, any other just its own. After a
// failure `tables` may hold those read before it, so the caller must not use them.
bool TScoreService::ReadTables(int64_t type, int64_t limit, int64_t offset, bool verifiedOnly,
                               std::vector<TTableView>* tables) {
    try {
        for (int32_t d = 0; d <= 2; ++d) {
            if (type >= 0 && d != type) continue;
            TTableView view;
            view.Difficulty = d;
            view.Offset = offset;
            view.VerifiedOnly = verifiedOnly;
            view.Total = store_.Count(d, verifiedOnly);
            view.Rows = store_.Top(d, limit, offset, verifiedOnly);
            tables->push_back(std::move(view));
        }
    } catch (const std::exception& e) {
        Log(TLogLevel::Error, std::string("database error: ") + e.what());
        return false;
    }
    return true;
}

TReply TScoreService::Health() {
    TReply reply;
    try {
        // The count itself is not used: the call is there to make the database answer, and it
        // bypasses the reply cache, which could reply without it.
        store_.Count(0);
        reply.Body = "OK\n";
    } catch (const std::exception& e) {
        Log(TLogLevel::Error, std::string("health check: database error: ") + e.what());
        reply.Status = 503;
        reply.Body = "ERR|database\n";
    }
    return reply;
}

TReply TScoreService::StyleSheet() const {
    TReply reply;
    reply.ContentType = "text/css; charset=utf-8";
    reply.Body = kStyleSheet;
    return reply;
}

TReply TScoreService::Favicon() const {
    TReply reply;
    reply.ContentType = "image/svg+xml";
    reply.Body = kFavicon;
    return reply;
}

}  // namespace scores
