// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// One suite for both storage backends: SQLite in a temporary file, PostgreSQL on a server of
// its own started for the suite (skipped, saying why, only when PostgreSQL is not installed).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "server_fixture.h"
#include "store.h"

#include <sqlite3.h>
#include <pqxx/pqxx>

namespace {

using scores::TAddOutcome;
using scores::TScoreEntry;
using scores::TScoreStore;

// The static pointer is set once, on the first call, so every test that asks gets the same server
// and the cost of starting it is paid once for the suite.
scores_test::TPostgres* Postgres() {
    static scores_test::TPostgres* server = new scores_test::TPostgres();  // stopped at exit below
    return server;
}

// GoogleTest calls TearDown after the last test has finished, so no test still uses the server
// when it goes. The static pointer is not cleared by the delete, so nothing may call Postgres()
// after this.
class TStopPostgres : public ::testing::Environment {
public:
    void TearDown() override { delete Postgres(); }
};
// The variable exists only to make the call run during static initialization, before the tests
// start. GoogleTest takes ownership of the environment, so nothing here deletes it.
const auto* const kStop = ::testing::AddGlobalTestEnvironment(new TStopPostgres);

// The parameter names the backend. SetUp leaves an open store in `store` and the place it was
// opened from in `db`, so that a test can close the store and open the same database again. Each
// test starts on a database of its own, and expectations on whole tables rely on that.
class StoreTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (std::string(GetParam()) == "sqlite") {
            db = folder.Path() + "/scores.sqlite";
            store = scores::OpenScoreStore(db);
            return;
        }
        // A skip here, like a failed assertion on the next line, keeps GoogleTest from running the
        // test body, so no test meets a null `store`. Only a missing installation skips; an
        // installed server that does not start is a failure.
        if (Postgres()->Absent()) GTEST_SKIP() << "PostgreSQL is not installed: run scripts/setup";
        ASSERT_FALSE(Postgres()->Uri().empty()) << "the test's PostgreSQL server did not start";
        // A database of its own for each test, on the suite's server.
        static int round = 0;
        // The counter is static, so it goes on from test to test, also through ReplayQueueTest,
        // which inherits this SetUp: store_test_1, store_test_2 and so on.
        const std::string name = "store_test_" + std::to_string(++round);
        {
            // The inner block closes this administrative connection before the store opens its
            // own.
            pqxx::connection admin(Postgres()->Uri());
            // PostgreSQL refuses CREATE DATABASE and DROP DATABASE inside a transaction block, so
            // the statements run without one.
            pqxx::nontransaction n(admin);
            n.exec("DROP DATABASE IF EXISTS " + name);
            n.exec("CREATE DATABASE " + name);
        }
        std::string uri = Postgres()->Uri();
        // Swaps the ten characters "/postgres?" for the new name and keeps the parameters after
        // the question mark: ".../postgres?x" becomes ".../store_test_1?x". The server's URI must
        // contain that text, or replace throws std::out_of_range.
        uri.replace(uri.find("/postgres?"), 10, "/" + name + "?");
        db = uri;
        store = scores::OpenScoreStore(uri);
    }
    // SubmittedAt is the same for all entries, so the time of submission cannot decide between
    // equal scores in the ranking tests.
    static TScoreEntry Entry(int d, const std::string& name, const std::string& country, int32_t score) {
        TScoreEntry e;
        e.Difficulty = d;
        e.Name = name;
        e.Country = country;
        e.Score = score;
        e.SubmittedAt = 1000;
        return e;
    }
    /// Issues p and adds with it at time 10 (p valid until 100).
    TAddOutcome Add(int d, const std::string& name, int32_t score, int64_t cap = 1000) {
        // Each call uses a fresh p: "p-0", then "p-1". ReplayQueueTest::Stored works out the last
        // one from `next`, so the naming and the increment must stay in step with it.
        const std::string p = "p-" + std::to_string(next++);
        store->IssueToken(p, 100);
        return store->AddScore(Entry(d, name, "C", score), p, 10, cap);
    }
    /// The table's names, best first.
    std::vector<std::string> Names(int d) {
        // Reads at most 100 rows, which is enough for the small tables compared by name.
        std::vector<std::string> names;
        for (const auto& row : store->Top(d, 100, 0)) names.push_back(row.Name);
        return names;
    }

    // Members are destroyed in reverse order, so the store is closed before the folder that holds
    // the SQLite file is removed.
    scores_test::TTempFolder folder;
    std::string db;  ///< the SQLite file or the PostgreSQL connection string
    std::unique_ptr<TScoreStore> store;
    int next = 0;
};

