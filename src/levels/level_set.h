// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// A level set a player brings: read from one file (our level file, our level source or an
// LBreakout set), compiled to the level file's bytes the game plays, and judged fair or not.
// A set is played whole or not at all: a damaged or unfair set of our own formats is refused
// with one line; an LBreakout set, written for another field, plays its fair levels only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace levels {

/// Larger set files are refused unread (the shipped file is some 100 KB).
constexpr uint64_t kMaxSetFileBytes = uint64_t(16) << 20;
/// Longest set name kept for showing; a longer one is cut.
constexpr size_t kMaxSetNameChars = 40;

enum class SetFormat { levelFile, levelSource, lbreakout };

struct LoadedSet {
    std::string name;    ///< printable ASCII, at most kMaxSetNameChars
    std::string author;  ///< "" when the set does not say
    std::string origin;  ///< the path it was read from
    SetFormat format = SetFormat::levelFile;
    /// The level file of the levels in play (an LBreakout set's unfair ones left out).
    std::vector<uint8_t> bytes;
    /// Per level of the file as read: its fairness problems, empty when fair.
    std::vector<std::vector<std::string>> problems;
    int levelCount = 0;  ///< levels in play
    int leftOut = 0;     ///< an LBreakout set's levels left out as unfair
    /// Why the set cannot be played, one line; empty when it can.
    std::string refusal;
    bool Playable() const { return refusal.empty(); }
};

/// Reads and judges the set file at `path`. Never throws; a file that cannot be read is a
/// refused set.
LoadedSet LoadLevelSet(const std::string& path);
/// The same for a file's bytes already read; `path` names it and gives its format by its
/// extension (".dat", ".lvl"; anything is an LBreakout set when its content says so).
LoadedSet LoadLevelSetBytes(const std::vector<uint8_t>& bytes, const std::string& path);

/// True when the text opens like an LBreakout level set ("Version:" or "Level:" first).
bool LooksLikeLBreakout(const std::string& head);

/// A name as shown: printable ASCII (anything else becomes '?'), blanks trimmed, cut to
/// kMaxSetNameChars.
std::string CleanSetName(const std::string& name);
/// The name as part of a file name: letters, digits, '-' and '_' only, at most 40 of them;
/// when anything had to change, a hash of the whole name follows so that two names do not
/// share files. Never empty, never a path.
std::string SafeSetFileName(const std::string& name);

}  // namespace levels
