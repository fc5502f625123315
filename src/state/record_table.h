// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The rules of one high-score table: where a new score ranks and how an entry goes in. The
// name entry, the high-score check and the merge of two copies' saves all keep them.
#pragma once

#include <cstdint>

#include "state/settings.h"

constexpr int kRecordsPerTable = 10;
using TRecordTable = TRecordEntry[kRecordsPerTable];

/// The table of a difficulty; a code past hard takes hard's.
TRecordTable& RecordTableOf(TRecordTables& tables, uint8_t difficulty);

/// The place (1..10) a new `score` takes: above the first entry it beats. An equal score
/// ranks below the entries it ties. 0 when it beats none.
int32_t RankOf(const TRecordTable& table, int32_t score);

/// `entry` at place `rank` (1..10): the entries from there move down one, the last falls off.
/// Any other rank leaves the table as it is.
void Insert(TRecordTable& table, int32_t rank, const TRecordEntry& entry);
