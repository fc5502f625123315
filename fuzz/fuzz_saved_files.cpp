// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The settings and high-score files on arbitrary bytes, through real files as the game reads
// them at start. The first byte says which files are there (bits 7 and 6) and how many bytes
// go to the settings (bits 0..5, so up to 63: longer ones read the same); whatever they hold,
// loading ends with usable values, and a damaged file is moved aside.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/log.h"
#include "state/settings.h"
#include "temp_folder.h"

namespace {

void WriteOrRemove(const char* path, const uint8_t* data, size_t size, bool present) {
    std::remove(path);
    if (!present) return;
    FILE* file = std::fopen(path, "wb");
    if (!file) std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!EnterTempFolderForTheRun("bmfuzzsaved")) std::abort();
    std::filesystem::create_directory("data");
    platform::SetLogFile("");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t control = data[0];
    ++data;
    --size;
    const size_t cut = std::min(size_t(control & 0x3f), size);
    WriteOrRemove("data/settings.dat", data, cut, (control & 0x80) == 0);
    WriteOrRemove("data/records.dat", data + cut, size - cut, (control & 0x40) == 0);
    TSavedData saved;
    saved.Load();
    // Both files hold at least one whole record after the start, whatever was there before (a
    // longer file is read up to its record and left as it is).
    if (std::filesystem::file_size("data/settings.dat") < sizeof(TSettings)) std::abort();
    if (std::filesystem::file_size("data/records.dat") < sizeof(TRecordTables)) std::abort();
    for (const auto& entry : std::filesystem::directory_iterator("data")) {
        const std::string name = entry.path().filename().string();
        if (name != "settings.dat" && name != "records.dat") std::filesystem::remove(entry.path());
    }
    for (const auto& table : saved.Records.Tables)
        for (const auto& entry : table) entry.Name.Str();
    saved.LiveSettings.LastCountry.Str();
    platform::ResetWarnings();
    return 0;
}
