// The game's command line and the choice of its folders.
#include "app/launch.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/log.h"
#include "platform/platform.h"

namespace {

/// The file every game data folder has; the rest of the data may be missing (a warning and a
/// default each), but without the levels there is no game.
bool HoldsGameData(const std::string& folder) {
    return !folder.empty() && platform::FileExists(folder + "/data/Levels.dat");
}

std::string WithoutSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace

const char* LaunchUsage() {
    return "usage: brindlemoss [--window | --fullscreen] [--level N] [--data DIR]\n"
           "\n"
           "  --window       play in a window this time (the options menu can keep it)\n"
           "  --fullscreen   play in full screen this time\n"
           "  --level N      start a new game straight at level N (for trying levels)\n"
           "  --data DIR     read the game's data from DIR (the folder holding data/ and sound/);\n"
           "                 settings and high scores are then kept in DIR/data too\n"
           "  --help         this text\n"
           "\n"
           "Without --data the game reads the data beside its binary (a build folder) or in\n"
           "../share/brindlemoss (an installed game, which keeps settings, high scores and its\n"
           "log in $XDG_DATA_HOME/brindlemoss, by default ~/.local/share/brindlemoss).\n";
}

bool ParseLaunchOptions(int argc, char** argv, TLaunchOptions* options, std::string* error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            options->help = true;
        } else if (arg == "--window") {
            options->windowed = 1;
        } else if (arg == "--fullscreen") {
            options->windowed = 0;
        } else if (arg == "--level") {
            char* end = nullptr;
            const long level = hasValue ? std::strtol(argv[i + 1], &end, 10) : 0;
            if (!hasValue || end == argv[i + 1] || *end != 0 || level < 1 || level > 999) {
                *error = "--level takes a level number from 1";
                return false;
            }
            options->level = int(level);
            ++i;
        } else if (arg == "--data") {
            if (!hasValue || argv[i + 1][0] == 0) {
                *error = "--data takes a folder";
                return false;
            }
            options->dataFolder = argv[++i];
        } else {
            *error = "unknown option " + arg;
            return false;
        }
    }
    return true;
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
    } else if (HoldsGameData(program + "/../share/brindlemoss")) {
        data = program + "/../share/brindlemoss";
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
