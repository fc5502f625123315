// The settings and high-score files: first start, reading back, damaged and unwritable files.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstring>

#include "platform/log.h"
#include "state/settings.h"
#include "state/window_size.h"
#include "temp_folder.h"

namespace {

// Reads four bytes, low byte first. Each byte is widened to uint32_t before its shift, because
// shifting a top byte of 0x80 or more inside a signed int would overflow. Example: 10 27 00 00
// gives 0x2710, or 10000. There is no range check, so callers assert the file's size first.
int32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24);
}

// The byte at `at` is the length and the characters follow it. Only that many are taken, so
// whatever fills the rest of the field does not show up in a comparison.
std::string ShortString(const std::vector<uint8_t>& b, size_t at) {
    return std::string(reinterpret_cast<const char*>(&b[at + 1]), b[at]);
}

// Copies the record's memory as it stands, padding included, to compare it with a file byte for
// byte. T must be trivially copyable for the memcpy to be valid.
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
    // The old limit is read first, because both the lowered limit and the destructor are built
    // from it. The signal is ignored before the limit drops: by default SIGXFSZ ends the process.
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &previous_);
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of killing us
        rlimit none = previous_;
        // Only the soft limit goes to 0. The hard limit stays, so the destructor can raise the
        // soft one again without special rights.
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk() {
        // The limit comes back before the signal's old handling does. The other way round, a write
        // between the two lines could kill the process.
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
    }

private:
    rlimit previous_{};
    void (*previousSignal_)(int) = SIG_DFL;
};

}  // namespace

TEST(SavedFiles, FirstStartWritesBothFilesWithTheDefaults) {
    TempFolder folder;
    LoadSavedFiles();

    const std::vector<uint8_t> settings = ReadBytes("data/settings.dat");
    // An ASSERT, not an EXPECT: the fixed offsets below would read past the end of a shorter file.
    ASSERT_EQ(settings.size(), 40u);
    EXPECT_EQ(settings[0], 1);   // windowed
    EXPECT_EQ(settings[3], 1);   // 800 x 600
    EXPECT_EQ(Le32(settings, 8), 50);
    EXPECT_EQ(Le32(settings, 12), 50);
    EXPECT_EQ(settings[16], 0);  // no country yet
    EXPECT_EQ(settings[27], 88);
    // Bytes 32 to 37 are three 16-bit key codes, low byte first: 203, 205 and 57.
    const std::vector<uint8_t> keys(settings.begin() + 32, settings.begin() + 38);
    EXPECT_EQ(keys, (std::vector<uint8_t>{0xCB, 0x00, 0xCD, 0x00, 0x39, 0x00}));

    const std::vector<uint8_t> records = ReadBytes("data/records.dat");
    // Three tables of ten entries, 16 bytes each: a table takes 160 bytes and the file 3 * 160 =
    // 480. Inside an entry the name's length is at byte 0 and the score at byte 12.
    ASSERT_EQ(records.size(), 480u);
    EXPECT_EQ(records[0], 10);
    EXPECT_EQ(ShortString(records, 0), "Anonymous0");
    EXPECT_EQ(Le32(records, 12), 10000);
    // The tenth entry of the first table starts at 9 * 16 = 144.
    EXPECT_EQ(Le32(records, 144 + 12), 1000);
    EXPECT_EQ(ShortString(records, 160), "Anonymous1");
    EXPECT_EQ(ShortString(records, 320), "Anonymous2");
    // The fifth entry of the third table. Scores fall by 1000 a place from 10000, so it holds
    // 10000 - 4 * 1000 = 6000.
    EXPECT_EQ(Le32(records, 320 + 16 * 4 + 12), 6000);

    EXPECT_EQ(std::memcmp(&EditedSettings, &LiveSettings, sizeof(TSettings)), 0);
    EXPECT_EQ(platform::WarningCount(), 0);
}

