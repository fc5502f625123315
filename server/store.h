// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Where the scores, the one-time values p and the replays sent with scores live: one small
// interface with two backends,
// SQLite (one file, the default) and PostgreSQL (several server processes may share one
// database). Every write is one transaction; SQL takes its values as parameters only.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace scores {

/// A score as it is stored.
struct TScoreEntry {
    int32_t Difficulty = 0;  ///< 0 easy, 1 normal, 2 hard
    std::string Name;
    std::string Country;
    int32_t Score = 0;
    int64_t SubmittedAt = 0;  ///< Unix seconds
};

/// What the server knows of an entry's replay (a column's value: never renumber).
enum class TVerifyState : int32_t {
    Unverified = 0,    ///< no replay came (an old client, or it was refused)
    Queued = 1,        ///< its replay waits for a verification worker
    Verified = 2,      ///< its replay played to the claimed difficulty, score and level
    Moderation = 3,    ///< set aside: the replay played otherwise, or could not be played (Reason says why)
    Unverifiable = 4,  ///< no verifier seen so far plays its simulation version; still queued for one that does
};

/// A score in its table, best first: higher scores first, the earlier of two equal ones first.
struct TRankedScore {
    int64_t Rank = 0;  ///< 1 for the best (its place in the whole table, filtered or not)
    std::string Name;
    std::string Country;
    int32_t Score = 0;
    int64_t SubmittedAt = 0;
    TVerifyState State = TVerifyState::Unverified;
    int64_t Id = 0;  ///< its row, which names its replay (/replays/<Id>.rpl)
};

/// A replay a worker has taken off the queue, with the claim it is checked against.
struct TClaimedReplay {
    int64_t ScoreId = 0;
    int64_t TakenAt = 0;  ///< the lease's start: with the worker, what the verdict's write checks
    int32_t Difficulty = 0, Score = 0, Level = 0;
    std::string Bytes;
};

enum class TAddOutcome {
    Stored,          ///< the entry is in its table (and p used up)
    BelowFullTable,  ///< p used up, but the table is full and the entry beats none of it
    BadToken,        ///< p unknown, used already or expired: nothing changed
};

/// A failure of the database itself (not of the data): the caller answers "try later".
class TStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TScoreStore {
public:
    virtual ~TScoreStore() = default;

    /// Remembers the one-time value p until `expiresAt` (Unix seconds).
    virtual void IssueToken(const std::string& p, int64_t expiresAt) = 0;
    /// One transaction: p is taken out of the remembered values (it must be known, unused and
    /// not expired at `now`), then the entry goes into the table of its difficulty. A table
    /// holding `tableCap` entries or more takes it only when it beats the lowest (strictly),
    /// which then leaves; otherwise only p is used up.
    virtual TAddOutcome AddScore(const TScoreEntry& entry, const std::string& p, int64_t now, int64_t tableCap) = 0;
    /// The table of `difficulty`, best first, from place `offset` + 1, at most `limit` entries;
    /// `verifiedOnly`: of its verified entries only (offset counting those).
    virtual std::vector<TRankedScore> Top(int32_t difficulty, int64_t limit, int64_t offset,
                                          bool verifiedOnly = false) = 0;
    /// The entries in the table of `difficulty` (its verified ones).
    virtual int64_t Count(int32_t difficulty, bool verifiedOnly = false) = 0;

    // The replays. An entry stored by AddScore keeps its p and when p expires; a replay is
    // taken for it once, until then, and queued. Workers on any number of servers sharing the
    // database claim queued replays with a lease of `leaseSeconds`: a claim older than that is
    // taken again (its worker died), and a verdict counts only while the claim is still the
    // writer's, so none is written twice.

    /// One transaction: the replay `bytes` for the entry stored with `p` (not expired at `now`,
    /// no replay yet), with the level the game claims it reached, queued. False (nothing
    /// changed) for any other p.
    virtual bool AddReplay(const std::string& p, int64_t now, int32_t level, const std::string& bytes) = 0;
    /// One transaction: takes the oldest queued replay (or one whose lease ran out) that no
    /// verifier of `version` has refused, for `worker`. False when there is none.
    virtual bool ClaimReplay(const std::string& worker, const std::string& version, int64_t now, int64_t leaseSeconds,
                             TClaimedReplay* claimed) = 0;
    /// The verdict on a claimed replay: the entry becomes `state` (Verified or Moderation) with
    /// `reason`, and the replay leaves the queue. False (nothing written) when the claim is no
    /// longer `worker`'s.
    virtual bool FinishReplay(const TClaimedReplay& claimed, const std::string& worker, TVerifyState state,
                              const std::string& reason) = 0;
    /// A verifier of `version` cannot play it: back in the queue for another version's, the entry
    /// shown Unverifiable meanwhile. False when the claim is no longer `worker`'s.
    virtual bool PassReplayOn(const TClaimedReplay& claimed, const std::string& worker, const std::string& version) = 0;
    /// The stored replay of entry `id`, only when it is verified.
    virtual bool VerifiedReplay(int64_t id, std::string* bytes) = 0;
    /// The entry's state and reason (for the tests and the moderators' log).
    virtual TVerifyState EntryState(int64_t id, std::string* reason) = 0;
    /// Forgets the values p that expired before `now`; how many went.
    virtual int64_t ForgetExpiredTokens(int64_t now) = 0;
    /// "SQLite file scores.sqlite", "PostgreSQL" (no password).
    virtual std::string Describe() const = 0;
};

/// SQLite at `path` (created with its tables when missing).
std::unique_ptr<TScoreStore> OpenSqliteStore(const std::string& path);
/// PostgreSQL at the libpq connection string `uri`, with `connections` connections shared by
/// the server's threads; the tables are created when missing.
std::unique_ptr<TScoreStore> OpenPostgresStore(const std::string& uri, int connections);
/// A "postgresql://" or "postgres://" string opens PostgreSQL, anything else is a SQLite path.
/// Throws TStoreError when the database cannot be opened.
std::unique_ptr<TScoreStore> OpenScoreStore(const std::string& db, int connections = 4);
bool IsPostgresUri(const std::string& db);

}  // namespace scores
