// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The game's command line: each option as the next word or after an equals sign, the level
// range, and the refusals with what they say.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/internal/launch.h"

namespace {

struct TParsed {
    bool ok = false;
    TLaunchOptions options;
    std::string error;
};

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
        ASSERT_TRUE(p.ok) << p.error;
        EXPECT_EQ(p.options.level, c.level);
        EXPECT_EQ(p.options.dataFolder, c.data);
        EXPECT_EQ(p.options.windowed, c.windowed);
    }
}

TEST(LaunchOptions, TheWatchedSourceIsMadeAbsoluteBeforeTheDataFolderBecomesTheWorkingFolder) {
    const std::string here = std::filesystem::current_path().string();
    const struct {
        std::vector<std::string> words;
        std::string file;
    } cases[] = {
        {{"--watch", "my.lvl"}, here + "/my.lvl"},
        {{"--watch=sets/../my.lvl", "--level", "3"}, here + "/my.lvl"},
        {{"--watch", "/srv/levels/a b.lvl"}, "/srv/levels/a b.lvl"},
        {{"--level", "3", "--watch", "my.lvl", "--window"}, here + "/my.lvl"},
        {{"--level", "2"}, ""},
    };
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
    for (const char* option : {"--window", "--fullscreen", "--level", "--watch", "--data", "--version", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

TEST(LaunchOptions, RefusalsSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> words;
        std::string says;
    };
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
        {{"--window=1"}, "--window takes no value"},
        {{"--version=2"}, "--version takes no value"},
        {{"--levels", "3"}, "unknown option --levels"},
        {{"--frobnicate=1"}, "unknown option --frobnicate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words[0]);
        const TParsed p = Parse(c.words);
        EXPECT_FALSE(p.ok);
        EXPECT_NE(p.error.find(c.says), std::string::npos) << p.error;
    }
}

}  // namespace
