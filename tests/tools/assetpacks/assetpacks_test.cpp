// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The texture packs, help pages and fonts as the game reads them: every pack's index must
// describe images inside the file without overlaps, every image the menus ask for must decode,
// the fonts must parse with the renderer's loader and hold every printable character, and
// two runs of the generator must give the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/loaders/font_loader.h"
#include "engine/loaders/image_loader.h"
#include "fonts.h"
#include "output.h"
#include "packs.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

fs::path Generate(const std::string& name) {
    const fs::path root = MakeTempFolder("assetpacks_" + name + "_");
    ag::Output out(root.string());
    ag::GeneratePacks(out);
    ag::GenerateHelpPages(out);
    ag::GenerateFonts(out);
    return root;
}

class Assets : public ::testing::Test {
protected:
    static void SetUpTestSuite() { root_ = Generate("a"); }
    static void TearDownTestSuite() { fs::remove_all(root_); }
    static inline fs::path root_;
};

struct Entry {
    uint32_t offset, size;
};

/// The index of a pack; its length is given by the first image's offset (images follow it).
std::vector<Entry> Index(const std::vector<uint8_t>& pack) {
    std::vector<Entry> out;
    if (pack.size() < 8) return out;
    const uint32_t indexBytes = U32(pack, 0);
    for (size_t at = 0; at + 8 <= indexBytes && at + 8 <= pack.size(); at += 8)
        out.push_back({U32(pack, at), U32(pack, at + 4)});
    return out;
}

TEST_F(Assets, PackIndexesAreConsistentAndEveryUsedImageDecodes) {
    struct Case {
        const char* file;
        std::vector<int> used;
    };
    auto range = [](int a, int b) {
        std::vector<int> v;
        for (int i = a; i <= b; ++i) v.push_back(i);
        return v;
    };
    std::vector<int> forms = range(2, 7);
    for (int i : range(16, 39)) forms.push_back(i);
    for (int i : {46, 48, 49, 50, 51, 54}) forms.push_back(i);
    std::vector<int> options = range(1, 3);
    for (int i : range(5, 27)) options.push_back(i);
    const Case cases[] = {
        {"Loading.dat", range(0, 10)}, {"Forms.dat", forms},          {"OptMenu.dat", options},
        {"BonInd.dat", range(0, 7)},   {"Bonuses.dat", range(0, 16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::vector<uint8_t> pack = ReadAll(root_ / "data" / c.file);
        const std::vector<Entry> index = Index(pack);
        ASSERT_GT(index.size(), size_t(*std::max_element(c.used.begin(), c.used.end())));
        ASSERT_EQ(U32(pack, 0), index.size() * 8) << "the first image starts right after the index";

        std::vector<Entry> sorted = index;
        std::sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) { return a.offset < b.offset; });
        uint64_t end = index.size() * 8;
        for (const Entry& e : sorted) {
            EXPECT_GE(e.offset, end) << "images overlap or reach into the index";
            EXPECT_LE(uint64_t(e.offset) + e.size, pack.size()) << "image runs past the end of the file";
            end = uint64_t(e.offset) + e.size;
        }
        // Every image decodes, the unused fillers too: the engine may be asked for any of them.
        for (size_t n = 0; n < index.size(); ++n) {
            engine::ImageData img;
            std::string why;
            ASSERT_TRUE(engine::DecodeImage(pack.data() + index[n].offset, index[n].size, &img, &why))
                << n << ": " << why;
            EXPECT_GT(img.width, 0);
            EXPECT_GT(img.height, 0);
        }
        for (int n : c.used) {
            engine::ImageData img;
            std::string why;
            ASSERT_TRUE(engine::DecodeImage(pack.data() + index[n].offset, index[n].size, &img, &why));
            EXPECT_GE(std::min(img.width, img.height), 32) << "image " << n << " is only a filler";
            bool painted = false;
            for (size_t i = 3; i < img.rgba.size() && !painted; i += 4) painted = img.rgba[i] > 0;
            EXPECT_TRUE(painted) << "image " << n << " is fully transparent";
        }
    }
}

TEST_F(Assets, HelpPagesDecodeInTheProportionsOfTheirPanel) {
    for (int i = 1; i <= 6; ++i) {
        engine::ImageData img;
        std::string why;
        ASSERT_TRUE(
            engine::LoadImageFile((root_ / "data" / ("Over" + std::to_string(i) + ".png")).string(), &img, &why))
            << i << ": " << why;
        // Shown in the shape of 7.5272727 x 3.1272727 world units (at 1.38 times that size).
        EXPECT_NEAR(double(img.width) / img.height, 7.5272727 / 3.1272727, 0.02) << i;
    }
}

TEST_F(Assets, FontsLoadWithEveryPrintableCharacterAndTheLayoutsPitch) {
    struct Case {
        const char* file;
        const char* sample;                     ///< a text the game prints with this font
        float size, spacing, pitch, tolerance;  ///< expected advance per character
        bool oneAdvance;                        ///< every character advances as far
    } cases[] = {
        // The in-game display right-aligns numbers by 0.35 per character at size 0.5.
        {"_fontg/University Roman LET.wid", "0123456789", 0.5f, 0.1f, 0.35f, 0.01f, false},
        // The options menu centres its texts by 0.25 per character (a pitch of 0.5) at 0.4.
        {"_fontw/Orange LET.wid", "1024x768 800x600 LEFT RIGHT SPACE F12", 0.4f, 0.1f, 0.5f, 0.08f, false},
        // The high-score table's lines: its columns are made with spaces, so every letter of
        // a name advances as far as a digit or a space.
        {"_fontw/Records.wid", " 1   WiMmIl0xyz  123450", 0.3f, 0.2f, 0.434f, 0.001f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        engine::FontData font;
        std::string why;
        ASSERT_TRUE(engine::LoadFontFile((root_ / "data" / c.file).string(), &font, &why)) << why;
        for (int ch = 33; ch <= 126; ++ch) {
            const engine::FontGlyph* g = font.Glyph(static_cast<unsigned char>(ch));
            ASSERT_NE(g, nullptr) << char(ch);
            EXPECT_GT(g->x1, g->x0) << char(ch);
            EXPECT_GT(g->advance, 0) << char(ch);
            int ink = 0;
            for (int y = int(g->y0); y < int(g->y1); ++y)
                for (int x = int(g->x0); x < int(g->x1); ++x) ink += font.atlas[size_t(y) * font.atlasWidth + x] > 128;
            EXPECT_GT(ink, 0) << "no ink in the atlas for " << char(ch);
            if (c.oneAdvance && font.Glyph(' ')) {
                EXPECT_FLOAT_EQ(g->advance, font.Glyph(' ')->advance) << char(ch);
            }
        }
        ASSERT_NE(font.Glyph(' '), nullptr);
        EXPECT_GT(font.Glyph(' ')->advance, 0);
        const size_t n = std::strlen(c.sample);
        const float width = engine::TextAdvance(font, c.sample, c.size, c.spacing) + c.spacing;
        EXPECT_NEAR(width / n, c.pitch, c.tolerance);
    }
}

TEST_F(Assets, GeneratingTwiceGivesTheSameBytes) {
    const fs::path again = Generate("b");
    int files = 0;
    for (const auto& p : fs::recursive_directory_iterator(root_)) {
        if (!p.is_regular_file()) continue;
        const fs::path rel = fs::relative(p.path(), root_);
        EXPECT_EQ(ReadAll(p.path()), ReadAll(again / rel)) << rel;
        ++files;
    }
    EXPECT_EQ(files, 5 + 6 + 3);
    fs::remove_all(again);
}

}  // namespace
