// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The PostgreSQL backend (libpqxx): a few connections shared by the server's threads, one
// transaction per write. Several server processes may share the database: a value p is taken
// by one DELETE (a second taker finds it gone), and the writers of one table take a
// transaction-scoped advisory lock so that its size cap holds.
#include <pqxx/pqxx>

#include <condition_variable>
#include <mutex>

#include "store.h"

namespace scores {
namespace {

/// The advisory lock key of the scores tables' writers (any fixed number; the second key is
/// the difficulty).
constexpr int kLockKey = 0x42534d53;  // "BSMS"

// Keeps scores, one-time tokens and replays in PostgreSQL. Each public operation passes a lambda
// to Run, which lends it one pooled connection; the lambda opens a transaction, and whatever is
// not committed is rolled back when that object goes. A value p moves from tokens to a score row
// in AddScore, and AddReplay uses it there to attach a replay. Workers then take the replay with
// ClaimReplay and end the claim with FinishReplay or PassReplayOn. The threads share just the
// pool, guarded by mutex_; coordination between processes is left to database locks.
class TPostgresStore : public TScoreStore {
public:
    TPostgresStore(const std::string& uri, int connections) : uri_(uri) {
        // At least one connection is needed: the schema is made on the first, and with an empty
        // pool every call to Run would wait forever.
        if (connections < 1) connections = 1;
        try {
            for (int i = 0; i < connections; ++i) free_.push_back(std::make_unique<pqxx::connection>(uri_));
            pqxx::work w(*free_.front());
            // Two processes starting at once must not both create the tables.
            w.exec("SELECT pg_advisory_xact_lock(" + std::to_string(kLockKey) + ")");
            w.exec(
                "CREATE TABLE IF NOT EXISTS scores ("
                " id BIGSERIAL PRIMARY KEY,"
                " difficulty SMALLINT NOT NULL CHECK (difficulty BETWEEN 0 AND 2),"
                " name TEXT NOT NULL, country TEXT NOT NULL,"
                " score INTEGER NOT NULL, submitted_at BIGINT NOT NULL)");
            // The same order as the ranking in Top: best score first, and among equal scores the
            // lower id, that is the earlier entry.
            w.exec("CREATE INDEX IF NOT EXISTS scores_by_rank ON scores (difficulty, score DESC, id)");
            w.exec("CREATE TABLE IF NOT EXISTS tokens (p TEXT PRIMARY KEY, expires_at BIGINT NOT NULL)");
            w.exec("CREATE INDEX IF NOT EXISTS tokens_by_expiry ON tokens (expires_at)");
            // Must follow the creation of scores, which it alters and refers to. It runs in the
            // same transaction, so a failure leaves no half-made schema.
            AddReplayTables(w);
            // The commit also releases the advisory lock; a second process waiting on it then
            // finds everything in place, and the IF NOT EXISTS clauses do nothing.
            w.commit();
        } catch (const std::exception& e) {
            throw TStoreError(std::string("cannot open the PostgreSQL database: ") + e.what());
        }
    }

    // p is the primary key, so issuing one that is still in the table fails and reaches the caller
    // as a TStoreError.
    void IssueToken(const std::string& p, int64_t expiresAt) override {
        Run([&](pqxx::connection& c) {
            pqxx::work w(c);
            w.exec_params("INSERT INTO tokens (p, expires_at) VALUES ($1, $2)", p, expiresAt);
            w.commit();
            // Run keeps the result in a variable, so the lambda has to return some value; this one
            // is ignored.
            return 0;
        });
    }

