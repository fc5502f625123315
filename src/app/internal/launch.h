// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The command line of the game and the folders it runs in: where the data is read from and
// where the files it writes are kept.
#pragma once

#include <optional>
#include <string>

#include "levels/level_set.h"
#include "levels/level_set_list.h"

/// The levels the game ships: what --level accepts.
constexpr int kLaunchLevels = 32;
/// --level's bound before the --levels set is read; that set's count bounds it after.
constexpr int kMaxLaunchLevel = 100000;

struct TLaunchOptions {
    std::string dataFolder;  ///< --data DIR: the folder holding data/ and sound/; empty: found
    int windowed = -1;       ///< --window 1, --fullscreen 0, -1: as the settings say
    int level = 0;           ///< --level N: a new game straight at level N; 0 none
    std::string levelsFile;  ///< --levels FILE, made absolute; empty: none
    /// --watch FILE: the level source played and reloaded when it changes, made absolute
    /// (the data folder becomes the working folder after); empty: no watch.
    std::string watchFile;
    bool watch = false;    ///< --watch, with or without its FILE
    bool help = false;     ///< --help
    bool version = false;  ///< --version
};

/// The option lines of --help.
const char* LaunchUsage();

/// The line of --version.
const char* LaunchVersion();

/// False with `error` on an unknown option or a bad value. A value follows its option as the
/// next word or after an equals sign (--level=3).
bool ParseLaunchOptions(int argc, char** argv, TLaunchOptions* options, std::string* error);

/// Makes the data folder the working folder and points the written files and the log at
/// their place. The data folder is --data, or else the binary's own folder when it holds the
/// data (a build folder: the files are written beside the data, as always), or else the
/// installed data at BM_DATA_FROM_BINARY from the binary's folder (../share/brindlemoss from
/// bin/, or ../share/games/brindlemoss from games/ in Debian's layout; the files go to the
/// player's folder, PlayerFolder()), or else the working folder. False with `error` when --data is no game
/// data folder or cannot be entered.
bool SetUpFolders(const TLaunchOptions& options, std::string* error);

/// Reads the --levels set (after SetUpFolders); false with the reason when it cannot be
/// played or --level is past its last level. Without --levels, true and `set` untouched.
bool LoadLaunchLevelSet(const TLaunchOptions& options, std::optional<levels::LoadedSet>* set, std::string* error);

/// Where the game looks for level sets: the player's folder's levels/ (and the data folder's
/// when run from a build), then the installed LBreakout sets.
levels::SetPlaces FindSetPlaces();
