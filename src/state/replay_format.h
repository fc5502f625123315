// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// A replay: the seed, the choices and the input of one game, frame by frame, so that the game
// can be played again through the real frame step. docs/formats.md describes the file.
//
// The body is a run of frames. Each frame is one byte (physics steps taken, whether the frame
// time changed, how many events), the change of the frame time when there is one, then its
// events. A frame without input at the same frame time as the one before costs that byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

/// 3 added the simulation's version to the header; 2 the level set's name; 1 (a 64-byte
/// header) was played on the shipped set.
constexpr uint16_t kReplayVersion = 3;
/// The rules a replay plays to. Raised by hand with every change to the game that makes a
/// recorded replay play to another end (physics, scoring, bonuses, the level flow, the
/// random draws, the shipped levels): the score server then keeps a verifier of the old
/// version for the replays recorded before. Replays of formats before 3 carry none (0).
constexpr uint16_t kSimulationVersion = 1;
/// Bytes before the body, as this version writes them (the file says its own at byte 6).
constexpr size_t kReplayHeaderSize = 96;
constexpr size_t kReplayV1HeaderSize = 64;
/// The longest set name a header keeps; a longer one is cut.
constexpr size_t kReplaySetNameChars = 31;
/// The shipped level set's name, which every version-1 replay was played on.
constexpr const char* kShippedSetName = "Brindlemoss";
/// Largest replay file read: hours of play (a frame without input costs one byte); a
/// bigger one is refused unread.
constexpr uint64_t kMaxReplayFileBytes = uint64_t(64) << 20;
/// Frame times are kept in units of 0.1 ms (the frame clock measures in them).
constexpr long double kReplayTimeUnitSeconds = 0.0001L;

/// What a replay file says about its game.
struct TReplayHeader {
    uint64_t Seed = 0;
    uint8_t Difficulty = 1;                           ///< 0..2
    uint8_t Windowed = 1;                             ///< the bat follows the pointer's motion (1) or its place (0)
    uint16_t StartLevel = 1;                          ///< the level the game began on (1 for a game from the menu)
    uint32_t LevelFileCrc = 0;                        ///< CRC-32 of the level file it was played on
    uint16_t LeftKey = 0, RightKey = 0, FireKey = 0;  ///< the bat's keys then
    int32_t Score = 0;                                ///< the score it ended with (its high-score entry's)
    std::string Name;                                 ///< the entry's name, up to 10 characters ("" when none)
    uint32_t Frames = 0;                              ///< frames in the body
    uint32_t PlayUnits = 0;                           ///< sum of the frame times, in 0.1 ms
    std::string LevelSet = kShippedSetName;           ///< the level set's name, up to 31 characters
    /// The simulation's version it was recorded by (kSimulationVersion then; 0: before 3).
    uint16_t Simulation = kSimulationVersion;
};

/// Why a replay cannot be played.
enum class TReplayRefusal : uint8_t {
    None,
    NotAReplay,      ///< not a replay file at all (or empty)
    Damaged,         ///< cut short, a wrong checksum or a body that does not read
    NewerVersion,    ///< written by a newer game
    OtherLevelFile,  ///< played on other levels than the ones here
    OtherLevelSet,   ///< played on another level set than the one chosen
};

/// One line of text for the monitor and the log ("Replay damaged", ...).
const char* ReplayRefusalText(TReplayRefusal refusal);

/// CRC-32 (the zlib polynomial) of `size` bytes, continuing from `crc` (0 to begin).
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);

/// The frame-by-frame part, appended to while a game is recorded. Reserves its room once.
class TReplayBodyWriter {
public:
    /// Empties the body; `reserve` bytes are kept ready so that recording does not allocate.
    void Begin(size_t reserve);
    /// Adds an event to the frame being gathered; events that carry no input are left out.
    /// False when the frame already holds the most events a frame can keep (it is dropped).
    bool AddEvent(const platform::Event& event);
    /// Closes the frame: `steps` physics steps, `units` of frame time (0.1 ms).
    void EndFrame(int32_t steps, uint32_t units);
    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    uint32_t Frames() const { return frames_; }
    uint32_t PlayUnits() const { return playUnits_; }

    static constexpr int kMaxEvents = 256;

private:
    void PutEvent(const platform::Event& event);
    std::vector<uint8_t> bytes_;
    platform::Event pending_[kMaxEvents];
    int pendingCount_ = 0;
    uint32_t frames_ = 0;
    uint32_t playUnits_ = 0;
    uint32_t lastUnits_ = 130;
    float lastX_ = 0, lastY_ = 0;
};

/// Walks a body that DecodeReplay accepted (a body it did not accept may stop early).
class TReplayBodyReader {
public:
    void Begin(const std::vector<uint8_t>* body);
    /// The next frame's head; false at the end of the body (or on a bad byte).
    bool NextFrame(int32_t* steps, uint32_t* units, int32_t* events);
    /// The next event of the frame; call exactly `events` times after NextFrame.
    bool NextEvent(platform::Event* event);
    uint32_t FramesRead() const { return framesRead_; }

private:
    bool Byte(uint8_t* out);
    bool Varint(uint64_t* out);
    bool Float(float* out);
    const std::vector<uint8_t>* body_ = nullptr;
    size_t at_ = 0;
    uint32_t framesRead_ = 0;
    uint32_t lastUnits_ = 130;
    float lastX_ = 0, lastY_ = 0;
};

/// The whole file of a replay.
std::vector<uint8_t> EncodeReplay(const TReplayHeader& header, const std::vector<uint8_t>& body);

/// Reads a replay file: its header into `header`, its body into `body`. Refuses anything but
/// an undamaged file of this version or an older one, whose body reads through to its frame
/// count. `levelFileCrc` is the CRC-32 of the level file here; 0 skips that check.
/// `levelSet`, when given, is the name of the set in play: a replay of another is refused
/// (before its CRC is looked at, which would say less). Any bytes at all may be passed.
TReplayRefusal DecodeReplay(const uint8_t* data, size_t size, uint32_t levelFileCrc, TReplayHeader* header,
                            std::vector<uint8_t>* body, const std::string* levelSet = nullptr);
