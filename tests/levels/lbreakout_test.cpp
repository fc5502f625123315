// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The LBreakout reader on a small set of our own (data/lbreakout_fixture: every letter class,
// an empty row, a level of eighteen rows, a walled pocket, a row of fifteen cells) and on
// damaged copies of it: where the blocks land, what each letter becomes, and how a bad file is
// refused.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "levels/lbreakout.h"
#include "levels/level_check.h"
#include "levels/level_rows.h"
#include "levels/level_sources.h"
#include "levels/level_text.h"

using namespace levels;

namespace {

std::string FixtureText() {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ReadFileBytes(BM_LEVELS_TEST_DATA "/lbreakout_fixture", bytes));
    return {bytes.begin(), bytes.end()};
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

struct Import {
    bool ok = false;
    LevelSet set;
    SetInfo info;
    std::vector<std::string> errors;
    LBreakoutFits fits;
};

Import ImportText(const std::string& text, const std::string& source = "sets/Moss-Fixture") {
    Import r;
    r.ok = ImportLBreakout(text, source, r.set, r.info, r.errors, r.fits);
    return r;
}

// Blocks by where they stand.
std::map<std::pair<double, double>, Block> ByPlace(const Level& level) {
    std::map<std::pair<double, double>, Block> out;
    for (const Block& b : level.blocks) out[{ToDouble(b.x), ToDouble(b.z)}] = b;
    return out;
}

double ColumnX(int column) { return (column - 6.5) * 8; }

// A set of one level drawn by `rows` (the rest of its 18 rows empty).
std::string OneLevel(std::vector<std::string> rows) {
    rows.resize(18, std::string(14, '.'));
    std::string text = "Version: 1.00\nLevel:\nCy Fern\nTitle\nBricks:\n";
    for (const std::string& r : rows) text += r + "\n";
    text += "Bonus:\n";
    for (int i = 0; i < 18; ++i) text += std::string(14, '.') + "\n";
    return text;
}

}  // namespace

TEST(LBreakoutImport, ReadsTheFixtureSetWithItsNameAuthorAndTitles) {
    const Import r = ImportText(FixtureText());
    ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors[0]);
    EXPECT_TRUE(r.errors.empty());
    ASSERT_EQ(r.set.size(), 3u);
    EXPECT_EQ(r.set[0].title, "Every Letter");
    EXPECT_EQ(r.set[1].title, "Eighteen Rows");
    EXPECT_EQ(r.set[2].title, "Moss Pocket");
    EXPECT_EQ(r.set[0].source, "sets/Moss-Fixture");
    EXPECT_EQ(r.info.name, "Moss-Fixture");  // the file's name: the files name no set
    EXPECT_EQ(r.info.author, "Ana Moss");    // two levels of three
    EXPECT_EQ(r.fits.asDrawn, 2);
    EXPECT_EQ(r.fits.merged, 1);
}

TEST(LBreakoutImport, AuthorOfFewerThanHalfTheLevelsGivesVarious) {
    std::vector<std::string> lines = SplitLines(FixtureText());
    lines[43] = "Cy Fern";  // the second level's author (line 44)
    EXPECT_EQ(ImportText(JoinLines(lines)).info.author, "various");
}

TEST(LBreakoutImport, EachLetterClassBecomesItsMaterialAndShape) {
    const Import r = ImportText(FixtureText());
    ASSERT_EQ(r.set.size(), 3u);
    const auto blocks = ByPlace(r.set[0]);
    // The first row with bricks lies at the top of the band; the empty row below it is kept.
    // Its fourteen colours come in order, so they take materials 1, 2, 3 in turn.
    struct Case {
        char letter;
        int column;
        double z;
        int32_t kind, material;
    };
    const Case cases[] = {
        {'a', 0, 45, kCube, 1},     {'b', 1, 45, kCube, 2},     {'c', 2, 45, kCube, 3},   {'d', 3, 45, kCube, 1},
        {'k', 10, 45, kCube, 2},    {'z', 13, 45, kCube, 2},    {'#', 0, 29, kCube, 8},   {'@', 1, 29, kCircle, 8},
        {'*', 2, 29, kTriangle, 3}, {'!', 3, 29, kTriangle, 1}, {'v', 4, 29, kCircle, 4}, {'E', 5, 29, kTriangle, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.letter));
        const auto it = blocks.find({ColumnX(c.column), c.z});
        ASSERT_NE(it, blocks.end());
        EXPECT_EQ(it->second.kind, c.kind);
        EXPECT_EQ(it->second.material, c.material);
        EXPECT_EQ(it->second.line, 2);  // the level's "Level:" line
    }
    EXPECT_EQ(blocks.size(), 14u + 6u);
}

