// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The replay reader on any bytes: it refuses or accepts, and a file it accepts plays through
// to its frame count and, in this version, writes back to the same bytes. The checksum is set right before the
// reading, so that the mutations reach the header's fields and the body, not only the CRC.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "state/replay_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> file(data, data + size);
    if (file.size() >= 12) {
        const uint32_t crc = Crc32(file.data() + 12, file.size() - 12);
        for (int i = 0; i < 4; ++i) file[8 + size_t(i)] = uint8_t(crc >> (8 * i));
    }
    TReplayHeader header;
    std::vector<uint8_t> body;
    if (DecodeReplay(file.data(), file.size(), 0, &header, &body) != TReplayRefusal::None) return 0;
    TReplayBodyReader reader;
    reader.Begin(&body);
    int32_t steps = 0, events = 0;
    uint32_t units = 0;
    for (uint32_t f = 0; f < header.Frames; ++f) {
        if (!reader.NextFrame(&steps, &units, &events)) std::abort();
        platform::Event event;
        for (int32_t e = 0; e < events; ++e)
            if (!reader.NextEvent(&event)) std::abort();
    }
    // Older versions are written back as this one.
    const bool current = file[4] == kReplayVersion && file[5] == 0;
    if (current && EncodeReplay(header, body) != file) std::abort();
    return 0;
}
