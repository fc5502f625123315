// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Files: existence, whole-file reads, atomic writes, deletion, and the resolution of the
// game's own path spelling ("data\Sprite.x") against the real, case-sensitive folders.
#include <SDL.h>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    if (slash == std::string::npos)
        folder = "";
    else
        folder = path.substr(0, slash == 0 ? 1 : slash);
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

bool& SavingOnSetting() {
    static bool on = true;
    return on;
}

/// What a path that is there but is no regular file is, for a reader's warning.
std::string NotRegular(const struct stat& st) {
    const char* kind = S_ISFIFO(st.st_mode)   ? "a FIFO"
                       : S_ISCHR(st.st_mode)  ? "a character device"
                       : S_ISBLK(st.st_mode)  ? "a block device"
                       : S_ISDIR(st.st_mode)  ? "a folder"
                       : S_ISSOCK(st.st_mode) ? "a socket"
                                              : "something else";
    return std::string("is ") + kind + ", not a regular file";
}

/// Why `path` cannot be opened, after stat or open failed with `error`.
std::string OpenProblem(const std::string& path, int error) {
    struct stat st;
    if (error == ENOENT && lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return "is a symbolic link to nothing";
    if (error == ENOENT) return "does not exist";
    if (error == ELOOP) return "is a loop of symbolic links";
    return std::string("cannot be opened: ") + std::strerror(error);
}

bool Fail(std::string* problem, std::string why) {
    if (problem) *problem = std::move(why);
    return false;
}

int Refuse(std::string* problem, std::string why) {
    Fail(problem, std::move(why));
    return -1;
}

/// Reads up to `count` bytes from the start of the open file into `out`, room made for
/// `expected` (its size when opened).
bool ReadUpTo(int fd, uint64_t count, uint64_t expected, std::vector<uint8_t>* out, std::string* problem) {
    out->clear();
    out->reserve(size_t(std::min(count, expected)));
    uint8_t buffer[65536];
    while (out->size() < count) {
        ssize_t n = read(fd, buffer, size_t(std::min<uint64_t>(sizeof buffer, count - out->size())));
        if (n < 0) {
            if (errno == EINTR) continue;
            out->clear();
            return Fail(problem, std::string("cannot be read: ") + std::strerror(errno));
        }
        if (n == 0) break;
        out->insert(out->end(), buffer, buffer + n);
    }
    return true;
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

bool NameTaken(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

int OpenRegularFile(const std::string& path, uint64_t maxBytes, uint64_t* size, std::string* problem) {
    // Looked at before it is opened: opening a device can do things, a FIFO waits for a writer.
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return Refuse(problem, OpenProblem(path, errno));
    if (!S_ISREG(st.st_mode)) return Refuse(problem, NotRegular(st));
    // Without waiting, in case it was swapped for a FIFO since.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Refuse(problem, OpenProblem(path, errno));
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return Refuse(problem, "is not a regular file");
    }
    if (uint64_t(st.st_size) > maxBytes) {
        close(fd);
        return Refuse(problem, "is " + std::to_string(st.st_size) + " bytes, more than the " +
                                   std::to_string(maxBytes) + " bytes such a file can be");
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    *size = uint64_t(st.st_size);
    return fd;
}

bool ReadFile(const std::string& path, uint64_t maxBytes, std::vector<uint8_t>* out, std::string* problem) {
    out->clear();
    uint64_t size = 0;
    int fd = OpenRegularFile(path, maxBytes, &size, problem);
    if (fd < 0) return false;
    // One byte past the limit tells a file that grew since it was measured.
    bool ok = ReadUpTo(fd, maxBytes == UINT64_MAX ? maxBytes : maxBytes + 1, size, out, problem);
    close(fd);
    if (ok && out->size() > maxBytes) {
        out->clear();
        return Fail(problem, "grew past the " + std::to_string(maxBytes) + " bytes such a file can be");
    }
    return ok;
}

bool ReadFile(const std::string& path, std::vector<uint8_t>* out) { return ReadFile(path, kAnyFileMaxBytes, out); }

bool ReadFileStart(const std::string& path, size_t count, std::vector<uint8_t>* out, std::string* problem) {
    out->clear();
    uint64_t size = 0;
    int fd = OpenRegularFile(path, UINT64_MAX, &size, problem);
    if (fd < 0) return false;
    bool ok = ReadUpTo(fd, count, size, out, problem);
    close(fd);
    return ok;
}

bool WriteFileAtomic(const std::string& linkOrPath, const void* data, size_t size) {
    if (linkOrPath.empty()) return false;
    // Through a link to the file it names: the rename replaces that file, the link stays. A
    // link to nothing is replaced as the name it is.
    std::string path = linkOrPath;
    struct stat st;
    if (lstat(linkOrPath.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* target = realpath(linkOrPath.c_str(), nullptr)) {
            path = target;
            std::free(target);
        }
    }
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
    ForgetFolderOf(linkOrPath);
    return true;
}

FileLock::FileLock(const std::string& path) {
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0) return;
    while (flock(fd_, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        close(fd_);
        fd_ = -1;
        return;
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0) close(fd_);  // closing lets go of the lock
}

bool DeleteFile(const std::string& path) {
    bool ok = unlink(path.c_str()) == 0;
    if (ok) ForgetFolderOf(path);
    return ok;
}

void SetSaveFolder(const std::string& folder) { SaveFolderSetting() = folder; }

const std::string& SaveFolder() { return SaveFolderSetting(); }

void SetSavingOn(bool on) { SavingOnSetting() = on; }

bool SavingOn() { return SavingOnSetting(); }

std::string ResolveSavePath(const std::string& gamePath) {
    const std::string& folder = SaveFolderSetting();
    if (folder.empty()) return ResolvePath(gamePath);
    const std::string path = Join(folder, FileNameOf(gamePath));
    struct stat st;
    if (SavingOn() && lstat(path.c_str(), &st) != 0) {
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

std::string DataHome(const char* xdgDataHome, const char* home, const char* passwdHome) {
    auto absolute = [](const char* path) { return path != nullptr && path[0] == '/'; };
    auto withSlash = [](std::string folder) { return folder.back() == '/' ? folder : folder + "/"; };
    if (absolute(xdgDataHome)) return withSlash(xdgDataHome);
    for (const char* folder : {home, passwdHome})
        if (absolute(folder)) return withSlash(folder) + ".local/share/";
    return {};
}

std::string PlayerFolder() {
    const passwd* entry = getpwuid(getuid());
    const std::string dataHome =
        DataHome(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), entry ? entry->pw_dir : nullptr);
    if (dataHome.empty()) {
        LogWarning("no folder for the player's files: no home folder ($HOME, $XDG_DATA_HOME or the user's entry)");
        return {};
    }
    const std::string folder = dataHome + "brindlemoss/";
    // Made part by part, as mkdir -p would; the player's own folders are for the player only.
    for (size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            LogWarning("no folder for the player's files: cannot make %s: %s", part.c_str(), std::strerror(errno));
            return {};
        }
    }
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
    std::string result = absolute ? "/" : "";               // what the caller gets back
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