// Plain colours take materials 1, 2, 3 in turn as they first appear in the level.
TEST(LBreakoutImport, PlainColoursTakeMaterialsInTheOrderTheyAppear) {
    const Import r = ImportText(OneLevel({"..............", "zzzzkkkkdddd..", "..........aaaa"}));
    ASSERT_EQ(r.set.size(), 1u);
    const auto blocks = ByPlace(r.set[0]);
    const std::pair<int, int32_t> cases[] = {{0, 1}, {4, 2}, {8, 3}};
    for (const auto& [column, material] : cases) EXPECT_EQ(blocks.at({ColumnX(column), 45}).material, material);
    EXPECT_EQ(blocks.at({ColumnX(13), 37}).material, 1);
}

TEST(LBreakoutImport, EveryLevelLiesInsideTheWallsAndTheBandAndIsFair) {
    const Import r = ImportText(FixtureText());
    ASSERT_EQ(r.set.size(), 3u);
    const FieldRules rules;
    for (size_t i = 0; i < r.set.size(); ++i) {
        SCOPED_TRACE(r.set[i].title);
        for (const Block& b : r.set[i].blocks) {
            EXPECT_LE(std::fabs(ToDouble(b.x)) + rules.blockHalf, rules.wallX);
            EXPECT_GE(ToDouble(b.z), rules.bandLow);
            EXPECT_LE(ToDouble(b.z), rules.bandHigh);
        }
        EXPECT_EQ(CheckLevel(r.set[i], int(i + 1), rules), std::vector<std::string>{});
    }
}

TEST(LBreakoutImport, RowsThatDoNotFitMergeWithTheirMostAlikeNeighbourAndWallsStay) {
    const Import r = ImportText(FixtureText());
    ASSERT_EQ(r.set.size(), 3u);
    // Nine rows of 'a' and one with a wall in its first cell become one row, the wall kept;
    // of the eight rows with two 'c' each (the pairs one cell apart), the first two become one.
    const auto blocks = ByPlace(r.set[1]);
    EXPECT_EQ(blocks.size(), 14u + 4u + 6u * 2u);
    EXPECT_EQ(blocks.at({ColumnX(0), 45}).material, kUnbreakable);
    EXPECT_EQ(blocks.at({ColumnX(13), 45}).material, 1);
    // Eight rows: 7 apart, down to z = -4.
    for (const int column : {0, 1, 6, 7}) EXPECT_TRUE(blocks.count({ColumnX(column), 38})) << column;
    for (int row = 2; row < 8; ++row) {
        EXPECT_TRUE(blocks.count({ColumnX(row), 45 - 7.0 * row})) << row;
        EXPECT_TRUE(blocks.count({ColumnX(row + 6), 45 - 7.0 * row})) << row;
    }
    EXPECT_EQ(r.fits.cellsLost, 9 * 14);
    EXPECT_EQ(r.fits.mergedLossless, 0);
}

// A set's title drawn in walls with one brick to break, where the cheapest merge puts that
// brick under a wall: the bricks win that level's merges instead.
TEST(LBreakoutImport, MergesKeepTheLastBreakableBrickOverAWall) {
    const Import r =
        ImportText(OneLevel({"#.#.#.#.#.#.#.", ".#.#.#.#.#.#.#", "#.#.#.#.#.#.#.", "##############", "#g############",
                             ".#.#.#.#.#.#.#", "#.#.#.#.#.#.#.", ".#.#.#.#.#.#.#", "#.#.#.#.#.#.#."}));
    ASSERT_EQ(r.set.size(), 1u);
    EXPECT_EQ(r.fits.bricksWon, 1);
    const auto blocks = ByPlace(r.set[0]);
    ASSERT_TRUE(blocks.count({ColumnX(1), 45 - 7.0 * 3}));
    EXPECT_EQ(blocks.at({ColumnX(1), 45 - 7.0 * 3}).material, 1);
    EXPECT_EQ(CheckLevel(r.set[0], 1), std::vector<std::string>{});
}

