// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// What the score server's tests share: a temporary folder the server may write in, a
// throw-away PostgreSQL server (pg_temp.sh), and brindlemoss-scores run as a child process on a
// free port of 127.0.0.1.
#pragma once

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "temp_folder.h"

extern char** environ;

namespace scores_test {

inline bool Root() { return ::geteuid() == 0; }

/// A fresh folder under /tmp, removed at the end; as root it belongs to nobody, who runs the
/// server there.
class TTempFolder {
public:
    TTempFolder() {
        path_ = MakeTempFolder("bm-server-");
        if (Root()) {
            const passwd* nobody = ::getpwnam("nobody");
            if (nobody) (void)!::chown(path_.c_str(), nobody->pw_uid, nobody->pw_gid);
        }
    }
    ~TTempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

/// `source` (a file or a folder) copied into `folder` as `name`, readable by everyone: as root
/// the server runs as nobody, who may not enter the build folder (a fresh clone under a
/// private folder, say), so what it must run or read is put where it can. The path of the copy.
inline std::string ReachableCopy(const TTempFolder& folder, const std::string& source, const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path target = fs::path(folder.Path()) / name;
    std::error_code error;
    fs::copy(source, target, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    for (fs::recursive_directory_iterator it(target, error), end; !error && it != end; it.increment(error))
        fs::permissions(it->path(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add, error);
    fs::permissions(target, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add, error);
    return target.string();
}

/// A stand-in game data folder in `folder` for servers whose verifier is a fake that reads no
/// data: the server only checks that the level file is there.
inline std::string StandInGameData(const TTempFolder& folder) {
    const std::string data = folder.Path() + "/game";
    std::filesystem::create_directories(data + "/data");
    std::FILE* levels = std::fopen((data + "/data/Levels.dat").c_str(), "wb");
    if (levels) std::fclose(levels);
    std::filesystem::permissions(data, std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
    std::filesystem::permissions(data + "/data",
                                 std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
    return data;
}

/// Runs a command, its standard output as text; the exit status in `status`.
inline std::string Run(const std::string& command, int* status) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        *status = -1;
        return out;
    }
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    const int rc = ::pclose(pipe);
    *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

/// A PostgreSQL server of its own in a temporary folder, on a unix socket there.
class TPostgres {
public:
    TPostgres() {
        dir_ = MakeTempFolder("bm-pg-");
        int status = 0;
        uri_ = Run(std::string(BM_PG_TEMP) + " start " + dir_, &status);
        absent_ = status == 77;
        if (status != 0) uri_.clear();
    }
    ~TPostgres() { Stop(); }
    /// Stops the server now (as a database that went away).
    void Stop() {
        int status = 0;
        Run(std::string(BM_PG_TEMP) + " stop " + dir_, &status);
    }
    /// Empty when the server did not start.
    const std::string& Uri() const { return uri_; }
    /// PostgreSQL is not installed at all (not a failure to start).
    bool Absent() const { return absent_; }

private:
    std::string dir_, uri_;
    bool absent_ = false;
};

/// brindlemoss-scores as a child process, listening on a free port of 127.0.0.1.
class TServerProcess {
public:
    /// `args` after --listen 127.0.0.1:PORT (`port` 0: any free one); as root --user nobody is
    /// added. `binary`: another build of the server to run.
    explicit TServerProcess(std::vector<std::string> args, const std::string& logFile = "", int port = 0,
                            const std::string& binary = BM_SCORES_BINARY) {
        std::vector<std::string> all = {binary, "--listen", "127.0.0.1:" + std::to_string(port)};
        if (Root()) {
            all.push_back("--user");
            all.push_back("nobody");
        }
        all.insert(all.end(), args.begin(), args.end());
        int out[2];
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        if (!logFile.empty())
            posix_spawn_file_actions_addopen(&actions, 2, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        // The first line: "listening on 127.0.0.1:PORT" (nothing when it failed to start).
        std::string line;
        char c;
        while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
        ::close(out[0]);
        const std::string prefix = "listening on 127.0.0.1:";
        if (line.rfind(prefix, 0) == 0) port_ = std::atoi(line.c_str() + prefix.size());
    }
    ~TServerProcess() { Stop(); }

    int Port() const { return port_; }
    std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }
    std::string Url(const std::string& path) const { return "http://" + Host() + path; }
    /// SIGTERM (or SIGKILL) and wait; the exit status, or -1.
    int Stop(int signal = SIGTERM) {
        if (pid_ <= 0) return -1;
        ::kill(pid_, signal);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    bool Running() const { return pid_ > 0 && ::kill(pid_, 0) == 0; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace scores_test
