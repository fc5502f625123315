// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The level set loader: what a player's file gives, what is refused and why, the listing and
// the file names the sets' records get.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "levels/level_binary.h"
#include "levels/level_set.h"
#include "levels/level_set_list.h"
#include "levels/level_text.h"

namespace {

namespace fs = std::filesystem;

// Both levels have to pass the fairness check, because the loader refuses a whole source when one
// level fails it.
constexpr const char* kTwoLevels =
    "set \"Moss Garden\"\n"
    "author \"Tester\"\n"
    "level \"One\"\n"
    "grid 8 8 37\n"
    "row c1 c1 c1\n"
    "level \"Two\"\n"
    "block cube 2 0 20\n";

/// A folder of the test's own, removed after it.
class SetFolder {
public:
    // The random number in the name keeps folders apart when tests run at the same time or when
    // one test makes two.
    SetFolder() {
        path_ = fs::temp_directory_path() / ("bm-sets-" + std::to_string(std::random_device{}()));
        fs::create_directories(path_);
    }
    // The overload with an error code does not throw on a failed removal; an exception leaving a
    // destructor would end the test program.
    ~SetFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // Returns the full path, ready for the loader. Parent folders are made on the way, so the name
    // may contain some.
    std::string Write(const std::string& name, const std::string& content) const {
        const fs::path p = path_ / name;
        fs::create_directories(p.parent_path());
        // Binary mode keeps line ends and zero bytes as given. The stream is a temporary and
        // closes at the end of this statement, so the file is complete before its path is handed
        // out.
        std::ofstream(p, std::ios::binary) << content;
        return p.string();
    }
    std::string Path() const { return path_.string(); }

private:
    fs::path path_;
};

// The bytes travel in a std::string so that Write can take sources and level files alike. The
// string is built from a range, which keeps the zero bytes inside.
std::string LevelFileOf(const std::string& source) {
    levels::LevelSet set;
    std::vector<std::string> errors;
    EXPECT_TRUE(levels::ParseLevelText(source, "fixture.lvl", set, errors));
    const std::vector<uint8_t> bytes = levels::EncodeLevelFile(set);
    return std::string(bytes.begin(), bytes.end());
}

/// An LBreakout set: per level an author, a title, 18 rows of 14 bricks and 18 of bonuses.
std::string LBreakoutSet(const std::vector<std::string>& brickRows) {
    std::string text = "Version: 1.00\n";
    for (const std::string& row : brickRows) {
        text += "Level:\nTester\nLevel of " + row + "\nBricks:\n";
        for (int r = 0; r < 18; ++r) text += (r == 2 ? row : std::string(14, '.')) + "\n";
        text += "Bonus:\n";
        for (int r = 0; r < 18; ++r) text += std::string(14, '.') + "\n";
    }
    return text;
}

struct FileCase {
    const char* what;
    const char* file;
    // A std::string and not a pointer, since level files contain zero bytes that would end a C
    // string early.
    std::string content;
    bool playable;
    const char* refusalHas;  ///< part of the refusal, or the set's name when playable
    // Compared only for playable sets; the refused cases carry 0 here.
    int levels;
};

// The file cut by 20 bytes ends inside its last end record. In the second damaged file the count
// is 1 and the level's offset 0xffff, or 65535, in a file of 8 bytes; its length is passed
// explicitly because the literal contains zeros. Four zero bytes are a valid count of 0, so that
// file is refused for having no levels, not as damaged.
TEST(LevelSetLoader, FilesOfOurOwnFormatsArePlayedWholeOrRefusedWithOneLine) {
    const std::string good = LevelFileOf(kTwoLevels);
    const std::vector<FileCase> cases = {
        {"a source names its set", "garden.lvl", kTwoLevels, true, "Moss Garden", 2},
        {"a source without a set line takes its file's name", "plain.lvl", "level\nblock cube 1 0 0\n", true, "plain",
         1},
        {"a level file takes its file's name", "bought.dat", good, true, "bought", 2},
        {"a level file cut short", "cut.dat", good.substr(0, good.size() - 20), false, "damaged level file", 0},
        {"a level file whose offset points past its end", "wild.dat", std::string("\x01\0\0\0\xff\xff\0\0", 8), false,
         "damaged level file", 0},
        {"a compile error names its line", "typo.lvl", "level\nblock cube 1 0 0\nblok cube 1 0 0\n", false,
         "typo.lvl:3:", 0},
        {"an unfair level refuses the whole set", "wall.lvl",
         "level\nblock cube 1 0 0\nlevel \"Wall\"\nblock cube 1 80 0\n", false, "level 2", 0},
        {"a set without levels", "empty.lvl", "# nothing yet\nset \"Empty\"\n", false, "no levels", 0},
        {"a level file without levels", "empty.dat", std::string(4, '\0'), false, "no levels", 0},
    };
    SetFolder folder;
    for (const FileCase& c : cases) {
        // Adds the case's description to each failure message inside the loop, as all the cases
        // share the same checks.
        SCOPED_TRACE(c.what);
        const levels::LoadedSet set = levels::LoadLevelSet(folder.Write(c.file, c.content));
        EXPECT_EQ(set.Playable(), c.playable) << set.refusal;
        if (c.playable) {
            EXPECT_EQ(set.name, c.refusalHas);
            EXPECT_EQ(set.levelCount, c.levels);
            levels::LevelSet decoded;
            std::string error;
            // Whatever format the file had, a playable set holds level file bytes, so decoding
            // them has to give the same number of levels.
            ASSERT_TRUE(levels::DecodeLevelFile(set.bytes, decoded, error)) << error;
            EXPECT_EQ(int(decoded.size()), c.levels);
        } else {
            EXPECT_NE(set.refusal.find(c.refusalHas), std::string::npos) << set.refusal;
            // The refusal has to stay on a single line even when the text comes from a compile
            // error.
            EXPECT_EQ(set.refusal.find('\n'), std::string::npos);
            // A refused set may not offer both bytes and a level count, so a caller that forgets
            // to ask Playable finds nothing complete to play.
            EXPECT_TRUE(set.bytes.empty() || set.levelCount == 0);
        }
    }
}

TEST(LevelSetLoader, SourcesKeepTheirAuthorAndLevelFilesPlayTheirOwnBytes) {
    SetFolder folder;
    const levels::LoadedSet source = levels::LoadLevelSet(folder.Write("a.lvl", kTwoLevels));
    EXPECT_EQ(source.author, "Tester");
    EXPECT_EQ(source.format, levels::SetFormat::levelSource);
    const std::string good = LevelFileOf(kTwoLevels);
    const levels::LoadedSet file = levels::LoadLevelSet(folder.Write("b.dat", good));
    // A level file is passed on unchanged and not encoded anew. It has no place for an author, so
    // that field stays empty, while the source above keeps its own.
    EXPECT_EQ(std::string(file.bytes.begin(), file.bytes.end()), good);
    EXPECT_EQ(file.author, "");
}

TEST(LevelSetLoader, MissingOversizedAndStrangeFilesAreRefused) {
    SetFolder folder;
    EXPECT_NE(levels::LoadLevelSet(folder.Path() + "/none.lvl").refusal.find("no such file"), std::string::npos);
    EXPECT_FALSE(levels::LoadLevelSet(folder.Path()).Playable());  // a folder
    // One byte over the limit, the smallest size that has to be refused. The bytes go in directly,
    // which spares writing a large file to the disk.
    const std::vector<uint8_t> huge(size_t(levels::kMaxSetFileBytes) + 1, '#');
    EXPECT_NE(levels::LoadLevelSetBytes(huge, "huge.lvl").refusal.find("larger"), std::string::npos);
}

TEST(LevelSetLoader, NamesFromFilesAreShownAsPrintableTextOfBoundedLength) {
    SetFolder folder;
    const std::string source = "set \"Bell\a\x80" + std::string(60, 'x') + "\"\nlevel\nblock cube 1 0 0\n";
    const levels::LoadedSet set = levels::LoadLevelSet(folder.Write("odd.lvl", source));
    ASSERT_TRUE(set.Playable()) << set.refusal;
    EXPECT_EQ(set.name.size(), levels::kMaxSetNameChars);
    EXPECT_EQ(set.name.substr(0, 6), "Bell??");
}

// LBreakout sets are treated more leniently than our own sources: an unfair level is left out and
// the rest stays playable. The set is refused when no level remains or when the file itself is
// damaged. The files carry no extension and are still recognised.
TEST(LevelSetLoader, LBreakoutSetsLeaveTheirUnfairLevelsOutAndAreRefusedWithNoneLeft) {
    SetFolder folder;
    // The second level has no brick: nothing to break, so not fair here.
    const levels::LoadedSet mixed =
        levels::LoadLevelSet(folder.Write("Mixed", LBreakoutSet({"..aaaaaaaaaa..", std::string(14, '.')})));
    EXPECT_EQ(mixed.format, levels::SetFormat::lbreakout);
    ASSERT_TRUE(mixed.Playable()) << mixed.refusal;
    EXPECT_EQ(mixed.levelCount, 1);
    // There is one entry for each level that was read, whether it was kept or left out.
    EXPECT_EQ(int(mixed.problems.size()), mixed.levelCount + mixed.leftOut);
    levels::LevelSet decoded;
    std::string error;
    ASSERT_TRUE(levels::DecodeLevelFile(mixed.bytes, decoded, error)) << error;
    EXPECT_EQ(decoded.size(), 1u);

    const levels::LoadedSet none = levels::LoadLevelSet(folder.Write("None", LBreakoutSet({std::string(14, '.')})));
    EXPECT_FALSE(none.Playable());
    EXPECT_EQ(none.levelCount, 0);

    // A file cut short in its second level is damaged: refused whole, not played up to the cut.
    const std::string two = LBreakoutSet({"..aaaaaaaaaa..", "aaaaaaaaaaaaaa"});
    // The bonus rows that end a level take 18 * 15 = 270 bytes, so cutting 200 stops inside those
    // of the second level. The bricks of both levels are complete, yet the set is refused.
    const levels::LoadedSet cut = levels::LoadLevelSet(folder.Write("Cut", two.substr(0, two.size() - 200)));
    EXPECT_FALSE(cut.Playable());
    EXPECT_EQ(cut.levelCount, 0);
    EXPECT_NE(cut.refusal.find("Cut"), std::string::npos) << cut.refusal;
}

// Names that differ only in case count as the same, so the second one becomes "Alpha (2)". The set
// without a name line is listed by its file's name. A folder that does not exist is passed over,
// and a text file that is no level set does not appear.
TEST(LevelSetList, ShippedFirstThenTheOthersByNameMadeDistinct) {
    SetFolder player, lbreakout;
    player.Write("zz.lvl", "set \"Alpha\"\nlevel\nblock cube 1 0 0\n");
    player.Write("Beta.dat", LevelFileOf(kTwoLevels));
    player.Write("alpha.lvl", "level\nblock cube 1 0 0\n");  // named by its file: "alpha"
    player.Write("notes.txt", "nothing of a level set here\n");
    player.Write("Classic", LBreakoutSet({"..aaaaaaaaaa.."}));
    // A version line is enough to be listed, even with no level behind it. This entry shares its
    // name with the one in the player's folder and so shows the numbering across folders.
    lbreakout.Write("Classic", "Version: 1.00\n");
    levels::SetPlaces places;
    places.shippedPath = "data/Levels.dat";
    places.playerFolders = {player.Path(), player.Path() + "/missing"};
    places.lbreakoutFolders = {lbreakout.Path()};
    const std::vector<levels::SetListing> list = levels::ListLevelSets(places);
    std::vector<std::string> names;
    for (const levels::SetListing& s : list) names.push_back(s.name);
    const std::vector<std::string> expected = {"Brindlemoss", "alpha", "Alpha (2)", "Beta", "Classic", "Classic (2)"};
    EXPECT_EQ(names, expected);
    EXPECT_TRUE(list[0].shipped);
    // One of the two Classic entries comes from the player's folder, so the mark follows the
    // file's format and not the place where it was found.
    EXPECT_TRUE(list[4].lbreakout);
    EXPECT_TRUE(list[5].lbreakout);
}

// An entry is dropped only if both name and content match. Arcade has the same content under
// another name and stays; the second Twins differs by a single line end and is kept with a number.
TEST(LevelSetList, ASetInstalledByBothLBreakoutsIsListedOnce) {
    SetFolder hd, two;
    const std::string classic = LBreakoutSet({"..aaaaaaaaaa.."});
    hd.Write("Classic", classic);
    two.Write("Classic", classic);  // the same file from the other package
    two.Write("Arcade", classic);
    hd.Write("Twins", classic);
    two.Write("Twins", classic + "\n");  // same name, another set
    levels::SetPlaces places;
    places.shippedPath = "data/Levels.dat";
    places.lbreakoutFolders = {hd.Path(), two.Path()};
    std::vector<std::string> names;
    for (const levels::SetListing& s : levels::ListLevelSets(places)) names.push_back(s.name);
    const std::vector<std::string> expected = {"Brindlemoss", "Arcade", "Classic", "Twins", "Twins (2)"};
    EXPECT_EQ(names, expected);
}

// A name made only of letters, digits, hyphens and underscores and short enough is used as it
// stands. Others are changed to fit those characters, so path separators and dots cannot reach the
// file name, and even an empty name gives a usable one.
TEST(LevelSetNames, FileNamesAreSafeAndDistinct) {
    struct Case {
        const char* name;
        const char* expected;  ///< exact, or "" for "changed, so hashed"
    };
    const Case cases[] = {
        {"Moss-Garden_2", "Moss-Garden_2"},
        {"Moss Garden", ""},
        {"../../etc/passwd", ""},
        {"", ""},
        {"C:\\x", ""},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", ""},
    };
    std::vector<std::string> seen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string safe = levels::SafeSetFileName(c.name);
        // Changed names are not compared with a fixed text; they only have to meet the rules
        // below.
        if (*c.expected) {
            EXPECT_EQ(safe, c.expected);
        }
        EXPECT_FALSE(safe.empty());
        EXPECT_LE(safe.size(), 49u);
        EXPECT_EQ(safe.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_"),
                  std::string::npos);
        // Compared with each earlier result, since two sets with the same file name would share
        // their records.
        for (const std::string& other : seen) EXPECT_NE(safe, other);
        seen.push_back(safe);
    }
    // Two names that clean to the same letters keep files apart.
    EXPECT_NE(levels::SafeSetFileName("Moss Garden"), levels::SafeSetFileName("Moss/Garden"));
}

}  // namespace