    // Spends p and stores the entry in one transaction, so a failure before the commit leaves p
    // usable and the table unchanged. `tableCap` is the most entries kept for one difficulty.
    TAddOutcome AddScore(const TScoreEntry& entry, const std::string& p, int64_t now, int64_t tableCap) override {
        return Run([&](pqxx::connection& c) {
            pqxx::work w(c);
            // Deleting and checking in one statement lets just one of two simultaneous submissions
            // get the row. The expiry it returns is copied to the score, where AddReplay checks it
            // again.
            const pqxx::result taken =
                w.exec_params("DELETE FROM tokens WHERE p = $1 AND expires_at >= $2 RETURNING expires_at", p, now);
            if (taken.size() != 1) {
                w.abort();
                return TAddOutcome::BadToken;
            }
            // Taken before the count, so that two writers cannot both see one free place. The lock
            // lasts until the transaction ends, and as its second key is the difficulty, the three
            // tables do not hold each other up. PostgreSQL keeps two-key locks apart from the
            // one-key lock used at start.
            w.exec_params("SELECT pg_advisory_xact_lock($1, $2)", kLockKey, entry.Difficulty);
            const int64_t count =
                w.exec_params("SELECT COUNT(*) FROM scores WHERE difficulty = $1", entry.Difficulty)[0][0]
                    .as<int64_t>();
            if (count >= tableCap) {
                const pqxx::result lowest =
                    w.exec_params("SELECT score FROM scores WHERE difficulty = $1 ORDER BY score ASC, id DESC LIMIT 1",
                                  entry.Difficulty);
                // A tie loses too: a new entry would rank below the older ones with the same
                // score, and so be the first to go.
                if (!lowest.empty() && entry.Score <= lowest[0][0].as<int64_t>()) {
                    w.commit();  // p is used up all the same
                    return TAddOutcome::BelowFullTable;
                }
                // Makes room for exactly one more. With a cap of 1000 and 1000 rows it deletes 1;
                // if the cap was lowered and 1005 rows are there, it deletes 6. Among equal lowest
                // scores the newest goes first. Replays of deleted scores go with them through the
                // cascade.
                w.exec_params(
                    "DELETE FROM scores WHERE id IN (SELECT id FROM scores WHERE difficulty = $1"
                    " ORDER BY score ASC, id DESC LIMIT $2)",
                    entry.Difficulty, count - tableCap + 1);
            }
            w.exec_params(
                "INSERT INTO scores (difficulty, name, country, score, submitted_at, p, p_expires_at)"
                " VALUES ($1, $2, $3, $4, $5, $6, $7)",
                entry.Difficulty, entry.Name, entry.Country, entry.Score, entry.SubmittedAt, p,
                taken[0][0].as<int64_t>());
            w.commit();
            return TAddOutcome::Stored;
        });
    }

    std::vector<TRankedScore> Top(int32_t difficulty, int64_t limit, int64_t offset, bool verifiedOnly) override {
        return Run([&](pqxx::connection& c) {
            pqxx::read_transaction r(c);
            // The rank is the place in the whole table, also when only the verified are shown.
            const pqxx::result rows = r.exec_params(
                "SELECT id, rank, name, country, score, submitted_at, verify_state FROM"
                " (SELECT *, ROW_NUMBER() OVER (ORDER BY score DESC, id ASC) AS rank FROM scores"
                "  WHERE difficulty = $1) ranked"
                " WHERE NOT $4 OR verify_state = 2 ORDER BY rank LIMIT $2 OFFSET $3",
                difficulty, limit, offset, verifiedOnly);
            std::vector<TRankedScore> out;
            out.reserve(rows.size());
            for (const auto& row : rows) {
                TRankedScore s;
                s.Id = row[0].as<int64_t>();
                s.Rank = row[1].as<int64_t>();
                s.Name = row[2].as<std::string>();
                s.Country = row[3].as<std::string>();
                s.Score = row[4].as<int32_t>();
                s.SubmittedAt = row[5].as<int64_t>();
                // The stored number is cast straight to the enum, and the SQL in this class uses
                // the same numbers literally, so renumbering TVerifyState would need changes to
                // the queries and to existing rows.
                s.State = TVerifyState(row[6].as<int32_t>());
                out.push_back(std::move(s));
            }
            return out;
        });
    }

    int64_t Count(int32_t difficulty, bool verifiedOnly) override {
        return Run([&](pqxx::connection& c) {
            pqxx::read_transaction r(c);
            // The filter is the same as in Top, so that the total and the listed rows agree.
            return r
                .exec_params("SELECT COUNT(*) FROM scores WHERE difficulty = $1 AND (NOT $2 OR verify_state = 2)",
                             difficulty, verifiedOnly)[0][0]
                .as<int64_t>();
        });
    }

