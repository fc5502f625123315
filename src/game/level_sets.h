// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The level sets the player can choose from: found once at start, read whole when chosen.
#pragma once

#include <string>
#include <vector>

#include "levels/level_set.h"
#include "levels/level_set_list.h"

/// The sets found and which one is chosen. The game owns it (TGame::Sets); the start-game
/// menu steps through it and TGame::ChooseLevelSet puts a choice in play. Listed at start,
/// read at a choice: never in a frame of play.
class TLevelSets {
public:
    /// Lists the sets at `places`; the shipped set is first and chosen.
    void Find(const levels::SetPlaces& places);
    /// The index of the set read from `set.origin`: its listing, or a new one at the end.
    int Add(const levels::LoadedSet& set);
    /// Notes what reading set `index` showed (the levels left out of an LBreakout set).
    void NoteLoaded(int index, const levels::LoadedSet& set);

    int Count() const { return int(List.size()); }
    /// The line the start-game menu shows for set `index`: its name, and how many levels were
    /// left out once that is known.
    std::string Label(int index) const;
    const std::string& NameOf(int index) const { return List[size_t(index)].name; }

    /// Never empty: the shipped set is entry 0 even before Find.
    std::vector<levels::SetListing> List = {Shipped()};
    std::vector<int> LeftOut = {0};  ///< per entry; -1 while not read yet
    int Chosen = 0;

private:
    static levels::SetListing Shipped();
};
