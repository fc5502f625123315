// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "log.h"

#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>

namespace scores {

// Turns log levels into words and back, builds the sink that writes stamped lines to standard
// error, and quotes client text for such lines. LogLevelName is the one list of spellings: the
// parser compares against it and the sink prints from it. The sink writes a line as given, so
// escaping has to happen in LogField beforehand.
const char* LogLevelName(TLogLevel level) {
    switch (level) {
        case TLogLevel::Error: return "error";
        case TLogLevel::Warning: return "warning";
        case TLogLevel::Info: return "info";
    }
    return "info";
}

bool ParseLogLevel(const std::string& name, TLogLevel* level) {
    for (const TLogLevel l : {TLogLevel::Error, TLogLevel::Warning, TLogLevel::Info}) {
        if (name == LogLevelName(l)) {
            *level = l;
            return true;
        }
    }
    return false;
}

TLogSink StderrLog(TLogLevel keep) {
    // One lock for the sink and its copies, so that lines of several threads never mix.
    auto mutex = std::make_shared<std::mutex>();
    return [keep, mutex](TLogLevel level, const std::string& line) {
        // A larger number is less urgent: with `keep` at Warning (1), Info (2) is dropped.
        if (int(level) > int(keep)) return;
        char stamp[32];
        const std::time_t now = std::time(nullptr);
        std::tm utc{};
        gmtime_r(&now, &utc);
        std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
        std::lock_guard<std::mutex> lock(*mutex);
        std::fprintf(stderr, "%s %s %s\n", stamp, LogLevelName(level), line.c_str());
        std::fflush(stderr);
    };
}

std::string LogField(const std::string& text, size_t limit) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size() && i < limit; ++i) {
        // Unsigned, since byte 0xC3 in a signed char would print as \xffffffc3.
        const unsigned char u = static_cast<unsigned char>(text[i]);
        if (u == '"' || u == '\\') {
            out += '\\';
            out += char(u);
        } else if (u >= 0x20 && u <= 0x7E) {
            out += char(u);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", unsigned(u));
            out += escaped;
        }
    }
    out += '"';
    // Outside the closing quote, so client text cannot imitate it.
    if (text.size() > limit) out += "...(" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace scores
