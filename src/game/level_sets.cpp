// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "game/level_sets.h"

#include <filesystem>
#include <system_error>

#include "game/game.h"
#include "internal/level_file.h"
#include "platform/log.h"
#include "state/replay_format.h"

namespace {

// Keeps the list of level sets and puts one of them in play. List and LeftOut run in parallel, so
// Find and Add change both together. ChooseLevelSet loads a listed file and passes it to
// PlayLoadedSet only if it is playable; PlayWatchedSet registers bytes it was given through Add,
// then takes the same path. PlayLoadedSet switches the bytes, name, chosen index and record files
// together.
bool SameFile(const std::string& a, const std::string& b) {
    // With an error_code, a path that cannot be examined compares as different instead of
    // throwing.
    std::error_code error;
    return a == b || std::filesystem::equivalent(a, b, error);
}

}  // namespace

levels::SetListing TLevelSets::Shipped() {
    levels::SetListing shipped;
    shipped.name = kShippedSetName;
    shipped.path = kLevelFilePath;
    shipped.shipped = true;
    return shipped;
}

void TLevelSets::Find(const levels::SetPlaces& places) {
    levels::SetPlaces withShipped = places;
    withShipped.shippedName = kShippedSetName;
    withShipped.shippedPath = kLevelFilePath;
    List = levels::ListLevelSets(withShipped);
    LeftOut.assign(List.size(), -1);
    // The shipped set counts as known with nothing left out; the others stay at -1 until
    // NoteLoaded.
    LeftOut[0] = 0;
    Chosen = 0;
}

int TLevelSets::Add(const levels::LoadedSet& set) {
    // Starts at 1, so the shipped entry is never matched.
    for (int i = 1; i < Count(); ++i)
        if (SameFile(List[size_t(i)].path, set.origin)) return i;
    levels::SetListing listing;
    listing.path = set.origin;
    listing.lbreakout = set.format == levels::SetFormat::lbreakout;
    listing.name = set.name;
    // Numbers a name already listed: with "Moss" and "Moss (2)" present, another "Moss" tries both
    // and settles on "Moss (3)". An empty name skips the loop.
    for (int n = 2; !listing.name.empty(); ++n) {
        bool taken = false;
        for (const levels::SetListing& other : List) taken = taken || other.name == listing.name;
        if (!taken) break;
        listing.name = set.name + " (" + std::to_string(n) + ")";
    }
    List.push_back(listing);
    LeftOut.push_back(-1);
    return Count() - 1;
}

void TLevelSets::NoteLoaded(int index, const levels::LoadedSet& set) {
    if (index > 0 && index < Count()) LeftOut[size_t(index)] = set.leftOut;
}

std::string TLevelSets::Label(int index) const {
    if (index < 0 || index >= Count()) return {};
    std::string label = NameOf(index);
    const int leftOut = LeftOut[size_t(index)];
    if (leftOut > 0) label += " (" + std::to_string(leftOut) + " left out)";
    return label;
}

bool TGame::ChooseLevelSet(int index, std::string* refusal) {
    if (index < 0 || index >= Sets.Count()) return false;
    if (index == 0) {
        // Empty bytes are what send LevelSetInPlay back to the level file.
        LevelSetBytes.clear();
        LevelSetName = kShippedSetName;
        Sets.Chosen = 0;
        Saved.UseRecordFiles(TRecordFiles());
        return true;
    }
    levels::LoadedSet set = levels::LoadLevelSet(Sets.List[size_t(index)].path);
    // Noted before the playable test, so Label can show the count for a refused set too. A refusal
    // leaves the previous set in play.
    Sets.NoteLoaded(index, set);
    if (!set.Playable()) {
        platform::LogWarning("level set %s refused: %s", Sets.NameOf(index).c_str(), set.refusal.c_str());
        if (refusal != nullptr) *refusal = set.refusal;
        return false;
    }
    PlayLoadedSet(index, std::move(set));
    return true;
}

void TGame::PlayLoadedSet(int index, levels::LoadedSet&& set) {
    Sets.NoteLoaded(index, set);
    // Only the bytes are moved out; origin and levelCount are still needed for the log line.
    LevelSetBytes = std::move(set.bytes);
    LevelSetName = Sets.NameOf(index);
    Sets.Chosen = index;
    Saved.UseRecordFiles(RecordFilesFor(levels::SafeSetFileName(LevelSetName)));
    platform::LogInfo("level set %s from %s: %d levels", LevelSetName.c_str(), set.origin.c_str(), set.levelCount);
}

void TGame::PlayWatchedSet(const std::string& path, const std::string& name, std::vector<uint8_t>&& bytes,
                           int levelCount) {
    levels::LoadedSet set;
    set.name = levels::CleanSetName(name);
    set.origin = path;
    set.format = levels::SetFormat::levelSource;
    set.bytes = std::move(bytes);
    set.levelCount = levelCount;
    const int index = Sets.Add(set);
    PlayLoadedSet(index, std::move(set));
}
