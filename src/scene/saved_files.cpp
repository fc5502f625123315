// The saved files: settings and high scores read once at start, each written whole through a
// temporary file renamed over the old one.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/platform.h"
#include "scene/settings.h"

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
    const std::string path = platform::ResolvePath(gamePath);
    if (platform::WriteFileAtomic(path, record, size)) return true;
    // A fresh folder may lack "data" itself: make it and try once more.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    if (!folder.empty() && !std::filesystem::exists(folder, error) &&
        std::filesystem::create_directories(folder, error) &&
        platform::WriteFileAtomic(platform::ResolvePath(gamePath), record, size))
        return true;
    platform::LogWarning("cannot write %s; the values in memory stay in use", gamePath);
    return false;
}

/// Reads the first `size` bytes of the file into `record`. Missing: false, silently.
/// Unreadable or shorter than one record: false with one warning; `record` is untouched.
bool ReadRecord(const char* gamePath, void* record, size_t size) {
    const std::string path = platform::ResolvePath(gamePath);
    if (!platform::FileExists(path)) return false;
    std::vector<uint8_t> bytes;
    if (!platform::ReadFile(path, &bytes)) {
        platform::LogWarning("cannot read %s; using the defaults", gamePath);
        return false;
    }
    if (bytes.size() < size) {
        platform::LogWarning("%s holds %zu bytes, less than one %zu-byte record; using the defaults",
                             gamePath, bytes.size(), size);
        return false;
    }
    std::memcpy(record, bytes.data(), size);
    return true;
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
    if (!ReadRecord(kSettingsPath, &LiveSettings, sizeof(TSettings))) {
        LiveSettings = TSettings{};
        WriteRecord(kSettingsPath, &LiveSettings, sizeof(TSettings));
    }
    EditedSettings = LiveSettings;

    if (!ReadRecord(kRecordsPath, &Records, sizeof(TRecordTables))) {
        FillDefaultRecords(Records, true);
        WriteRecord(kRecordsPath, &Records, sizeof(TRecordTables));
    }

    // Nothing depends on its content: it is read (if it can be) and removed.
    const std::string boss = platform::ResolvePath(kBossPath);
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
}