    // Accepts a replay for the score that p was spent on, while p has not expired and no replay
    // was taken for it before. False covers all refusals alike: unknown p, too late, or already
    // uploaded.
    bool AddReplay(const std::string& p, int64_t now, int32_t level, const std::string& bytes) override {
        return Run([&](pqxx::connection& c) {
            pqxx::work w(c);
            // The row lock the UPDATE takes makes a second upload for the same p wait, then find
            // the state changed.
            const pqxx::result marked = w.exec_params(
                "UPDATE scores SET verify_state = 1 WHERE p = $1 AND p_expires_at >= $2 AND verify_state = 0"
                " AND NOT EXISTS (SELECT 1 FROM replays WHERE score_id = scores.id) RETURNING id",
                p, now);
            if (marked.size() != 1) {
                w.abort();
                return false;
            }
            // In the same transaction as the state change, so no score is marked as waiting
            // without a replay to work on. binarystring sends the bytes as BYTEA, zero bytes
            // included.
            w.exec_params("INSERT INTO replays (score_id, bytes, level, state) VALUES ($1, $2, $3, 'queued')",
                          marked[0][0].as<int64_t>(), pqxx::binarystring(bytes), level);
            w.commit();
            return true;
        });
    }

    // Gives `worker` the waiting replay with the lowest score id, or one whose claim has run out.
    // False when there is nothing for this version to do.
    bool ClaimReplay(const std::string& worker, const std::string& version, int64_t now, int64_t leaseSeconds,
                     TClaimedReplay* claimed) override {
        return Run([&](pqxx::connection& c) {
            pqxx::work w(c);
            // Rows another worker is claiming at this moment are skipped, not waited for.
            const pqxx::result next = w.exec_params(
                "SELECT score_id FROM replays WHERE (state = 'queued' OR (state = 'taken' AND taken_at < $1))"
                " AND strpos(skip_versions, '<' || $2 || '>') = 0 ORDER BY score_id LIMIT 1 FOR UPDATE SKIP LOCKED",
                now - leaseSeconds, version);
            if (next.empty()) {
                w.abort();
                return false;
            }
            const int64_t id = next[0][0].as<int64_t>();
            // The row is still locked by the SELECT above, so no other worker can claim it in
            // between. The join brings the difficulty and the score the replay has to be checked
            // against.
            const pqxx::result row = w.exec_params(
                "UPDATE replays r SET state = 'taken', taken_at = $1, worker = $2 FROM scores s"
                " WHERE r.score_id = $3 AND s.id = r.score_id RETURNING r.level, r.bytes, s.difficulty, s.score",
                now, worker, id);
            if (row.size() != 1) {
                w.abort();
                return false;
            }
            claimed->ScoreId = id;
            // The time is part of the claim's identity: ReleaseClaim compares it, so the caller
            // must hand `claimed` back unchanged.
            claimed->TakenAt = now;
            claimed->Level = row[0][0].as<int32_t>();
            claimed->Bytes = pqxx::binarystring(row[0][1]).str();
            claimed->Difficulty = row[0][2].as<int32_t>();
            claimed->Score = row[0][3].as<int32_t>();
            w.commit();
            return true;
        });
    }

    // Stores the verdict on the score. The claim is released first; if another worker has taken it
    // over, nothing is written and the late verdict is dropped.
    bool FinishReplay(const TClaimedReplay& claimed, const std::string& worker, TVerifyState state,
                      const std::string& reason) override {
        return Run([&](pqxx::connection& c) {
            pqxx::work w(c);
            // Returning without a commit rolls the transaction back. A replay in state done is
            // outside what ClaimReplay selects, so it is not handed out again, but its bytes stay
            // for VerifiedReplay.
            if (!ReleaseClaim(w, claimed, worker, "done", "")) return false;
            w.exec_params("UPDATE scores SET verify_state = $1, verify_reason = $2 WHERE id = $3", int32_t(state),
                          reason, claimed.ScoreId);
            w.commit();
            return true;
        });
    }

