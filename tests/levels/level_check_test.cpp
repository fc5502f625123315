// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The fairness check, on the shipped level set, on the example set of docs/levels.md and on
// small fixtures.
#include <gtest/gtest.h>

#include <set>

#include "levels/level_check.h"
#include "levels/level_sources.h"
#include "levels/level_text.h"

using namespace levels;

namespace {

// Fixtures may leave out the level statement; their blocks then land in one level with an empty
// title. A parse failure is recorded without stopping the test, and an empty Level comes back when
// nothing was read, so the index into the set stays valid. Further levels in the text are dropped.
Level ParseOne(const std::string& text) {
    LevelSet set;
    std::vector<std::string> errors;
    EXPECT_TRUE(ParseLevelText(text, "fixture.lvl", set, errors)) << (errors.empty() ? "" : errors[0]);
    return set.empty() ? Level{} : set[0];
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

TEST(LevelCheck, ShippedLevelSetIsFairAndUsesEveryFeature) {
    std::vector<std::string> errors;
    LevelSet set;
    // Path expansion and loading append to the same list, so a failure prints the messages of
    // both. The assertion is fatal because the counts below mean nothing on a partly loaded set.
    ASSERT_TRUE(LoadLevelSources(ExpandSourcePaths({BM_LEVELS_DIR}, errors), set, errors)) << Joined(errors);
    // Comparing the joined problems with an empty string, instead of testing for emptiness, makes
    // a failure print each problem found.
    EXPECT_EQ(Joined(CheckLevelSet(set)), "");
    EXPECT_GE(set.size(), 30u);
    std::set<int32_t> kinds, materials;
    int movers = 0;
    for (const Level& level : set) {
        for (const Block& b : level.blocks) {
            kinds.insert(b.kind);
            materials.insert(b.material);
            // The comparison adds 1 for a block that has a path and 0 for one that stands still.
            movers += !b.path.empty();
        }
    }
    EXPECT_EQ(kinds.size(), 3u);
    // Material numbers outside 1..8 are reported by the check above, so eight distinct values mean
    // that each material is used somewhere in the set.
    EXPECT_EQ(materials.size(), 8u);
    EXPECT_GT(movers, 0);
}

TEST(LevelCheck, TheExampleSetOfTheDocsCompilesIsFairAndNamesItself) {
    // The two strings join at compile time, so BM_LEVELS_DIR has to be defined as a string
    // literal.
    const std::string path = BM_LEVELS_DIR "/../docs/examples/garden_path.lvl";
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadFileBytes(path, bytes)) << path;
    LevelSet set;
    SetInfo info;
    std::vector<std::string> errors;
    ASSERT_TRUE(ParseLevelText(std::string(bytes.begin(), bytes.end()), path, set, errors, &info)) << Joined(errors);
    EXPECT_EQ(Joined(CheckLevelSet(set)), "");
    EXPECT_EQ(set.size(), 3u);
    EXPECT_EQ(info.name, "Garden Path");
    EXPECT_FALSE(info.author.empty());
}

// A fair level with a bit of everything: an unbreakable shelf with a wide opening, blocks
// behind it, a mover sweeping below, a block in the top corner.
const char kFair[] = R"(
level "fair"
grid 7 7 30
row c8 c8 c8 c8 c8 .. .. c8 c8 c8 c8 c8
block circle 3 0 42
block triangle 6 -70 45
block cube 5 -40 0
path -40 0 0.3
path 40 0 0.3
)";

TEST(LevelCheck, FairFixturePasses) { EXPECT_EQ(Joined(CheckLevel(ParseOne(kFair), 1)), ""); }

// A wall of unbreakable cubes across a narrow field with an opening of `gap` units in its
// middle, and a breakable block behind it.
std::string WallWithGap(double gap) {
    std::string text;
    for (int k = 0; k < 3; ++k) {
        // Cubes are 7 units wide, so the innermost centre sits half a cube beyond half the gap.
        // For a gap of 4.5 the centres are at 5.75, 12.75 and 19.75 on either side, which leaves
        // the faces at -2.25 and 2.25 with the opening between them.
        const double x = gap / 2 + 3.5 + 7 * k;
        text += "block cube 8 " + std::to_string(-x) + " 30\nblock cube 8 " + std::to_string(x) + " 30\n";
    }
    return text + "block circle 1 0 42\n";
}

