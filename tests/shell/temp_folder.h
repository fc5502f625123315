// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// A fresh working folder for one test: created under the temporary folder, entered, and
// removed afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/temp_dir.h"
#include "platform/log.h"

// The working folder belongs to the whole process, so only one of these may be active at a time,
// and relative paths in a test resolve inside it.
class TempFolder {
public:
    TempFolder() {
        path_ = MakeTempFolder("bm-shell-");
        // Remembered before the switch, so that the destructor can go back.
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
        platform::SetLogFile("");
        platform::ResetWarnings();
    }
    ~TempFolder() {
        // Leaves the folder before deleting it. Errors in the removal go into `ignored` and not
        // into an exception, which must not leave a destructor.
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the same folder a second time.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

// A file that cannot be opened gives an empty vector, just like an empty file.
inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    // A bare file name has no parent, so there is nothing to create.
    if (!path.parent_path().empty()) std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}
