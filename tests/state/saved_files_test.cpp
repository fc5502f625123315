// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The settings and high-score files: first start, reading back, damaged and unwritable files.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "platform/log.h"
#include "special_files.h"
#include "state/replay_format.h"
#include "state/replay_store.h"
#include "state/settings.h"
#include "state/window_size.h"
#include "temp_folder.h"

namespace {

int32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24);
}

std::string ShortString(const std::vector<uint8_t>& b, size_t at) {
    return std::string(reinterpret_cast<const char*>(&b[at + 1]), b[at]);
}

template <class T>
std::vector<uint8_t> BytesOf(const T& record) {
    std::vector<uint8_t> bytes(sizeof(T));
    std::memcpy(bytes.data(), &record, sizeof(T));
    return bytes;
}

/// While alive, every file write of this process fails as on a full disk (a size limit of 0
/// bytes). A folder's permissions would not do: the tests may run as root.
class FullDisk {
public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &previous_);
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of killing us
        rlimit none = previous_;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
    }

private:
    rlimit previous_{};
    void (*previousSignal_)(int) = SIG_DFL;
};

}  // namespace

TEST(SavedFiles, FirstStartWritesBothFilesWithTheDefaults) {
    TSavedData saved;
    TempFolder folder;
    saved.Load();

    const std::vector<uint8_t> settings = ReadBytes("data/settings.dat");
    ASSERT_EQ(settings.size(), 40u);
    EXPECT_EQ(settings[0], 1);  // windowed
    EXPECT_EQ(settings[3], 1);  // 800 x 600
    EXPECT_EQ(Le32(settings, 8), 50);
    EXPECT_EQ(Le32(settings, 12), 50);
    EXPECT_EQ(settings[16], 0);  // no country yet
    EXPECT_EQ(settings[27], 88);
    const std::vector<uint8_t> keys(settings.begin() + 32, settings.begin() + 38);
    EXPECT_EQ(keys, (std::vector<uint8_t>{0xCB, 0x00, 0xCD, 0x00, 0x39, 0x00}));

    const std::vector<uint8_t> records = ReadBytes("data/records.dat");
    ASSERT_EQ(records.size(), 480u);
    EXPECT_EQ(records[0], 10);
    EXPECT_EQ(ShortString(records, 0), "Anonymous0");
    EXPECT_EQ(Le32(records, 12), 10000);
    EXPECT_EQ(Le32(records, 144 + 12), 1000);
    EXPECT_EQ(ShortString(records, 160), "Anonymous1");
    EXPECT_EQ(ShortString(records, 320), "Anonymous2");
    EXPECT_EQ(Le32(records, 320 + 16 * 4 + 12), 6000);

    EXPECT_EQ(std::memcmp(&saved.EditedSettings, &saved.LiveSettings, sizeof(TSettings)), 0);
    EXPECT_EQ(platform::WarningCount(), 0);
}

TEST(SavedFiles, ASecondStartReadsTheFilesBackUnchanged) {
    TSavedData saved;
    TempFolder folder;
    TSettings settings;
    settings.Windowed = 0;
    settings.Resolution = 2;
    settings.Reserved2 = 7;
    settings.MusicVolume = 3;
    settings.LastCountry.Set("Latvia");
    settings.LastCountry.Chars[9] = 'x';  // past the length: kept as it is
    settings.FireKey = 29;
    TRecordTables tables;
    FillDefaultRecords(tables, true);
    tables.Tables[1][0].Name.Set("Zed");
    tables.Tables[1][0].Score = 123456;
    WriteBytes("data/settings.dat", BytesOf(settings));
    WriteBytes("data/records.dat", BytesOf(tables));

    saved.Load();

    EXPECT_EQ(saved.LiveSettings.Windowed, 0);
    EXPECT_EQ(saved.LiveSettings.Resolution, 2);
    EXPECT_EQ(saved.LiveSettings.MusicVolume, 3);
    EXPECT_EQ(saved.LiveSettings.LastCountry.Str(), "Latvia");
    EXPECT_EQ(saved.LiveSettings.FireKey, 29);
    EXPECT_EQ(saved.EditedSettings.LastCountry.Str(), "Latvia");
    EXPECT_EQ(saved.Records.Tables[1][0].Name.Str(), "Zed");
    EXPECT_EQ(saved.Records.Tables[1][0].Score, 123456);
    // Nothing was rewritten, and saving again gives the same bytes.
    EXPECT_EQ(ReadBytes("data/settings.dat"), BytesOf(settings));
    ASSERT_TRUE(saved.SaveLiveSettings());
    ASSERT_TRUE(saved.SaveRecords());
    EXPECT_EQ(ReadBytes("data/settings.dat"), BytesOf(settings));
    EXPECT_EQ(ReadBytes("data/records.dat"), BytesOf(tables));
    EXPECT_EQ(platform::WarningCount(), 0);
}

