// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "manifest.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace ag {

// Reads the manifest line by line into entries of path and maker, skipping lines left blank once
// comments and outer blanks are cut. DiskRelative turns such a path into one with slashes.
std::vector<ManifestEntry> ReadManifest(const std::string& path) {
    std::ifstream f(path);
    if (!f) throw std::runtime_error("cannot read manifest " + path);
    std::vector<ManifestEntry> out;
    std::string line;
    while (std::getline(f, line)) {
        // Everything from the first '#' goes, so a path cannot contain one.
        const auto hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t')) line.pop_back();
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos) continue;
        line = line.substr(start);
        ManifestEntry e;
        // A path may hold spaces ("data\Game Over.png"); the maker follows a '|'.
        const auto bar = line.find('|');
        // Without a bar, find gives npos and substr takes the whole line.
        e.gamePath = line.substr(0, bar);
        while (!e.gamePath.empty() && e.gamePath.back() == ' ') e.gamePath.pop_back();
        // Stands unless a word follows the bar; only the first word there is read.
        e.maker = "assetgen";
        if (bar != std::string::npos) {
            std::istringstream rest(line.substr(bar + 1));
            rest >> e.maker;
        }
        out.push_back(e);
    }
    return out;
}

std::string DiskRelative(const std::string& gamePath) {
    std::string s = gamePath;
    for (char& c : s)
        if (c == '\\') c = '/';
    return s;
}

}  // namespace ag