TEST(SavedFiles, ASecondStartReadsTheFilesBackUnchanged) {
    TempFolder folder;
    TSettings settings;
    settings.Windowed = 0;
    settings.Resolution = 2;
    // No expectation names this field. Only the comparisons of whole files notice if it is lost on
    // the way through memory.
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

    LoadSavedFiles();

    EXPECT_EQ(LiveSettings.Windowed, 0);
    EXPECT_EQ(LiveSettings.Resolution, 2);
    EXPECT_EQ(LiveSettings.MusicVolume, 3);
    EXPECT_EQ(LiveSettings.LastCountry.Str(), "Latvia");
    EXPECT_EQ(LiveSettings.FireKey, 29);
    EXPECT_EQ(EditedSettings.LastCountry.Str(), "Latvia");
    EXPECT_EQ(Records.Tables[1][0].Name.Str(), "Zed");
    EXPECT_EQ(Records.Tables[1][0].Score, 123456);
    // Nothing was rewritten, and saving again gives the same bytes.
    EXPECT_EQ(ReadBytes("data/settings.dat"), BytesOf(settings));
    // The saves must be seen to succeed. A failed one would leave the old files in place, and the
    // comparisons below would pass without proving anything.
    ASSERT_TRUE(SaveLiveSettings());
    ASSERT_TRUE(SaveRecords());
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

// The limit is the record's own size, 40 and 480 bytes. A file below it is moved to a ".bad" name
// and replaced by defaults. A file above it is used, and its tail is ignored.
TEST_P(DamagedFiles, ShortFilesAreKeptAsideForTheDefaultsLongerOnesAreReadUpToTheirRecord) {
    const DamagedCase& c = GetParam();
    TempFolder folder;
    WriteBytes("data/settings.dat", std::vector<uint8_t>(c.settingsSize, 0xEE));
    WriteBytes("data/records.dat", std::vector<uint8_t>(c.recordsSize, 0xEE));

    LoadSavedFiles();

    if (c.defaultsExpected) {
        // Compared as bytes, so a single 0xEE left over from a partly read file would fail the
        // test, whatever field it landed in.
        EXPECT_EQ(BytesOf(LiveSettings), BytesOf(TSettings{}));
        EXPECT_EQ(Records.Tables[0][0].Name.Str(), "Anonymous0");
        // Rewritten whole, the damaged files kept beside them; one warning for each file.
        EXPECT_EQ(ReadBytes("data/settings.dat").size(), 40u);
        EXPECT_EQ(ReadBytes("data/records.dat").size(), 480u);
        EXPECT_EQ(ReadBytes("data/settings.dat.bad"), std::vector<uint8_t>(c.settingsSize, 0xEE));
        EXPECT_EQ(ReadBytes("data/records.dat.bad"), std::vector<uint8_t>(c.recordsSize, 0xEE));
        EXPECT_EQ(platform::WarningCount(), 2);
        // The last warning has to be the one about the high scores, so this also pins the order:
        // settings first, then records.
        EXPECT_NE(platform::LastWarning().find("records.dat.bad"), std::string::npos) << platform::LastWarning();
    } else {
        // Four bytes of 0xEE make -286331154. The value is taken as read, with no clamping to a
        // volume's range.
        EXPECT_EQ(LiveSettings.SoundVolume, int32_t(0xEEEEEEEE));
        // The last score of the last table, at bytes 476 to 479, shows that the read reaches the
        // end of the record.
        EXPECT_EQ(Records.Tables[2][9].Score, int32_t(0xEEEEEEEE));
        // Read, not rewritten: the extra bytes are still there.
        EXPECT_EQ(ReadBytes("data/settings.dat").size(), c.settingsSize);
        EXPECT_EQ(ReadBytes("data/records.dat").size(), c.recordsSize);
        EXPECT_EQ(platform::WarningCount(), 0);
        EXPECT_FALSE(std::filesystem::exists("data/records.dat.bad"));
    }
}

TEST(SavedFiles, ASecondDamagedTableDoesNotReplaceTheFirstOneKeptAside) {
    TempFolder folder;
    // Different lengths and fillings, so the two files kept aside cannot be mistaken for each
    // other.
    const std::vector<uint8_t> first(100, 0x11), second(200, 0x22);
    WriteBytes("data/records.dat", first);
    LoadSavedFiles();
    // The first load has already put a whole default table here. It is overwritten with the second
    // damaged file, which finds the ".bad" name taken and has to go to ".bad2".
    WriteBytes("data/records.dat", second);
    LoadSavedFiles();

    EXPECT_EQ(ReadBytes("data/records.dat.bad"), first);
    EXPECT_EQ(ReadBytes("data/records.dat.bad2"), second);
    EXPECT_EQ(ReadBytes("data/records.dat").size(), 480u);
}

// One byte either side of the settings' 40 bytes, one byte under the records' 480, and the empty
// file. The lambda turns each case's name into the test's name, so names must be unique and hold
// no spaces.
INSTANTIATE_TEST_SUITE_P(Sizes, DamagedFiles,
                         ::testing::Values(DamagedCase{"Empty", 0, 0, true},
                                           DamagedCase{"OneByteShort", 39, 479, true},
                                           DamagedCase{"Longer", 41, 1000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SavedFiles, UnwritableFilesLeaveTheGameRunningOnTheValuesInMemory) {
    TempFolder folder;
    // "data" is a plain file: nothing can be written under it.
    WriteBytes("data", {1, 2, 3});

    LoadSavedFiles();
    EXPECT_EQ(BytesOf(LiveSettings), BytesOf(TSettings{}));
    EXPECT_EQ(Records.Tables[2][0].Name.Str(), "Anonymous2");
    EXPECT_EQ(platform::WarningCount(), 2);  // one per file

    // A value other than the one just loaded, to show that a failed save does not put the defaults
    // or the old values back.
    LiveSettings.SoundVolume = 80;
    EXPECT_FALSE(SaveLiveSettings());
    EXPECT_FALSE(SaveRecords());
    EXPECT_EQ(LiveSettings.SoundVolume, 80);
    EXPECT_EQ(platform::WarningCount(), 2);  // no new warning for the same file
}

TEST(SavedFiles, WritersReplaceTheWholeFile) {
    TempFolder folder;
    LoadSavedFiles();

    // Edits stay in EditedSettings until ApplyEditedSettings copies them to LiveSettings and
    // writes the file. The expectations check both.
    EditedSettings.Windowed = 0;
    EditedSettings.ColorDepth = 1;
    ASSERT_TRUE(ApplyEditedSettings());
    EXPECT_EQ(LiveSettings.Windowed, 0);
    EXPECT_EQ(LiveSettings.ColorDepth, 1);
    EXPECT_EQ(ReadBytes("data/settings.dat"), BytesOf(EditedSettings));

    Records.Tables[0][0].Score = 99999;
    ClearRecords();
    const std::vector<uint8_t> records = ReadBytes("data/records.dat");
    ASSERT_EQ(records.size(), 480u);
    // The first entry of each table, 160 bytes apart. After clearing, the names carry no number,
    // unlike the "Anonymous0" to "Anonymous2" of a first start.
    for (size_t t = 0; t < 3; ++t) {
        EXPECT_EQ(ShortString(records, 160 * t), "Anonymous");
        EXPECT_EQ(Le32(records, 160 * t + 12), 10000);
    }
    EXPECT_FALSE(std::filesystem::exists("data/records.dat.tmp"));
}

TEST(SavedFiles, ClearingOnAFullDiskKeepsTheOldScoresOnDisk) {
    TempFolder folder;
    LoadSavedFiles();
    Records.Tables[1][0].Name.Set("Zed");
    Records.Tables[1][0].Score = 123456;
    // The changed score has to be on disk before the disk fills up, or there would be no old score
    // to keep.
    ASSERT_TRUE(SaveRecords());
    const std::vector<uint8_t> before = ReadBytes("data/records.dat");

    {
        // The inner scope lifts the limit before the expectations run, since their failure
        // messages may themselves go to a file.
        FullDisk full;
        ClearRecords();
    }

    EXPECT_EQ(ReadBytes("data/records.dat"), before);
    EXPECT_FALSE(std::filesystem::exists("data/records.dat.tmp"));
    EXPECT_EQ(platform::WarningCount(), 1);
    // The player asked for a clear table, and the game shows one.
    EXPECT_EQ(Records.Tables[1][0].Name.Str(), "Anonymous");
}

TEST(SavedFiles, BossFileIsReadAndDeleted) {
    TempFolder folder;
    WriteBytes("data/boss.dat", {1, 2, 3, 4, 5, 6, 7, 8});
    LoadSavedFiles();
    EXPECT_FALSE(std::filesystem::exists("data/boss.dat"));
    EXPECT_EQ(platform::WarningCount(), 0);
}

// The window's size beside the settings: written as one line, read back; a file that holds
// no sane size is a warning and no size, so the window takes its first size.
TEST(SavedFiles, WindowSizeIsKeptBesideTheSettings) {
    TempFolder folder;
    // This test does not call LoadSavedFiles, and std::ofstream below creates no folders, so the
    // folder is made here.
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
    // The refused size leaves the earlier file alone, so 1200 is still read.
    ASSERT_TRUE(LoadWindowSize(&w, &h));
    EXPECT_EQ(w, 1200);

    // In turn: no number, a size too small, a missing height, a width too large.
    for (const char* bad : {"wide\n", "100 100\n", "1200\n", "99999 700\n"}) {
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before it is loaded.
        std::ofstream("data/window.cfg") << bad;
        platform::ResetWarnings();
        // Zeroed to show that a refused file leaves the width alone. "100 100" parses well, so the
        // size must be checked before it is handed out.
        w = h = 0;
        EXPECT_FALSE(LoadWindowSize(&w, &h)) << bad;
        EXPECT_EQ(w, 0) << bad;
        EXPECT_EQ(platform::WarningCount(), 1) << bad;
    }
}
