// A test's own temporary folder: new, empty, under the system's temporary folder ($TMPDIR when
// set, else /tmp), so that a run leaves nothing behind under fixed names and a run with TMPDIR
// pointing elsewhere writes nothing into /tmp.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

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
