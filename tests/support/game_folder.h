// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// A temporary working folder holding a copy of the game's generated data (and sound), for
// runs of the whole program through the playtest harness. BM_DATA_DIR (and BM_SOUND_DIR) name
// the build's folders.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/log.h"
#include "temp_folder.h"

/// What a run of the game from the build folder writes beside the data: the saved files, the
/// lock, the size and site files, replays, screenshots, half-written and set-aside files.
inline bool WrittenByARun(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    for (const char* written : {"settings.dat", "records.dat", "server.cfg", "window.cfg", "site.cfg", "boss.dat",
                                "saves.lock", "brindlemoss.log", "replays", "screenshots"})
        if (name == written) return true;
    // A level set's tables and replays (records-<set>.dat, replays-<set>).
    if (name.rfind("records-", 0) == 0 || name.rfind("replays-", 0) == 0) return true;
    return file.extension() == ".tmp" || file.extension().string().rfind(".bad", 0) == 0;
}

/// The copy holds the data as the build made it: other tests may be writing beside it while
/// it is copied, and a run on the copy must depend on nothing but its own input.
inline std::filesystem::path FolderWithGameData(bool withSound = false) {
    const std::filesystem::path folder = MakeTempFolder("bm-game-");
    std::filesystem::create_directories(folder / "data");
    for (const auto& entry : std::filesystem::directory_iterator(BM_DATA_DIR))
        if (!WrittenByARun(entry.path()))
            std::filesystem::copy(entry.path(), folder / "data" / entry.path().filename());
#ifdef BM_SOUND_DIR
    if (withSound) {
        std::filesystem::create_directories(folder / "sound");
        for (const auto& entry : std::filesystem::directory_iterator(BM_SOUND_DIR))
            std::filesystem::copy(entry.path(), folder / "sound" / entry.path().filename());
    }
#endif
    return folder;
}

/// A folder of game data with its sound for one test, the log kept off disk, removed at the
/// end of the test.
struct TGameDataFolder {
    std::filesystem::path path = FolderWithGameData(true);
    TGameDataFolder() { platform::SetLogFile(""); }
    ~TGameDataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};
