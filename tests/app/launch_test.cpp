// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The game's command line: each option as the next word or after an equals sign, the level
// range, and the refusals with what they say.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/internal/launch.h"

namespace {

// Runs the command-line parser on tables of words and checks the options it fills in or the
// refusal it gives. Each table row goes through one helper that builds an argument array and
// returns the result, options and error text together. Parsing and loading a level set are
// separate steps: the last test first parses the words, then hands the options to the loader,
// which reads the file and checks the level against it.
struct TParsed {
    bool ok = false;
    TLaunchOptions options;
    std::string error;
};

// The words are taken by value because argv needs writable characters. The program name has to go
// in before the pointers are collected, since inserting into the vector moves the strings and
// would leave earlier pointers dangling.
TParsed Parse(std::vector<std::string> words) {
    words.insert(words.begin(), "brindlemoss");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    TParsed parsed;
    parsed.ok = ParseLaunchOptions(int(argv.size()), argv.data(), &parsed.options, &parsed.error);
    return parsed;
}

TEST(LaunchOptions, AValueFollowsAsTheNextWordOrAfterAnEqualsSign) {
    struct Case {
        std::vector<std::string> words;
        int level;
        std::string data;
        int windowed;
    };
    // An option that is not given keeps its default: level 0, and windowed -1, which differs from
    // both 1 for a window and 0 for full screen. In "a=b" the equals sign belongs to the value, so
    // a separate word must not be split there.
    const Case cases[] = {
        {{"--level", "7"}, 7, "", -1},
        {{"--level=7"}, 7, "", -1},
        {{"--level=32", "--data=/srv/game data"}, 32, "/srv/game data", -1},
        {{"--data", "a=b", "--window"}, 0, "a=b", 1},
        {{"--fullscreen", "--level", "1"}, 1, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words[0]);
        const TParsed p = Parse(c.words);
        // A failed parse ends the whole test here, because the options would mean nothing.
        ASSERT_TRUE(p.ok) << p.error;
        EXPECT_EQ(p.options.level, c.level);
        EXPECT_EQ(p.options.dataFolder, c.data);
        EXPECT_EQ(p.options.windowed, c.windowed);
    }
}

TEST(LaunchOptions, TheWatchedSourceIsMadeAbsoluteBeforeTheDataFolderBecomesTheWorkingFolder) {
    // The working folder is read at run time, so the expected paths hold wherever the test is
    // started. Relative names are joined to it and tidied: sets/../my.lvl comes out as my.lvl
    // directly in that folder.
    const std::string here = std::filesystem::current_path().string();
    const struct {
        std::vector<std::string> words;
        std::string file;
    } cases[] = {
        {{"--watch", "my.lvl"}, here + "/my.lvl"},
        {{"--watch=sets/../my.lvl", "--level", "3"}, here + "/my.lvl"},
        {{"--watch", "/srv/levels/a b.lvl"}, "/srv/levels/a b.lvl"},
        {{"--level", "3", "--watch", "my.lvl", "--window"}, here + "/my.lvl"},
        {{"--levels", "my.lvl", "--level", "40", "--watch"}, here + "/my.lvl"},
        {{"--levels=my.lvl", "--watch", "--window"}, here + "/my.lvl"},
        {{"--level", "2"}, ""},
    };
    // Where --watch has no file of its own, the file given with --levels is the one watched,
    // whichever form --levels takes. Level 40 passes the parser there because the size of the set
    // is not known until it is loaded.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words[0]);
        const TParsed p = Parse(c.words);
        ASSERT_TRUE(p.ok) << p.error;
        EXPECT_EQ(p.options.watchFile, c.file);
    }
}