TEST(LBreakoutImport, AWallThatClosesBricksInGetsADoorOfThreeHitBlocks) {
    const Import r = ImportText(FixtureText());
    ASSERT_EQ(r.set.size(), 3u);
    const Level& pocket = r.set[2];
    int doors = 0, walls = 0;
    for (const Block& b : pocket.blocks) {
        doors += b.material == 7;
        walls += b.material == kUnbreakable;
    }
    EXPECT_EQ(doors, 1);  // the wall is one block thick
    EXPECT_EQ(walls, 13);
    EXPECT_EQ(r.fits.withDoors, 1);
    EXPECT_EQ(r.fits.doorCells, 1);
    // The fifteenth cell of the bottom row is not drawn.
    EXPECT_EQ(pocket.blocks.size(), 14u + 2u);
}

// What the installed sets do and the reader takes as the original draws it.
TEST(LBreakoutImport, ToleratesWhatInstalledSetsDo) {
    const Import plain = ImportText(FixtureText());
    ASSERT_TRUE(plain.ok);
    struct Case {
        const char* name;
        std::string text;
    };
    std::string crlf;
    for (const char c : FixtureText()) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::vector<std::string> noVersion = SplitLines(FixtureText());
    noVersion.erase(noVersion.begin());
    std::vector<std::string> blanks = SplitLines(FixtureText());
    blanks.insert(blanks.begin() + 42, "");
    std::string unterminated = FixtureText();
    unterminated.pop_back();
    const std::string marked = "\xEF\xBB\xBF\n  \n" + FixtureText();
    const Case cases[] = {
        {"CRLF line ends", crlf},
        {"no Version line", JoinLines(noVersion)},
        {"a blank line between levels", JoinLines(blanks)},
        {"no line end at the end", unterminated},
        {"a byte order mark and blank lines first", marked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Import r = ImportText(c.text);
        EXPECT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors[0]);
        ASSERT_EQ(r.set.size(), plain.set.size());
        for (size_t i = 0; i < r.set.size(); ++i) {
            EXPECT_EQ(r.set[i].title, plain.set[i].title);
            EXPECT_EQ(r.set[i].blocks.size(), plain.set[i].blocks.size());
        }
    }
}

TEST(LBreakoutImport, TitlesBecomePrintableTextWithoutQuotes) {
    std::vector<std::string> lines = SplitLines(FixtureText());
    lines[3] = "\xc9t\xe9 \"Moss\"\t ";  // Latin-1, as two installed sets write
    const Import r = ImportText(JoinLines(lines));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.set[0].title, "Ete 'Moss'");
    lines[3] = std::string(200, 'w');
    EXPECT_EQ(ImportText(JoinLines(lines)).set[0].title.size(), 48u);
}

