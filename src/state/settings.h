// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The saved files: "data\settings.dat" (one 40-byte TSettings) and "data\records.dat"
// (three tables of ten 16-byte entries), and "data\boss.dat", read and deleted at start.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

/// A short string: length byte, then up to N characters (bytes past the length are not
/// significant but are kept as read).
template <int N>
struct TShortString {
    uint8_t Length = 0;
    char Chars[N] = {};
    std::string Str() const { return std::string(Chars, Length <= N ? Length : N); }
    void Set(const std::string& s) {
        Length = uint8_t(s.size() < size_t(N) ? s.size() : size_t(N));
        for (int i = 0; i < N; ++i) Chars[i] = i < Length ? s[size_t(i)] : 0;
    }
};

/// The keys a new settings file and the options' "default keys" give (scan codes: the arrows,
/// Space and F12).
constexpr uint16_t kDefaultLeftKey = 203;
constexpr uint16_t kDefaultRightKey = 205;
constexpr uint16_t kDefaultFireKey = 57;
constexpr uint8_t kDefaultMinimizeKey = 88;

/// The full-screen size of the settings (Resolution), in the order the options step them.
enum TResolution : uint8_t {
    rs640x480 = 0,
    rs800x600 = 1,
    rs1024x768 = 2,
};

/// The colour depth of the settings (ColorDepth).
enum TColorDepth : uint8_t {
    cd16Bits = 0,
    cd32Bits = 1,
};

#pragma pack(push, 1)
struct TSettings {
    uint8_t Windowed = 1;
    uint8_t DisplayOption = 0;
    uint8_t Reserved2 = 0;
    uint8_t Resolution = rs800x600;  ///< TResolution
    uint8_t ColorDepth = cd16Bits;   ///< TColorDepth
    uint8_t Pad5[3] = {};
    int32_t SoundVolume = 50;
    int32_t MusicVolume = 50;
    TShortString<10> LastCountry;
    uint8_t MinimizeKey = kDefaultMinimizeKey;
    uint8_t MinimizeShift = 0;
    uint8_t MinimizeAlt = 0;
    uint8_t MinimizeCtrl = 0;
    uint8_t Pad31 = 0;
    uint16_t LeftKey = kDefaultLeftKey;
    uint16_t RightKey = kDefaultRightKey;
    uint16_t FireKey = kDefaultFireKey;
    uint16_t Pad38 = 0;
};

struct TRecordEntry {
    TShortString<10> Name;
    uint8_t Pad11 = 0;
    int32_t Score = 0;
};

struct TRecordTables {
    TRecordEntry Tables[3][10];
};
#pragma pack(pop)

static_assert(sizeof(TSettings) == 40, "settings record is 40 bytes");
static_assert(sizeof(TRecordEntry) == 16, "record entry is 16 bytes");
static_assert(sizeof(TRecordTables) == 480, "records file is 480 bytes");

/// Game paths of the saved files.
extern const char* const kSettingsPath;  ///< "data\settings.dat"
extern const char* const kRecordsPath;   ///< "data\records.dat"
extern const char* const kBossPath;      ///< "data\boss.dat"
/// The folder of the shipped set's entries' replays (a compile-time constant: no exported name).
inline constexpr const char* kReplaysPath = "data\\replays";

/// Where one level set's high scores and their entries' replays are kept, as game paths. The
/// shipped set's are records.dat and replays; another set's carry its safe file name.
struct TRecordFiles {
    std::string Records = kRecordsPath;
    std::string Replays = kReplaysPath;
    bool operator==(const TRecordFiles&) const = default;
};
/// The files of the set whose safe file name is `safeName` (letters, digits, '-' and '_'
/// only: it becomes part of a path); empty: the shipped set's.
TRecordFiles RecordFilesFor(const std::string& safeName);

/// The start-up tables: every entry of table t named "Anonymous" plus the digit t when
/// `withTableDigit`, else "Anonymous"; scores 10000 down to 1000.
void FillDefaultRecords(TRecordTables& tables, bool withTableDigit);

extern const char* const kSaveLockPath;  ///< "data\saves.lock", beside the saved files

/// The save folder's lock, held for one save: two copies of the game on one folder take turns.
/// Not taken again while held (it would wait on itself).
platform::FileLock SaveLock();
/// The tables to write when this copy read `asRead` and holds `ours`, and the file now holds
/// `onDisk` (another copy saved since): the file's tables with each entry of ours that was not
/// in what we read put in its place, ten kept per table. An entry pushed out by the other
/// copy stays out; equal entries count one each.
TRecordTables MergeRecords(const TRecordTables& onDisk, const TRecordTables& asRead, const TRecordTables& ours);
/// The tables as the high-score file `gamePath` holds them now; false when it is missing or
/// damaged.
bool ReadSavedRecords(TRecordTables* out, const std::string& gamePath = kRecordsPath);

/// The saved files as the program holds them. The program owns one (TProgram::Saved) for the
/// whole run; the game, the high scores and the front end reach it by reference. Main thread
/// only.
class TSavedData {
public:
    /// The settings in force.
    TSettings LiveSettings;
    /// The options menu's copy, applied over the live settings when it is saved.
    TSettings EditedSettings;
    TRecordTables Records;

    /// Once at start, before the window exists. Reads the first record of each file; a
    /// missing, unreadable or short file is replaced by the defaults and written again (one
    /// warning when it was there but unusable, one when it cannot be written). Reads and
    /// deletes boss.dat.
    void Load();
    /// Writes the live settings. False when the file cannot be written (one warning; the
    /// program goes on with the values in memory).
    bool SaveLiveSettings();
    /// Writes the edited settings, then copies them over the live settings.
    bool ApplyEditedSettings();
    /// Writes the high-score tables.
    bool SaveRecords();
    /// The tables of another level set from now on: its file read (a missing or damaged one
    /// handled as at start), and every later save and clear goes there. At a choice of set,
    /// never in a frame of play.
    void UseRecordFiles(const TRecordFiles& files);
    const TRecordFiles& RecordFiles() const { return recordFiles_; }
    /// Deletes records.dat and writes all three tables as "Anonymous" 10000..1000; the
    /// entries' replays are deleted.
    void ClearRecords();

private:
    /// The tables as this copy last read or wrote them: what it has added since is what the
    /// tables in memory hold beyond these, and only that goes onto the file's tables when
    /// saving.
    TRecordTables RecordsAsRead;
    TRecordFiles recordFiles_;
};
