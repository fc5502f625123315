// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// One high-score table's rules: the rank of a new score and the insertion of an entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/game_state.h"
#include "state/record_table.h"

namespace {

/// A table of the given scores from the top, named by their place ("e1".."e10"); places not
/// given stay at score 0 with no name, as a table read from zeroed bytes.
TRecordTables TablesWith(const std::vector<int32_t>& scores) {
    TRecordTables tables{};
    TRecordTable& table = tables.Tables[dfNormal];
    for (size_t e = 0; e < scores.size(); ++e) {
        table[e].Name.Set("e" + std::to_string(e + 1));
        table[e].Score = scores[e];
    }
    return tables;
}

const std::vector<int32_t> kFull = {10000, 9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000, 1000};

TEST(RecordTable, RankOfANewScore) {
    struct Case {
        const char* name;
        std::vector<int32_t> table;
        int32_t score;
        int32_t rank;
    };
    const Case cases[] = {
        {"empty table, any score above 0", {}, 1, 1},
        {"empty table, a score of 0 beats nothing", {}, 0, 0},
        {"above the first", kFull, 10001, 1},
        {"tie with the first goes below it", kFull, 10000, 2},
        {"between two", kFull, 6500, 5},
        {"tie with the ninth", kFull, 2000, 10},
        {"just above the last", kFull, 1001, 10},
        {"tie with the last", kFull, 1000, 0},
        {"below the last", kFull, 999, 0},
        {"ties with several: below them all", {5000, 5000, 5000, 100}, 5000, 4},
        {"negative scores in a table of zeros", {}, -5, 0},
    };
    for (const Case& c : cases) {
        TRecordTables tables = TablesWith(c.table);
        EXPECT_EQ(RankOf(RecordTableOf(tables, dfNormal), c.score), c.rank) << c.name;
    }
}

TEST(RecordTable, InsertMovesTheRestDownAndDropsTheLast) {
    struct Case {
        int32_t rank;
        std::vector<std::string> names;  ///< the table's names after the insertion
    };
    const Case cases[] = {
        {1, {"new", "e1", "e2", "e3", "e4", "e5", "e6", "e7", "e8", "e9"}},
        {5, {"e1", "e2", "e3", "e4", "new", "e5", "e6", "e7", "e8", "e9"}},
        {10, {"e1", "e2", "e3", "e4", "e5", "e6", "e7", "e8", "e9", "new"}},
        {0, {"e1", "e2", "e3", "e4", "e5", "e6", "e7", "e8", "e9", "e10"}},   // no place: unchanged
        {11, {"e1", "e2", "e3", "e4", "e5", "e6", "e7", "e8", "e9", "e10"}},  // no place: unchanged
    };
    for (const Case& c : cases) {
        TRecordTables tables = TablesWith(kFull);
        TRecordEntry entry;
        entry.Name.Set("new");
        entry.Score = 1;
        Insert(RecordTableOf(tables, dfNormal), c.rank, entry);
        std::vector<std::string> names;
        for (const TRecordEntry& e : tables.Tables[dfNormal]) names.push_back(e.Name.Str());
        EXPECT_EQ(names, c.names) << "rank " << c.rank;
    }
}

TEST(RecordTable, ADifficultyPastHardTakesHardsTable) {
    TRecordTables tables{};
    EXPECT_EQ(&RecordTableOf(tables, dfEasy), &tables.Tables[0]);
    EXPECT_EQ(&RecordTableOf(tables, dfHard), &tables.Tables[2]);
    EXPECT_EQ(&RecordTableOf(tables, uint8_t(dfHard + 1)), &tables.Tables[2]);
}

}  // namespace