TEST(LBreakoutImport, DamagedFilesAreRefusedAtTheirLineKeepingTheLevelsBefore) {
    struct Case {
        const char* name;
        int line;  // 1-based line to change (0: none)
        const char* replacement;
        int truncateAfter;  // keep only this many lines (0: all)
        const char* message;
        int errorLine;
        size_t levelsKept;
    };
    const Case cases[] = {
        {"not a set", 1, "Hello moss", 0, "starts with neither \"Version:\" nor \"Level:\"", 1, 0},
        {"no Bricks line", 46, "Brick:", 0, "expected \"Bricks:\", found \"Brick:\"", 46, 1},
        {"a short row", 50, "aaaaaaaaaa", 0, "a row of 10 cells, expected 14", 50, 1},
        {"an unknown letter", 90, "....##Q###....", 0, "unknown brick letter 'Q'", 90, 2},
        {"no Bonus line", 24, "Bonu:", 0, "expected \"Bonus:\"", 24, 0},
        {"a stray line between levels", 43, "Levels:", 0, "expected \"Level:\", found \"Levels:\"", 43, 1},
        {"a line too long", 7, nullptr, 0, "a line longer than 256 bytes", 7, 0},
        {"ends in a brick grid", 0, nullptr, 55, "the file ends inside a brick grid", 56, 1},
        {"ends in a bonus grid", 0, nullptr, 110, "the file ends inside a bonus grid", 111, 2},
        {"ends after a title", 0, nullptr, 45, "the file ends inside a level", 46, 1},
        {"only a version", 0, nullptr, 1, "no levels", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines = SplitLines(FixtureText());
        if (c.line > 0) lines[size_t(c.line - 1)] = c.replacement ? c.replacement : std::string(300, 'a');
        if (c.truncateAfter > 0) lines.resize(size_t(c.truncateAfter));
        const Import r = ImportText(JoinLines(lines));
        EXPECT_FALSE(r.ok);
        ASSERT_EQ(r.errors.size(), 1u);
        EXPECT_EQ(r.errors[0].rfind("sets/Moss-Fixture:" + std::to_string(c.errorLine) + ": ", 0), 0u) << r.errors[0];
        EXPECT_NE(r.errors[0].find(c.message), std::string::npos) << r.errors[0];
        EXPECT_EQ(r.set.size(), c.levelsKept);
    }
}

TEST(LBreakoutImport, EmptyAndOversizedTextsAreRefused) {
    const Import empty = ImportText("");
    EXPECT_FALSE(empty.ok);
    ASSERT_EQ(empty.errors.size(), 1u);
    EXPECT_EQ(empty.errors[0].rfind("sets/Moss-Fixture:1: ", 0), 0u);
    const Import huge = ImportText("Version: 1\n" + std::string(5u << 20, '\n'));
    EXPECT_FALSE(huge.ok);
    ASSERT_EQ(huge.errors.size(), 1u);
    EXPECT_NE(huge.errors[0].find("larger than"), std::string::npos);
}

// The level sources levelc writes for imported sets: `row` lines that parse back to the
// same blocks, and nothing when a level is not on the grid.
TEST(LevelRows, ImportedLevelsRoundTripThroughRowText) {
    const Import r = ImportText(FixtureText());
    ASSERT_EQ(r.set.size(), 3u);
    const double pitches[] = {8, 7, 8};
    for (size_t i = 0; i < r.set.size(); ++i) {
        SCOPED_TRACE(r.set[i].title);
        const std::string text = FormatLevelRows(r.set[i], RowGrid{14, 8, pitches[i], 45});
        ASSERT_FALSE(text.empty());
        EXPECT_TRUE(FormatLevelRows(r.set[i], RowGrid{14, 8, pitches[i] == 8 ? 7.0 : 8.0, 45}).empty());
        LevelSet parsed;
        std::vector<std::string> errors;
        ASSERT_TRUE(ParseLevelText(text, "rows", parsed, errors)) << (errors.empty() ? "" : errors[0]);
        ASSERT_EQ(parsed.size(), 1u);
        EXPECT_EQ(parsed[0].title, r.set[i].title);
        ASSERT_EQ(parsed[0].blocks.size(), r.set[i].blocks.size());
        for (size_t b = 0; b < parsed[0].blocks.size(); ++b) {
            EXPECT_EQ(parsed[0].blocks[b].kind, r.set[i].blocks[b].kind);
            EXPECT_EQ(parsed[0].blocks[b].material, r.set[i].blocks[b].material);
            EXPECT_EQ(parsed[0].blocks[b].x, r.set[i].blocks[b].x);
            EXPECT_EQ(parsed[0].blocks[b].z, r.set[i].blocks[b].z);
        }
    }
    Level moving = r.set[0];
    moving.blocks[0].path.push_back({FromDouble(0), FromDouble(0), FromDouble(1)});
    EXPECT_TRUE(FormatLevelRows(moving, RowGrid{14, 8, 8, 45}).empty());
}
