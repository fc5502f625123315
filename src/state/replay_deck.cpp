// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "state/replay_deck.h"

// Keeps the game being recorded and the replay being played in separate headers and bytes, so that
// loading one leaves the other alone. Recording goes from StartRecording through events to
// RecordFrame, which also brings the header's totals up to date for RecordedFile.
void TReplayDeck::StartRecording(const TReplayHeader& header) {
    recordedHeader_ = header;
    writer_.Begin(kRecordReserve);
    recording_ = true;
    hasRecording_ = true;
}

void TReplayDeck::RecordEvent(const platform::Event& event) {
    if (recording_) writer_.AddEvent(event);
}

void TReplayDeck::RecordFrame(int32_t physicsSteps, uint32_t frameUnits) {
    if (!recording_) return;
    writer_.EndFrame(physicsSteps, frameUnits);
    recordedHeader_.Frames = writer_.Frames();
    recordedHeader_.PlayUnits = writer_.PlayUnits();
}

std::vector<uint8_t> TReplayDeck::RecordedFile() const { return EncodeReplay(recordedHeader_, writer_.Bytes()); }

TReplayRefusal TReplayDeck::Load(const std::vector<uint8_t>& file, uint32_t levelFileCrc, const std::string& levelSet) {
    TReplayHeader header;
    std::vector<uint8_t> body;
    const TReplayRefusal refusal = DecodeReplay(file.data(), file.size(), levelFileCrc, &header, &body, &levelSet);
    if (refusal != TReplayRefusal::None) return refusal;
    // Reached only for an accepted file, so a refusal keeps the earlier replay and its reading
    // position.
    loadedHeader_ = header;
    loadedBody_ = std::move(body);
    Rewind();
    return TReplayRefusal::None;
}

void TReplayDeck::Rewind() { reader_.Begin(&loadedBody_); }