TEST(LaunchOptions, VersionAndHelpAreFlags) {
    EXPECT_TRUE(Parse({"--version"}).options.version);
    EXPECT_TRUE(Parse({"--help"}).options.help);
    EXPECT_NE(std::string(LaunchVersion()).find("brindlemoss"), std::string::npos);
    const std::string usage = LaunchUsage();
    for (const char* option :
         {"--window", "--fullscreen", "--levels", "--level", "--watch", "--data", "--version", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

TEST(LaunchOptions, RefusalsSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> words;
        std::string says;
    };
    // Both ends of the range are covered: 0 and 33 are refused here, while 1 and 32 are accepted
    // in the first test. In "--watch --level 3" the next option must not be swallowed as the file
    // name, so --watch counts as having none.
    const Case cases[] = {
        {{"--level", "99"}, "from 1 to 32"},
        {{"--level=33"}, "from 1 to 32"},
        {{"--level", "0"}, "from 1 to 32"},
        {{"--level=-3"}, "from 1 to 32"},
        {{"--level=3x"}, "from 1 to 32"},
        {{"--level="}, "from 1 to 32"},
        {{"--level"}, "from 1 to 32"},
        {{"--data="}, "--data takes a folder"},
        {{"--data"}, "--data takes a folder"},
        {{"--watch"}, "--watch needs the level source"},
        {{"--watch="}, "--watch needs the level source"},
        {{"--watch", "--level", "3"}, "--watch needs the level source"},
        {{"--watch", "set.dat"}, "--watch takes a level source (.lvl)"},
        {{"--levels", "a.lvl", "--watch", "b.lvl"}, "give one file"},
        {{"--window=1"}, "--window takes no value"},
        {{"--version=2"}, "--version takes no value"},
        {{"--levels"}, "--levels takes a level set file"},
        {{"--levels="}, "--levels takes a level set file"},
        {{"--level", "33", "--window"}, "from 1 to 32"},  // past the shipped set without --levels
        {{"--frobnicate=1"}, "unknown option --frobnicate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words[0]);
        const TParsed p = Parse(c.words);
        EXPECT_FALSE(p.ok);
        // Only a part of the message is compared, so the rest of its wording may change freely.
        EXPECT_NE(p.error.find(c.says), std::string::npos) << p.error;
    }
}

TEST(LaunchOptions, LevelsNamesASetThatBoundsTheLevelAndIsRefusedBeforeTheWindow) {
    const std::string folder = testing::TempDir() + "bm-launch-sets";
    // A folder left over from an earlier run does no harm: creating it again is allowed, and
    // opening the files for writing empties them first.
    std::filesystem::create_directories(folder);
    // Two "level" lines make a set of two levels, so level 2 is the last one accepted. In bad.lvl
    // the unknown word stands on the third line, which is where the 3 in the expected "bad.lvl:3:"
    // comes from. Each stream is a temporary that closes at the end of its statement, so the files
    // are complete before they are read.
    std::ofstream(folder + "/two.lvl") << "level\nblock cube 1 0 0\nlevel\nblock cube 1 8 0\n";
    std::ofstream(folder + "/bad.lvl") << "level\nblock cube 1 0 0\nblok\n";
    struct Case {
        std::vector<std::string> words;
        bool ok;
        std::string says;  ///< part of the refusal
    };
    const Case cases[] = {
        {{"--levels", folder + "/two.lvl"}, true, ""},
        {{"--level=2", "--levels=" + folder + "/two.lvl"}, true, ""},
        {{"--level=3", "--levels=" + folder + "/two.lvl"}, false, "from 1 to 2"},
        {{"--levels", folder + "/bad.lvl"}, false, "bad.lvl:3:"},
        {{"--levels", folder + "/none.lvl"}, false, "no such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.back());
        const TParsed p = Parse(c.words);
        // Parsing succeeds even for the rows marked false; a level past the set, a faulty file and
        // a missing one are refused only by the loader.
        ASSERT_TRUE(p.ok) << p.error;
        EXPECT_EQ(p.options.levelsFile.front(), '/');
        std::optional<levels::LoadedSet> set;
        std::string error;
        EXPECT_EQ(LoadLaunchLevelSet(p.options, &set, &error), c.ok) << error;
        EXPECT_EQ(set.has_value(), c.ok);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    std::optional<levels::LoadedSet> none;
    std::string error;
    // Without --levels the loader succeeds but leaves the set empty.
    EXPECT_TRUE(LoadLaunchLevelSet(Parse({"--level", "32"}).options, &none, &error));
    EXPECT_FALSE(none.has_value());
    std::filesystem::remove_all(folder);
}

}  // namespace