// The steps share one store and build on each other, so their order matters. A p that expires at
// 100 is still good at 100 and refused at 101. "once" is refused the second time although 10 lies
// well within its lifetime, so it is the earlier use that counts.
TEST_P(StoreTest, AValuePIsGoodOnceBeforeItExpires) {
    store->IssueToken("once", 100);
    store->IssueToken("late", 100);
    const struct {
        const char* name;
        const char* p;
        int64_t now;
        TAddOutcome outcome;
    } steps[] = {
        {"unknown", "never-issued", 10, TAddOutcome::BadToken}, {"expired", "late", 101, TAddOutcome::BadToken},
        {"first use", "once", 100, TAddOutcome::Stored},        {"replayed", "once", 10, TAddOutcome::BadToken},
        {"in time after all", "late", 10, TAddOutcome::Stored},  // the refusal above did not use it up
    };
    for (const auto& s : steps)
        EXPECT_EQ(store->AddScore(Entry(1, s.name, "C", 5), s.p, s.now, 1000), s.outcome) << s.name;
    // Both scores are 5, so the earlier one stands first. The three refused steps left no row.
    EXPECT_EQ(Names(1), (std::vector<std::string>{"first use", "in time after all"}));
    store->IssueToken("old", 5);
    store->IssueToken("new", 500);
    // At time 50 "old" (5) has expired, while "new" (500) has not.
    EXPECT_GE(store->ForgetExpiredTokens(50), 1);
    // Time 1 is before the expiry of 5, so lateness cannot explain the refusal: the p must be
    // gone.
    EXPECT_EQ(store->AddScore(Entry(1, "old", "C", 5), "old", 1, 1000), TAddOutcome::BadToken);  // forgotten
    EXPECT_EQ(store->AddScore(Entry(1, "new", "C", 5), "new", 1, 1000), TAddOutcome::Stored);
}

// The last argument of Add is the cap that holds for that one submission, so the test can shrink
// or widen a table between calls.
TEST_P(StoreTest, TablesRankBestFirstAndKeepTheirCap) {
    // A full table takes only what beats its lowest (an equal score does not), and the lowest
    // (of two equal, the later) makes room.
    ASSERT_EQ(Add(2, "seed", 100, 1), TAddOutcome::Stored);
    EXPECT_EQ(Add(2, "equal", 100, 1), TAddOutcome::BelowFullTable);
    EXPECT_EQ(Names(2), (std::vector<std::string>{"seed"}));
    EXPECT_EQ(Add(0, "low", 10), TAddOutcome::Stored);
    EXPECT_EQ(Add(0, "high", 30), TAddOutcome::Stored);
    EXPECT_EQ(Add(0, "tie-first", 20), TAddOutcome::Stored);
    EXPECT_EQ(Add(0, "tie-second", 20), TAddOutcome::Stored);
    // The scores are 30, 20, 20, 10. The two equal ones keep the order in which they arrived.
    EXPECT_EQ(Names(0), (std::vector<std::string>{"high", "tie-first", "tie-second", "low"}));
    // With a cap of 4 the table is full and its lowest score is 10, so another 10 is turned away.
    EXPECT_EQ(Add(0, "too low", 10, 4), TAddOutcome::BelowFullTable);
    // 25 beats the lowest, 10, so "low" drops out and 30, 25, 20, 20 remain.
    EXPECT_EQ(Add(0, "better", 25, 4), TAddOutcome::Stored);
    EXPECT_EQ(Names(0), (std::vector<std::string>{"high", "better", "tie-first", "tie-second"}));
    EXPECT_EQ(Add(0, "best", 40, 2), TAddOutcome::Stored);  // a lowered cap trims to fit
    // Adding 40 to four rows makes five; a cap of 2 leaves only 40 and 30.
    EXPECT_EQ(Names(0), (std::vector<std::string>{"best", "high"}));
    EXPECT_EQ(store->Count(0), 2);
    // One row after skipping one. Its Rank is 2, the place in the whole table and not the place on
    // the page.
    const auto page = store->Top(0, 1, 1);
    ASSERT_EQ(page.size(), 1u);
    EXPECT_EQ(page[0].Rank, 2);
    EXPECT_EQ(page[0].Name, "high");
    EXPECT_EQ(page[0].Country, "C");
    EXPECT_EQ(page[0].Score, 30);
    EXPECT_EQ(page[0].SubmittedAt, 1000);
}

