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

class TPostgresStore : public TScoreStore {
public:
    TPostgresStore(const std::string& uri, int connections) : uri_(uri) {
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
            w.exec("CREATE INDEX IF NOT EXISTS scores_by_rank ON scores (difficulty, score DESC, id)");
            w.exec("CREATE TABLE IF NOT EXISTS tokens (p TEXT PRIMARY KEY, expires_at BIGINT NOT NULL)");
            w.exec("CREATE INDEX IF NOT EXISTS tokens_by_expiry ON tokens (expires_at)");
            w.commit();
        } catch (const std::exception& e) {
            throw TStoreError(std::string("cannot open the PostgreSQL database: ") + e.what());
        }
    }

    void IssueToken(const std::string& p, int64_t expiresAt) override {
        Run([&](pqxx::connection& c) {
            pqxx::work w(c);
            w.exec_params("INSERT INTO tokens (p, expires_at) VALUES ($1, $2)", p, expiresAt);
            w.commit();
            return 0;
        });
    }

    TAddOutcome AddScore(const TScoreEntry& entry, const std::string& p, int64_t now, int64_t tableCap) override {
        return Run([&](pqxx::connection& c) {
            pqxx::work w(c);
            const pqxx::result taken = w.exec_params("DELETE FROM tokens WHERE p = $1 AND expires_at >= $2", p, now);
            if (taken.affected_rows() != 1) {
                w.abort();
                return TAddOutcome::BadToken;
            }
            w.exec_params("SELECT pg_advisory_xact_lock($1, $2)", kLockKey, entry.Difficulty);
            const int64_t count =
                w.exec_params("SELECT COUNT(*) FROM scores WHERE difficulty = $1", entry.Difficulty)[0][0]
                    .as<int64_t>();
            if (count >= tableCap) {
                const pqxx::result lowest =
                    w.exec_params("SELECT score FROM scores WHERE difficulty = $1 ORDER BY score ASC, id DESC LIMIT 1",
                                  entry.Difficulty);
                if (!lowest.empty() && entry.Score <= lowest[0][0].as<int64_t>()) {
                    w.commit();  // p is used up all the same
                    return TAddOutcome::BelowFullTable;
                }
                w.exec_params(
                    "DELETE FROM scores WHERE id IN (SELECT id FROM scores WHERE difficulty = $1"
                    " ORDER BY score ASC, id DESC LIMIT $2)",
                    entry.Difficulty, count - tableCap + 1);
            }
            w.exec_params(
                "INSERT INTO scores (difficulty, name, country, score, submitted_at) VALUES ($1, $2, $3, $4, $5)",
                entry.Difficulty, entry.Name, entry.Country, entry.Score, entry.SubmittedAt);
            w.commit();
            return TAddOutcome::Stored;
        });
    }

    std::vector<TRankedScore> Top(int32_t difficulty, int64_t limit, int64_t offset) override {
        return Run([&](pqxx::connection& c) {
            pqxx::read_transaction r(c);
            const pqxx::result rows = r.exec_params(
                "SELECT name, country, score, submitted_at FROM scores WHERE difficulty = $1"
                " ORDER BY score DESC, id ASC LIMIT $2 OFFSET $3",
                difficulty, limit, offset);
            std::vector<TRankedScore> out;
            out.reserve(rows.size());
            for (const auto& row : rows) {
                TRankedScore s;
                s.Rank = offset + int64_t(out.size()) + 1;
                s.Name = row[0].as<std::string>();
                s.Country = row[1].as<std::string>();
                s.Score = row[2].as<int32_t>();
                s.SubmittedAt = row[3].as<int64_t>();
                out.push_back(std::move(s));
            }
            return out;
        });
    }

    int64_t Count(int32_t difficulty) override {
        return Run([&](pqxx::connection& c) {
            pqxx::read_transaction r(c);
            return r.exec_params("SELECT COUNT(*) FROM scores WHERE difficulty = $1", difficulty)[0][0].as<int64_t>();
        });
    }

    int64_t ForgetExpiredTokens(int64_t now) override {
        return Run([&](pqxx::connection& c) {
            pqxx::work w(c);
            const pqxx::result gone = w.exec_params("DELETE FROM tokens WHERE expires_at < $1", now);
            w.commit();
            return int64_t(gone.affected_rows());
        });
    }

    std::string Describe() const override { return "PostgreSQL"; }

private:
    /// Runs `work` on a free connection (waiting for one). A connection found broken is made
    /// anew for the next caller; every failure reaches the caller as a TStoreError.
    template <class Work>
    auto Run(Work work) -> decltype(work(std::declval<pqxx::connection&>())) {
        std::unique_ptr<pqxx::connection> connection;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            available_.wait(lock, [this] { return !free_.empty() || reconnects_ > 0; });
            if (!free_.empty()) {
                connection = std::move(free_.back());
                free_.pop_back();
            } else {
                --reconnects_;
            }
        }
        try {
            if (!connection) connection = std::make_unique<pqxx::connection>(uri_);
            auto result = work(*connection);
            Give(std::move(connection));
            return result;
        } catch (const pqxx::broken_connection& e) {
            Give(nullptr);
            throw TStoreError(std::string("PostgreSQL connection lost: ") + e.what());
        } catch (const TStoreError&) {
            Give(connection && connection->is_open() ? std::move(connection) : nullptr);
            throw;
        } catch (const std::exception& e) {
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
        available_.notify_one();
    }

    std::string uri_;
    std::mutex mutex_;
    std::condition_variable available_;
    std::vector<std::unique_ptr<pqxx::connection>> free_;
    int reconnects_ = 0;  ///< connections to make anew in place of broken ones
};

}  // namespace

std::unique_ptr<TScoreStore> OpenPostgresStore(const std::string& uri, int connections) {
    return std::make_unique<TPostgresStore>(uri, connections);
}

}  // namespace scores
