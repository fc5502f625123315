// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The saved files: settings and high scores read once at start, each written whole through a
// temporary file renamed over the old one.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/platform.h"
#include "state/replay_store.h"
#include "state/settings.h"

TSettings LiveSettings;
TSettings EditedSettings;
TRecordTables Records;

const char* const kSettingsPath = "data\\settings.dat";
const char* const kRecordsPath = "data\\records.dat";
const char* const kBossPath = "data\\boss.dat";

namespace {

/// Writes one record over the file. On failure the program goes on with what it holds in
/// memory; the warning is written once per file.
bool WriteRecord(const char* gamePath, const void* record, size_t size) {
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
/// Damaged: the file is there but cannot be read or is shorter than one record; `problem`
/// says which, for the warning.
ReadOutcome ReadRecord(const char* gamePath, void* record, size_t size, std::string* problem) {
    const std::string path = platform::ResolveSavePath(gamePath);
    if (!platform::FileExists(path)) return ReadOutcome::Missing;
    std::vector<uint8_t> bytes;
    if (!platform::ReadFile(path, &bytes)) {
        *problem = "cannot be read";
        return ReadOutcome::Damaged;
    }
    if (bytes.size() < size) {
        *problem = "holds " + std::to_string(bytes.size()) + " bytes, less than one " + std::to_string(size) +
                   "-byte record";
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
        std::error_code error;
        if (std::filesystem::exists(aside, error) || error) continue;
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
    if (outcome == ReadOutcome::Damaged) {
        const std::string aside = MoveAside(gamePath);
        if (aside.empty()) {
            platform::LogWarning("%s %s and cannot be moved aside; using the defaults without writing them",
                                 gamePath, problem.c_str());
            return;
        }
        platform::LogWarning("%s %s; kept as %s, using the defaults", gamePath, problem.c_str(), aside.c_str());
    }
    WriteRecord(gamePath, record, sizeof(TRecord));
}

}  // namespace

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

void LoadSavedFiles() {
    LoadRecord(kSettingsPath, &LiveSettings, [](TSettings& settings) { settings = TSettings{}; });
    EditedSettings = LiveSettings;
    LoadRecord(kRecordsPath, &Records, [](TRecordTables& tables) { FillDefaultRecords(tables, true); });

    // Nothing depends on its content: it is read (if it can be) and removed.
    const std::string boss = platform::ResolveSavePath(kBossPath);
    if (platform::FileExists(boss)) {
        std::vector<uint8_t> ignored;
        platform::ReadFile(boss, &ignored);
        if (!platform::DeleteFile(boss)) platform::LogWarning("cannot delete %s", kBossPath);
    }
}

bool SaveLiveSettings() { return WriteRecord(kSettingsPath, &LiveSettings, sizeof(TSettings)); }

bool ApplyEditedSettings() {
    const bool written = WriteRecord(kSettingsPath, &EditedSettings, sizeof(TSettings));
    LiveSettings = EditedSettings;
    return written;
}

bool SaveRecords() { return WriteRecord(kRecordsPath, &Records, sizeof(TRecordTables)); }

void ClearRecords() {
    // Written over the old file in one step: if the write fails the old scores stay on disk.
    FillDefaultRecords(Records, false);
    WriteRecord(kRecordsPath, &Records, sizeof(TRecordTables));
    // The entries' replays go with their entries.
    DeleteAllReplays();
}