// The quote in the name would end a string literal if the text were pasted into a statement. Name,
// country and p all carry quotes, so each has to travel as a bound or escaped value.
TEST_P(StoreTest, PlayerTextIsDataNotSql) {
    const std::string nasty = "'; DROP TABLE scores; --";
    store->IssueToken("q'\"", 100);
    ASSERT_EQ(store->AddScore(Entry(1, nasty, "<b>\"&'", 7), "q'\"", 10, 1000), TAddOutcome::Stored);
    bool found = false;
    // The row must come back exactly as given, markup included: the store does not escape for
    // HTML, so whoever builds a page from it has to.
    for (const auto& row : store->Top(1, 1000, 0))
        if (row.Name == nasty && row.Country == "<b>\"&'") found = true;
    EXPECT_TRUE(found);
}

TEST_P(StoreTest, ConcurrentWritersStoreEachScoreOnce) {
    const int64_t before = store->Count(2);
    constexpr int kThreads = 4, kEach = 25;
    for (int i = 0; i < kThreads * kEach; ++i) store->IssueToken("c" + std::to_string(i), 100);
    std::atomic<int> stored{0}, refused{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Every thread tries every p: each is taken by exactly one of them.
            for (int i = 0; i < kThreads * kEach; ++i) {
                // Each thread starts a quarter further on: thread 1 takes 25 to 99 and then 0 to
                // 24. All of them still go through all 100 values, so they meet on values that
                // others have used or are using.
                const int k = (i + t * kEach) % (kThreads * kEach);
                // The cap of 100000 is far above the 100 entries, so a full table cannot cause a
                // refusal; a refusal here means that the p was already taken.
                const auto outcome =
                    store->AddScore(Entry(2, "c" + std::to_string(k), "C", k), "c" + std::to_string(k), 10, 100000);
                (outcome == TAddOutcome::Stored ? stored : refused)++;
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(stored.load(), kThreads * kEach);
    // Four threads make 400 attempts on 100 values: 100 are stored and the other 300 refused.
    EXPECT_EQ(refused.load(), (kThreads - 1) * kThreads * kEach);
    EXPECT_EQ(store->Count(2) - before, kThreads * kEach);
}

/// The replays: the upload bound to its entry's p, the queue's claims and leases, the verdicts.
class ReplayQueueTest : public StoreTest {
protected:
    /// A stored entry and the p it came with.
    std::string Stored(int d, int32_t score) {
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions return without a value and
        // so work only in functions returning void.
        EXPECT_EQ(Add(d, "R", score), TAddOutcome::Stored);
        // Add has already moved `next` on, so the p it used is one behind.
        return "p-" + std::to_string(next - 1);
    }
    // Claims at a time given by the test, for kLease units: a claim at 30 runs to 80. No test has
    // to wait for a lease to pass.
    bool Claim(const std::string& worker, int64_t now, scores::TClaimedReplay* claimed,
               const std::string& version = "v1") {
        return store->ClaimReplay(worker, version, now, kLease, claimed);
    }
    static constexpr int64_t kLease = 50;
};

// The late upload comes before the good one on purpose: the good one succeeds afterwards, so the
// refusal did not use up the entry's right to a replay.
TEST_P(ReplayQueueTest, AReplayIsTakenOnlyForAStoredEntrysPOnceAndInTime) {
    const std::string stored = Stored(0, 500);
    store->IssueToken("p-below", 100);
    // The table already holds 500 and the cap is 1, so this p was presented with a submission but
    // has no entry.
    ASSERT_EQ(store->AddScore(Entry(0, "low", "C", 1), "p-below", 10, 1), TAddOutcome::BelowFullTable);
    store->IssueToken("p-unused", 100);
    const struct {
        const char* what;
        std::string p;
        int64_t now;
        bool queued;
    } cases[] = {
        {"unknown p", "p-none", 20, false},
        {"p of a submission not stored", "p-below", 20, false},
        {"p issued, no submission", "p-unused", 20, false},
        {"after p's lifetime", stored, 101, false},
        {"the stored entry's p", stored, 20, true},
        {"a second upload for it", stored, 20, false},
    };
    for (const auto& c : cases) EXPECT_EQ(store->AddReplay(c.p, c.now, 3, "bytes"), c.queued) << c.what;
    scores::TClaimedReplay claimed;
    // The claim joins two sources: Score comes from the stored entry, Level and Bytes from the
    // upload.
    ASSERT_TRUE(Claim("w", 30, &claimed));
    EXPECT_EQ(claimed.Bytes, "bytes");
    EXPECT_EQ(claimed.Score, 500);
    EXPECT_EQ(claimed.Level, 3);
    EXPECT_FALSE(Claim("w2", 30, &claimed)) << "only the one replay was queued";
}

TEST_P(ReplayQueueTest, TwoWorkersNeverTakeTheSameReplay) {
    constexpr int kReplays = 40;
    for (int i = 0; i < kReplays; ++i)
        ASSERT_TRUE(store->AddReplay(Stored(i % 3, 100 + i), 20, 1, std::string(300, char(i))));
    std::vector<int64_t> taken[2];
    std::vector<std::thread> workers;
    // The time stays at 30, so no lease runs out during the test: a replay once claimed stays
    // claimed, and both loops end when the queue is empty. Each worker writes only to its own
    // vector, so they need no lock.
    for (int w = 0; w < 2; ++w)
        workers.emplace_back([&, w] {
            scores::TClaimedReplay claimed;
            while (Claim("w" + std::to_string(w), 30, &claimed)) taken[w].push_back(claimed.ScoreId);
        });
    for (auto& t : workers) t.join();
    std::vector<int64_t> all = taken[0];
    all.insert(all.end(), taken[1].begin(), taken[1].end());
    // std::unique only finds neighbouring duplicates, so the ids are sorted first. Forty ids
    // without a duplicate mean that each replay was taken exactly once.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all.size(), size_t(kReplays));
    EXPECT_EQ(std::unique(all.begin(), all.end()), all.end()) << "a replay was taken twice";
}

// The first claim at 30 has a lease of 50, so it holds at 79 and is open to others at 81. From
// then on the claim belongs to "live", and only that worker's verdict is accepted.
TEST_P(ReplayQueueTest, ADeadWorkersReplayIsTakenAgainAfterItsLeaseAndVerifiedOnce) {
    ASSERT_TRUE(store->AddReplay(Stored(1, 700), 20, 2, "r"));
    scores::TClaimedReplay dead, second;
    ASSERT_TRUE(Claim("dead", 30, &dead));
    EXPECT_FALSE(Claim("live", 30 + kLease - 1, &second)) << "taken again within its lease";
    ASSERT_TRUE(Claim("live", 30 + kLease + 1, &second));
    EXPECT_EQ(second.ScoreId, dead.ScoreId);
    EXPECT_FALSE(store->FinishReplay(dead, "dead", scores::TVerifyState::Moderation, "late"))
        << "the first claimer's verdict came after its lease ran out";
    EXPECT_TRUE(store->FinishReplay(second, "live", scores::TVerifyState::Verified, ""));
    EXPECT_FALSE(store->FinishReplay(second, "live", scores::TVerifyState::Moderation, "again"));
    std::string reason;
    EXPECT_EQ(store->EntryState(second.ScoreId, &reason), scores::TVerifyState::Verified);
    // At 1000 the second lease, taken at 81, is long over as well, so it is the verdict that keeps
    // the replay out of the queue.
    EXPECT_FALSE(Claim("live", 1000, &second)) << "a verified replay is queued no more";
    std::string bytes;
    EXPECT_TRUE(store->VerifiedReplay(dead.ScoreId, &bytes));
    EXPECT_EQ(bytes, "r");
}

// Passing a replay on ends the claim at once: "new" gets it at 31, although the lease taken at 30
// would have run to 80. The version given with the refusal is what keeps other "v1" workers away
// from it.
TEST_P(ReplayQueueTest, AReplayAnotherVersionCannotPlayWaitsForOneThatCan) {
    ASSERT_TRUE(store->AddReplay(Stored(2, 900), 20, 1, "r"));
    scores::TClaimedReplay claimed;
    ASSERT_TRUE(Claim("old", 30, &claimed, "v1"));
    ASSERT_TRUE(store->PassReplayOn(claimed, "old", "v1"));
    std::string reason, bytes;
    EXPECT_EQ(store->EntryState(claimed.ScoreId, &reason), scores::TVerifyState::Unverifiable);
    EXPECT_EQ(reason, "not verifiable (version)");
    EXPECT_FALSE(store->VerifiedReplay(claimed.ScoreId, &bytes));
    EXPECT_FALSE(Claim("old2", 31, &claimed, "v1")) << "a verifier of the refusing version took it again";
    ASSERT_TRUE(Claim("new", 31, &claimed, "v2"));
    EXPECT_TRUE(store->FinishReplay(claimed, "new", scores::TVerifyState::Verified, ""));
}

// The scores are 300, 200 and 100, and only the 200 has a verified replay. Filtered, it is the
// only row but still has Rank 2, its place among all entries.
TEST_P(ReplayQueueTest, TheVerifiedOnlyTableKeepsEachEntrysPlace) {
    Add(0, "A", 300);
    ASSERT_TRUE(store->AddReplay(Stored(0, 200), 20, 1, "r"));
    Add(0, "C", 100);
    scores::TClaimedReplay claimed;
    ASSERT_TRUE(Claim("w", 30, &claimed));
    ASSERT_TRUE(store->FinishReplay(claimed, "w", scores::TVerifyState::Verified, ""));
    EXPECT_EQ(store->Count(0, true), 1);
    const auto rows = store->Top(0, 10, 0, true);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Rank, 2);
    EXPECT_EQ(rows[0].Id, claimed.ScoreId);
    const auto all = store->Top(0, 10, 0);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].State, scores::TVerifyState::Unverified);
    EXPECT_EQ(all[1].State, scores::TVerifyState::Verified);
}

