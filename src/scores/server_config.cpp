// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// "data\server.cfg": the score server's host, the payload alphabet and the key letter.
#include "scores/server_config.h"

#include <vector>

#include "platform/log.h"
#include "platform/platform.h"

// Produces the score server's settings from the text file, falling back to the defaults when it is
// missing or unreadable, so a caller gets a config either way and trouble shows only in the log.
const char* const kServerConfigPath = "data\\server.cfg";

TServerConfig ParseServerConfig(const std::string& text) {
    std::vector<std::string> warnings;
    const TServerConfig config = ParseServerSettings(text, kServerConfigPath, &warnings);
    // Passed as an argument and not as the format, since a % in the warning would otherwise be
    // read as a conversion.
    for (const std::string& warning : warnings) platform::LogWarning("%s", warning.c_str());
    return config;
}

TServerConfig LoadServerConfig(const char* gamePath) {
    const std::string path = platform::ResolveSavePath(gamePath);
    if (!platform::NameTaken(path)) {
        const TServerConfig defaults = DefaultServerConfig();
        const std::string text = FormatServerConfig(defaults);
        // With saving off, the && stops before the write, so neither a file nor a warning results.
        if (platform::SavingOn() && !platform::WriteFileAtomic(path, text.data(), text.size()))
            platform::LogWarning("cannot write %s; the score server's defaults stay in use", gamePath);
        return defaults;
    }
    std::vector<uint8_t> bytes;
    std::string problem;
    // A file that exists but is refused here stays as it is on disk; only a missing one gets
    // written.
    if (!platform::ReadFile(path, kMaxServerConfigBytes, &bytes, &problem)) {
        platform::LogWarning("%s %s; using the score server's defaults", gamePath, problem.c_str());
        return DefaultServerConfig();
    }
    return ParseServerConfig(std::string(bytes.begin(), bytes.end()));
}