struct DamagedCase {
    const char* name;
    size_t settingsSize;  ///< bytes written (0xEE each); SIZE_MAX: none
    size_t recordsSize;
    bool defaultsExpected;
};

class DamagedFiles : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedFiles, ShortFilesAreKeptAsideForTheDefaultsLongerOnesAreReadUpToTheirRecord) {
    TSavedData saved;
    const DamagedCase& c = GetParam();
    TempFolder folder;
    WriteBytes("data/settings.dat", std::vector<uint8_t>(c.settingsSize, 0xEE));
    WriteBytes("data/records.dat", std::vector<uint8_t>(c.recordsSize, 0xEE));

    saved.Load();

    if (c.defaultsExpected) {
        EXPECT_EQ(BytesOf(saved.LiveSettings), BytesOf(TSettings{}));
        EXPECT_EQ(saved.Records.Tables[0][0].Name.Str(), "Anonymous0");
        // Rewritten whole, the damaged files kept beside them; one warning for each file.
        EXPECT_EQ(ReadBytes("data/settings.dat").size(), 40u);
        EXPECT_EQ(ReadBytes("data/records.dat").size(), 480u);
        EXPECT_EQ(ReadBytes("data/settings.dat.bad"), std::vector<uint8_t>(c.settingsSize, 0xEE));
        EXPECT_EQ(ReadBytes("data/records.dat.bad"), std::vector<uint8_t>(c.recordsSize, 0xEE));
        EXPECT_EQ(platform::WarningCount(), 2);
        EXPECT_NE(platform::LastWarning().find("records.dat.bad"), std::string::npos) << platform::LastWarning();
    } else {
        EXPECT_EQ(saved.LiveSettings.SoundVolume, int32_t(0xEEEEEEEE));
        EXPECT_EQ(saved.Records.Tables[2][9].Score, int32_t(0xEEEEEEEE));
        // Read, not rewritten: the extra bytes are still there.
        EXPECT_EQ(ReadBytes("data/settings.dat").size(), c.settingsSize);
        EXPECT_EQ(ReadBytes("data/records.dat").size(), c.recordsSize);
        EXPECT_EQ(platform::WarningCount(), 0);
        EXPECT_FALSE(std::filesystem::exists("data/records.dat.bad"));
    }
}

