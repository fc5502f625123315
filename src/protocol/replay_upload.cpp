// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "protocol/replay_upload.h"

// Builds the request target for a replay, escaping p byte by byte so that it cannot break the
// query.
const char* const kReplayUploadPath = "/cgi/replay.pl";

std::string ReplayUploadTarget(const std::string& p, int32_t level) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : p) {
        // Unsigned, so bytes above 127 still give two indexes from 0 to 15: '/' is 0x2F and
        // becomes "%2F".
        const auto u = static_cast<unsigned char>(c);
        if ((u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z')) {
            escaped += c;
        } else {
            escaped += '%';
            escaped += kHex[u >> 4];
            escaped += kHex[u & 15];
        }
    }
    return std::string(kReplayUploadPath) + "?prg=Brindlemoss&p=" + escaped + "&level=" + std::to_string(level);
}