    // For a worker whose version cannot check this replay: it goes back to the queue with that
    // version noted, so just other versions get it from now on.
    bool PassReplayOn(const TClaimedReplay& claimed, const std::string& worker, const std::string& version) override {
        return Run([&](pqxx::connection& c) {
            pqxx::work w(c);
            if (!ReleaseClaim(w, claimed, worker, "queued", "<" + version + ">")) return false;
            // A provisional answer, shown until some other version finishes the replay and
            // FinishReplay overwrites it. State 1 is the first refusal, state 4 a further one; a
            // score in another state keeps its verdict.
            w.exec_params(
                "UPDATE scores SET verify_state = 4, verify_reason = 'not verifiable (version)'"
                " WHERE id = $1 AND verify_state IN (1, 4)",
                claimed.ScoreId);
            w.commit();
            return true;
        });
    }

    // Hands out the bytes only when the score's state is the verified one; otherwise it returns
    // false and leaves `bytes` as it was.
    bool VerifiedReplay(int64_t id, std::string* bytes) override {
        return Run([&](pqxx::connection& c) {
            pqxx::read_transaction r(c);
            const pqxx::result row = r.exec_params(
                "SELECT r.bytes FROM replays r JOIN scores s ON s.id = r.score_id"
                " WHERE r.score_id = $1 AND s.verify_state = 2",
                id);
            if (row.empty()) return false;
            *bytes = pqxx::binarystring(row[0][0]).str();
            return true;
        });
    }

    TVerifyState EntryState(int64_t id, std::string* reason) override {
        return Run([&](pqxx::connection& c) {
            pqxx::read_transaction r(c);
            const pqxx::result row = r.exec_params("SELECT verify_state, verify_reason FROM scores WHERE id = $1", id);
            // An unknown id, such as a score pushed out of a full table, gives the same answer as
            // an entry without a replay, and `reason` is left untouched.
            if (row.empty()) return TVerifyState::Unverified;
            *reason = row[0][1].as<std::string>();
            return TVerifyState(row[0][0].as<int32_t>());
        });
    }

    int64_t ForgetExpiredTokens(int64_t now) override {
        return Run([&](pqxx::connection& c) {
            pqxx::work w(c);
            // The exact opposite of the test in AddScore: a token whose expiry equals `now` can
            // still be spent and is not deleted.
            const pqxx::result gone = w.exec_params("DELETE FROM tokens WHERE expires_at < $1", now);
            w.commit();
            return int64_t(gone.affected_rows());
        });
    }

    std::string Describe() const override { return "PostgreSQL"; }

private:
    /// The columns and the table of the replays, added to a database made before them.
    static void AddReplayTables(pqxx::work& w) {
        // The defaults fill in rows that already exist: state 0 and an expiry of 0, which
        // AddReplay treats as long past.
        w.exec(
            "ALTER TABLE scores ADD COLUMN IF NOT EXISTS p TEXT,"
            " ADD COLUMN IF NOT EXISTS p_expires_at BIGINT NOT NULL DEFAULT 0,"
            " ADD COLUMN IF NOT EXISTS verify_state SMALLINT NOT NULL DEFAULT 0,"
            " ADD COLUMN IF NOT EXISTS verify_reason TEXT NOT NULL DEFAULT ''");
        w.exec("CREATE INDEX IF NOT EXISTS scores_by_p ON scores (p)");
        w.exec(
            "CREATE TABLE IF NOT EXISTS replays ("
            " score_id BIGINT PRIMARY KEY REFERENCES scores (id) ON DELETE CASCADE,"
            " bytes BYTEA NOT NULL, level INTEGER NOT NULL,"
            " state TEXT NOT NULL CHECK (state IN ('queued', 'taken', 'done')),"
            " taken_at BIGINT, worker TEXT, skip_versions TEXT NOT NULL DEFAULT '')");
        w.exec("CREATE INDEX IF NOT EXISTS replays_by_state ON replays (state, score_id)");
    }

