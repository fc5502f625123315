// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "scores/server_config.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/log.h"
#include "temp_folder.h"

namespace {

// Takes the server settings through the built-in defaults, a text parsed in memory and a file on
// disk. A value that fails its check is dropped with a warning and the default stays in its place,
// so one bad line still leaves usable settings. The file test goes full circle: a missing file is
// written from the defaults, then replaced and loaded again.
TEST(ServerConfig, DefaultsAreUsable) {
    const TServerConfig d = DefaultServerConfig();
    EXPECT_TRUE(ValidHost(d.Host));
    EXPECT_TRUE(ValidAlphabet(d.Alphabet));
    EXPECT_TRUE(ValidKey(d.Key));
}

TEST(ServerConfig, ParsesAndRejectsBadValues) {
    platform::SetLogFile("");
    const TServerConfig d = DefaultServerConfig();
    struct Case {
        const char* text;
        std::string host, alphabet;
        char key;
        int warnings;
    } cases[] = {
        {"host=scores.example.org:8080\r\nalphabet=0123456789ABCDEFGHIJKLMNOPQRSTUV\nkey=Q\n",
         "scores.example.org:8080", "0123456789ABCDEFGHIJKLMNOPQRSTUV", 'Q', 0},
        {"# comment\n  host =  a-b.c  \nother=1\n", "a-b.c", d.Alphabet, d.Key, 0},
        // A host that would change the request line, a path, a bad port.
        {"host=evil.org/x?y", d.Host, d.Alphabet, d.Key, 1},
        {"host=a.org@b.org", d.Host, d.Alphabet, d.Key, 1},
        {"host=a.org:99999", d.Host, d.Alphabet, d.Key, 1},
        {"host=", d.Host, d.Alphabet, d.Key, 1},
        // Alphabets: too short, a repeat, a small letter; keys: two letters, a digit.
        {"alphabet=ABC", d.Host, d.Alphabet, d.Key, 1},
        {"alphabet=0123456789ABCDEFGHIJKLMNOPQRSTUU", d.Host, d.Alphabet, d.Key, 1},
        {"alphabet=0123456789ABCDEFGHIJKLMNOPQRSTUv", d.Host, d.Alphabet, d.Key, 1},
        {"key=AB\n", d.Host, d.Alphabet, d.Key, 1},
        {"key=7", d.Host, d.Alphabet, d.Key, 1},
    };
    for (const Case& c : cases) {
        // The count runs on from case to case, so without this reset a case expecting 0 or 1 would
        // also see the warnings of those before it.
        platform::ResetWarnings();
        const TServerConfig got = ParseServerConfig(c.text);
        EXPECT_EQ(got.Host, c.host) << c.text;
        EXPECT_EQ(got.Alphabet, c.alphabet) << c.text;
        EXPECT_EQ(got.Key, c.key) << c.text;
        EXPECT_EQ(platform::WarningCount(), c.warnings) << c.text;
    }
}

TEST(ServerConfig, MissingFileIsWrittenWithTheDefaultsAndReadBack) {
    const std::filesystem::path folder = MakeTempFolder("bm-scores-cfg-");
    // The current folder belongs to the whole process, so it is kept here and put back at the end
    // for the tests that follow.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    std::filesystem::create_directories("data");

    const TServerConfig first = LoadServerConfig(kServerConfigPath);
    EXPECT_EQ(first.Host, DefaultServerConfig().Host);
    std::ifstream in("data/server.cfg");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), FormatServerConfig(DefaultServerConfig()));

    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the load below reads it.
    std::ofstream("data/server.cfg") << "host=127.0.0.1:8000\nkey=Z\n";
    const TServerConfig second = LoadServerConfig(kServerConfigPath);
    EXPECT_EQ(second.Host, "127.0.0.1:8000");
    EXPECT_EQ(second.Key, 'Z');
    // The new file has no alphabet line, so this value comes from the defaults.
    EXPECT_EQ(second.Alphabet, DefaultServerConfig().Alphabet);

    // Leave the folder before deleting it, or the process would stand in a folder that is gone.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
}

}  // namespace
