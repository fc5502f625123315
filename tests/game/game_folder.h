// A temporary working folder holding a copy of the game's generated data (and sound), for
// runs of the whole program through the playtest harness. BM_DATA_DIR (and BM_SOUND_DIR) name
// the build's folders.
#pragma once

#include <cstdlib>
#include <filesystem>

#include "temp_dir.h"

inline std::filesystem::path FolderWithGameData(bool withSound = false) {
    const std::filesystem::path folder = MakeTempFolder("bm-game-");
    std::filesystem::create_directories(folder / "data");
    for (const auto& entry : std::filesystem::directory_iterator(BM_DATA_DIR))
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
