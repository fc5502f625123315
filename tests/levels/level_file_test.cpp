// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The level sources, the level file's layout and the compile/decompile round trip.
#include <gtest/gtest.h>

#include <cstring>

#include "levels/level_binary.h"
#include "levels/level_sources.h"
#include "levels/level_text.h"

using namespace levels;

namespace {

// Copies the bytes instead of casting the pointer, because 30-byte path points can leave later
// integers off a 4-byte boundary. There is no bounds check: the caller has to make sure that four
// bytes exist at the offset.
int32_t I32At(const std::vector<uint8_t>& b, size_t at) {
    int32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);  // little-endian host
    return v;
}

// Reals take ten bytes in the file. The layout test uses values such as 0.25 and 20.5, which a
// double holds exactly, so they can be compared with plain equality.
double RealAt(const std::vector<uint8_t>& b, size_t at) { return ToDouble(FromBytes(b.data() + at)); }

// Unlike the assertions in the tests, a parse failure here does not stop the caller, which goes on
// with whatever was read.
LevelSet Parse(const std::string& text) {
    LevelSet set;
    std::vector<std::string> errors;
    EXPECT_TRUE(ParseLevelText(text, "fixture.lvl", set, errors)) << (errors.empty() ? "" : errors[0]);
    return set;
}

// Runs the whole circle: bytes to levels, each level to text, text back to levels, then to bytes.
// Each level is parsed on its own and appended to the same set, so the order of the levels is kept
// and the result can be compared with the input directly.
std::vector<uint8_t> Recompile(const std::vector<uint8_t>& file) {
    LevelSet decoded;
    std::string error;
    EXPECT_TRUE(DecodeLevelFile(file, decoded, error)) << error;
    LevelSet reparsed;
    for (const Level& level : decoded) {
        std::vector<std::string> errors;
        EXPECT_TRUE(ParseLevelText(FormatLevel(level), "decompiled.lvl", reparsed, errors));
    }
    return EncodeLevelFile(reparsed);
}

const char kTwoLevels[] = R"(
level "one"
block cube 3 -8 20
path -30 20 0.25
path 30 20.5 0.5
block circle 8 0 35
level "two"
block triangle 2 12 -4
)";

// Walks the file by hand. A block record takes 32 bytes: kind, material, x, z and path count, as 4
// + 4 + 10 + 10 + 4. With this fixture level 1 starts at 12, its path points at 44, the circle at
// 104, the end record at 136 and level 2 at 168, for 232 bytes in all.
TEST(LevelFile, LayoutOfRecordsPathsAndEndMarkers) {
    const std::vector<uint8_t> f = EncodeLevelFile(Parse(kTwoLevels));
    EXPECT_EQ(I32At(f, 0), 2);
    // Table entries are offsets from the start of the file, not from the end of the table.
    const size_t first = static_cast<size_t>(I32At(f, 4));
    const size_t second = static_cast<size_t>(I32At(f, 8));
    EXPECT_EQ(first, 12u);  // count, then the entries of levels 1 and 2

    // Moving cube: its record, then exactly two 30-byte path points.
    EXPECT_EQ(I32At(f, first), 1);
    EXPECT_EQ(I32At(f, first + 4), 3);
    EXPECT_EQ(RealAt(f, first + 8), -8.0);
    EXPECT_EQ(RealAt(f, first + 18), 20.0);
    EXPECT_EQ(I32At(f, first + 28), 2);
    const size_t p = first + 32;
    EXPECT_EQ(RealAt(f, p), -30.0);
    EXPECT_EQ(RealAt(f, p + 10), 20.0);
    EXPECT_EQ(RealAt(f, p + 20), 0.25);
    EXPECT_EQ(RealAt(f, p + 30), 30.0);
    EXPECT_EQ(RealAt(f, p + 40), 20.5);
    EXPECT_EQ(RealAt(f, p + 50), 0.5);
    // Two points of 30 bytes each. Nothing pads the path, so the next record begins directly after
    // the last point.
    const size_t circle = p + 60;
    EXPECT_EQ(I32At(f, circle), 3);
    EXPECT_EQ(I32At(f, circle + 4), 8);
    EXPECT_EQ(I32At(f, circle + 28), 0);

    // A whole 32-byte end record, then level 2 right behind it.
    const size_t end = circle + 32;
    EXPECT_EQ(I32At(f, end), -1);
    // The rest of the end record has to be zero, not leftover memory, or equal levels would not
    // give equal files.
    for (size_t i = 4; i < 32; ++i) EXPECT_EQ(f[end + i], 0) << i;
    EXPECT_EQ(second, end + 32);
    EXPECT_EQ(I32At(f, second), 2);
    EXPECT_EQ(I32At(f, second + 32), -1);
    EXPECT_EQ(f.size(), second + 64);
}

