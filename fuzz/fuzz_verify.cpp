// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The whole verification on any bytes, in this process: replay bytes in, the verdict's one
// line out, whatever the bytes. The checksum is set right before, so that the mutations reach
// the header's fields, the body and the game; a small frame cap keeps each play short. The
// game data is BM_VERIFY_DATA's (default: the normal build's build/bin); scripts/check seeds
// the corpus with a short recorded game.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "state/replay_format.h"
#include "verify_replay.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* data = std::getenv("BM_VERIFY_DATA");
    std::filesystem::current_path(data != nullptr ? data : BM_VERIFY_DEFAULT_DATA);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> file(data, data + size);
    if (file.size() >= 12) {
        const uint32_t crc = Crc32(file.data() + 12, file.size() - 12);
        for (int i = 0; i < 4; ++i) file[8 + size_t(i)] = uint8_t(crc >> (8 * i));
    }
    verify::Limits limits;
    limits.maxFrames = 1200;
    limits.cpuSeconds = 10;
    const verify::Verdict verdict = verify::VerifyReplay(file.data(), file.size(), limits);
    const std::string line = verify::VerdictLine(verdict);
    if (line.find('\n') != std::string::npos) std::abort();
    if (verdict.played && verdict.frames > limits.maxFrames) std::abort();
    if (!verdict.played && verdict.code.empty()) std::abort();
    return 0;
}
