// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The texture pack reader on arbitrary bytes, through a real file as the game reads it: the
// first two bytes pick the image, the rest is the pack.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/log.h"
#include "state/packs.h"
#include "temp_folder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!EnterTempFolderForTheRun("bmfuzzpack")) std::abort();
    platform::SetLogFile("");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const uint16_t index = uint16_t(data[0] | data[1] << 8);
    FILE* file = std::fopen("pack.dat", "wb");
    if (!file) std::abort();
    std::fwrite(data + 2, 1, size - 2, file);
    std::fclose(file);
    std::vector<uint8_t> image;
    if (ReadPackImage("pack.dat", index, &image) && image.size() > size - 2) std::abort();
    platform::ResetWarnings();
    return 0;
}
