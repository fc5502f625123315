// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The game's command line and the choice of its folders.
#include "app/internal/launch.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/log.h"
#include "platform/platform.h"

namespace {

/// The file every game data folder has; the rest of the data may be missing (a warning and a
/// default each), but without the levels there is no game.
bool HoldsGameData(const std::string& folder) {
    // The empty test comes first because an empty name would otherwise probe "/data/Levels.dat" at
    // the root of the file system.
    return !folder.empty() && platform::FileExists(folder + "/data/Levels.dat");
}

/// `path` from the working folder as it is now; the path itself when that cannot be told.
std::string Absolute(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

// Strips every trailing slash but keeps a lone "/", so the root stays a valid path: "/opt/game//"
// becomes "/opt/game". SetUpFolders can then append "/../share/brindlemoss" without doubling the
// slash.
std::string WithoutSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace

const char* LaunchUsage() {
    return "usage: brindlemoss [--window | --fullscreen] [--levels FILE] [--level N] [--watch [FILE]]\n"
           "                  [--data DIR]\n"
           "\n"
           "  --window       play in a window this time (the options menu can keep it)\n"
           "  --fullscreen   play in full screen this time\n"
           "  --levels FILE  play the level set in FILE (a .dat level file, a .lvl level source or\n"
           "                 an LBreakout level set); it becomes the chosen set. A set that cannot\n"
           "                 be played is refused with the reason before the window opens\n"
           "  --level N      start a new game straight at level N, 1 to 32 (for trying levels),\n"
           "                 or to the level count of the --levels set\n"
           "  --watch        with --levels FILE (a .lvl level source): start the level in play\n"
           "                 again whenever FILE changes; its errors and its fairness verdict\n"
           "                 show at the top of the field, and an unfair level still plays (for\n"
           "                 making levels). --watch FILE is the same as --levels FILE --watch\n"
           "  --data DIR     read the game's data from DIR (the folder holding data/ and sound/);\n"
           "                 settings and high scores are then kept in DIR/data too\n"
           "  --version      the game's version\n"
           "  --help         this text\n"
           "\n"
           "An option's value may also follow an equals sign: --level=3, --data=DIR.\n"
           "The start-game menu chooses among the sets in levels/ of the player's folder and\n"
           "the installed LBreakout sets.\n"
           "\n"
           "Without --data the game reads the data beside its binary (a build folder) or in\n" BM_DATA_FROM_BINARY
           " (an installed game, which keeps settings, high scores,\n"
           "replays, screenshots and its log in $XDG_DATA_HOME/brindlemoss, by default\n"
           "~/.local/share/brindlemoss).\n"
           "\n"
           "Keys: the arrows or the mouse move the bat, Space or the left button launches and\n"
           "fires, P or Pause pauses, Esc leaves the game, F12 minimises, Print Screen saves a\n"
           "screenshot. The game needs a display (X11 or Wayland).\n"
           "\n"
           "Exit status: 0 when the game was closed, 1 when its window or engine could not be\n"
           "opened, 2 for a bad option or data folder, 3 without a display.\n";
}

const char* LaunchVersion() { return "Brindle Moss (brindlemoss) " BM_VERSION "\n"; }

namespace {

/// What the options say together: --watch joined with --levels, --level within the shipped set
/// when no other is named.
bool CheckLaunchCombination(TLaunchOptions* options, std::string* error) {
    if (options->watch) {
        // `--levels FILE --watch` and `--watch FILE` are one: the watch reads, compiles and
        // judges the source itself, and an unfair one still plays (its verdict on screen).
        if (options->watchFile.empty()) options->watchFile = options->levelsFile;
        if (options->watchFile.empty()) {
            *error = "--watch needs the level source to watch: --levels FILE --watch, or --watch FILE";
            return false;
        }
        if (!options->levelsFile.empty() && options->levelsFile != options->watchFile) {
            *error = "--watch watches the set that --levels plays: give one file";
            return false;
        }
        if (std::filesystem::path(options->watchFile).extension() != ".lvl") {
            *error = "--watch takes a level source (.lvl): " + options->watchFile;
            return false;
        }
        options->levelsFile.clear();
    }
    if (options->levelsFile.empty() && !options->watch && options->level > kLaunchLevels) {
        *error = "--level takes a level number from 1 to " + std::to_string(kLaunchLevels);
        return false;
    }
    return true;
}

}  // namespace

bool ParseLaunchOptions(int argc, char** argv, TLaunchOptions* options, std::string* error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // "--option=value" is "--option value".
        std::string value;
        bool hasValue = i + 1 < argc;
        bool inlineValue = false;
        const size_t equals = arg.find('=');
        if (arg.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = arg.substr(equals + 1);
            arg.resize(equals);
            hasValue = inlineValue = true;
        } else if (hasValue) {
            value = argv[i + 1];
        }
        // --watch names its source as the next word only when that word is no option: alone it
        // watches the source the game plays.
        const bool watchNamesFile = arg == "--watch" && (inlineValue || (hasValue && value.rfind('-', 0) != 0));
        const bool takesValue = arg == "--level" || arg == "--data" || arg == "--levels" || watchNamesFile;
        const bool flag = arg == "--help" || arg == "--version" || arg == "--window" || arg == "--fullscreen";
        if (inlineValue && flag) {
            *error = arg + " takes no value";
            return false;
        }
        // The value was the next word: step over it.
        if (takesValue && hasValue && !inlineValue) ++i;
        if (inlineValue && !takesValue) {
            *error = "unknown option " + arg;
            return false;
        }
        if (arg == "--help" || arg == "-h") {
            options->help = true;
        } else if (arg == "--version") {
            options->version = true;
        } else if (arg == "--window") {
            options->windowed = 1;
        } else if (arg == "--fullscreen") {
            options->windowed = 0;
        } else if (arg == "--level") {
            char* end = nullptr;
            const long level = hasValue ? std::strtol(value.c_str(), &end, 10) : 0;
            // Up to the set's count, known once the set is read (CheckLaunchLevel).
            if (!hasValue || value.empty() || *end != 0 || level < 1 || level > kMaxLaunchLevel) {
                *error = "--level takes a level number from 1 to " + std::to_string(kLaunchLevels);
                return false;
            }
            options->level = int(level);
        } else if (arg == "--levels") {
            if (!hasValue || value.empty()) {
                *error = "--levels takes a level set file";
                return false;
            }
            // Named from where the game was started; the data folder becomes the working one.
            options->levelsFile = Absolute(value);
        } else if (arg == "--data") {
            if (!hasValue || value.empty()) {
                *error = "--data takes a folder";
                return false;
            }
            options->dataFolder = value;
        } else if (arg == "--watch") {
            options->watch = true;
            if (watchNamesFile && !value.empty()) options->watchFile = Absolute(value);
        } else {
            *error = "unknown option " + arg;
            return false;
        }
    }
    return CheckLaunchCombination(options, error);
}

bool LoadLaunchLevelSet(const TLaunchOptions& options, std::optional<levels::LoadedSet>* set, std::string* error) {
    if (options.levelsFile.empty()) return true;
    levels::LoadedSet loaded = levels::LoadLevelSet(options.levelsFile);
    if (!loaded.Playable()) {
        *error = loaded.refusal;
        return false;
    }
    if (options.level > loaded.levelCount) {
        *error = "--level takes a level number from 1 to " + std::to_string(loaded.levelCount) + " for " +
                 options.levelsFile;
        return false;
    }
    *set = std::move(loaded);
    return true;
}

levels::SetPlaces FindSetPlaces() {
    levels::SetPlaces places;
    if (!platform::SaveFolder().empty()) {
        places.playerFolders.push_back(platform::SaveFolder() + "levels");
    } else {
        // A game run from its data folder: the player's sets, and the ones dropped beside
        // the data. The player's folder is only looked into here, not made.
        const std::string home = platform::DataHome(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), nullptr);
        if (!home.empty()) places.playerFolders.push_back(home + "brindlemoss/levels");
        std::error_code ignored;
        places.playerFolders.push_back((std::filesystem::current_path(ignored) / "levels").string());
    }
    places.lbreakoutFolders = {"/usr/share/games/lbreakouthd/levels", "/usr/share/games/lbreakout2/levels"};
    return places;
}

