// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The replay of the game in play as it is recorded, and the replay being played back. The
// program owns one deck; the main loop hands it the input events, the frame step closes each
// frame. What a replay plays through (the game start, the end) is the program's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "state/replay_format.h"

class TReplayDeck {
public:
    /// Room the recording keeps ready: about two hours of keyboard play.
    static constexpr size_t kRecordReserve = 1u << 20;

    // ---- Recording ------------------------------------------------------------------------
    /// A new game: drops the last recording and starts this one.
    void StartRecording(const TReplayHeader& header);
    /// An input event for the frame being gathered (ignored unless recording).
    void RecordEvent(const platform::Event& event);
    /// Closes the frame (ignored unless recording).
    void RecordFrame(int32_t physicsSteps, uint32_t frameUnits);
    /// The game ended (or was left): the recording is kept as it is until the next game.
    void StopRecording() { recording_ = false; }
    bool Recording() const { return recording_; }
    /// True once a game was recorded, in progress or ended.
    bool HasRecording() const { return hasRecording_; }
    /// The recorded game's header (its entry's name and score are filled when it is kept).
    TReplayHeader& RecordedHeader() { return recordedHeader_; }
    const TReplayHeader& RecordedHeader() const { return recordedHeader_; }
    /// The recorded game as a file.
    std::vector<uint8_t> RecordedFile() const;

    // ---- Playback -------------------------------------------------------------------------
    /// Reads a replay for playing; on a refusal nothing changes. `levelSet` names the set in
    /// play: a replay of another is refused.
    TReplayRefusal Load(const std::vector<uint8_t>& file, uint32_t levelFileCrc,
                        const std::string& levelSet = kShippedSetName);
    /// The loaded replay, from its first frame.
    void Rewind();
    /// The next frame's physics steps, frame time and events; false at the end of the replay.
    bool NextFrame(int32_t* steps, uint32_t* units, int32_t* events) { return reader_.NextFrame(steps, units, events); }
    bool NextEvent(platform::Event* event) { return reader_.NextEvent(event); }
    const TReplayHeader& LoadedHeader() const { return loadedHeader_; }
    uint32_t FramesPlayed() const { return reader_.FramesRead(); }

    /// Set while a replay plays (the program's): live input then only ends it.
    bool Playing = false;
    /// The replay plays as the main menu's demo (attract mode), not as one asked for.
    bool Attract = false;

private:
    bool recording_ = false;
    bool hasRecording_ = false;
    TReplayHeader recordedHeader_;
    TReplayBodyWriter writer_;

    TReplayHeader loadedHeader_;
    std::vector<uint8_t> loadedBody_;
    TReplayBodyReader reader_;
};
