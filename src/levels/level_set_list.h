// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Finding the level sets there are to choose from: the shipped one, the player's own, the
// installed LBreakout sets. Listing reads little (a source's set name, the head of an
// LBreakout file); a set is read whole only when it is chosen.
#pragma once

#include <string>
#include <vector>

namespace levels {

struct SetListing {
    std::string name;  ///< shown and keyed on; distinct within a list
    std::string path;
    bool shipped = false;
    bool lbreakout = false;
};

struct SetPlaces {
    std::string shippedPath;  ///< the shipped level file, listed first as shippedName
    std::string shippedName = "Brindlemoss";
    std::vector<std::string> playerFolders;     ///< one set per .dat, .lvl or LBreakout file
    std::vector<std::string> lbreakoutFolders;  ///< one LBreakout set per file
};

/// The shipped set first, then the others sorted by name; a name met again gets " (2)",
/// " (3)"... Missing folders are skipped.
std::vector<SetListing> ListLevelSets(const SetPlaces& places);

}  // namespace levels
