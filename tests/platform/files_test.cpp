// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/platform.h"
#include "special_files.h"
#include "temp_folder.h"

namespace {

TEST(ResolvePath, MatchesEachPartIgnoringCaseAndBackslashes) {
    TempFolder tmp;
    tmp.Write("data/Sprite.x", "s");
    tmp.Write("data/_fontw/Orange LET.wid", "f");
    tmp.Write("Sound/roundbtnmove.WAV", "w");
    struct Case {
        const char* game;
        const char* expected;
    } cases[] = {
        {"data\\Sprite.x", "data/Sprite.x"},
        {"data\\sprite.x", "data/Sprite.x"},
        {"DATA\\SPRITE.X", "data/Sprite.x"},
        {"data/_FontW\\orange let.WID", "data/_fontw/Orange LET.wid"},
        {"sound\\RoundBtnMove.wav", "Sound/roundbtnmove.WAV"},
        {".\\data\\\\sprite.x", "data/Sprite.x"},
        // Missing parts keep the caller's spelling from there on, with slashes.
        {"data\\Missing.x", "data/Missing.x"},
        {"DATA\\new\\Records.dat", "data/new/Records.dat"},
        {"nowhere\\file.dat", "nowhere/file.dat"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::ResolvePath(c.game), c.expected) << c.game;
}

TEST(ResolvePath, SeesFilesMadeAfterTheFolderWasRead) {
    TempFolder tmp;
    tmp.Write("data/a.txt", "a");
    EXPECT_EQ(platform::ResolvePath("data\\A.TXT"), "data/a.txt");
    tmp.Write("data/Later.txt", "b");  // written behind the cache's back
    EXPECT_EQ(platform::ResolvePath("data\\later.txt"), "data/Later.txt");
    std::filesystem::remove(tmp.Path() + "/data/Later.txt");
    tmp.Write("data/LATER.TXT", "c");
    EXPECT_EQ(platform::ResolvePath("data\\later.txt"), "data/LATER.TXT");
}

TEST(ResolvePath, PrefersTheExactSpellingAndWorksOnAbsolutePaths) {
    TempFolder tmp;
    tmp.Write("data/file.dat", "lower");
    tmp.Write("data/FILE.dat", "upper");
    EXPECT_EQ(platform::ResolvePath("data\\FILE.dat"), "data/FILE.dat");
    EXPECT_EQ(platform::ResolvePath("data\\file.dat"), "data/file.dat");
    EXPECT_EQ(platform::ResolvePath(tmp.Path() + "/DATA/FILE.dat"), tmp.Path() + "/data/FILE.dat");
}

TEST(Files, ReadWriteDelete) {
    TempFolder tmp;
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(platform::FileExists("absent.dat"));
    EXPECT_FALSE(platform::ReadFile("absent.dat", &bytes));
    EXPECT_FALSE(platform::DeleteFile("absent.dat"));

    const uint8_t first[] = {1, 2, 3, 0, 255};
    ASSERT_TRUE(platform::WriteFileAtomic("saved.dat", first, sizeof first));
    EXPECT_TRUE(platform::FileExists("saved.dat"));
    ASSERT_TRUE(platform::ReadFile("saved.dat", &bytes));
    EXPECT_EQ(bytes, std::vector<uint8_t>(first, first + sizeof first));
    EXPECT_FALSE(platform::FileExists("saved.dat.tmp"));

    ASSERT_TRUE(platform::WriteFileAtomic("saved.dat", "xy", 2));
    EXPECT_EQ(tmp.Read("saved.dat"), "xy");
    ASSERT_TRUE(platform::WriteFileAtomic("empty.dat", nullptr, 0));
    ASSERT_TRUE(platform::ReadFile("empty.dat", &bytes));
    EXPECT_TRUE(bytes.empty());

    EXPECT_TRUE(platform::DeleteFile("saved.dat"));
    EXPECT_FALSE(platform::FileExists("saved.dat"));
    EXPECT_FALSE(platform::FileExists("data"));  // a folder is not a file
}

TEST(Files, FailedWriteLeavesTheOldFile) {
    TempFolder tmp;
    tmp.Write("data/records.dat", "old records");
    // The temporary file cannot be made (a folder stands in its place): fails for any user.
    std::filesystem::create_directory(tmp.Path() + "/data/records.dat.tmp");
    EXPECT_FALSE(platform::WriteFileAtomic("data/records.dat", "new", 3));
    EXPECT_EQ(tmp.Read("data/records.dat"), "old records");

    // A folder that does not exist.
    EXPECT_FALSE(platform::WriteFileAtomic("nofolder/records.dat", "new", 3));
    EXPECT_FALSE(platform::FileExists("nofolder/records.dat"));

    // Renaming over a folder fails after the data was written: no temporary file is left.
    std::filesystem::create_directories(tmp.Path() + "/data/busy/inner");
    EXPECT_FALSE(platform::WriteFileAtomic("data/busy", "new", 3));
    EXPECT_FALSE(platform::FileExists("data/busy.tmp"));
}

TEST(Files, WritesAreSeenByResolvePath) {
    TempFolder tmp;
    tmp.Write("data/x.txt", "x");
    EXPECT_EQ(platform::ResolvePath("data\\Settings.dat"), "data/Settings.dat");
    ASSERT_TRUE(platform::WriteFileAtomic("data/settings.dat", "s", 1));
    EXPECT_EQ(platform::ResolvePath("data\\Settings.dat"), "data/settings.dat");
    ASSERT_TRUE(platform::DeleteFile("data/settings.dat"));
    EXPECT_EQ(platform::ResolvePath("data\\Settings.dat"), "data/Settings.dat");
}

}  // namespace

namespace {

std::string ReadText(const std::string& path) {
    std::vector<uint8_t> bytes;
    return platform::ReadFile(path, &bytes) ? std::string(bytes.begin(), bytes.end()) : std::string("(none)");
}

}  // namespace

TEST(ResolveSavePath, BesideTheDataUnlessASaveFolderIsSet) {
    TempFolder tmp;
    tmp.Write("data/Settings.dat", "shipped");
    EXPECT_EQ(platform::ResolveSavePath("data\\settings.dat"), "data/Settings.dat");

    const std::string player = tmp.Path() + "/player/";
    std::filesystem::create_directories(player);
    platform::SetSaveFolder(player);
    // The first time, the shipped file is copied and the copy is the one used from then on.
    const std::string settings = platform::ResolveSavePath("data\\settings.dat");
    EXPECT_EQ(settings, player + "settings.dat");
    EXPECT_EQ(ReadText(settings), "shipped");
    ASSERT_TRUE(platform::WriteFileAtomic(settings, "mine", 4));
    EXPECT_EQ(ReadText(platform::ResolveSavePath("data\\settings.dat")), "mine");
    EXPECT_EQ(ReadText("data/Settings.dat"), "shipped") << "the data is never written";
    // Nothing shipped: nothing made, the writer creates it.
    EXPECT_EQ(platform::ResolveSavePath("data\\records.dat"), player + "records.dat");
    EXPECT_FALSE(platform::FileExists(player + "records.dat"));
    platform::SetSaveFolder("");
    EXPECT_EQ(platform::ResolveSavePath("data\\settings.dat"), "data/Settings.dat");
}

// A FIFO used to hold a reader until someone wrote into it (for ever, at start-up), and
// /dev/zero to fill the memory: neither is opened, and each says what it is.
TEST(Files, ReadersTakeRegularFilesOnly) {
    const struct {
        Special kind;
        const char* says;
    } cases[] = {
        {Special::Fifo, "is a FIFO, not a regular file"},
        {Special::LinkToNothing, "is a symbolic link to nothing"},
        {Special::LinkLoop, "is a loop of symbolic links"},
        {Special::Device, "is a character device, not a regular file"},
        {Special::Folder, "is a folder, not a regular file"},
    };
    for (const auto& c : cases) {
        TempFolder tmp;
        MakeSpecial(c.kind, "special.dat");
        std::vector<uint8_t> bytes;
        std::string problem;
        EXPECT_FALSE(platform::ReadFile("special.dat", 1 << 20, &bytes, &problem)) << c.says;
        EXPECT_EQ(problem, c.says);
        problem.clear();
        EXPECT_FALSE(platform::ReadFileStart("special.dat", 40, &bytes, &problem)) << c.says;
        EXPECT_EQ(problem, c.says);
        EXPECT_TRUE(platform::NameTaken("special.dat")) << c.says;
    }
    TempFolder tmp;
    std::string problem;
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(platform::ReadFile("absent.dat", 10, &bytes, &problem));
    EXPECT_EQ(problem, "does not exist");
    EXPECT_FALSE(platform::NameTaken("absent.dat"));
}

// A sparse file of 4 GiB used to be read whole (a minute, and its size in memory).
TEST(Files, AFileBeyondItsReadersLimitIsRefusedUnread) {
    TempFolder tmp;
    tmp.Write("exact.dat", "12345678");
    std::filesystem::resize_file(tmp.Path() + "/exact.dat", 8);
    { std::ofstream("huge.dat"); }
    std::filesystem::resize_file(tmp.Path() + "/huge.dat", uint64_t(4) << 30);

    std::vector<uint8_t> bytes;
    std::string problem;
    EXPECT_TRUE(platform::ReadFile("exact.dat", 8, &bytes, &problem)) << problem;
    EXPECT_EQ(bytes.size(), 8u);
    EXPECT_FALSE(platform::ReadFile("exact.dat", 7, &bytes, &problem));
    EXPECT_EQ(problem, "is 8 bytes, more than the 7 bytes such a file can be");
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(platform::ReadFile("huge.dat", &bytes));  // the limit of a reader of any file
    // A record reader takes its record off the front of any size of file.
    ASSERT_TRUE(platform::ReadFileStart("huge.dat", 40, &bytes));
    EXPECT_EQ(bytes, std::vector<uint8_t>(40, 0));
    ASSERT_TRUE(platform::ReadFileStart("exact.dat", 40, &bytes));
    EXPECT_EQ(bytes.size(), 8u);
}

// Writing through a link used to replace the link by a file, the file it named left behind.
TEST(Files, AnAtomicWriteGoesThroughALinkToItsTarget) {
    TempFolder tmp;
    tmp.Write("real/records.dat", "old");
    std::filesystem::create_directory(tmp.Path() + "/saves");
    std::filesystem::create_symlink("../real/records.dat", tmp.Path() + "/saves/records.dat");
    ASSERT_TRUE(platform::WriteFileAtomic("saves/records.dat", "new", 3));
    EXPECT_TRUE(std::filesystem::is_symlink(tmp.Path() + "/saves/records.dat"));
    EXPECT_EQ(tmp.Read("real/records.dat"), "new");
    EXPECT_FALSE(platform::NameTaken("saves/records.dat.tmp"));
    EXPECT_FALSE(platform::NameTaken("real/records.dat.tmp"));

    // A link to nothing has nothing to write through to: it is replaced as a name.
    std::filesystem::create_symlink("nowhere/x.dat", tmp.Path() + "/saves/settings.dat");
    ASSERT_TRUE(platform::WriteFileAtomic("saves/settings.dat", "s", 1));
    EXPECT_FALSE(std::filesystem::is_symlink(tmp.Path() + "/saves/settings.dat"));
    EXPECT_EQ(tmp.Read("saves/settings.dat"), "s");
}

TEST(PlayerFolder, DataHomeFollowsTheXdgRules) {
    const struct {
        const char *xdg, *home, *passwd, *expected;
    } cases[] = {
        {"/data", "/home/p", "/home/pw", "/data/"},
        {"/data/", "/home/p", nullptr, "/data/"},
        {nullptr, "/home/p", "/home/pw", "/home/p/.local/share/"},
        // Empty or relative: as if unset (once the install tree or the root's /brindlemoss).
        {"", "/home/p", nullptr, "/home/p/.local/share/"},
        {"share", "/home/p/", nullptr, "/home/p/.local/share/"},
        // Without $HOME the user's entry in the password database.
        {nullptr, nullptr, "/home/pw", "/home/pw/.local/share/"},
        {"", "", "/home/pw", "/home/pw/.local/share/"},
        {nullptr, "relative", "/home/pw", "/home/pw/.local/share/"},
        {nullptr, nullptr, nullptr, ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::DataHome(c.xdg, c.home, c.passwd), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)") << " "
            << (c.passwd ? c.passwd : "(none)");
}
