// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// brindlemoss-verify --data DIR [--max-seconds S] [--max-frames N] [--max-memory MB]: limits
// itself, reads one replay on standard input, plays it again and prints its verdict as one
// line (docs/score-server.md, "Verifying the replays").
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "process_limits.h"
#include "verify_replay.h"

namespace {

// Takes the command line to an exit status: 0 for a replay played, 1 for one refused, 2 when no
// verdict could be reached. Options fills two sets of limits, one for the frame loop and one for
// the whole process. The order in main matters: the data folder is entered and checked first, then
// the process limits are set, and only then is untrusted input read and played.
struct Options {
    std::string data;
    verify::Limits play;
    verify::ProcessLimits process;
};

bool ParseNumber(const char* text, double low, double high, double* out) {
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // Text with no number or with a tail, such as "12x", fails. The range test is written negated
    // so that NaN, which compares false, fails too.
    if (end == text || *end != 0 || !(value >= low && value <= high)) return false;
    *out = value;
    return true;
}

bool ParseOptions(int argc, char** argv, Options* options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        double value = 0;
        if (name == "--data") {
            options->data = argv[i + 1];
            continue;
        }
        if (name == "--max-seconds" && ParseNumber(argv[i + 1], 0.1, 86400, &value)) {
            options->process.cpuSeconds = options->play.cpuSeconds = value;
        } else if (name == "--max-frames" && ParseNumber(argv[i + 1], 1, 4e9, &value)) {
            options->play.maxFrames = uint32_t(value);
        } else if (name == "--max-memory" && ParseNumber(argv[i + 1], 16, 65536, &value)) {
            // Any fraction is dropped before the shift turns megabytes into bytes: 256 becomes
            // 268435456.
            options->process.memoryBytes = uint64_t(value) << 20;
        } else {
            return false;
        }
    }
    // The loop stops before an unpaired last argument. argc counts the program name, so "--data
    // DIR" makes 3 and passes, while a trailing lone "--max-frames" makes 4 and fails.
    return argc % 2 == 1 && !options->data.empty();
}

/// At most kMaxUploadBytes and one more, to tell a file too large.
std::vector<uint8_t> ReadInput() {
    std::vector<uint8_t> bytes(verify::kMaxUploadBytes + 1);
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = read(STDIN_FILENO, bytes.data() + got, bytes.size() - got);
        // A signal may interrupt the read before any byte arrives; that is no end of input.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += size_t(n);
    }
    bytes.resize(got);
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    // Limits starts with no time limit, so the process default is copied before parsing lets
    // --max-seconds replace both.
    options.play.cpuSeconds = options.process.cpuSeconds;
    if (!ParseOptions(argc, argv, &options)) {
        std::fprintf(stderr,
                     "usage: brindlemoss-verify --data DIR [--max-seconds S] [--max-frames N] [--max-memory MB]\n");
        return 2;
    }
    std::error_code error;
    std::filesystem::current_path(options.data, error);
    // Relative to the folder just entered, as VerifyReplay also expects.
    if (error || !std::filesystem::is_regular_file("data/Levels.dat", error)) {
        std::fprintf(stderr, "brindlemoss-verify: %s is no game data folder\n", options.data.c_str());
        return 2;
    }
    std::string why;
    if (!verify::ApplyProcessLimits(options.process, &why)) {
        std::fprintf(stderr, "brindlemoss-verify: %s\n", why.c_str());
        return 2;
    }
    try {
        const std::vector<uint8_t> file = ReadInput();
        const verify::Verdict verdict = verify::VerifyReplay(file.data(), file.size(), options.play);
        std::printf("%s\n", verify::VerdictLine(verdict).c_str());
        std::fflush(stdout);
        return verify::ExitStatus(verdict);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "brindlemoss-verify: out of memory under the limit\n");
        return 2;
    }
}
