// Warnings and information lines to standard error and to the log file. Each distinct
// warning text is written once per run. Safe from any thread (the submission worker logs).
#include "platform/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <unordered_set>

namespace platform {
namespace {

struct LogState {
    std::mutex mutex;
    std::string path = "brindlemoss.log";
    FILE* file = nullptr;
    bool fileFailed = false;  ///< opening failed once: stop trying until the path changes
    std::unordered_set<std::string> seen;
    std::string last;
};

/// Never destroyed, so that destructors running at exit can still log.
LogState& State() {
    static LogState* state = new LogState;
    return *state;
}

/// The log file, made or emptied. Opened without waiting: a FIFO in its place that nobody
/// reads would otherwise hold the first line, and the start-up, for ever.
FILE* OpenLogFile(const std::string& path) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return nullptr;
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FILE* file = fdopen(fd, "w");
    if (!file) close(fd);
    return file;
}

/// The file is created (truncated) on the first line of a run, so it holds this run only.
void WriteLine(LogState& s, const char* prefix, const char* text) {
    std::fprintf(stderr, "%s%s\n", prefix, text);
    if (s.path.empty() || s.fileFailed) return;
    if (!s.file) {
        s.file = OpenLogFile(s.path);
        if (!s.file) {
            s.fileFailed = true;
            std::fprintf(stderr, "warning: cannot write the log file %s\n", s.path.c_str());
            return;
        }
    }
    std::fprintf(s.file, "%s%s\n", prefix, text);
    std::fflush(s.file);
}

void Format(char* buffer, size_t size, const char* format, va_list args) {
    int n = std::vsnprintf(buffer, size, format, args);
    if (n < 0) std::snprintf(buffer, size, "%s", format);
}

}  // namespace

void LogWarning(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    Format(buffer, sizeof buffer, format, args);
    va_end(args);
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.seen.insert(buffer).second) return;
    s.last = buffer;
    WriteLine(s, "warning: ", buffer);
}

void LogInfo(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    Format(buffer, sizeof buffer, format, args);
    va_end(args);
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    WriteLine(s, "", buffer);
}

void SetLogFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.fileFailed = false;
    s.path = path;
}

int WarningCount() {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return int(s.seen.size());
}

std::string LastWarning() {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.last;
}

void ResetWarnings() {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.seen.clear();
    s.last.clear();
}

}  // namespace platform
