// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The replays of the high-score entries, in "data\replays" beside the records (the player's
// folder when installed). A file's header names its entry (difficulty, score, name); the
// records file itself knows nothing of them. After every save of the tables the replays that
// match no entry are deleted, so the folder never holds more than the 30 entries'.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "state/replay_format.h"
#include "state/settings.h"

extern const char* const kReplaysPath;  ///< "data\replays"
/// The shipped demo the main menu plays when the normal table has no replay.
extern const char* const kDemoReplayPath;  ///< "data\demo.rpl"

/// The folder of the entries' replays as a path (not made).
std::string ReplayFolder();
/// Writes the replay of an entry of table `header.Difficulty`; false (one warning) when it
/// cannot be written.
bool StoreEntryReplay(const TReplayHeader& header, const std::vector<uint8_t>& file);
/// Deletes every replay that matches no entry of `tables`.
void PruneReplays(const TRecordTables& tables);
/// Deletes every replay (the tables were cleared).
void DeleteAllReplays();
/// The replay file of entry `entry` (0..9) of table `table`, "" when it has none. Entries with
/// the same name and score share the files that match them in rank order.
std::string FindEntryReplay(const TRecordTables& tables, int table, int entry);
/// CRC-32 of the file at the game path `gamePath`; 0 when it cannot be read.
uint32_t FileCrc(const std::string& gamePath);
