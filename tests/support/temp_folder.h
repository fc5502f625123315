// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// A test's own temporary folder: new, empty, under the system's temporary folder ($TMPDIR when
// set, else /tmp), so that a run leaves nothing behind under fixed names and a run with TMPDIR
// pointing elsewhere writes nothing into /tmp.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log.h"

/// Makes "<temporary folder>/<prefix>XXXXXX" (six random characters); empty when it cannot be
/// made. The caller removes it.
inline std::string MakeTempFolder(const std::string& prefix) {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) base = "/tmp";
    std::string pattern = (base / (prefix + "XXXXXX")).string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

/// For a process that works in one temporary folder all its life (a fuzz target): makes it,
/// enters it, and removes it when the process exits. False when it cannot be made or entered.
inline bool EnterTempFolderForTheRun(const std::string& prefix) {
    static std::string folder;
    folder = MakeTempFolder(prefix);
    if (folder.empty() || chdir(folder.c_str()) != 0) return false;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::current_path("/", ignored);
        std::filesystem::remove_all(folder, ignored);
    });
    return true;
}

/// A fresh folder made the working folder for the test's life and removed afterwards; a test
/// whose folder cannot be made or entered fails at once. The log starts closed and with no
/// warning given yet, so a warning an earlier test gave is given again.
class TempFolder {
public:
    TempFolder() {
        path_ = MakeTempFolder("bm-test-");
        char cwd[4096];
        old_ = getcwd(cwd, sizeof cwd) ? cwd : ".";
        // A test that went on in the folder it was started from would write into the build.
        if (path_.empty() || chdir(path_.c_str()) != 0) throw std::runtime_error("no temporary folder to work in");
        platform::SetLogFile("");
        platform::ResetWarnings();
    }
    ~TempFolder() {
        if (chdir(old_.c_str()) != 0) return;
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// Absolute.
    const std::string& Path() const { return path_; }
    /// Writes a file (folders made as needed), relative to the folder.
    void Write(const std::string& relative, const std::string& content) const {
        std::filesystem::path p = std::filesystem::path(path_) / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }
    std::string Read(const std::string& relative) const {
        std::ifstream in(std::filesystem::path(path_) / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::string path_, old_;
};

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    if (!path.parent_path().empty()) std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}