bool SetUpFolders(const TLaunchOptions& options, std::string* error) {
    std::string data;
    bool installed = false;
    const std::string program = WithoutSlash(platform::ProgramFolder());
    if (!options.dataFolder.empty()) {
        data = options.dataFolder;
        if (!HoldsGameData(data)) {
            *error = "--data " + data + ": no game data there (data/Levels.dat is missing)";
            return false;
        }
    } else if (HoldsGameData(program)) {
        data = program;
    } else if (HoldsGameData(program + "/" BM_DATA_FROM_BINARY)) {
        data = program + "/" BM_DATA_FROM_BINARY;
        installed = true;
    }
    if (!data.empty() && chdir(data.c_str()) != 0) {
        *error = "cannot enter the data folder " + data + ": " + std::strerror(errno);
        return false;
    }
    if (installed) {
        // The installed data is read only: what the game writes goes to the player's folder.
        // No log line may land in the data before the log knows its place.
        platform::SetLogFile("");
        const std::string player = platform::PlayerFolder();
        if (!player.empty()) {
            platform::SetSaveFolder(player);
            platform::SetLogFile(player + "brindlemoss.log");
        } else {
            // Never into the install folder: this run's scores and choices are not kept.
            platform::SetSavingOn(false);
            platform::LogWarning("playing without saving: settings, high scores and replays are not kept this time");
        }
    }
    return true;
}
