// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The level file reader on small files: layout, paths, and every kind of bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/internal/level_file.h"
#include "level_fixture.h"

namespace {

// Builds small level files in memory, some of them damaged, and checks what ParseLevel makes of
// them. The writer returns the byte offset of each block or list it adds; that offset goes into
// the level's table entry before parsing, and later serves as the expected position of a problem.
// Cube supplies a plain block, so that a test states only the values it cares about.
TFixtureBlock Cube(long double x, long double z, int32_t material = 1) {
    TFixtureBlock b;
    b.Kind = 1;
    b.Material = material;
    b.X = x;
    b.Z = z;
    return b;
}

TEST(LevelFile, OffsetsAreIndexedByTheLevelNumber) {
    // Level 2's list is written before level 1's; the count (byte 0) is not an offset.
    TLevelFileWriter w;
    w.Header(2, 2);
    const size_t two = w.List({Cube(2, 20), Cube(3, 30)});
    const size_t one = w.List({Cube(1, 10)});
    // The entry for level n lies at byte 4 * n: level 1 at byte 4, level 2 at byte 8.
    w.PutInt(4, int32_t(one));
    w.PutInt(8, int32_t(two));

    TParsedLevel level;
    ASSERT_TRUE(ParseLevel(w.Bytes, 1, &level)) << level.Problem;
    ASSERT_EQ(level.Blocks.size(), 1u);
    EXPECT_EQ(level.Blocks[0].X, 1);
    EXPECT_EQ(level.Blocks[0].Z, 10);

    // The same TParsedLevel is passed again: two blocks, not three, show that a parse replaces the
    // earlier result.
    ASSERT_TRUE(ParseLevel(w.Bytes, 2, &level)) << level.Problem;
    ASSERT_EQ(level.Blocks.size(), 2u);
    EXPECT_EQ(level.Blocks[1].X, 3);
    EXPECT_EQ(LevelFileCount(w.Bytes), 2);
}

TEST(LevelFile, PathPointsFollowTheirBlockAndDurationsAreTimesTen) {
    TFixtureBlock mover;
    mover.Kind = 3;
    mover.Material = 4;
    mover.X = 99;
    mover.Z = 99;
    // Both durations have exact binary forms, so the results, 15 and 2.5, can be compared for
    // equality.
    mover.Path = {{-10, 20, 1.5L}, {10, -20, 0.25L}};
    TLevelFileWriter w;
    w.Header(1, 1);
    const size_t list = w.List({mover, Cube(5, 6, 8)});
    w.PutInt(4, int32_t(list));

    TParsedLevel level;
    ASSERT_TRUE(ParseLevel(w.Bytes, 1, &level)) << level.Problem;
    ASSERT_EQ(level.Blocks.size(), 2u);
    const TLevelBlockRecord& a = level.Blocks[0];
    EXPECT_EQ(a.Kind, 3);
    EXPECT_EQ(a.Material, 4);
    EXPECT_EQ(a.PointCount, 2u);
    // Exactly 2 x 30 bytes lie between the two block records.
    EXPECT_EQ(level.Blocks[1].Offset, a.Offset + 32 + 60);
    EXPECT_EQ(level.Blocks[1].Material, 8);
    EXPECT_EQ(level.Blocks[1].PointCount, 0u);
    // The blocks share one array of points; each owns PointCount of them, from FirstPoint on.
    ASSERT_EQ(level.Points.size(), 2u);
    EXPECT_EQ(level.Points[a.FirstPoint].X, -10);
    EXPECT_EQ(level.Points[a.FirstPoint].Z, 20);
    EXPECT_EQ(level.Points[a.FirstPoint].Duration, 15);
    EXPECT_EQ(level.Points[a.FirstPoint + 1].Duration, 2.5L);
}

TEST(LevelFile, ListStartingWithItsEndHasNoBlocks) {
    TLevelFileWriter w;
    w.Header(1, 1);
    w.PutInt(4, int32_t(w.List({})));
    TParsedLevel level;
    EXPECT_TRUE(ParseLevel(w.Bytes, 1, &level));
    EXPECT_TRUE(level.Blocks.empty());
    EXPECT_TRUE(level.Problem.empty());
}

// Each bad file keeps the one good block written before the damage and names where reading
// stopped.
struct TBadCase {
    const char* Name;
    int32_t Level;  ///< level asked for
    void (*Damage)(TLevelFileWriter& w, size_t goodBlock, size_t secondRecord);
    size_t KeptBlocks;
    bool StopsAtSecondRecord;  ///< else ProblemOffset is checked loosely (header problems)
};

// The kind is the first integer of a record, so it is written at the record's own offset.
void SetKind(TLevelFileWriter& w, size_t, size_t second, int32_t kind) { w.PutInt(second, kind); }

// Within a 32-byte record the material is at +4, x at +8 and the path count at +28. Kind 0x101 has
// 1 as its low byte, so it would pass a reader that looked at one byte only. A path count of 2
// asks for 60 bytes where only the end of the list follows, and 0x7FFFFFFF times 30 no longer fits
// in 32 bits.
const TBadCase kBadCases[] = {
    {"kind 0", 1, [](TLevelFileWriter& w, size_t g, size_t s) { SetKind(w, g, s, 0); }, 1, true},
    {"kind 4", 1, [](TLevelFileWriter& w, size_t g, size_t s) { SetKind(w, g, s, 4); }, 1, true},
    {"kind -2", 1, [](TLevelFileWriter& w, size_t g, size_t s) { SetKind(w, g, s, -2); }, 1, true},
    {"kind 1 in the low byte only", 1, [](TLevelFileWriter& w, size_t g, size_t s) { SetKind(w, g, s, 0x101); }, 1,
     true},
    {"material 0", 1, [](TLevelFileWriter& w, size_t, size_t s) { w.PutInt(s + 4, 0); }, 1, true},
    {"material 9", 1, [](TLevelFileWriter& w, size_t, size_t s) { w.PutInt(s + 4, 9); }, 1, true},
    {"negative path count", 1, [](TLevelFileWriter& w, size_t, size_t s) { w.PutInt(s + 28, -1); }, 1, true},
    {"path count past the end", 1, [](TLevelFileWriter& w, size_t, size_t s) { w.PutInt(s + 28, 2); }, 1, true},
    {"huge path count", 1, [](TLevelFileWriter& w, size_t, size_t s) { w.PutInt(s + 28, 0x7FFFFFFF); }, 1, true},
    {"x not a number", 1,
     [](TLevelFileWriter& w, size_t, size_t s) {
         uint8_t b[10];
         EncodeExtended(std::numeric_limits<long double>::quiet_NaN(), b);
         std::memcpy(&w.Bytes[s + 8], b, 10);
     },
     1, true},
    {"terminator cut off", 1, [](TLevelFileWriter& w, size_t, size_t s) { w.Bytes.resize(s); }, 1, true},
    {"record cut in half", 1, [](TLevelFileWriter& w, size_t, size_t s) { w.Bytes.resize(s + 20); }, 1, true},
    {"level 0", 0, [](TLevelFileWriter&, size_t, size_t) {}, 0, false},
    {"level past the count", 2, [](TLevelFileWriter&, size_t, size_t) {}, 0, false},
    {"negative level", -1, [](TLevelFileWriter&, size_t, size_t) {}, 0, false},
    {"offset past the end", 1, [](TLevelFileWriter& w, size_t, size_t) { w.PutInt(4, 100000); }, 0, false},
    {"negative offset", 1, [](TLevelFileWriter& w, size_t, size_t) { w.PutInt(4, -8); }, 0, false},
    {"count larger than the offset table", 1,
     [](TLevelFileWriter& w, size_t, size_t) {
         // Six bytes hold the count and half of the first offset, far short of the 1000 entries
         // claimed.
         w.PutInt(0, 1000);
         w.Bytes.resize(6);
     },
     0, false},
    {"file shorter than its count", 1, [](TLevelFileWriter& w, size_t, size_t) { w.Bytes.resize(3); }, 0, false},
};

TEST(LevelFile, BadInputStopsAtTheBadRecordAndKeepsTheBlocksBefore) {
    for (const TBadCase& c : kBadCases) {
        SCOPED_TRACE(c.Name);
        TLevelFileWriter w;
        w.Header(1, 1);
        const size_t good = w.Block(Cube(7, 8));
        const size_t second = w.Block(Cube(9, 10));
        w.End();
        // Set before the damage, because some cases overwrite this very entry or cut the file off
        // before it.
        w.PutInt(4, int32_t(good));
        c.Damage(w, good, second);

        TParsedLevel level;
        EXPECT_FALSE(ParseLevel(w.Bytes, c.Level, &level));
        EXPECT_FALSE(level.Problem.empty());
        EXPECT_EQ(level.Blocks.size(), c.KeptBlocks);
        // Header problems keep no block, and element 0 of an empty vector must not be read.
        if (c.KeptBlocks > 0) {
            EXPECT_EQ(level.Blocks[0].X, 7);
        }
        if (c.StopsAtSecondRecord) {
            EXPECT_EQ(level.ProblemOffset, second);
        }
        // Equality is allowed: with the terminator cut off, the second record's offset is the
        // file's size.
        EXPECT_LE(level.ProblemOffset, w.Bytes.size());
    }
}

TEST(LevelFile, UnusablePathPointStopsTheLevelBeforeItsBlock) {
    // A corner of no duration would divide by zero when the block moves.
    for (long double duration : {0.0L, -1.0L, std::numeric_limits<long double>::infinity()}) {
        TFixtureBlock mover = Cube(0, 0);
        mover.Path = {{1, 2, 1}, {3, 4, duration}};
        TLevelFileWriter w;
        w.Header(1, 1);
        const size_t list = w.Block(Cube(7, 8));
        const size_t bad = w.Block(mover);
        w.End();
        w.PutInt(4, int32_t(list));
        TParsedLevel level;
        EXPECT_FALSE(ParseLevel(w.Bytes, 1, &level));
        EXPECT_EQ(level.Blocks.size(), 1u);
        // The good first corner goes too; left here, it would belong to no block.
        EXPECT_TRUE(level.Points.empty());
        // The record's 32 bytes and the first corner's 30 come before the bad corner, so the
        // offset names the corner itself, not the start of its record.
        EXPECT_EQ(level.ProblemOffset, bad + 32 + 30);
    }
}

// A file too short for the count gives -1. The count is stored low byte first, so 30, 0, 0, 0
// reads as 30.
TEST(LevelFile, CountNeedsFourBytes) {
    EXPECT_EQ(LevelFileCount({}), -1);
    EXPECT_EQ(LevelFileCount({1, 2, 3}), -1);
    EXPECT_EQ(LevelFileCount({30, 0, 0, 0}), 30);
}

}  // namespace
