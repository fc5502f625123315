// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The texture-pack reader: index entries, images, and packs cut short.
#include <gtest/gtest.h>

#include "platform/log.h"
#include "state/packs.h"
#include "temp_folder.h"

namespace {

// Appends the value low byte first: 28 becomes 1C 00 00 00.
void PutLe32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

/// Three index entries, then "ABCD" and "EF"; entry 2 claims 100 bytes from offset 28.
std::vector<uint8_t> SmallPack() {
    std::vector<uint8_t> pack;
    // Each entry is an offset and a length. Three entries take 24 bytes, so "ABCD" starts at 24
    // and "EF" at 28, and the pack ends at 30. Entry 2 would reach to 128.
    PutLe32(pack, 24);
    PutLe32(pack, 4);
    PutLe32(pack, 28);
    PutLe32(pack, 2);
    PutLe32(pack, 28);
    PutLe32(pack, 100);
    for (char c : std::string("ABCDEF")) pack.push_back(uint8_t(c));
    return pack;
}

struct PackCase {
    const char* name;
    const char* path;
    uint16_t index;
    bool found;
    const char* bytes;
};

class PackReader : public ::testing::TestWithParam<PackCase> {};

TEST_P(PackReader, ReadsTheImageOrNothing) {
    const PackCase& c = GetParam();
    TempFolder folder;
    WriteBytes("data/Forms.dat", SmallPack());

    // Filled beforehand, to show that a read replaces old contents and a failed one empties them.
    std::vector<uint8_t> image{9, 9};
    EXPECT_EQ(ReadPackImage(c.path, c.index, &image), c.found);
    EXPECT_EQ(std::string(image.begin(), image.end()), c.bytes);
    EXPECT_EQ(platform::WarningCount(), c.found ? 0 : 1);
    // A texture from a bad entry is 0, not an error the caller must catch.
    if (!c.found) {
        EXPECT_EQ(LoadPackedTexture(c.path, c.index, 1004161), 0);
    }
}

// Paths come with backslashes and in another case than the file on disk, and must still be found.
// Index 3 would start at byte 24, where only 6 of an entry's 8 bytes are left.
INSTANTIATE_TEST_SUITE_P(Cases, PackReader,
                         ::testing::Values(PackCase{"FirstImageFromTheFirstEntry", "data\\Forms.dat", 0, true, "ABCD"},
                                           PackCase{"SecondImage", "DATA\\forms.DAT", 1, true, "EF"},
                                           PackCase{"ImagePastTheEnd", "data\\Forms.dat", 2, false, ""},
                                           PackCase{"EntryPastTheEnd", "data\\Forms.dat", 3, false, ""},
                                           PackCase{"LastPossibleIndex", "data\\Forms.dat", 65535, false, ""},
                                           PackCase{"MissingPack", "data\\Bonuses.dat", 0, false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
