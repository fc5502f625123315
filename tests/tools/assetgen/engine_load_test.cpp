// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Every file of the manifest goes through the engine's own loaders, as the game loads it,
// on the headless engine in the runtime folder: no warning may come out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/internal/backend.h"
#include "manifest.h"
#include "platform/log.h"
#include "platform/platform.h"

namespace {

// Routes each manifest entry to an engine creation call by its extension and, for meshes, its file
// name, then checks the handle and the warning count. The fixture makes the runtime folder
// current, so relative paths start there, and selects headless operation before it opens a window
// and the engine. Entries with no matching branch are skipped and not counted.
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class EngineLoad : public ::testing::Test {
protected:
    void SetUp() override {
        // The working folder belongs to the whole process, so it is saved before the change and
        // put back in TearDown.
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(BM_RUNTIME_DIR);
        platform::SetLogFile("");
        platform::ResetWarnings();
        platform::SetHeadless(true);
        engine::UseBackends(engine::CreateHeadlessRender(), engine::CreateHeadlessSound());
        window_ = platform::CreateWindow(platform::WindowDesc{});
        const int32_t block[6] = {0, 0, 15360000, 0, 0, -1};
        // A failed assertion here skips the test body, but GoogleTest still runs TearDown.
        ASSERT_TRUE(i3ImpactOpen(window_, 0));
        ASSERT_TRUE(i3ImpactSettings(block));
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the engine closes while its window still exists.
        i3ImpactClose();
        platform::DestroyWindow(window_);
        std::filesystem::current_path(previous_);
    }
    int32_t window_ = 0;
    std::filesystem::path previous_;
};

TEST_F(EngineLoad, EveryManifestFileLoadsWithoutAWarning) {
    const iHandle camera = iCameraCreate(0, 0, 1, 1);
    const iHandle body = iBodySGCreate("data\\Stand_bita_.spg", 10000);
    int loaded = 0;
    for (const auto& e : ag::ReadManifest(BM_ASSET_MANIFEST)) {
        const std::string& p = e.gamePath;
        const std::string file = std::filesystem::path(ag::DiskRelative(p)).filename().string();
        // Taken anew for each file, so a warning is charged to the file that raised it and not to
        // those after it.
        const int before = platform::WarningCount();
        iHandle h = 0;
        // Must come before the plain ".x" branch, which would otherwise take the monsters as well.
        // Monit.x is left to that branch.
        if (EndsWith(p, ".x") && file.rfind("Mon", 0) == 0 && file != "Monit.x") {
            h = iSkinMeshCreate(p.c_str());
        } else if (EndsWith(p, ".x")) {
            h = iMeshCreate(p.c_str());
            if (file.rfind("Bita", 0) == 0 && file.find("part") == std::string::npos) {
                // A bat is loaded once whole and then part by part, using the eleven parts that
                // the asset file test requires.
                for (int part = 0; part < 11; ++part) {
                    EXPECT_NE(iBodyMeshPartCreate(p.c_str(), part, body), 0);
                }
            }
        } else if (EndsWith(p, ".png") || EndsWith(p, ".jpg") || EndsWith(p, ".bmp") || EndsWith(p, ".dds")) {
            h = iTextureCreate(p.c_str());
        } else if (EndsWith(p, ".wid")) {
            h = iFontCreate(p.c_str(), camera);
        } else if (EndsWith(p, ".wav") || EndsWith(p, ".WAV")) {
            h = iSoundCreate(p.c_str(), 0);
        } else if (EndsWith(p, ".spg") || EndsWith(p, ".ply")) {
            h = iBodySGCreate(p.c_str(), 100);
        } else if (EndsWith(p, ".dat") && p != "data\\Levels.dat") {
            // A pack: each image as the game hands it to the engine.
            std::ifstream f(ag::DiskRelative(p), std::ios::binary);
            const std::vector<uint8_t> b{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
            ASSERT_GE(b.size(), 8u) << p;
            const uint32_t first = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
            // The first image's offset doubles as the length of the index: an offset of 80 means
            // 80 / 8 = 10 images.
            for (uint32_t n = 0; n < first / 8; ++n) {
                uint32_t off = 0, size = 0;
                for (int k = 0; k < 4; ++k)
                    off |= uint32_t(b[n * 8 + k]) << (8 * k), size |= uint32_t(b[n * 8 + 4 + k]) << (8 * k);
                ASSERT_LE(size_t(off) + size, b.size()) << p << " image " << n;
                EXPECT_NE(iTextureCreateFromMemory(b.data() + off, int32_t(size), 1000 + int32_t(n)), 0);
            }
            // A pack has no handle of its own. Its images were checked one by one, so any non-zero
            // value satisfies the common check below.
            h = 1;
        } else {
            // Reached by Levels.dat, which the pack branch excludes, and by extensions without a
            // branch.
            continue;
        }
        EXPECT_NE(h, 0) << p;
        EXPECT_EQ(platform::WarningCount(), before) << p << ": " << platform::LastWarning();
        ++loaded;
    }
    EXPECT_GT(loaded, 120);
    // The help pages spell the quad "data\Sprite.x": the same file.
    const int before = platform::WarningCount();
    EXPECT_NE(iMeshCreate("data\\Sprite.x"), 0);
    EXPECT_EQ(platform::WarningCount(), before) << platform::LastWarning();
}

}  // namespace
