// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The whole program through the playtest harness, as a separate process in an empty folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "temp_folder.h"

// POSIX leaves this declaration to the program; through it the child gets the test's own
// environment.
extern char** environ;

namespace {

struct Outcome {
    // Stays -1 when the spawn fails or a signal ends the child, so neither case can pass for the 0
    // or 2 the tests expect.
    int exitCode = -1;
    std::string out;
};

/// Runs the playtest binary with `args` in the current folder; its standard output is kept.
Outcome RunPlaytestBinary(std::vector<std::string> args) {
    args.insert(args.begin(), PLAYTEST_BIN);
    std::vector<char*> argv;
    // These pointers reach into the strings of `args`, so `args` must not change or go away until
    // the spawn has returned; the null after them ends the list.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Opened in the child as its standard output, relative to the current folder; standard error
    // is not redirected and so is missing from `out`.
    posix_spawn_file_actions_addopen(&files, 1, "stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    Outcome outcome;
    if (posix_spawn(&pid, PLAYTEST_BIN, &files, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        // The output is read only after the child has ended, when all of it is in the file.
        waitpid(pid, &status, 0);
        if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&files);
    std::ifstream file("stdout.txt");
    std::stringstream text;
    text << file.rdbuf();
    outcome.out = text.str();
    return outcome;
}

// A file that can't be opened gives an empty string, so a missing dump fails the searches made in
// it.
std::string ReadText(const char* path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

TEST(EndToEnd, FirstStartInAnEmptyFolderReachesTheMainMenuAndWritesBothFiles) {
    TempFolder folder;
    const Outcome run = RunPlaytestBinary(
        {"--dir", folder.Path(), "--frames", "30", "--seed", "5", "--dump", "20:" + folder.Path() + "/f20.json"});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("frames: 30"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("opened:"), std::string::npos) << "no play.url here";

    const std::string dump = ReadText("f20.json");
    EXPECT_NE(dump.find("\"frame\": 20"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"GameStateName\": \"gsMainMenu\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"SceneBuilt\": 1"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"name\": \"Anonymous2\""), std::string::npos) << dump;

    EXPECT_EQ(ReadBytes("data/settings.dat").size(), 40u);
    EXPECT_EQ(ReadBytes("data/records.dat").size(), 480u);
}

TEST(EndToEnd, ClosingTheWindowEndsWithExitCodeZeroAndOpensTheShortcut) {
    TempFolder folder;
    WriteBytes("play.url", {'[', 'I', ']'});
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the child starts. A close at frame 8 leaves 7 frames in the report, well short of the 500
    // allowed.
    std::ofstream("close.txt") << "# the player closes the window\nat 8 close\n";
    const Outcome run = RunPlaytestBinary({"--dir", folder.Path(), "--frames", "500", "--script", "close.txt"});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("frames: 7"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("opened: play.url"), std::string::npos) << run.out;
}

TEST(EndToEnd, BadScriptsAreRefused) {
    TempFolder folder;
    std::ofstream("bad.txt") << "at 3 press NoSuchKey\n";
    const Outcome run = RunPlaytestBinary({"--dir", folder.Path(), "--script", "bad.txt"});
    EXPECT_EQ(run.exitCode, 2);
    // A normal first start writes this file, so its absence shows that the script was refused
    // before that point.
    EXPECT_FALSE(std::filesystem::exists("data/settings.dat"));
}
