// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Where the scores and the one-time values p live: one small interface with two backends,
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

/// A score in its table, best first: higher scores first, the earlier of two equal ones first.
struct TRankedScore {
    int64_t Rank = 0;  ///< 1 for the best
    std::string Name;
    std::string Country;
    int32_t Score = 0;
    int64_t SubmittedAt = 0;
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
    /// The table of `difficulty`, best first, from place `offset` + 1, at most `limit` entries.
    virtual std::vector<TRankedScore> Top(int32_t difficulty, int64_t limit, int64_t offset) = 0;
    /// The entries in the table of `difficulty`.
    virtual int64_t Count(int32_t difficulty) = 0;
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
