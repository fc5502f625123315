// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The saved files: settings and high scores read once at start, each written whole through a
// temporary file renamed over the old one. Two copies of the game may share one save folder:
// every save holds the folder's lock, and the tables are merged with the file before they are
// written, so that neither copy's new entries are lost.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/platform.h"
#include "state/record_table.h"
#include "state/replay_store.h"
#include "state/settings.h"

const char* const kSettingsPath = "data\\settings.dat";
const char* const kRecordsPath = "data\\records.dat";
const char* const kBossPath = "data\\boss.dat";
const char* const kSaveLockPath = "data\\saves.lock";

TRecordFiles RecordFilesFor(const std::string& safeName) {
    TRecordFiles files;
    if (safeName.empty()) return files;
    files.Records = "data\\records-" + safeName + ".dat";
    files.Replays = "data\\replays-" + safeName;
    return files;
}

namespace {

/// Writes one record over the file. On failure the program goes on with what it holds in
/// memory; the warning is written once per file.
bool WriteRecord(const char* gamePath, const void* record, size_t size) {
    if (!platform::SavingOn()) return false;  // said once at start
    const std::string path = platform::ResolveSavePath(gamePath);
    if (platform::WriteFileAtomic(path, record, size)) return true;
    // A fresh folder may lack "data" itself: make it and try once more.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    if (!folder.empty() && !std::filesystem::exists(folder, error) &&
        std::filesystem::create_directories(folder, error) &&
        platform::WriteFileAtomic(platform::ResolveSavePath(gamePath), record, size))
        return true;
    platform::LogWarning("cannot write %s; the values in memory stay in use", gamePath);
    return false;
}

enum class ReadOutcome { Read, Missing, Damaged };

/// Reads the first `size` bytes of the file into `record`; `record` is untouched unless Read.
/// Damaged: something is there but cannot be read (a FIFO, a device, a link to nothing or a
/// loop of links too) or is shorter than one record; `problem` says which, for the warning.
ReadOutcome ReadRecord(const char* gamePath, void* record, size_t size, std::string* problem) {
    const std::string path = platform::ResolveSavePath(gamePath);
    if (!platform::NameTaken(path)) return ReadOutcome::Missing;
    std::vector<uint8_t> bytes;
    if (!platform::ReadFileStart(path, size, &bytes, problem)) return ReadOutcome::Damaged;
    if (bytes.size() < size) {
        *problem =
            "holds " + std::to_string(bytes.size()) + " bytes, less than one " + std::to_string(size) + "-byte record";
        return ReadOutcome::Damaged;
    }
    std::memcpy(record, bytes.data(), size);
    return ReadOutcome::Read;
}

/// Renames a damaged file to "<file>.bad" (or ".bad2", ".bad3"... when older ones are there,
/// since an earlier one may hold the scores worth rescuing). Empty when it could not be moved.
std::string MoveAside(const char* gamePath) {
    const std::string path = platform::ResolveSavePath(gamePath);
    for (int n = 1; n <= 99; ++n) {
        const std::string aside = path + ".bad" + (n == 1 ? std::string() : std::to_string(n));
        if (platform::NameTaken(aside)) continue;
        std::error_code error;
        std::filesystem::rename(path, aside, error);
        return error ? std::string() : aside;
    }
    return {};
}

/// Loads one saved file into `record`. A missing file gets `fillDefaults` and is written. A
/// damaged one is moved aside before the defaults are written over its name, so that a
/// truncated high-score table can still be rescued by hand; if it cannot be moved it is left
/// alone and the defaults stay in memory only.
template <class TRecord, class TFill>
void LoadRecord(const char* gamePath, TRecord* record, TFill fillDefaults) {
    std::string problem;
    const ReadOutcome outcome = ReadRecord(gamePath, record, sizeof(TRecord), &problem);
    if (outcome == ReadOutcome::Read) return;
    fillDefaults(*record);
    if (!platform::SavingOn()) return;
    if (outcome == ReadOutcome::Damaged) {
        const std::string aside = MoveAside(gamePath);
        if (aside.empty()) {
            platform::LogWarning("%s %s and cannot be moved aside; using the defaults without writing them", gamePath,
                                 problem.c_str());
            return;
        }
        platform::LogWarning("%s %s; kept as %s, using the defaults", gamePath, problem.c_str(), aside.c_str());
    }
    WriteRecord(gamePath, record, sizeof(TRecord));
}

bool SameEntry(const TRecordEntry& a, const TRecordEntry& b) {
    return a.Score == b.Score && a.Name.Str() == b.Name.Str();
}

}  // namespace

