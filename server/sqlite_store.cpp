// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The SQLite backend: one connection behind a mutex, write-ahead log with a full sync at every
// commit, so a score is on disk before it is acknowledged; other processes may share the file
// (each write waits up to five seconds for the lock). Writes that arrive while one commits wait
// and then go together in one transaction, each in a savepoint of its own: one sync for the
// lot, the same guarantee for each.
#include <sqlite3.h>

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <vector>

#include "store.h"

namespace scores {
namespace {

class TStatement {
public:
    TStatement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK)
            throw TStoreError(std::string("SQLite: ") + sqlite3_errmsg(db));
    }
    ~TStatement() { sqlite3_finalize(statement_); }
    TStatement(const TStatement&) = delete;
    TStatement& operator=(const TStatement&) = delete;

    TStatement& Bind(int index, int64_t value) {
        Check(sqlite3_bind_int64(statement_, index, value));
        return *this;
    }
    TStatement& Bind(int index, const std::string& value) {
        Check(sqlite3_bind_text(statement_, index, value.data(), int(value.size()), SQLITE_TRANSIENT));
        return *this;
    }
    /// True while a row is there.
    bool Step() {
        const int rc = sqlite3_step(statement_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw TStoreError(std::string("SQLite: ") + sqlite3_errmsg(db_));
    }
    int64_t Int(int column) const { return sqlite3_column_int64(statement_, column); }
    std::string Text(int column) const {
        const unsigned char* text = sqlite3_column_text(statement_, column);
        return text ? std::string(reinterpret_cast<const char*>(text), size_t(sqlite3_column_bytes(statement_, column)))
                    : std::string();
    }

private:
    void Check(int rc) {
        if (rc != SQLITE_OK) throw TStoreError(std::string("SQLite: ") + sqlite3_errmsg(db_));
    }
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

class TSqliteStore : public TScoreStore {
public:
    explicit TSqliteStore(const std::string& path) : path_(path) {
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            db_ = nullptr;
            throw TStoreError("cannot open the SQLite database " + path + ": " + message);
        }
        sqlite3_busy_timeout(db_, 5000);
        try {
            Exec("PRAGMA journal_mode=WAL");
            Exec("PRAGMA synchronous=FULL");
            Exec(
                "CREATE TABLE IF NOT EXISTS scores ("
                " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                " difficulty INTEGER NOT NULL CHECK (difficulty BETWEEN 0 AND 2),"
                " name TEXT NOT NULL, country TEXT NOT NULL,"
                " score INTEGER NOT NULL, submitted_at INTEGER NOT NULL)");
            Exec("CREATE INDEX IF NOT EXISTS scores_by_rank ON scores (difficulty, score DESC, id)");
            Exec("CREATE TABLE IF NOT EXISTS tokens (p TEXT PRIMARY KEY, expires_at INTEGER NOT NULL)");
            Exec("CREATE INDEX IF NOT EXISTS tokens_by_expiry ON tokens (expires_at)");
        } catch (...) {
            sqlite3_close(db_);
            throw;
        }
    }
    ~TSqliteStore() override { sqlite3_close(db_); }

    void IssueToken(const std::string& p, int64_t expiresAt) override {
        Write([&] {
            TStatement insert(db_, "INSERT INTO tokens (p, expires_at) VALUES (?1, ?2)");
            insert.Bind(1, p).Bind(2, expiresAt).Step();
        });
    }

    TAddOutcome AddScore(const TScoreEntry& entry, const std::string& p, int64_t now, int64_t tableCap) override {
        TAddOutcome outcome = TAddOutcome::BadToken;
        Write([&] { outcome = AddInTransaction(entry, p, now, tableCap); });
        return outcome;
    }

    std::vector<TRankedScore> Top(int32_t difficulty, int64_t limit, int64_t offset) override {
        std::lock_guard<std::mutex> lock(mutex_);
        TStatement select(db_,
                          "SELECT name, country, score, submitted_at FROM scores WHERE difficulty = ?1"
                          " ORDER BY score DESC, id ASC LIMIT ?2 OFFSET ?3");
        select.Bind(1, difficulty).Bind(2, limit).Bind(3, offset);
        std::vector<TRankedScore> rows;
        while (select.Step()) {
            TRankedScore row;
            row.Rank = offset + int64_t(rows.size()) + 1;
            row.Name = select.Text(0);
            row.Country = select.Text(1);
            row.Score = int32_t(select.Int(2));
            row.SubmittedAt = select.Int(3);
            rows.push_back(std::move(row));
        }
        return rows;
    }

    int64_t Count(int32_t difficulty) override {
        std::lock_guard<std::mutex> lock(mutex_);
        return CountLocked(difficulty);
    }

    int64_t ForgetExpiredTokens(int64_t now) override {
        std::lock_guard<std::mutex> lock(mutex_);
        TStatement remove(db_, "DELETE FROM tokens WHERE expires_at < ?1");
        remove.Bind(1, now).Step();
        return sqlite3_changes(db_);
    }

    std::string Describe() const override { return "SQLite file " + path_; }

private:
    /// One write of a batch: its work, and what became of it.
    struct TWrite {
        std::function<void()> Work;
        std::exception_ptr Error;
        bool Done = false;
    };

    /// Runs `work` in a transaction, with whatever other writes are waiting; returns once that
    /// transaction committed (throws what the work threw, or the commit's failure).
    void Write(std::function<void()> work) {
        TWrite write{std::move(work), nullptr, false};
        std::unique_lock<std::mutex> lock(queueMutex_);
        queue_.push_back(&write);
        while (!write.Done) {
            if (committing_) {
                committed_.wait(lock);
                continue;
            }
            // This thread commits the batch, its own write among it.
            committing_ = true;
            std::vector<TWrite*> batch;
            batch.swap(queue_);
            lock.unlock();
            CommitBatch(batch);
            lock.lock();
            for (TWrite* w : batch) w->Done = true;
            committing_ = false;
            committed_.notify_all();
        }
        if (write.Error) std::rethrow_exception(write.Error);
    }

    void CommitBatch(const std::vector<TWrite*>& batch) {
        std::lock_guard<std::mutex> lock(mutex_);
        try {
            Exec("BEGIN IMMEDIATE");
            for (TWrite* w : batch) {
                Exec("SAVEPOINT one");
                try {
                    w->Work();
                    Exec("RELEASE one");
                } catch (...) {
                    w->Error = std::current_exception();
                    sqlite3_exec(db_, "ROLLBACK TO one; RELEASE one", nullptr, nullptr, nullptr);
                }
            }
            Exec("COMMIT");
        } catch (...) {
            // The transaction itself failed: nothing of it holds.
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            for (TWrite* w : batch) w->Error = std::current_exception();
        }
    }

    void Exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string message = error ? error : "unknown error";
            sqlite3_free(error);
            throw TStoreError("SQLite: " + message);
        }
    }

    int64_t CountLocked(int32_t difficulty) {
        TStatement count(db_, "SELECT COUNT(*) FROM scores WHERE difficulty = ?1");
        count.Bind(1, difficulty);
        return count.Step() ? count.Int(0) : 0;
    }

    TAddOutcome AddInTransaction(const TScoreEntry& entry, const std::string& p, int64_t now, int64_t tableCap) {
        {
            TStatement take(db_, "DELETE FROM tokens WHERE p = ?1 AND expires_at >= ?2");
            take.Bind(1, p).Bind(2, now).Step();
            if (sqlite3_changes(db_) != 1) return TAddOutcome::BadToken;
        }
        const int64_t count = CountLocked(entry.Difficulty);
        if (count >= tableCap) {
            TStatement lowest(db_,
                              "SELECT score FROM scores WHERE difficulty = ?1 ORDER BY score ASC, id DESC LIMIT 1");
            lowest.Bind(1, entry.Difficulty);
            if (lowest.Step() && entry.Score <= lowest.Int(0)) return TAddOutcome::BelowFullTable;
            // Room for one: the lowest go (more than one when the cap was lowered since).
            TStatement trim(db_,
                            "DELETE FROM scores WHERE id IN (SELECT id FROM scores WHERE difficulty = ?1"
                            " ORDER BY score ASC, id DESC LIMIT ?2)");
            trim.Bind(1, entry.Difficulty).Bind(2, count - tableCap + 1).Step();
        }
        TStatement insert(db_,
                          "INSERT INTO scores (difficulty, name, country, score, submitted_at)"
                          " VALUES (?1, ?2, ?3, ?4, ?5)");
        insert.Bind(1, entry.Difficulty).Bind(2, entry.Name).Bind(3, entry.Country).Bind(4, entry.Score);
        insert.Bind(5, entry.SubmittedAt).Step();
        return TAddOutcome::Stored;
    }

    std::string path_;
    sqlite3* db_ = nullptr;
    std::mutex mutex_;  // the connection
    std::mutex queueMutex_;
    std::condition_variable committed_;
    std::vector<TWrite*> queue_;  // writes waiting for the next commit
    bool committing_ = false;
};

}  // namespace

std::unique_ptr<TScoreStore> OpenSqliteStore(const std::string& path) { return std::make_unique<TSqliteStore>(path); }

bool IsPostgresUri(const std::string& db) {
    return db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0;
}

std::unique_ptr<TScoreStore> OpenScoreStore(const std::string& db, int connections) {
    if (IsPostgresUri(db)) return OpenPostgresStore(db, connections);
    return OpenSqliteStore(db);
}

}  // namespace scores
