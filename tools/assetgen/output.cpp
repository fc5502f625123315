// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "output.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace ag {

// Swaps backslashes for slashes so that the path splits into folders on any platform, then creates
// the parent folder even if nothing is written afterwards.
std::string Output::DiskPath(const std::string& gamePath) {
    std::string rel = gamePath;
    for (char& c : rel)
        if (c == '\\') c = '/';
    std::filesystem::path p = std::filesystem::path(root_) / rel;
    std::filesystem::create_directories(p.parent_path());
    return p.string();
}

void Output::Write(const std::string& gamePath, const std::vector<uint8_t>& bytes) {
    const std::string path = DiskPath(gamePath);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) throw std::runtime_error("cannot write " + path);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Opening can succeed and the write still fail, so the stream is tested twice. The path joins
    // written_ only after both tests; one written twice is listed twice.
    if (!f) throw std::runtime_error("cannot write " + path);
    written_.push_back(gamePath);
}

void Output::Write(const std::string& gamePath, const std::string& text) {
    Write(gamePath, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace ag
