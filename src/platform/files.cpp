// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Files: existence, whole-file reads, atomic writes, deletion, and the resolution of the
// game's own path spelling ("data\Sprite.x") against the real, case-sensitive folders.
#include <SDL.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/log.h"
#include "platform/platform.h"

namespace platform {
namespace {

std::string Lower(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

/// One folder's names, by lower-case name. A name that differs only in case from another
/// keeps every spelling; an exact match wins over the others.
struct Listing {
    std::unordered_map<std::string, std::vector<std::string>> byLower;
};

/// Listings by absolute folder path. The game opens hundreds of files at start-up, most in
/// the same two folders, so each folder is read once; a name not found, or found but gone
/// from the disk, makes the folder be read again (files come and go behind our back), and
/// our own writes and deletes drop the folder's listing.
std::unordered_map<std::string, Listing>& Cache() {
    static std::unordered_map<std::string, Listing> cache;
    return cache;
}

bool ReadListing(const std::string& folder, Listing* out) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return false;
    out->byLower.clear();
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        out->byLower[Lower(name)].push_back(std::move(name));
    }
    closedir(dir);
    return true;
}

/// The on-disk spelling of `name` in `folder`, or empty.
std::string FindName(const std::string& folder, const std::string& name) {
    auto& cache = Cache();
    const std::string lower = Lower(name);
    auto pick = [&](const Listing& listing) -> std::string {
        auto it = listing.byLower.find(lower);
        if (it == listing.byLower.end()) return {};
        for (const std::string& n : it->second)
            if (n == name) return n;
        return it->second.front();
    };
    auto it = cache.find(folder);
    if (it != cache.end()) {
        std::string found = pick(it->second);
        // A name removed behind our back makes the folder be read again.
        struct stat st;
        if (!found.empty() && lstat((folder + "/" + found).c_str(), &st) == 0) return found;
    }
    Listing fresh;
    if (!ReadListing(folder, &fresh)) {
        cache.erase(folder);
        return {};
    }
    std::string found = pick(fresh);
    cache[folder] = std::move(fresh);
    return found;
}

std::string WorkingFolder() {
    char buffer[4096];
    if (!getcwd(buffer, sizeof buffer)) return ".";
    return buffer;
}

std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::string AbsoluteFolderOf(const std::string& path) {
    std::string folder;
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) folder = "";
    else folder = path.substr(0, slash == 0 ? 1 : slash);
    if (!folder.empty() && folder[0] == '/') return folder;
    std::string cwd = WorkingFolder();
    return folder.empty() ? cwd : Join(cwd, folder);
}

/// Whole answers by the game's spelling, for names that were found on disk: the game asks for
/// the same few hundred paths again and again. An answer is used only while its file is still
/// there (one stat), so a file gone behind our back sends the path through the folders again.
std::unordered_map<std::string, std::string>& Answers() {
    static std::unordered_map<std::string, std::string> answers;
    return answers;
}

void ForgetFolderOf(const std::string& path) {
    Cache().erase(AbsoluteFolderOf(path));
    Answers().clear();
}

std::string& SaveFolderSetting() {
    static std::string folder;
    return folder;
}

/// The last part of a game path ("data\\settings.dat" -> "settings.dat").
std::string FileNameOf(const std::string& gamePath) {
    const size_t cut = gamePath.find_last_of("/\\");
    return cut == std::string::npos ? gamePath : gamePath.substr(cut + 1);
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

}  // namespace

bool FileExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool ReadFile(const std::string& path, std::vector<uint8_t>* out) {
    out->clear();
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return false;
    }
    out->reserve(size_t(st.st_size));
    uint8_t buffer[65536];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            close(fd);
            out->clear();
            return false;
        }
        if (n == 0) break;
        out->insert(out->end(), buffer, buffer + n);
    }
    close(fd);
    return true;
}

bool WriteFileAtomic(const std::string& path, const void* data, size_t size) {
    if (path.empty()) return false;
    const std::string temp = path + ".tmp";
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, static_cast<const uint8_t*>(data), size) && fsync(fd) == 0;
    ok = (close(fd) == 0) && ok;
    if (ok) ok = rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        unlink(temp.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder.
    int dirFd = open(AbsoluteFolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    ForgetFolderOf(path);
    return true;
}

bool DeleteFile(const std::string& path) {
    bool ok = unlink(path.c_str()) == 0;
    if (ok) ForgetFolderOf(path);
    return ok;
}

void SetSaveFolder(const std::string& folder) { SaveFolderSetting() = folder; }

const std::string& SaveFolder() { return SaveFolderSetting(); }

std::string ResolveSavePath(const std::string& gamePath) {
    const std::string& folder = SaveFolderSetting();
    if (folder.empty()) return ResolvePath(gamePath);
    const std::string path = Join(folder, FileNameOf(gamePath));
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) {
        const std::string shipped = ResolvePath(gamePath);
        std::vector<uint8_t> bytes;
        if (FileExists(shipped) && ReadFile(shipped, &bytes) && !WriteFileAtomic(path, bytes.data(), bytes.size()))
            LogWarning("cannot copy %s to %s", shipped.c_str(), path.c_str());
    }
    return path;
}

std::string ProgramFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::string folder = base;
    SDL_free(base);
    return folder;
}

std::string PlayerFolder() {
    char* pref = SDL_GetPrefPath("", "brindlemoss");
    if (!pref) {
        LogWarning("no folder for the player's files: %s", SDL_GetError());
        return {};
    }
    std::string folder = pref;
    SDL_free(pref);
    return folder;
}

std::string ResolvePath(const std::string& gamePath) {
    auto& answers = Answers();
    if (auto known = answers.find(gamePath); known != answers.end()) {
        struct stat st;
        if (lstat(known->second.c_str(), &st) == 0) return known->second;
        answers.erase(known);
    }

    std::string path = gamePath;
    for (char& c : path)
        if (c == '\\') c = '/';

    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        if (!part.empty() && part != ".") parts.push_back(std::move(part));
        start = end + 1;
    }
    if (parts.empty()) return path;

    const bool absolute = !path.empty() && path[0] == '/';
    std::string folder = absolute ? "/" : WorkingFolder();  // absolute folder being searched
    std::string result = absolute ? "/" : "";                // what the caller gets back
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string name = parts[i] == ".." ? std::string("..") : FindName(folder, parts[i]);
        if (name.empty()) {
            // Not on disk: the rest as given, so that a writer creates it there.
            for (size_t j = i; j < parts.size(); ++j) {
                if (!result.empty() && result.back() != '/') result += '/';
                result += parts[j];
            }
            return result;
        }
        folder = Join(folder, name);
        if (!result.empty() && result.back() != '/') result += '/';
        result += name;
    }
    // Answers depend on the working folder only through the relative path they return, which
    // the stat above checks against the working folder of the moment.
    answers[gamePath] = result;
    return result;
}

}  // namespace platform
