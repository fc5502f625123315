// The replay reader on any bytes: it refuses or accepts, and a body it accepts plays through
// to its frame count.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "state/replay_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TReplayHeader header;
    std::vector<uint8_t> body;
    if (DecodeReplay(data, size, 0, &header, &body) != TReplayRefusal::None) return 0;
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
    // What was read writes back to the same file.
    if (EncodeReplay(header, body) != std::vector<uint8_t>(data, data + size)) std::abort();
    return 0;
}