TEST(LevelFile, EmptyLevelIsJustTheEndRecord) {
    const std::vector<uint8_t> f = EncodeLevelFile(Parse("level \"empty\"\n"));
    // The header is the count and a single table entry, 8 bytes, so the end record starts at
    // offset 8.
    ASSERT_EQ(f.size(), 8u + 32u);
    EXPECT_EQ(I32At(f, 4), 8);
    EXPECT_EQ(I32At(f, 8), -1);
}

// A grid statement gives the column step, the row step, the z of the first row and optionally the
// x of the centre. Three cells at step 8 fall on -8, 0 and 8, two cells on -4 and 4, and the
// second row drops by 7.5 from 40 to 32.5. An empty cell gives no block but still counts for the
// centring.
TEST(LevelFile, GridRowsAreCentredOnTheirX) {
    const LevelSet set = Parse("grid 8 7.5 40\nrow c1 .. o2\nrow t3 t4\n\ngrid 10 10 0 -20\nrow c8\n");
    ASSERT_EQ(set.size(), 1u);
    const auto& b = set[0].blocks;
    ASSERT_EQ(b.size(), 5u);
    struct Want {
        int32_t kind, material;
        double x, z;
    } want[] = {
        {kCube, 1, -8, 40}, {kCircle, 2, 8, 40}, {kTriangle, 3, -4, 32.5}, {kTriangle, 4, 4, 32.5}, {kCube, 8, -20, 0}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(b[i].kind, want[i].kind) << i;
        EXPECT_EQ(b[i].material, want[i].material) << i;
        EXPECT_EQ(ToDouble(b[i].x), want[i].x) << i;
        EXPECT_EQ(ToDouble(b[i].z), want[i].z) << i;
    }
}

TEST(LevelFile, SourceErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"row c1", ":1: row before any grid"},
        {"grid 8 8 40\nrow c9", ":2: row: bad cell 'c9'"},
        {"grid 8 8 40\nrow x1", ":2: row: bad cell 'x1'"},
        {"grid 8 8", ":1: expected: grid"},
        {"path 0 0 1", ":1: path before any block"},
        {"block pyramid 1 0 0", ":1: block: bad kind 'pyramid'"},
        {"block cube 1 abc 0", ":1: block: bad number"},
        {"block cube 1 0 nan", ":1: block: bad number"},
        {"block cube 1 0 0\npath 1 2", ":2: expected: path"},
        {"level \"open", ":1: unterminated quote"},
        {"\n\nfrobnicate 3", ":3: unknown statement 'frobnicate'"},
        {"set", ":1: expected: set \"name\""},
        {"author \"\"", ":1: expected: author \"name\""},
    };
    for (const Case& c : cases) {
        LevelSet set;
        std::vector<std::string> errors;
        EXPECT_FALSE(ParseLevelText(c.text, "bad.lvl", set, errors)) << c.text;
        ASSERT_FALSE(errors.empty()) << c.text;
        // The file name is put in front of the expected text, so the match covers name, line and
        // message together. Only the first error is looked at.
        EXPECT_NE(errors[0].find(std::string("bad.lvl") + c.message), std::string::npos) << errors[0];
    }
}

