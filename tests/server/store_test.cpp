// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// One suite for both storage backends: SQLite in a temporary file, PostgreSQL on a server of
// its own started for the suite (skipped, saying why, only when PostgreSQL is not installed).
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "server_fixture.h"
#include "store.h"

#include <pqxx/pqxx>

namespace {

using scores::TAddOutcome;
using scores::TScoreEntry;
using scores::TScoreStore;

scores_test::TPostgres* Postgres() {
    static scores_test::TPostgres* server = new scores_test::TPostgres();  // stopped at exit below
    return server;
}

class TStopPostgres : public ::testing::Environment {
public:
    void TearDown() override { delete Postgres(); }
};
const auto* const kStop = ::testing::AddGlobalTestEnvironment(new TStopPostgres);

class StoreTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (std::string(GetParam()) == "sqlite") {
            store = scores::OpenScoreStore(folder.Path() + "/scores.sqlite");
            return;
        }
        if (Postgres()->Absent()) GTEST_SKIP() << "PostgreSQL is not installed: run scripts/setup";
        ASSERT_FALSE(Postgres()->Uri().empty()) << "the test's PostgreSQL server did not start";
        // A database of its own for each test, on the suite's server.
        static int round = 0;
        const std::string name = "store_test_" + std::to_string(++round);
        {
            pqxx::connection admin(Postgres()->Uri());
            pqxx::nontransaction n(admin);
            n.exec("DROP DATABASE IF EXISTS " + name);
            n.exec("CREATE DATABASE " + name);
        }
        std::string uri = Postgres()->Uri();
        uri.replace(uri.find("/postgres?"), 10, "/" + name + "?");
        store = scores::OpenScoreStore(uri);
    }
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
        const std::string p = "p-" + std::to_string(next++);
        store->IssueToken(p, 100);
        return store->AddScore(Entry(d, name, "C", score), p, 10, cap);
    }
    /// The table's names, best first.
    std::vector<std::string> Names(int d) {
        std::vector<std::string> names;
        for (const auto& row : store->Top(d, 100, 0)) names.push_back(row.Name);
        return names;
    }

    scores_test::TTempFolder folder;
    std::unique_ptr<TScoreStore> store;
    int next = 0;
};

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
    EXPECT_EQ(Names(1), (std::vector<std::string>{"first use", "in time after all"}));
    store->IssueToken("old", 5);
    store->IssueToken("new", 500);
    EXPECT_GE(store->ForgetExpiredTokens(50), 1);
    EXPECT_EQ(store->AddScore(Entry(1, "old", "C", 5), "old", 1, 1000), TAddOutcome::BadToken);  // forgotten
    EXPECT_EQ(store->AddScore(Entry(1, "new", "C", 5), "new", 1, 1000), TAddOutcome::Stored);
}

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
    EXPECT_EQ(Names(0), (std::vector<std::string>{"high", "tie-first", "tie-second", "low"}));
    EXPECT_EQ(Add(0, "too low", 10, 4), TAddOutcome::BelowFullTable);
    EXPECT_EQ(Add(0, "better", 25, 4), TAddOutcome::Stored);
    EXPECT_EQ(Names(0), (std::vector<std::string>{"high", "better", "tie-first", "tie-second"}));
    EXPECT_EQ(Add(0, "best", 40, 2), TAddOutcome::Stored);  // a lowered cap trims to fit
    EXPECT_EQ(Names(0), (std::vector<std::string>{"best", "high"}));
    EXPECT_EQ(store->Count(0), 2);
    const auto page = store->Top(0, 1, 1);
    ASSERT_EQ(page.size(), 1u);
    EXPECT_EQ(page[0].Rank, 2);
    EXPECT_EQ(page[0].Name, "high");
    EXPECT_EQ(page[0].Country, "C");
    EXPECT_EQ(page[0].Score, 30);
    EXPECT_EQ(page[0].SubmittedAt, 1000);
}

TEST_P(StoreTest, PlayerTextIsDataNotSql) {
    const std::string nasty = "'; DROP TABLE scores; --";
    store->IssueToken("q'\"", 100);
    ASSERT_EQ(store->AddScore(Entry(1, nasty, "<b>\"&'", 7), "q'\"", 10, 1000), TAddOutcome::Stored);
    bool found = false;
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
                const int k = (i + t * kEach) % (kThreads * kEach);
                const auto outcome =
                    store->AddScore(Entry(2, "c" + std::to_string(k), "C", k), "c" + std::to_string(k), 10, 100000);
                (outcome == TAddOutcome::Stored ? stored : refused)++;
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(stored.load(), kThreads * kEach);
    EXPECT_EQ(refused.load(), (kThreads - 1) * kThreads * kEach);
    EXPECT_EQ(store->Count(2) - before, kThreads * kEach);
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