platform::FileLock SaveLock() { return platform::FileLock(platform::ResolveSavePath(kSaveLockPath)); }

TRecordTables MergeRecords(const TRecordTables& onDisk, const TRecordTables& asRead, const TRecordTables& ours) {
    TRecordTables merged = onDisk;
    for (int t = 0; t < 3; ++t) {
        // Ours less what we read, entry by entry (equal entries count one each).
        bool matched[10] = {};
        for (const TRecordEntry& entry : ours.Tables[t]) {
            bool known = false;
            for (int e = 0; e < 10 && !known; ++e)
                if (!matched[e] && SameEntry(asRead.Tables[t][e], entry)) known = matched[e] = true;
            if (!known) Insert(merged.Tables[t], RankOf(merged.Tables[t], entry.Score), entry);
        }
    }
    return merged;
}

bool ReadSavedRecords(TRecordTables* out, const std::string& gamePath) {
    std::string problem;
    return ReadRecord(gamePath.c_str(), out, sizeof(TRecordTables), &problem) == ReadOutcome::Read;
}

void FillDefaultRecords(TRecordTables& tables, bool withTableDigit) {
    for (int t = 0; t < 3; ++t) {
        std::string name = "Anonymous";
        if (withTableDigit) name += char('0' + t);
        for (int e = 1; e <= 10; ++e) {
            TRecordEntry& entry = tables.Tables[t][e - 1];
            entry = TRecordEntry{};
            entry.Name.Set(name);
            entry.Score = 11000 - 1000 * e;
        }
    }
}

void TSavedData::Load() {
    const platform::FileLock lock = SaveLock();
    LoadRecord(kSettingsPath, &LiveSettings, [](TSettings& settings) { settings = TSettings{}; });
    EditedSettings = LiveSettings;
    LoadRecord(recordFiles_.Records.c_str(), &Records, [](TRecordTables& tables) { FillDefaultRecords(tables, true); });
    RecordsAsRead = Records;

    // Nothing depends on its content: it is read (if it can be) and removed.
    const std::string boss = platform::ResolveSavePath(kBossPath);
    if (platform::SavingOn() && platform::FileExists(boss)) {
        std::vector<uint8_t> ignored;
        platform::ReadFileStart(boss, 8, &ignored);
        if (!platform::DeleteFile(boss)) platform::LogWarning("cannot delete %s", kBossPath);
    }
}

// The settings are the player's latest choice: the last copy to save them wins.
bool TSavedData::SaveLiveSettings() {
    const platform::FileLock lock = SaveLock();
    return WriteRecord(kSettingsPath, &LiveSettings, sizeof(TSettings));
}

bool TSavedData::ApplyEditedSettings() {
    const platform::FileLock lock = SaveLock();
    const bool written = WriteRecord(kSettingsPath, &EditedSettings, sizeof(TSettings));
    LiveSettings = EditedSettings;
    return written;
}

bool TSavedData::SaveRecords() {
    if (!platform::SavingOn()) return false;
    const platform::FileLock lock = SaveLock();
    // Another copy of the game may have stored entries since we read the file: then ours go
    // onto the file's tables, not the file's under ours. Alone, the tables are written as
    // they are.
    TRecordTables onDisk;
    const bool merged =
        ReadSavedRecords(&onDisk, recordFiles_.Records) && std::memcmp(&onDisk, &RecordsAsRead, sizeof onDisk) != 0;
    if (merged) Records = MergeRecords(onDisk, RecordsAsRead, Records);
    const bool written = WriteRecord(recordFiles_.Records.c_str(), &Records, sizeof(TRecordTables));
    if (written)
        RecordsAsRead = Records;
    else if (merged)
        RecordsAsRead = onDisk;  // what we added is still ours to add next time
    return written;
}

void TSavedData::ClearRecords() {
    const platform::FileLock lock = SaveLock();
    // Written over the old file in one step: if the write fails the old scores stay on disk.
    FillDefaultRecords(Records, false);
    WriteRecord(recordFiles_.Records.c_str(), &Records, sizeof(TRecordTables));
    RecordsAsRead = Records;  // a clear that was not written does not come back as new entries
    // The entries' replays go with their entries.
    DeleteAllReplays(recordFiles_);
}

void TSavedData::UseRecordFiles(const TRecordFiles& files) {
    const platform::FileLock lock = SaveLock();
    recordFiles_ = files;
    LoadRecord(recordFiles_.Records.c_str(), &Records, [](TRecordTables& tables) { FillDefaultRecords(tables, true); });
    RecordsAsRead = Records;
}