TEST(SavedFiles, ASecondDamagedTableDoesNotReplaceTheFirstOneKeptAside) {
    TSavedData saved;
    TempFolder folder;
    const std::vector<uint8_t> first(100, 0x11), second(200, 0x22);
    WriteBytes("data/records.dat", first);
    saved.Load();
    WriteBytes("data/records.dat", second);
    saved.Load();

    EXPECT_EQ(ReadBytes("data/records.dat.bad"), first);
    EXPECT_EQ(ReadBytes("data/records.dat.bad2"), second);
    EXPECT_EQ(ReadBytes("data/records.dat").size(), 480u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DamagedFiles,
                         ::testing::Values(DamagedCase{"Empty", 0, 0, true}, DamagedCase{"OneByteShort", 39, 479, true},
                                           DamagedCase{"Longer", 41, 1000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SavedFiles, UnwritableFilesLeaveTheGameRunningOnTheValuesInMemory) {
    TSavedData saved;
    TempFolder folder;
    // "data" is a plain file: nothing can be written under it.
    WriteBytes("data", {1, 2, 3});

    saved.Load();
    EXPECT_EQ(BytesOf(saved.LiveSettings), BytesOf(TSettings{}));
    EXPECT_EQ(saved.Records.Tables[2][0].Name.Str(), "Anonymous2");
    EXPECT_EQ(platform::WarningCount(), 2);  // one per file

    saved.LiveSettings.SoundVolume = 80;
    EXPECT_FALSE(saved.SaveLiveSettings());
    EXPECT_FALSE(saved.SaveRecords());
    EXPECT_EQ(saved.LiveSettings.SoundVolume, 80);
    EXPECT_EQ(platform::WarningCount(), 2);  // no new warning for the same file
}

TEST(SavedFiles, WritersReplaceTheWholeFile) {
    TSavedData saved;
    TempFolder folder;
    saved.Load();

    saved.EditedSettings.Windowed = 0;
    saved.EditedSettings.ColorDepth = 1;
    ASSERT_TRUE(saved.ApplyEditedSettings());
    EXPECT_EQ(saved.LiveSettings.Windowed, 0);
    EXPECT_EQ(saved.LiveSettings.ColorDepth, 1);
    EXPECT_EQ(ReadBytes("data/settings.dat"), BytesOf(saved.EditedSettings));

    saved.Records.Tables[0][0].Score = 99999;
    saved.ClearRecords();
    const std::vector<uint8_t> records = ReadBytes("data/records.dat");
    ASSERT_EQ(records.size(), 480u);
    for (size_t t = 0; t < 3; ++t) {
        EXPECT_EQ(ShortString(records, 160 * t), "Anonymous");
        EXPECT_EQ(Le32(records, 160 * t + 12), 10000);
    }
    EXPECT_FALSE(std::filesystem::exists("data/records.dat.tmp"));
}

TEST(SavedFiles, ClearingOnAFullDiskKeepsTheOldScoresOnDisk) {
    TSavedData saved;
    TempFolder folder;
    saved.Load();
    saved.Records.Tables[1][0].Name.Set("Zed");
    saved.Records.Tables[1][0].Score = 123456;
    ASSERT_TRUE(saved.SaveRecords());
    const std::vector<uint8_t> before = ReadBytes("data/records.dat");

    {
        FullDisk full;
        saved.ClearRecords();
    }

    EXPECT_EQ(ReadBytes("data/records.dat"), before);
    EXPECT_FALSE(std::filesystem::exists("data/records.dat.tmp"));
    EXPECT_EQ(platform::WarningCount(), 1);
    // The player asked for a clear table, and the game shows one.
    EXPECT_EQ(saved.Records.Tables[1][0].Name.Str(), "Anonymous");
}

TEST(SavedFiles, BossFileIsReadAndDeleted) {
    TSavedData saved;
    TempFolder folder;
    WriteBytes("data/boss.dat", {1, 2, 3, 4, 5, 6, 7, 8});
    saved.Load();
    EXPECT_FALSE(std::filesystem::exists("data/boss.dat"));
    EXPECT_EQ(platform::WarningCount(), 0);
}

// The window's size beside the settings: written as one line, read back; a file that holds
// no sane size is a warning and no size, so the window takes its first size.
TEST(SavedFiles, WindowSizeIsKeptBesideTheSettings) {
    TempFolder folder;
    std::filesystem::create_directories("data");
    int w = 0, h = 0;
    EXPECT_FALSE(LoadWindowSize(&w, &h));  // none yet: no warning either
    EXPECT_EQ(platform::WarningCount(), 0);
    SaveWindowSize(1200, 700);
    const std::vector<uint8_t> line = ReadBytes("data/window.cfg");
    EXPECT_EQ(std::string(line.begin(), line.end()), "1200 700\n");
    ASSERT_TRUE(LoadWindowSize(&w, &h));
    EXPECT_EQ(w, 1200);
    EXPECT_EQ(h, 700);

    SaveWindowSize(10, 700000);  // no such window: not written
    ASSERT_TRUE(LoadWindowSize(&w, &h));
    EXPECT_EQ(w, 1200);

    for (const char* bad : {"wide\n", "100 100\n", "1200\n", "99999 700\n"}) {
        std::ofstream("data/window.cfg") << bad;
        platform::ResetWarnings();
        w = h = 0;
        EXPECT_FALSE(LoadWindowSize(&w, &h)) << bad;
        EXPECT_EQ(w, 0) << bad;
        EXPECT_EQ(platform::WarningCount(), 1) << bad;
    }
}

namespace {

/// Puts `entry` in table `t` at the rank its score earns, as storing a new record does.
void Store(TRecordTables& tables, int t, const std::string& name, int32_t score) {
    TRecordEntry* table = tables.Tables[t];
    int at = 0;
    while (at < 10 && table[at].Score >= score) ++at;
    for (int e = 9; e > at; --e) table[e] = table[e - 1];
    table[at].Name.Set(name);
    table[at].Score = score;
}

}  // namespace

// These used to pass for a missing file: the defaults written over them without a word and
// nothing kept aside, where a short file is moved aside with a warning.
TEST(SavedFiles, ASpecialFileInPlaceOfASavedFileIsKeptAsideAsADamagedOne) {
    TSavedData saved;
    const struct {
        Special kind;
        const char* says;
    } cases[] = {
        {Special::Fifo, "is a FIFO"},
        {Special::LinkToNothing, "is a symbolic link to nothing"},
        {Special::LinkLoop, "is a loop of symbolic links"},
        {Special::Device, "is a character device"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        std::filesystem::create_directories("data");
        MakeSpecial(c.kind, "data/settings.dat");
        MakeSpecial(c.kind, "data/records.dat");
        const auto kindOf = [](const char* path) { return std::filesystem::symlink_status(path).type(); };
        const auto before = kindOf("data/records.dat");

        saved.Load();

        EXPECT_EQ(BytesOf(saved.LiveSettings), BytesOf(TSettings{})) << c.says;
        EXPECT_EQ(saved.Records.Tables[0][0].Name.Str(), "Anonymous0") << c.says;
        EXPECT_EQ(ReadBytes("data/settings.dat").size(), 40u) << c.says;
        EXPECT_EQ(ReadBytes("data/records.dat").size(), 480u) << c.says;
        EXPECT_EQ(kindOf("data/records.dat.bad"), before) << c.says << ": the thing itself kept aside";
        EXPECT_EQ(kindOf("data/settings.dat.bad"), before) << c.says;
        EXPECT_EQ(platform::WarningCount(), 2) << c.says;
        EXPECT_NE(platform::LastWarning().find(c.says), std::string::npos) << platform::LastWarning();
    }
}

// A linked file used to be replaced at the first save by a file of its own, the file it
// named never updated again.
TEST(SavedFiles, LinkedSavedFilesAreReadAndWrittenThroughTheirLinks) {
    TSavedData saved;
    TempFolder folder;
    TRecordTables tables;
    FillDefaultRecords(tables, true);
    Store(tables, 0, "Zed", 20000);
    TSettings settings;
    settings.SoundVolume = 12;
    WriteBytes("synced/records.dat", BytesOf(tables));
    WriteBytes("synced/settings.dat", BytesOf(settings));
    std::filesystem::create_directories("data");
    std::filesystem::create_symlink("../synced/records.dat", "data/records.dat");
    std::filesystem::create_symlink("../synced/settings.dat", "data/settings.dat");

    saved.Load();
    EXPECT_EQ(saved.Records.Tables[0][0].Name.Str(), "Zed");
    EXPECT_EQ(saved.LiveSettings.SoundVolume, 12);

    saved.LiveSettings.SoundVolume = 77;
    ASSERT_TRUE(saved.SaveLiveSettings());
    Store(saved.Records, 2, "Amy", 15000);
    ASSERT_TRUE(saved.SaveRecords());

    EXPECT_TRUE(std::filesystem::is_symlink("data/records.dat"));
    EXPECT_TRUE(std::filesystem::is_symlink("data/settings.dat"));
    EXPECT_EQ(ReadBytes("synced/settings.dat"), BytesOf(saved.LiveSettings));
    EXPECT_EQ(ReadBytes("synced/records.dat"), BytesOf(saved.Records));
    EXPECT_EQ(saved.Records.Tables[2][0].Name.Str(), "Amy");
    EXPECT_FALSE(platform::NameTaken("synced/records.dat.tmp"));
    EXPECT_EQ(platform::WarningCount(), 0);
}

TEST(SavedFiles, TheTablesOfAnotherCopyAreMergedWithOursEntryByEntry) {
    TRecordTables start;
    FillDefaultRecords(start, true);
    TRecordTables cleared;
    FillDefaultRecords(cleared, false);
    const struct {
        const char* name;
        TRecordTables onDisk;       ///< what the other copy left
        int32_t ours;               ///< the score we stored in table 1 since we read `start`
        std::vector<int32_t> want;  ///< table 1's scores written
        const char* top;
    } cases[] = {
        // The other copy stored 9500: both new entries, in rank order, two old ones out.
        {"both new",
         [&] {
             TRecordTables t = start;
             Store(t, 1, "Other", 9500);
             return t;
         }(),
         12000,
         {12000, 10000, 9500, 9000, 8000, 7000, 6000, 5000, 4000, 3000},
         "Ours"},
        // The other copy cleared the tables: they stay cleared, with ours in them.
        {"cleared", cleared, 5500, {10000, 9000, 8000, 7000, 6000, 5500, 5000, 4000, 3000, 2000}, "Anonymous"},
        // Nothing new of ours (our 1000 entry pushed out by the other copy stays out).
        {"ours unchanged",
         [&] {
             TRecordTables t = start;
             Store(t, 1, "Other", 500000);
             return t;
         }(),
         0,
         {500000, 10000, 9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000},
         "Other"},
    };
    for (const auto& c : cases) {
        TRecordTables ours = start;
        if (c.ours != 0) Store(ours, 1, "Ours", c.ours);
        const TRecordTables merged = MergeRecords(c.onDisk, start, ours);
        std::vector<int32_t> scores;
        for (const TRecordEntry& entry : merged.Tables[1]) scores.push_back(entry.Score);
        EXPECT_EQ(scores, c.want) << c.name;
        EXPECT_EQ(merged.Tables[1][0].Name.Str(), c.top) << c.name;
        EXPECT_EQ(BytesOf(merged.Tables[0]), BytesOf(c.onDisk.Tables[0])) << c.name << ": the other tables as on disk";
    }
}

// Two copies of the game on one folder: the last to save used to write the tables it had read
// at its start over the other's new entry, and its pruning deleted the other's replay.
TEST(SavedFiles, TwoCopiesOnOneFolderKeepBothNewEntriesAndTheirReplays) {
    TSavedData saved;
    TempFolder folder;
    saved.Load();  // this copy starts

    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        // The other copy starts, stores a new best score with its replay and ends.
        saved.Load();
        Store(saved.Records, 1, "Bea", 50000);
        TReplayHeader header;
        header.Difficulty = 1;
        header.Score = 50000;
        header.Name = "Bea";
        header.Seed = 2;
        const bool stored = saved.SaveRecords() && StoreEntryReplay(header, EncodeReplay(header, {}));
        PruneReplays(saved.Records);
        _exit(stored ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(other, &status, 0), other);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // This copy stores its own, on the tables it read before the other saved.
    Store(saved.Records, 1, "Al", 30000);
    ASSERT_TRUE(saved.SaveRecords());
    PruneReplays(saved.Records);

    TRecordTables onDisk;
    ASSERT_TRUE(ReadSavedRecords(&onDisk));
    EXPECT_EQ(BytesOf(onDisk), BytesOf(saved.Records)) << "what is shown is what is kept";
    EXPECT_EQ(onDisk.Tables[1][0].Name.Str(), "Bea");
    EXPECT_EQ(onDisk.Tables[1][1].Name.Str(), "Al");
    EXPECT_EQ(onDisk.Tables[1][2].Score, 10000);
    EXPECT_FALSE(FindEntryReplay(saved.Records, 1, 0).empty()) << "the other copy's replay was pruned";
}

// With no folder of the player's the game plays on without saving: nothing written, nothing
// deleted, no warning per file (the start says it once).
TEST(SavedFiles, AnotherLevelSetKeepsItsTablesInItsOwnFileAndRecordsDatStaysAsItWas) {
    TempFolder folder;
    TSavedData saved;
    saved.Load();
    const std::string shippedBefore = folder.Read("data/records.dat");
    ASSERT_EQ(shippedBefore.size(), 480u);

    saved.UseRecordFiles(RecordFilesFor("Moss_Garden"));
    EXPECT_EQ(saved.Records.Tables[1][0].Name.Str(), "Anonymous1");  // a fresh set's tables
    EXPECT_EQ(folder.Read("data/records-Moss_Garden.dat").size(), 480u);
    saved.Records.Tables[1][0].Name.Set("Marta");
    saved.Records.Tables[1][0].Score = 20000;
    ASSERT_TRUE(saved.SaveRecords());
    const std::vector<uint8_t> own = [&] {
        const std::string text = folder.Read("data/records-Moss_Garden.dat");
        return std::vector<uint8_t>(text.begin(), text.end());
    }();
    ASSERT_EQ(own.size(), 480u);
    EXPECT_EQ(ShortString(own, 160), "Marta");
    EXPECT_EQ(Le32(own, 172), 20000);
    EXPECT_EQ(folder.Read("data/records.dat"), shippedBefore);

    // Another copy's entry in the set's file is merged, as for records.dat.
    TSavedData other;
    other.Load();
    other.UseRecordFiles(RecordFilesFor("Moss_Garden"));
    other.Records.Tables[0][0].Name.Set("Ivo");
    other.Records.Tables[0][0].Score = 30000;
    ASSERT_TRUE(other.SaveRecords());
    saved.Records.Tables[2][0].Score = 40000;
    ASSERT_TRUE(saved.SaveRecords());
    EXPECT_EQ(saved.Records.Tables[0][0].Name.Str(), "Ivo");
    EXPECT_EQ(saved.Records.Tables[1][0].Name.Str(), "Marta");

    // Back on the shipped set: its own tables again, and a clear of the other set's file
    // leaves records.dat alone.
    saved.UseRecordFiles(TRecordFiles());
    EXPECT_EQ(saved.Records.Tables[1][0].Name.Str(), "Anonymous1");
    saved.UseRecordFiles(RecordFilesFor("Moss_Garden"));
    saved.ClearRecords();
    EXPECT_EQ(folder.Read("data/records.dat"), shippedBefore);
    EXPECT_NE(folder.Read("data/records-Moss_Garden.dat"), shippedBefore);
}

TEST(SavedFiles, WithSavingOffNothingIsWrittenOrDeleted) {
    TSavedData saved;
    TempFolder folder;
    WriteBytes("data/boss.dat", {1, 2, 3, 4, 5, 6, 7, 8});
    WriteBytes("data/records.dat", {1, 2, 3});  // damaged, but not ours to move this time
    platform::SetSavingOn(false);
    saved.Load();
    saved.LiveSettings.SoundVolume = 70;
    EXPECT_FALSE(saved.SaveLiveSettings());
    Store(saved.Records, 0, "Nobody", 99999);
    EXPECT_FALSE(saved.SaveRecords());
    saved.ClearRecords();
    platform::SetSavingOn(true);

    EXPECT_FALSE(platform::NameTaken("data/settings.dat"));
    EXPECT_EQ(ReadBytes("data/records.dat"), std::vector<uint8_t>({1, 2, 3}));
    EXPECT_FALSE(platform::NameTaken("data/records.dat.bad"));
    EXPECT_TRUE(platform::NameTaken("data/boss.dat"));
    EXPECT_EQ(saved.Records.Tables[0][0].Name.Str(), "Anonymous");
    EXPECT_EQ(platform::WarningCount(), 0);
}
