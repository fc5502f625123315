// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Saving survives being killed at any moment: a child process saves the settings and the
// high scores in a loop and is killed with SIGKILL at random times; after every kill each
// file on disk must be one whole version the child wrote, never a torn or a short one.
//
// BM_KILL_COUNT sets the number of kills (a few dozen by default; scripts/check runs 1,000).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <vector>

#include "platform/log.h"
#include "state/settings.h"
#include "temp_folder.h"

namespace {

constexpr int kVersions = 7;

TSettings SettingsVersion(int v) {
    TSettings settings;
    settings.SoundVolume = v * 10;
    settings.MusicVolume = 100 - v * 10;
    settings.LastCountry.Set(std::string(size_t(v) + 1, char('A' + v)));
    settings.LeftKey = uint16_t(30 + v);
    return settings;
}

TRecordTables RecordsVersion(int v) {
    TRecordTables tables;
    FillDefaultRecords(tables, v % 2 == 0);
    for (auto& table : tables.Tables)
        for (int e = 0; e < 10; ++e) table[e].Score = v * 100000 + (10 - e);
    return tables;
}

template <class T>
std::vector<uint8_t> BytesOf(const T& record) {
    std::vector<uint8_t> bytes(sizeof(T));
    std::memcpy(bytes.data(), &record, sizeof(T));
    return bytes;
}

/// The version a file holds, or -1 when it is none of them (torn, short or foreign).
template <class T>
int VersionOnDisk(const char* path, T (*version)(int)) {
    const std::vector<uint8_t> bytes = ReadBytes(path);
    for (int v = 0; v < kVersions; ++v)
        if (bytes == BytesOf(version(v))) return v;
    return -1;
}

/// The child: reads the files, then saves versions round and round, from `first` on, until
/// it is killed. Says so on `ready` once its first round is on disk.
[[noreturn]] void SaveForever(int first, int ready) {
    TSavedData saved;
    // Each saver is a copy of the game of its own: it starts by reading the files (the tables
    // it saves over are the ones it read, so nothing of another copy's is merged in).
    saved.Load();
    for (int v = first, round = 0;; v = (v + 1) % kVersions, ++round) {
        saved.LiveSettings = SettingsVersion(v);
        saved.SaveLiveSettings();
        saved.Records = RecordsVersion(v);
        saved.SaveRecords();
        if (round == 0 && write(ready, "s", 1) != 1) _exit(1);
    }
}

int KillCount() {
    const char* text = std::getenv("BM_KILL_COUNT");
    const int count = text ? std::atoi(text) : 0;
    return count > 0 ? count : 40;
}

}  // namespace

TEST(CrashSafeSave, EveryFileIsAWholeVersionAfterAKillAtAnyMoment) {
    TSavedData saved;
    TempFolder folder;
    saved.LiveSettings = SettingsVersion(0);
    ASSERT_TRUE(saved.SaveLiveSettings());
    saved.Records = RecordsVersion(0);
    ASSERT_TRUE(saved.SaveRecords());

    std::mt19937 random(16);
    // After the child's first round, kills land anywhere in the next few saves (a save waits
    // for the disk, a few milliseconds).
    std::uniform_int_distribution<int> delayMicroseconds(0, 12000);
    std::set<int> settingsSeen, recordsSeen;
    const int kills = KillCount();
    for (int kill = 0; kill < kills; ++kill) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever((kill + 1) % kVersions, ready[1]);
        char said = 0;
        ASSERT_EQ(read(ready[0], &said, 1), 1) << "the saver ended before its first round";
        close(ready[0]);
        close(ready[1]);
        usleep(useconds_t(delayMicroseconds(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saver ended on its own";

        const int settings = VersionOnDisk("data/settings.dat", SettingsVersion);
        const int records = VersionOnDisk("data/records.dat", RecordsVersion);
        ASSERT_NE(settings, -1) << "torn settings after kill " << kill;
        ASSERT_NE(records, -1) << "torn high scores after kill " << kill;
        settingsSeen.insert(settings);
        recordsSeen.insert(records);
    }
    // Every child starts on another version than the last one: one version only would mean
    // the saves never reached the disk.
    EXPECT_GT(settingsSeen.size(), 1u);
    EXPECT_GT(recordsSeen.size(), 1u);

    // A temporary file left by a kill does not disturb the next start.
    saved.Load();
    EXPECT_EQ(platform::WarningCount(), 0) << platform::LastWarning();
    std::printf("%d kills; settings versions seen %zu, high-score versions seen %zu\n", kills, settingsSeen.size(),
                recordsSeen.size());
}
