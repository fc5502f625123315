// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Replays changed the way a cheat would change them: input left out, the checksum made again,
// so that only playing the game again can tell.
#pragma once

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "state/replay_format.h"

/// `file` with every event from frame `from` on left out, its checksum made again.
inline std::vector<uint8_t> WithoutInputFrom(const std::vector<uint8_t>& file, uint32_t from) {
    TReplayHeader header;
    std::vector<uint8_t> bytes;
    EXPECT_EQ(DecodeReplay(file.data(), file.size(), 0, &header, &bytes), TReplayRefusal::None);
    TReplayBodyReader reader;
    reader.Begin(&bytes);
    TReplayBodyWriter body;
    body.Begin(bytes.size());
    int32_t steps = 0, events = 0;
    uint32_t units = 0;
    while (reader.NextFrame(&steps, &units, &events)) {
        for (int32_t e = 0; e < events; ++e) {
            platform::Event event;
            reader.NextEvent(&event);
            if (reader.FramesRead() <= from) body.AddEvent(event);
        }
        body.EndFrame(steps, units);
    }
    header.PlayUnits = body.PlayUnits();
    return EncodeReplay(header, body.Bytes());
}