TEST(LevelCheck, BallMustFitThroughTheOpening) {
    struct Case {
        double gap;
        // The cases bracket the ball's width: an opening of 3.9 is still too narrow and one of 4.5
        // lets it through.
        bool reachable;
    } cases[] = {{0, false}, {3, false}, {3.9, false}, {4.5, true}, {7, true}};
    for (const Case& c : cases) {
        FieldRules rules;
        // The outer face of the last cube lies at gap / 2 + 21. Moving the side walls along with
        // the gap keeps the slit at the edge at 1 unit, too narrow for a ball, so the middle
        // opening alone decides the result.
        rules.wallX = c.gap / 2 + 22;  // the wall ends 1 unit from each side wall
        const std::string problems = Joined(CheckLevel(ParseOne(WallWithGap(c.gap)), 1, rules));
        // Only the reachability message counts here. Its absence has to match the expected value
        // in both directions, so a check that reports too much fails as well as one that reports
        // too little.
        EXPECT_EQ(problems.find("no ball can reach") == std::string::npos, c.reachable) << "gap " << c.gap << "\n"
                                                                                        << problems;
    }
}

// Each fixture breaks one rule, and its message is matched as a part of the report, so other
// problems may appear beside it. In the overlap case the centres are 5 and 2 units apart, less
// than a cube's width of 7. The reported line numbers count within the fixture's own text, from 1.
TEST(LevelCheck, FaultsAreReported) {
    struct Case {
        const char* what;
        const char* text;
        const char* message;
    } cases[] = {
        {"overlap", "block cube 1 0 20\nblock cube 1 5 22", "fixture.lvl:2: level 1 \"\": overlaps block 1 (line 1)"},
        {"side wall", "block cube 1 75 20", "reaches into a side wall"},
        {"too close to the bat", "block cube 1 0 -20", "outside the block band"},
        {"against the top wall", "block cube 1 0 50", "outside the block band"},
        {"path out of the field", "block cube 1 0 20\npath 0 20 1\npath 80 20 1",
         "path point 2 at x 80 reaches into a side wall"},
        {"zero duration", "block cube 1 0 20\npath 0 20 0\npath 20 20 1", "path point 1 has duration 0"},
        {"mover through a block", "block cube 1 0 20\nblock cube 2 -30 20\npath -30 20 1\npath 30 20 1",
         "path runs through standing block 1"},
        {"block in a mover's way", "block cube 2 -30 20\npath -30 20 1\npath 30 20 1\nblock cube 1 0 20",
         "stands in the path of moving block 1"},
        {"movers collide",
         "block cube 1 -30 20\npath -30 20 0.5\npath 30 20 0.5\nblock cube 1 30 20\npath 30 20 0.5\npath -30 20 0.5",
         "runs into moving block 1"},
        {"material", "block cube 9 0 20", "material 9 is not 1..8"},
        {"kind", "block 5 1 0 20", "kind 5 is not"},
        {"nothing to break", "block cube 8 0 20", "no breakable block"},
        {"closed in", "grid 7 7 40 \nrow c8 c8 c8\nrow c8 c1 c8\nrow c8 c8 c8", "no ball can reach"},
    };
    for (const Case& c : cases) {
        const std::string problems = Joined(CheckLevel(ParseOne(c.text), 1));
        EXPECT_NE(problems.find(c.message), std::string::npos) << c.what << ":\n" << problems;
    }
}

TEST(LevelCheck, MoversOnOneLoopKeepTheirDistance) {
    // Two blocks chase each other round the same square, half a loop apart.
    const char text[] = R"(
block circle 2 -20 10
path -20 10 0.3
path 20 10 0.3
path 20 30 0.3
path -20 30 0.3
block circle 2 20 30
path 20 30 0.3
path -20 30 0.3
path -20 10 0.3
path 20 10 0.3
)";
    // With steady motion the two come closest halfway along the long sides, at x 0 with z 10 and
    // 30, which is 20 units apart. Both paths cover the same ground, so a check that compared the
    // paths without regard to time would report a collision here.
    EXPECT_EQ(Joined(CheckLevel(ParseOne(text), 1)), "");
}

}  // namespace