    /// Ends `worker`'s claim on the replay, leaving it in `state`, `skip` appended to the
    /// versions that refused it. False (the transaction left to abort) when the claim is no
    /// longer the worker's.
    static bool ReleaseClaim(pqxx::work& w, const TClaimedReplay& claimed, const std::string& worker, const char* state,
                             const std::string& skip) {
        // Worker and time must both match. Suppose A claims at 1000, the lease runs out and B
        // claims at 1301: A's late release finds another worker and changes no row. The time also
        // tells apart two claims made under the same worker name.
        const pqxx::result released = w.exec_params(
            "UPDATE replays SET state = $1, worker = NULL, taken_at = NULL, skip_versions = skip_versions || $2"
            " WHERE score_id = $3 AND state = 'taken' AND worker = $4 AND taken_at = $5",
            std::string(state), skip, claimed.ScoreId, worker, claimed.TakenAt);
        return released.affected_rows() == 1;
    }

    /// Runs `work` on a free connection (waiting for one). A connection found broken is made
    /// anew for the next caller; every failure reaches the caller as a TStoreError.
    template <class Work>
    auto Run(Work work) -> decltype(work(std::declval<pqxx::connection&>())) {
        std::unique_ptr<pqxx::connection> connection;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // There is something to take if a connection is idle or if one is due to be made anew.
            // Idle connections, connections in use and reconnects_ together stay at the number
            // opened at start, so every path below has to give back exactly one.
            available_.wait(lock, [this] { return !free_.empty() || reconnects_ > 0; });
            if (!free_.empty()) {
                connection = std::move(free_.back());
                free_.pop_back();
            } else {
                --reconnects_;
            }
        }
        try {
            // Connecting and working happen outside the mutex, so a slow query or reconnect does
            // not stop other threads from using the pool.
            if (!connection) connection = std::make_unique<pqxx::connection>(uri_);
            auto result = work(*connection);
            // The lambda's transaction object is gone by now, which matters because a pqxx
            // connection carries one transaction at a time. The result must be plain values, as
            // another thread may already be using the connection.
            Give(std::move(connection));
            return result;
        } catch (const pqxx::broken_connection& e) {
            // Has to be caught before std::exception, its base. The broken connection is dropped
            // and its place given back as a reconnect; the failed work is not repeated, so the
            // caller decides whether to try again.
            Give(nullptr);
            throw TStoreError(std::string("PostgreSQL connection lost: ") + e.what());
        } catch (const TStoreError&) {
            Give(connection && connection->is_open() ? std::move(connection) : nullptr);
            throw;
        } catch (const std::exception& e) {
            // A failed statement, such as a broken constraint, usually leaves the connection open,
            // and it returns to the pool. A closed one, or none when connecting failed, becomes a
            // reconnect for a later caller.
            Give(connection && connection->is_open() ? std::move(connection) : nullptr);
            throw TStoreError(std::string("PostgreSQL: ") + e.what());
        }
    }

    /// Returns a connection to the pool; null means the next caller makes a new one.
    void Give(std::unique_ptr<pqxx::connection> connection) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (connection)
                free_.push_back(std::move(connection));
            else
                ++reconnects_;
        }
        // One place came back, so waking one waiting thread is enough. It is done after the mutex
        // is released, so that thread need not wait for it again.
        available_.notify_one();
    }

    // Kept after the start because Run needs it to replace lost connections.
    std::string uri_;
    std::mutex mutex_;
    std::condition_variable available_;
    std::vector<std::unique_ptr<pqxx::connection>> free_;
    int reconnects_ = 0;  ///< connections to make anew in place of broken ones
};

}  // namespace

// Connects and prepares the schema before returning, so an unreachable database shows up here as a
// TStoreError and not at the first request.
std::unique_ptr<TScoreStore> OpenPostgresStore(const std::string& uri, int connections) {
    return std::make_unique<TPostgresStore>(uri, connections);
}

}  // namespace scores
