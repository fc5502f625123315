// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Every reader of the game's files and of the engine's assets takes a regular file of a sane
// size for its kind only. A FIFO in place of a file used to hold the start-up for ever (the
// reader waited for a writer), and a huge sparse level file took a minute and gigabytes: now
// each is refused at once, with a warning that says what it is, and the reader's default.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

#include "engine/loaders/font_loader.h"
#include "engine/loaders/image_loader.h"
#include "engine/loaders/mesh_loader.h"
#include "engine/loaders/sound_loader.h"
#include "engine/physics/shape_file.h"
#include "game/game.h"
#include "menus/internal/links.h"
#include "platform/log.h"
#include "scores/server_config.h"
#include "state/packs.h"
#include "temp_folder.h"

namespace {

struct ReaderCase {
    const char* kind;
    const char* path;  ///< where the reader looks (working folder)
    uint64_t limit;    ///< the most it takes
    /// Reads the file; true when it took it. `said` gets the warning or error it gave.
    std::function<bool(std::string* said)> read;
};

std::vector<ReaderCase> Readers() {
    return {
        {"texture pack", "data/Forms.dat", kMaxPackFileBytes,
         [](std::string* said) {
             std::vector<uint8_t> image;
             const bool read = ReadPackImage("data\\Forms.dat", 0, &image);
             *said = platform::LastWarning();
             return read;
         }},
        {"level file", "data/Levels.dat", kMaxLevelFileBytes,
         [](std::string* said) {
             TSharedAssets assets;
             TFrameClock clock;
             TRandom random;
             TProgramState state;
             TSavedData saved;
             TGame game(assets, clock, random, state, saved);
             const bool read = game.ReadLevelCount() >= 0;
             *said = "(the level count is unknown)";
             return read;
         }},
        {"shape file", "data/ball.spg", engine::physics::kMaxShapeFileBytes,
         [](std::string* said) {
             engine::physics::ShapeSet shapes;
             return engine::physics::LoadShapeFile("data/ball.spg", &shapes, nullptr, said);
         }},
        {"static shape", "data/wall.ply", engine::physics::kMaxShapeFileBytes,
         [](std::string* said) {
             engine::physics::ShapeSet shapes;
             return engine::physics::LoadShapeFile("data/wall.ply", &shapes, nullptr, said);
         }},
        {"mesh", "data/ball.x", engine::kMaxMeshFileBytes,
         [](std::string* said) {
             engine::MeshData mesh;
             return engine::LoadMeshFile("data/ball.x", &mesh, said);
         }},
        {"image", "data/ball.png", engine::kMaxImageFileBytes,
         [](std::string* said) {
             engine::ImageData image;
             return engine::LoadImageFile("data/ball.png", &image, said);
         }},
        {"font", "data/menu.wid", engine::kMaxFontFileBytes,
         [](std::string* said) {
             engine::FontData font;
             return engine::LoadFontFile("data/menu.wid", &font, said);
         }},
        {"sound", "sound/hit.wav", engine::kMaxSoundFileBytes,
         [](std::string* said) {
             engine::WaveInfo wave;
             return engine::CheckWaveFile("sound/hit.wav", &wave, said);
         }},
        {"score server settings", "data/server.cfg", kMaxServerConfigBytes,
         [](std::string* said) {
             LoadServerConfig("data\\server.cfg");
             *said = platform::LastWarning();
             return said->empty();
         }},
        {"links' site file", "data/site.cfg", kMaxSiteFileBytes,
         [](std::string* said) {
             LoadSiteAddress();
             *said = platform::LastWarning();
             return said->empty();
         }},
    };
}

TEST(FileKinds, EveryReaderRefusesAFifoAtOnce) {
    for (const ReaderCase& reader : Readers()) {
        TempFolder folder;
        std::filesystem::create_directories("data");
        std::filesystem::create_directories("sound");
        ASSERT_EQ(mkfifo(reader.path, 0644), 0) << reader.kind;
        std::string said;
        EXPECT_FALSE(reader.read(&said)) << reader.kind;
        if (said.find("level count") == std::string::npos) {
            EXPECT_NE(said.find("FIFO"), std::string::npos) << reader.kind << ": " << said;
        }
        // The FIFO is left as it was: nothing written over it.
        struct stat st;
        EXPECT_TRUE(lstat(reader.path, &st) == 0 && S_ISFIFO(st.st_mode)) << reader.kind;
    }
}

TEST(FileKinds, EveryReaderRefusesAFileBeyondItsSizeUnread) {
    for (const ReaderCase& reader : Readers()) {
        TempFolder folder;
        std::filesystem::create_directories("data");
        std::filesystem::create_directories("sound");
        { std::ofstream make(reader.path); }
        // Sparse: costs nothing on disk, would cost its size in memory if read.
        std::filesystem::resize_file(reader.path, reader.limit + 1);
        std::string said;
        EXPECT_FALSE(reader.read(&said)) << reader.kind;
        if (said.find("level count") == std::string::npos) {
            EXPECT_NE(said.find("bytes such a file can be"), std::string::npos) << reader.kind << ": " << said;
        }
    }
}

}  // namespace
