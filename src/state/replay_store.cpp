// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "state/replay_store.h"

#include <cctype>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/log.h"
#include "platform/platform.h"

const char* const kDemoReplayPath = "data\\demo.rpl";

namespace {

namespace fs = std::filesystem;

struct TStoredReplay {
    std::string path;
    bool named = false;  ///< its header could be read
    bool ours = false;   ///< named as the game names an entry's replay
    int table = 0;
    int32_t score = 0;
    std::string name;
};

/// The entry a replay file names, read from its header alone (a damaged body is still its
/// entry's, refused when watched).
bool ReadEntryOf(const std::string& path, TStoredReplay* out) {
    std::vector<uint8_t> bytes;
    // The entry's fields sit in the first 64 bytes in every version.
    if (!platform::ReadFileStart(path, kReplayV1HeaderSize, &bytes) || bytes.size() < kReplayV1HeaderSize) return false;
    if (bytes[0] != 'B' || bytes[1] != 'M' || bytes[2] != 'R' || bytes[3] != 'P') return false;
    if (bytes[20] > 2 || bytes[40] > 10) return false;
    out->table = bytes[20];
    out->score =
        int32_t(uint32_t(bytes[36]) | uint32_t(bytes[37]) << 8 | uint32_t(bytes[38]) << 16 | uint32_t(bytes[39]) << 24);
    out->name.assign(reinterpret_cast<const char*>(bytes.data() + 41), bytes[40]);
    out->named = true;
    return true;
}

/// "d1-0000004321-0123456789abcdef.rpl": the name StoreEntryReplay gives an entry's replay.
bool IsEntryReplayName(const std::string& name) {
    if (name.size() != 34 || name[0] != 'd' || name[1] < '0' || name[1] > '2' || name[2] != '-' || name[13] != '-' ||
        name.compare(30, 4, ".rpl") != 0)
        return false;
    for (size_t i = 3; i < 13; ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i])) && name[i] != '-') return false;
    for (size_t i = 14; i < 30; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

/// Every replay of the folder; `ours` marks the ones the game wrote for an entry, the only ones
/// it may delete: a replay a player put there (one downloaded from the online table, say) stays.
std::vector<TStoredReplay> ListReplays(const TRecordFiles& files) {
    std::vector<TStoredReplay> list;
    std::error_code error;
    const fs::path folder = ReplayFolder(files);
    if (!fs::is_directory(folder, error)) return list;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".rpl") continue;
        TStoredReplay replay;
        replay.path = entry.path().string();
        replay.ours = IsEntryReplayName(entry.path().filename().string());
        ReadEntryOf(replay.path, &replay);
        list.push_back(replay);
    }
    std::sort(list.begin(), list.end(), [](const TStoredReplay& a, const TStoredReplay& b) { return a.path < b.path; });
    return list;
}

/// Gives each entry of the tables, in rank order, the first file left that names it; the
/// index of each entry's file in `list` (-1 none) goes to `owner`.
void Assign(const TRecordTables& tables, const std::vector<TStoredReplay>& list, int owner[3][10],
            std::vector<bool>* taken) {
    taken->assign(list.size(), false);
    for (int t = 0; t < 3; ++t)
        for (int e = 0; e < 10; ++e) {
            owner[t][e] = -1;
            const TRecordEntry& entry = tables.Tables[t][e];
            for (size_t i = 0; i < list.size(); ++i) {
                const TStoredReplay& r = list[i];
                if ((*taken)[i] || !r.named || r.table != t || r.score != entry.Score || r.name != entry.Name.Str())
                    continue;
                (*taken)[i] = true;
                owner[t][e] = int(i);
                break;
            }
        }
}

}  // namespace

std::string ReplayFolder(const TRecordFiles& files) { return platform::ResolveSavePath(files.Replays); }

bool StoreEntryReplay(const TReplayHeader& header, const std::vector<uint8_t>& file, const TRecordFiles& files) {
    if (!platform::SavingOn()) return false;  // said once at start
    const std::string folder = ReplayFolder(files);
    std::error_code error;
    fs::create_directories(folder, error);
    char name[80];
    std::snprintf(name, sizeof name, "d%d-%010d-%016" PRIx64 ".rpl", int(header.Difficulty), int(header.Score),
                  header.Seed);
    const std::string path = folder + "/" + name;
    if (platform::WriteFileAtomic(path, file.data(), file.size())) return true;
    platform::LogWarning("cannot write the replay %s", path.c_str());
    return false;
}

void PruneReplays(const TRecordTables& tables, const TRecordFiles& files) {
    if (!platform::SavingOn()) return;
    // Another copy of the game on this folder may have stored entries that our tables lack:
    // a replay is kept while the file's tables or ours have its entry.
    const platform::FileLock lock = SaveLock();
    TRecordTables onDisk;
    const bool haveDisk = ReadSavedRecords(&onDisk, files.Records);
    const std::vector<TStoredReplay> list = ListReplays(files);
    int owner[3][10];
    std::vector<bool> taken, takenOnDisk;
    Assign(tables, list, owner, &taken);
    if (haveDisk) Assign(onDisk, list, owner, &takenOnDisk);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].ours && !taken[i] && !(haveDisk && takenOnDisk[i]) && !platform::DeleteFile(list[i].path))
            platform::LogWarning("cannot delete the replay %s", list[i].path.c_str());
}

std::vector<std::string> PlayerReplays(const TRecordFiles& files) {
    std::vector<std::pair<fs::file_time_type, std::string>> found;
    std::error_code error;
    const fs::path folder = ReplayFolder(files);
    if (!fs::is_directory(folder, error)) return {};
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        std::error_code ignored;
        if (entry.path().extension() != ".rpl" || IsEntryReplayName(name) || !entry.is_regular_file(ignored)) continue;
        found.emplace_back(entry.last_write_time(ignored), entry.path().string());
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> paths;
    for (const auto& f : found) paths.push_back(f.second);
    return paths;
}

void DeleteAllReplays(const TRecordFiles& files) {
    if (!platform::SavingOn()) return;
    for (const TStoredReplay& replay : ListReplays(files))
        if (replay.ours && !platform::DeleteFile(replay.path))
            platform::LogWarning("cannot delete the replay %s", replay.path.c_str());
}

std::string FindEntryReplay(const TRecordTables& tables, int table, int entry, const TRecordFiles& files) {
    if (table < 0 || table > 2 || entry < 0 || entry > 9) return {};
    const std::vector<TStoredReplay> list = ListReplays(files);
    int owner[3][10];
    std::vector<bool> taken;
    Assign(tables, list, owner, &taken);
    return owner[table][entry] >= 0 ? list[size_t(owner[table][entry])].path : std::string();
}

uint32_t FileCrc(const std::string& gamePath) {
    std::vector<uint8_t> bytes;
    // Passed on to DecodeReplay, this 0 turns its level check off.
    if (!platform::ReadFile(platform::ResolvePath(gamePath), &bytes)) return 0;
    return Crc32(bytes.data(), bytes.size());
}
