// The window's size from run to run: docs/saved-files.md, "data/window.cfg".
#include "state/window_size.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/platform.h"

namespace {
// Keeps the window's size between runs as one short text line in the save folder. Saving and
// loading apply the same range check, so a size that was written is accepted when read back.
constexpr const char* kWindowFile = "data\\window.cfg";
constexpr uint64_t kMaxBytes = 64;  // one line of two numbers
}  // namespace

bool SaneWindowSize(int width, int height) {
    // The product comes before the division, so the least height is exactly 240.
    return width >= 320 && width <= 16384 && height >= 320 * 3 / 4 && height <= 16384;
}

bool LoadWindowSize(int* width, int* height) {
    const std::string path = platform::ResolveSavePath(kWindowFile);
    // No file is the normal first run, so there is no warning.
    if (!platform::FileExists(path)) return false;
    std::vector<uint8_t> bytes;
    std::string problem;
    if (!platform::ReadFile(path, kMaxBytes, &bytes, &problem)) {
        platform::LogWarning("%s cannot be read (%s); the window takes its first size", kWindowFile, problem.c_str());
        return false;
    }
    // The string supplies the terminating zero that sscanf needs and the raw bytes lack.
    const std::string text(bytes.begin(), bytes.end());
    int w = 0, h = 0;
    // The caller's values are set only after both tests pass; "1612" alone yields one number and
    // is refused.
    if (std::sscanf(text.c_str(), "%d %d", &w, &h) != 2 || !SaneWindowSize(w, h)) {
        platform::LogWarning("%s holds no window size; the window takes its first size", kWindowFile);
        return false;
    }
    *width = w;
    *height = h;
    return true;
}

void SaveWindowSize(int width, int height) {
    if (!platform::SavingOn() || !SaneWindowSize(width, height)) return;
    char line[32];
    const int length = std::snprintf(line, sizeof line, "%d %d\n", width, height);
    if (!platform::WriteFileAtomic(platform::ResolveSavePath(kWindowFile), line, size_t(length)))
        platform::LogWarning("cannot write %s; the window's size is not kept", kWindowFile);
}
