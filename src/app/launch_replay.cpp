// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The replay the command line names (--replay), read and checked before the window opens.
#include "app/internal/launch.h"
#include "platform/platform.h"
#include "protocol/replay_upload.h"
#include "state/replay_format.h"

namespace {

/// The shipped set's level file, as the game reads it when no other set is in play.
constexpr const char* kShippedLevelFile = "data\\Levels.dat";
constexpr uint64_t kMaxShippedLevelFile = uint64_t(16) << 20;

}  // namespace

bool LoadLaunchReplay(const TLaunchOptions& options, const std::optional<levels::LoadedSet>& set,
                      std::vector<uint8_t>* replay, std::string* error) {
    if (options.replayFile.empty()) return true;
    const std::string& path = options.replayFile;
    if (options.level > 0 || options.watch) {
        *error = "--replay plays a recorded game: not with --level or --watch";
        return false;
    }
    // The score page serves replays of at most the upload's size; a bigger file is none of its.
    std::vector<uint8_t> bytes;
    std::string problem;
    if (!platform::ReadFile(path, kMaxReplayUploadBytes, &bytes, &problem)) {
        *error = "--replay " + path + ": " + problem;
        return false;
    }
    // The set it will play on: the one --levels put in play, or the shipped one.
    std::vector<uint8_t> levelFile;
    std::string setName = kShippedSetName;
    if (set) {
        levelFile = set->bytes;
        setName = set->name;
    } else {
        // A missing level file fails the CRC check below: the replay is refused, not half-played.
        platform::ReadFile(platform::ResolvePath(kShippedLevelFile), kMaxShippedLevelFile, &levelFile);
    }
    TReplayHeader header;
    std::vector<uint8_t> body;
    const TReplayRefusal refusal =
        DecodeReplay(bytes.data(), bytes.size(), Crc32(levelFile.data(), levelFile.size()), &header, &body, &setName);
    if (refusal != TReplayRefusal::None) {
        *error = "--replay " + path + ": " + ReplayRefusalText(refusal);
        return false;
    }
    *replay = std::move(bytes);
    return true;
}