TEST(LevelFile, SetNameAndAuthorSurviveTheRoundTripAndStoreNothing) {
    const SetInfo info{"Moss Garden", "A. Player"};
    const std::string text = FormatSetInfo(info) + "level \"One\"\nblock cube 1 0 20\n";
    LevelSet set;
    std::vector<std::string> errors;
    SetInfo read;
    // The streamed message is evaluated only when the assertion fails, so indexing the list does
    // no harm on success, when it is empty.
    ASSERT_TRUE(ParseLevelText(text, "set.lvl", set, errors, &read)) << errors[0];
    EXPECT_EQ(read.name, info.name);
    EXPECT_EQ(read.author, info.author);
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0].title, "One");
    // Without a place for them the statements are read and dropped; the levels are the same.
    LevelSet plain;
    ASSERT_TRUE(ParseLevelText(text, "set.lvl", plain, errors));
    // Equal bytes show that asking for the set's name and author changes nothing in what is
    // compiled.
    EXPECT_EQ(EncodeLevelFile(plain), EncodeLevelFile(set));
}

// The byte comparison alone would miss an encoder that loses the same thing each time, since the
// second pass would lose it too. The decoded blocks are therefore also held against the parsed
// ones; for paths only the number of points is compared.
TEST(LevelFile, WholeLevelSetRecompilesByteForByte) {
    std::vector<std::string> errors;
    LevelSet set;
    ASSERT_TRUE(LoadLevelSources(ExpandSourcePaths({BM_LEVELS_DIR}, errors), set, errors)) << errors[0];
    const std::vector<uint8_t> file = EncodeLevelFile(set);
    EXPECT_EQ(Recompile(file), file);

    LevelSet decoded;
    std::string error;
    ASSERT_TRUE(DecodeLevelFile(file, decoded, error));
    ASSERT_EQ(decoded.size(), set.size());
    for (size_t n = 0; n < set.size(); ++n) {
        ASSERT_EQ(decoded[n].blocks.size(), set[n].blocks.size()) << n;
        for (size_t i = 0; i < set[n].blocks.size(); ++i) {
            const Block& a = set[n].blocks[i];
            const Block& b = decoded[n].blocks[i];
            EXPECT_TRUE(a.kind == b.kind && a.material == b.material && a.x == b.x && a.z == b.z &&
                        a.path.size() == b.path.size())
                << "level " << n + 1 << " block " << i + 1;
        }
    }
}

// The parser takes kind 7 and material -3 as they stand; ranges are the business of the level
// check. The raw form carries the sign and exponent bits, then the 64-bit significand, and is
// needed where a decimal read as a double would lose bits.
TEST(LevelFile, ValuesNoDoubleHoldsAndOddFieldsSurviveTheRoundTrip) {
    LevelSet set = Parse("block 7 -3 0.1 1e-310\npath -0 raw:3fff:8000000000000001 raw:7fff:c000000000000000\n");
    const std::vector<uint8_t> file = EncodeLevelFile(set);
    EXPECT_EQ(Recompile(file), file);
    // This significand uses its first and its last bit, 64 bits apart, while a double keeps 53.
    // FormatReal falls back to the raw form here and writes -12.25, which a double holds, as a
    // decimal.
    EXPECT_EQ(FormatReal(Ext80{0x8000000000000001ull, 0x3FFF}), "raw:3fff:8000000000000001");
    EXPECT_EQ(FormatReal(FromDouble(-12.25)), "-12.25");
}

TEST(LevelFile, DecoderRejectsDamagedFiles) {
    const std::vector<uint8_t> good = EncodeLevelFile(Parse(kTwoLevels));
    // Damages one integer in a fresh copy, so the cases do not affect each other.
    auto with = [&](size_t at, int32_t v) {
        std::vector<uint8_t> f = good;
        std::memcpy(f.data() + at, &v, 4);
        return f;
    };
    const size_t first = static_cast<size_t>(I32At(good, 4));
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
    } cases[] = {
        {"empty", {}},
        {"count larger than the table", with(0, 1000)},
        {"negative count", with(0, -2)},
        {"offset past the end", with(4, 1 << 20)},
        {"list without its end record", std::vector<uint8_t>(good.begin(), good.end() - 40)},
        {"path count past the end", with(first + 28, 1 << 24)},
        {"negative path count", with(first + 28, -1)},
    };
    for (const auto& c : cases) {
        LevelSet set;
        std::string error;
        EXPECT_FALSE(DecodeLevelFile(c.file, set, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

}  // namespace
