// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "level_set_list.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "level_set.h"
#include "level_text.h"

namespace levels {

namespace fs = std::filesystem;

namespace {

/// Enough of an LBreakout file to know it by.
constexpr size_t kHeadBytes = 256;

std::string ReadHead(const fs::path& path, size_t limit) {
    std::ifstream in(path, std::ios::binary);
    std::string head(limit, '\0');
    in.read(head.data(), std::streamsize(limit));
    head.resize(size_t(in.gcount()));
    return head;
}

/// A source names its set with a `set` statement; a source that does not parse is still
/// listed (by its file name) so that choosing it says what is wrong.
std::string SourceSetName(const fs::path& path) {
    std::error_code error;
    const uintmax_t size = fs::file_size(path, error);
    if (error || size > kMaxSetFileBytes) return {};
    LevelSet ignored;
    std::vector<std::string> errors;
    SetInfo info;
    ParseLevelText(ReadHead(path, size_t(size)), path.string(), ignored, errors, &info);
    return CleanSetName(info.name);
}

std::vector<fs::path> FilesOf(const std::string& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    if (folder.empty() || !fs::is_directory(folder, error)) return files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file(error)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

void AddPlayerSets(const std::string& folder, std::vector<SetListing>& out) {
    for (const fs::path& file : FilesOf(folder)) {
        std::string ext = file.extension().string();
        for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
        SetListing set;
        set.path = file.string();
        set.name = CleanSetName(file.stem().string());
        if (ext == ".lvl") {
            const std::string named = SourceSetName(file);
            if (!named.empty()) set.name = named;
        } else if (ext != ".dat") {
            if (!LooksLikeLBreakout(ReadHead(file, kHeadBytes))) continue;
            set.lbreakout = true;
        }
        if (set.name.empty()) set.name = "Unnamed";
        out.push_back(set);
    }
}

/// True when `out` already lists an installed LBreakout set of the same file name and size:
/// LBreakoutHD and LBreakout2 install most of the same sets, byte for byte, and a stat tells
/// them apart without reading either.
bool AlreadyInstalled(const fs::path& file, const std::vector<SetListing>& out) {
    std::error_code error;
    const uintmax_t size = fs::file_size(file, error);
    if (error) return false;
    for (const SetListing& other : out) {
        if (!other.lbreakout || fs::path(other.path).filename() != file.filename()) continue;
        std::error_code otherError;
        if (fs::file_size(other.path, otherError) == size && !otherError) return true;
    }
    return false;
}

void AddLBreakoutSets(const std::string& folder, std::vector<SetListing>& out) {
    for (const fs::path& file : FilesOf(folder)) {
        if (AlreadyInstalled(file, out)) continue;
        SetListing set;
        set.path = file.string();
        set.name = CleanSetName(file.filename().string());
        set.lbreakout = true;
        if (!set.name.empty()) out.push_back(set);
    }
}

std::string Folded(std::string name) {
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

bool ByName(const SetListing& a, const SetListing& b) {
    const std::string x = Folded(a.name), y = Folded(b.name);
    return x != y ? x < y : a.path < b.path;
}

/// Case does not make names distinct: their records' file names would meet on a folder that
/// ignores case.
void MakeNamesDistinct(std::vector<SetListing>& list) {
    for (size_t i = 1; i < list.size(); ++i) {
        int n = 1;
        std::string name = list[i].name;
        const auto taken = [&](const std::string& candidate) {
            for (size_t j = 0; j < i; ++j)
                if (Folded(list[j].name) == Folded(candidate)) return true;
            return false;
        };
        while (taken(name)) name = list[i].name + " (" + std::to_string(++n) + ")";
        list[i].name = name;
    }
}

}  // namespace

std::vector<SetListing> ListLevelSets(const SetPlaces& places) {
    std::vector<SetListing> list;
    SetListing shipped;
    shipped.name = places.shippedName;
    shipped.path = places.shippedPath;
    shipped.shipped = true;
    list.push_back(shipped);
    std::vector<SetListing> found;
    for (const std::string& folder : places.playerFolders) AddPlayerSets(folder, found);
    for (const std::string& folder : places.lbreakoutFolders) AddLBreakoutSets(folder, found);
    std::sort(found.begin(), found.end(), ByName);
    list.insert(list.end(), found.begin(), found.end());
    MakeNamesDistinct(list);
    return list;
}

}  // namespace levels