TEST_P(ReplayQueueTest, ADatabaseMadeBeforeTheReplaysKeepsItsScoresAndTakesReplays) {
    // The tables as servers before the replays made them, with one score in.
    const std::string old =
        "DROP TABLE replays; DROP TABLE scores;"
        " CREATE TABLE scores (id " +
        std::string(scores::IsPostgresUri(db) ? "BIGSERIAL PRIMARY KEY" : "INTEGER PRIMARY KEY AUTOINCREMENT") +
        ", difficulty SMALLINT NOT NULL CHECK (difficulty BETWEEN 0 AND 2), name TEXT NOT NULL,"
        " country TEXT NOT NULL, score INTEGER NOT NULL, submitted_at BIGINT NOT NULL);"
        " CREATE INDEX scores_by_rank ON scores (difficulty, score DESC, id);"
        " INSERT INTO scores (difficulty, name, country, score, submitted_at) VALUES (0, 'Old', 'C', 800, 5);";
    // Closes the store before its tables are dropped and rebuilt over a separate connection.
    store.reset();
    if (scores::IsPostgresUri(db)) {
        pqxx::connection c(db);
        pqxx::nontransaction n(c);
        n.exec(old);
    } else {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(raw, old.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
        sqlite3_close(raw);
    }
    // Opening has to bring the old layout up to date: the old row must read as Unverified, and
    // replays must be accepted afterwards.
    store = scores::OpenScoreStore(db);
    ASSERT_EQ(Names(0), std::vector<std::string>{"Old"});
    EXPECT_EQ(store->Top(0, 10, 0)[0].State, scores::TVerifyState::Unverified);
    ASSERT_TRUE(store->AddReplay(Stored(0, 900), 20, 1, "r"));
    EXPECT_EQ(Names(0), (std::vector<std::string>{"R", "Old"}));
    scores::TClaimedReplay claimed;
    ASSERT_TRUE(Claim("w", 30, &claimed));
    EXPECT_EQ(claimed.Score, 900);
    // The new store is opened before the assignment destroys the old one, so for a moment both are
    // open on the same database.
    store = scores::OpenScoreStore(db);  // and opening it again changes nothing
    EXPECT_EQ(store->Count(0), 2);
}

// Deriving from StoreTest does not carry its instantiation over, so each fixture needs one of its
// own. The lambda makes the backend's name part of the test name.
INSTANTIATE_TEST_SUITE_P(Backends, ReplayQueueTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return std::string(info.param); });

INSTANTIATE_TEST_SUITE_P(Backends, StoreTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
