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

// Owns one prepared statement for the length of a scope: prepared in the constructor, finalised in
// the destructor, also when a later step throws. Callers bind first, then step, then read the
// columns of the current row. Parameters are numbered from 1 (?1 is index 1), result columns from
// 0. A failing call becomes a TStoreError carrying the connection's message, so the caller must
// hold the connection's mutex for the statement's whole life.
class TStatement {
public:
    TStatement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK)
            throw TStoreError(std::string("SQLite: ") + sqlite3_errmsg(db));
    }
    ~TStatement() { sqlite3_finalize(statement_); }
    TStatement(const TStatement&) = delete;
    TStatement& operator=(const TStatement&) = delete;

    // Returns the statement itself, so that a chain of binds can end in Step().
    TStatement& Bind(int index, int64_t value) {
        Check(sqlite3_bind_int64(statement_, index, value));
        return *this;
    }
    TStatement& BindBlob(int index, const std::string& value) {
        // SQLITE_TRANSIENT has SQLite copy the bytes during the call. Callers pass temporaries,
        // which are gone by the time the statement is stepped; a pointer to them would dangle.
        Check(sqlite3_bind_blob(statement_, index, value.data(), int(value.size()), SQLITE_TRANSIENT));
        return *this;
    }
    TStatement& Bind(int index, const std::string& value) {
        Check(sqlite3_bind_text(statement_, index, value.data(), int(value.size()), SQLITE_TRANSIENT));
        return *this;
    }
    /// True while a row is there.
    bool Step() {
        // An INSERT, UPDATE or DELETE without RETURNING does its work in this one call and yields
        // false. Anything but a row or the end throws, a lock that outlasted the busy timeout
        // included.
        const int rc = sqlite3_step(statement_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw TStoreError(std::string("SQLite: ") + sqlite3_errmsg(db_));
    }
    int64_t Int(int column) const { return sqlite3_column_int64(statement_, column); }
    std::string Blob(int column) const {
        // The pointer is fetched before the length because sqlite3_column_bytes reports the size
        // of the form the value was last converted to. SQLite gives a null pointer for a NULL and
        // for a blob of no bytes, so both come back as an empty string.
        const void* blob = sqlite3_column_blob(statement_, column);
        return blob ? std::string(static_cast<const char*>(blob), size_t(sqlite3_column_bytes(statement_, column)))
                    : std::string();
    }
    std::string Text(int column) const {
        const unsigned char* text = sqlite3_column_text(statement_, column);
        return text ? std::string(reinterpret_cast<const char*>(text), size_t(sqlite3_column_bytes(statement_, column)))
                    : std::string();
    }

private:
    // For the bind calls, where success is SQLITE_OK; a step reports success with other codes and
    // is judged in Step().
    void Check(int rc) {
        if (rc != SQLITE_OK) throw TStoreError(std::string("SQLite: ") + sqlite3_errmsg(db_));
    }
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

// Reads lock mutex_ and run at once on the calling thread. Writes that take several statements go
// through Write(), which may run them on another caller's thread with mutex_ already held. Code
// inside such a write therefore must neither lock mutex_ nor call Write() again: the first would
// lock a mutex twice, the second would wait for a batch that cannot end. Verification states
// appear in the SQL as the numbers of TVerifyState: 0 no replay, 1 queued, 2 verified, 4
// unverifiable.
class TSqliteStore : public TScoreStore {
public:
    explicit TSqliteStore(const std::string& path) : path_(path) {
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            // A failed open usually still leaves a handle that holds the message, and it has to be
            // closed; the handle is null only when memory ran out. The message is copied first
            // because closing frees it.
            const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            db_ = nullptr;
            throw TStoreError("cannot open the SQLite database " + path + ": " + message);
        }
        // Set before the first statement, so the switch to WAL and the table creation below also
        // wait when another process holds the file.
        sqlite3_busy_timeout(db_, 5000);
        try {
            Exec("PRAGMA journal_mode=WAL");
            Exec("PRAGMA synchronous=FULL");
            // SQLite keeps this setting per connection, not in the file, and ignores a change
            // inside a transaction, so it is made at each open and outside the batches.
            Exec("PRAGMA foreign_keys=ON");  // an entry that leaves a full table takes its replay along
            // AUTOINCREMENT keeps an id from being given out again after its row was deleted. Ids
            // decide which of two equal scores came first and they name replays, so a reused one
            // would point at another entry.
            Exec(
                "CREATE TABLE IF NOT EXISTS scores ("
                " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                " difficulty INTEGER NOT NULL CHECK (difficulty BETWEEN 0 AND 2),"
                " name TEXT NOT NULL, country TEXT NOT NULL,"
                " score INTEGER NOT NULL, submitted_at INTEGER NOT NULL)");
            // The index holds a table in rank order. Read backwards it gives score ascending, id
            // descending, the order in which AddInTransaction looks for entries to drop.
            Exec("CREATE INDEX IF NOT EXISTS scores_by_rank ON scores (difficulty, score DESC, id)");
            Exec("CREATE TABLE IF NOT EXISTS tokens (p TEXT PRIMARY KEY, expires_at INTEGER NOT NULL)");
            Exec("CREATE INDEX IF NOT EXISTS tokens_by_expiry ON tokens (expires_at)");
            AddReplayTables();
        } catch (...) {
            // The destructor does not run for an object whose constructor threw, so the connection
            // is closed here.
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

    // The outcome is set inside the write, but it reaches the caller only after the commit: if the
    // commit fails, Write() throws and the value is dropped.
    TAddOutcome AddScore(const TScoreEntry& entry, const std::string& p, int64_t now, int64_t tableCap) override {
        TAddOutcome outcome = TAddOutcome::BadToken;
        Write([&] { outcome = AddInTransaction(entry, p, now, tableCap); });
        return outcome;
    }

    std::vector<TRankedScore> Top(int32_t difficulty, int64_t limit, int64_t offset, bool verifiedOnly) override {
        // Writes use the same connection, and a connection sees its own uncommitted rows. Holding
        // the mutex until the last row is read keeps a half-done batch out of the answer.
        std::lock_guard<std::mutex> lock(mutex_);
        // The rank is the place in the whole table, also when only the verified are shown.
        TStatement select(db_,
                          "SELECT id, rank, name, country, score, submitted_at, verify_state FROM"
                          " (SELECT *, ROW_NUMBER() OVER (ORDER BY score DESC, id ASC) AS rank FROM scores"
                          "  WHERE difficulty = ?1)"
                          " WHERE ?4 = 0 OR verify_state = 2 ORDER BY rank LIMIT ?2 OFFSET ?3");
        // Numbering happens in the inner query, filtering and paging in the outer one. If places 1
        // and 3 are unverified and 2 and 4 verified, a verified-only call with limit 1 and offset
        // 1 skips place 2 and returns one row with Rank 4.
        select.Bind(1, difficulty).Bind(2, limit).Bind(3, offset).Bind(4, verifiedOnly ? 1 : 0);
        std::vector<TRankedScore> rows;
        while (select.Step()) {
            TRankedScore row;
            row.Id = select.Int(0);
            row.Rank = select.Int(1);
            row.Name = select.Text(2);
            row.Country = select.Text(3);
            row.Score = int32_t(select.Int(4));
            row.SubmittedAt = select.Int(5);
            row.State = TVerifyState(select.Int(6));
            rows.push_back(std::move(row));
        }
        return rows;
    }

    int64_t Count(int32_t difficulty, bool verifiedOnly) override {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!verifiedOnly) return CountLocked(difficulty);
        TStatement count(db_, "SELECT COUNT(*) FROM scores WHERE difficulty = ?1 AND verify_state = 2");
        count.Bind(1, difficulty);
        return count.Step() ? count.Int(0) : 0;
    }

    // Finds the entry by the p it was stored with, as the token row itself went when the score was
    // added. The state check and the NOT EXISTS make a second upload for the same p match no row,
    // so the first replay stays.
    bool AddReplay(const std::string& p, int64_t now, int32_t level, const std::string& bytes) override {
        bool queued = false;
        Write([&] {
            TStatement mark(
                db_,
                "UPDATE scores SET verify_state = 1 WHERE p = ?1 AND p_expires_at >= ?2 AND verify_state = 0"
                " AND NOT EXISTS (SELECT 1 FROM replays WHERE score_id = scores.id) RETURNING id");
            mark.Bind(1, p).Bind(2, now);
            // No matching entry: the write ends without a change and still counts as a success for
            // the batch; the caller sees false.
            if (!mark.Step()) return;
            const int64_t id = mark.Int(0);
            // Runs the UPDATE to its end; RETURNING hands back its row before the statement is
            // done.
            while (mark.Step()) {}
            TStatement insert(db_, "INSERT INTO replays (score_id, bytes, level, state) VALUES (?1, ?2, ?3, 'queued')");
            insert.Bind(1, id).BindBlob(2, bytes).Bind(3, level).Step();
            queued = true;
        });
        return queued;
    }

    bool ClaimReplay(const std::string& worker, const std::string& version, int64_t now, int64_t leaseSeconds,
                     TClaimedReplay* claimed) override {
        bool found = false;
        Write([&] {
            // One statement in the write transaction: two claimers (threads or processes) are
            // serialised by the file's write lock, so a row goes to one of them.
            TStatement take(
                db_,
                "UPDATE replays SET state = 'taken', taken_at = ?1, worker = ?2 WHERE score_id ="
                " (SELECT score_id FROM replays WHERE (state = 'queued' OR (state = 'taken' AND taken_at < ?3))"
                "  AND instr(skip_versions, '<' || ?4 || '>') = 0 ORDER BY score_id LIMIT 1)"
                " RETURNING score_id, level, bytes");
            // A claim counts as abandoned once taken_at is below now - leaseSeconds. With now 1000
            // and a lease of 60 the bound is 940: a claim from 939 is taken again, one from 940 is
            // not yet. The angle brackets around the version make the search match whole versions:
            // "<2>" is not found in "<12>", while a bare 2 would be.
            take.Bind(1, now).Bind(2, worker).Bind(3, now - leaseSeconds).Bind(4, version);
            if (!take.Step()) return;
            claimed->ScoreId = take.Int(0);
            claimed->Level = int32_t(take.Int(1));
            claimed->Bytes = take.Blob(2);
            // Must equal the taken_at bound above, since ReleaseClaim compares the two to tell
            // this claim from a later one.
            claimed->TakenAt = now;
            while (take.Step()) {}
            TStatement entry(db_, "SELECT difficulty, score FROM scores WHERE id = ?1");
            entry.Bind(1, claimed->ScoreId);
            if (!entry.Step()) return;
            claimed->Difficulty = int32_t(entry.Int(0));
            claimed->Score = int32_t(entry.Int(1));
            found = true;
        });
        return found;
    }

    // Ends the claim first and writes the verdict only if that worked. Both are in one savepoint,
    // so a failure in the second statement also undoes the first and the replay stays claimed
    // until its lease runs out.
    bool FinishReplay(const TClaimedReplay& claimed, const std::string& worker, TVerifyState state,
                      const std::string& reason) override {
        bool written = false;
        Write([&] {
            if (!ReleaseClaim(claimed, worker, "done", "")) return;
            TStatement mark(db_, "UPDATE scores SET verify_state = ?1, verify_reason = ?2 WHERE id = ?3");
            mark.Bind(1, int64_t(state)).Bind(2, reason).Bind(3, claimed.ScoreId).Step();
            written = true;
        });
        return written;
    }

    bool PassReplayOn(const TClaimedReplay& claimed, const std::string& worker, const std::string& version) override {
        bool written = false;
        Write([&] {
            // Puts the replay back as queued and notes the version in brackets, the form
            // ClaimReplay searches for, so this version is not offered it again.
            if (!ReleaseClaim(claimed, worker, "queued", "<" + version + ">")) return;
            TStatement mark(db_,
                            "UPDATE scores SET verify_state = 4, verify_reason = 'not verifiable (version)'"
                            " WHERE id = ?1 AND verify_state IN (1, 4)");
            mark.Bind(1, claimed.ScoreId).Step();
            written = true;
        });
        return written;
    }

    // Leaves `bytes` untouched when it returns false, which covers an unknown id as well as an
    // entry that is not verified.
    bool VerifiedReplay(int64_t id, std::string* bytes) override {
        std::lock_guard<std::mutex> lock(mutex_);
        TStatement select(db_,
                          "SELECT r.bytes FROM replays r JOIN scores s ON s.id = r.score_id"
                          " WHERE r.score_id = ?1 AND s.verify_state = 2");
        select.Bind(1, id);
        if (!select.Step()) return false;
        *bytes = select.Blob(0);
        return true;
    }

    TVerifyState EntryState(int64_t id, std::string* reason) override {
        std::lock_guard<std::mutex> lock(mutex_);
        TStatement select(db_, "SELECT verify_state, verify_reason FROM scores WHERE id = ?1");
        select.Bind(1, id);
        // An unknown id reads like an entry without a replay, and `reason` keeps what it held.
        if (!select.Step()) return TVerifyState::Unverified;
        *reason = select.Text(1);
        return TVerifyState(select.Int(0));
    }

    // One statement commits by itself, so it takes the connection directly rather than joining a
    // batch. A value expiring exactly at `now` stays, matching AddInTransaction, which still
    // accepts it.
    int64_t ForgetExpiredTokens(int64_t now) override {
        std::lock_guard<std::mutex> lock(mutex_);
        TStatement remove(db_, "DELETE FROM tokens WHERE expires_at < ?1");
        remove.Bind(1, now).Step();
        // The count belongs to the connection's latest change, so it is read before the mutex is
        // released.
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
        // The record lives on this thread's stack and the queue holds a pointer to it. That works
        // because the function does not return before Done is set, which also keeps alive whatever
        // `work` captured by reference.
        TWrite write{std::move(work), nullptr, false};
        std::unique_lock<std::mutex> lock(queueMutex_);
        queue_.push_back(&write);
        // The first thread to find no commit running becomes the one that commits; the others
        // sleep. Suppose A commits alone while B and C queue up: when A is done both wake, one of
        // them takes the batch {B, C}, and the other finds its write done or waits for it. A write
        // that is not done while nobody commits is still in the queue, so the thread that takes
        // the queue always takes its own write too.
        while (!write.Done) {
            if (committing_) {
                committed_.wait(lock);
                continue;
            }
            // This thread commits the batch, its own write among it.
            committing_ = true;
            std::vector<TWrite*> batch;
            batch.swap(queue_);
            // The queue is unlocked during the commit so that further writes can line up for the
            // next batch; holding it would bring back one sync per write.
            lock.unlock();
            CommitBatch(batch);
            lock.lock();
            // Done and committing_ change under the same lock, before the wake-up. A waiter thus
            // never sees the commit as over while its own finished write still looks open.
            for (TWrite* w : batch) w->Done = true;
            committing_ = false;
            committed_.notify_all();
        }
        // Read only after Done was seen under the queue's lock, so the error stored by the
        // committing thread is visible here.
        if (write.Error) std::rethrow_exception(write.Error);
    }

    void CommitBatch(const std::vector<TWrite*>& batch) {
        std::lock_guard<std::mutex> lock(mutex_);
        try {
            // IMMEDIATE takes the file's write lock at the start, where the busy timeout applies.
            // A transaction that began by reading could be refused the lock halfway, when another
            // process had written in between.
            Exec("BEGIN IMMEDIATE");
            for (TWrite* w : batch) {
                Exec("SAVEPOINT one");
                try {
                    w->Work();
                    Exec("RELEASE one");
                } catch (...) {
                    w->Error = std::current_exception();
                    // ROLLBACK TO undoes the failed write but leaves the savepoint open; RELEASE
                    // then removes it, so the next write starts at the same level. The other
                    // writes of the batch are kept.
                    sqlite3_exec(db_, "ROLLBACK TO one; RELEASE one", nullptr, nullptr, nullptr);
                }
            }
            Exec("COMMIT");
        } catch (...) {
            // The transaction itself failed: nothing of it holds.
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            // Each write gets this error, also those whose own work succeeded, because none of
            // them reached the disk.
            for (TWrite* w : batch) w->Error = std::current_exception();
        }
    }

    void Exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            // The message is copied before SQLite's buffer is freed, and freed before the throw.
            const std::string message = error ? error : "unknown error";
            sqlite3_free(error);
            throw TStoreError("SQLite: " + message);
        }
    }

    /// The columns and the table of the replays, added to a database made before them.
    void AddReplayTables() {
        // A new database takes this path too: the CREATE TABLE for scores does not list these
        // four. SQLite adds a NOT NULL column only with a default for the rows already there.
        // Those rows get p NULL and expiry 0, so no upload can match them.
        const char* const columns[][2] = {{"p", "TEXT"},
                                          {"p_expires_at", "INTEGER NOT NULL DEFAULT 0"},
                                          {"verify_state", "INTEGER NOT NULL DEFAULT 0"},
                                          {"verify_reason", "TEXT NOT NULL DEFAULT ''"}};
        for (const auto& [name, type] : columns) {
            TStatement has(db_, "SELECT 1 FROM pragma_table_info('scores') WHERE name = ?1");
            has.Bind(1, std::string(name));
            // A column name cannot be a bound parameter, so the statement is put together from the
            // constants above.
            if (!has.Step()) Exec(("ALTER TABLE scores ADD COLUMN " + std::string(name) + " " + type).c_str());
        }
        // Comes after the loop, as the column p may not exist before it.
        Exec("CREATE INDEX IF NOT EXISTS scores_by_p ON scores (p)");
        Exec(
            "CREATE TABLE IF NOT EXISTS replays ("
            " score_id INTEGER PRIMARY KEY REFERENCES scores (id) ON DELETE CASCADE,"
            " bytes BLOB NOT NULL, level INTEGER NOT NULL,"
            " state TEXT NOT NULL CHECK (state IN ('queued', 'taken', 'done')),"
            " taken_at INTEGER, worker TEXT, skip_versions TEXT NOT NULL DEFAULT '')");
        Exec("CREATE INDEX IF NOT EXISTS replays_by_state ON replays (state, score_id)");
    }

    /// In a write: ends `worker`'s claim on the replay, leaving it in `state`, `skip` appended to
    /// the versions that refused it. False when the claim is no longer the worker's.
    bool ReleaseClaim(const TClaimedReplay& claimed, const std::string& worker, const char* state,
                      const std::string& skip) {
        // The start time is compared along with the name because a worker may lose a claim and
        // take the same replay again. If it claimed at 1000 and again at 1400, a late verdict from
        // the first claim carries 1000, matches no row and is dropped.
        TStatement release(db_,
                           "UPDATE replays SET state = ?1, worker = NULL, taken_at = NULL,"
                           " skip_versions = skip_versions || ?2"
                           " WHERE score_id = ?3 AND state = 'taken' AND worker = ?4 AND taken_at = ?5");
        release.Bind(1, std::string(state)).Bind(2, skip).Bind(3, claimed.ScoreId).Bind(4, worker);
        release.Bind(5, claimed.TakenAt).Step();
        // score_id is the primary key, so the update changes one row or none.
        return sqlite3_changes(db_) == 1;
    }

    // For callers that already hold mutex_, which is not recursive: Count() and the work inside a
    // write.
    int64_t CountLocked(int32_t difficulty) {
        TStatement count(db_, "SELECT COUNT(*) FROM scores WHERE difficulty = ?1");
        count.Bind(1, difficulty);
        return count.Step() ? count.Int(0) : 0;
    }

    // Runs inside a write. Taking p comes first, so an unknown or expired value leaves everything
    // as it was. Each later return is a normal one, so p stays used up even when the score is too
    // low for the table.
    TAddOutcome AddInTransaction(const TScoreEntry& entry, const std::string& p, int64_t now, int64_t tableCap) {
        int64_t expiresAt = 0;
        {
            TStatement take(db_, "DELETE FROM tokens WHERE p = ?1 AND expires_at >= ?2 RETURNING expires_at");
            take.Bind(1, p).Bind(2, now);
            if (!take.Step()) return TAddOutcome::BadToken;
            expiresAt = take.Int(0);
            while (take.Step()) {}
        }
        const int64_t count = CountLocked(entry.Difficulty);
        if (count >= tableCap) {
            TStatement lowest(db_,
                              "SELECT score FROM scores WHERE difficulty = ?1 ORDER BY score ASC, id DESC LIMIT 1");
            lowest.Bind(1, entry.Difficulty);
            // An equal score does not get in, since the earlier of two equals ranks higher.
            if (lowest.Step() && entry.Score <= lowest.Int(0)) return TAddOutcome::BelowFullTable;
            // Room for one: the lowest go (more than one when the cap was lowered since).
            TStatement trim(db_,
                            "DELETE FROM scores WHERE id IN (SELECT id FROM scores WHERE difficulty = ?1"
                            " ORDER BY score ASC, id DESC LIMIT ?2)");
            // With a cap of 100 and 103 entries, 103 - 100 + 1 = 4 leave and the new one makes
            // 100. Among equal lowest scores the latest go first. Their replays go with them
            // through the foreign key.
            trim.Bind(1, entry.Difficulty).Bind(2, count - tableCap + 1).Step();
        }
        TStatement insert(db_,
                          "INSERT INTO scores (difficulty, name, country, score, submitted_at, p, p_expires_at)"
                          " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
        // p and its expiry are stored with the entry, since AddReplay needs them after the token
        // row is gone.
        insert.Bind(1, entry.Difficulty).Bind(2, entry.Name).Bind(3, entry.Country).Bind(4, entry.Score);
        insert.Bind(5, entry.SubmittedAt).Bind(6, p).Bind(7, expiresAt).Step();
        return TAddOutcome::Stored;
    }

    std::string path_;
    sqlite3* db_ = nullptr;
    // Also guards what SQLite keeps per connection between calls: the last error message and the
    // count of changed rows.
    std::mutex mutex_;  // the connection
    std::mutex queueMutex_;
    std::condition_variable committed_;
    std::vector<TWrite*> queue_;  // writes waiting for the next commit
    // True while one thread runs a batch; read and written under queueMutex_.
    bool committing_ = false;
};

}  // namespace

std::unique_ptr<TScoreStore> OpenSqliteStore(const std::string& path) { return std::make_unique<TSqliteStore>(path); }

bool IsPostgresUri(const std::string& db) {
    return db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0;
}

// `connections` matters to PostgreSQL alone; the SQLite store works with its single connection.
std::unique_ptr<TScoreStore> OpenScoreStore(const std::string& db, int connections) {
    if (IsPostgresUri(db)) return OpenPostgresStore(db, connections);
    return OpenSqliteStore(db);
}

}  // namespace scores
