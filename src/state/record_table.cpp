// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "state/record_table.h"

#include "state/game_state.h"

// Orders a high-score table in place in the caller's array: RankOf scans from the top and Insert
// opens the gap.
TRecordTable& RecordTableOf(TRecordTables& tables, uint8_t difficulty) {
    return tables.Tables[difficulty <= dfHard ? difficulty : uint8_t(dfHard)];
}

int32_t RankOf(const TRecordTable& table, int32_t score) {
    for (int32_t rank = 1; rank <= kRecordsPerTable; ++rank)
        if (score > table[rank - 1].Score) return rank;
    return 0;
}

void Insert(TRecordTable& table, int32_t rank, const TRecordEntry& entry) {
    if (rank < 1 || rank > kRecordsPerTable) return;
    // Runs from the bottom up so that each entry is copied before its slot is overwritten; for
    // rank 10 nothing moves.
    for (int32_t e = kRecordsPerTable - 1; e >= rank; --e) table[e] = table[e - 1];
    table[rank - 1] = entry;
}
