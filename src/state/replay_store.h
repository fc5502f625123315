// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The replays of the high-score entries, in "data\replays" beside the records (the player's
// folder when installed). A file's header names its entry (difficulty, score, name); the
// records file itself knows nothing of them. After every save of the tables the entries'
// replays that match no entry are deleted, so the folder never holds more than the 30
// entries'; other replays a player puts there are left alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "state/replay_format.h"
#include "state/settings.h"

/// The shipped demo the main menu plays when the normal table has no replay.
extern const char* const kDemoReplayPath;  ///< "data\demo.rpl"

// Each call takes the level set's files (`files`): a set's replays live in a folder of its
// own, so that one set's never show under another's table or are pruned by its entries.

/// The folder of the entries' replays as a path (not made).
std::string ReplayFolder(const TRecordFiles& files = TRecordFiles());
/// Writes the replay of an entry of table `header.Difficulty`; false (one warning) when it
/// cannot be written.
bool StoreEntryReplay(const TReplayHeader& header, const std::vector<uint8_t>& file,
                      const TRecordFiles& files = TRecordFiles());
/// Deletes every replay that matches no entry of `tables` (the tables of `files`).
void PruneReplays(const TRecordTables& tables, const TRecordFiles& files = TRecordFiles());
/// Deletes every entry's replay (the tables were cleared).
void DeleteAllReplays(const TRecordFiles& files = TRecordFiles());
/// The replays a player put into the folder (any other `.rpl` than an entry's, a replay
/// downloaded from the online table, say), newest first. The game never deletes them.
std::vector<std::string> PlayerReplays(const TRecordFiles& files = TRecordFiles());
/// The replay file of entry `entry` (0..9) of table `table`, "" when it has none. Entries with
/// the same name and score share the files that match them in rank order.
std::string FindEntryReplay(const TRecordTables& tables, int table, int entry,
                            const TRecordFiles& files = TRecordFiles());
/// CRC-32 of the file at the game path `gamePath`; 0 when it cannot be read.
uint32_t FileCrc(const std::string& gamePath);
