// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Replays as the first version of the format wrote them, made from today's.
#pragma once

#include <cstdint>
#include <vector>

#include "state/replay_format.h"

/// `file` (written by EncodeReplay) as a version-1 game wrote it: the 64-byte header without
/// the set's name or the simulation's version, its checksum made again.
inline std::vector<uint8_t> AsVersionOne(std::vector<uint8_t> file) {
    file.erase(file.begin() + kReplayV1HeaderSize, file.begin() + kReplayHeaderSize);
    file[4] = 1;
    file[5] = 0;
    file[6] = uint8_t(kReplayV1HeaderSize);
    file[7] = 0;
    file[34] = file[35] = 0;  // no simulation's version before 3
    const uint32_t crc = Crc32(file.data() + 12, file.size() - 12);
    for (int i = 0; i < 4; ++i) file[8 + size_t(i)] = uint8_t(crc >> (8 * i));
    return file;
}
