// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The score server's settings file on arbitrary text: whatever it reads must be usable, and
// what it writes back must read the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/log.h"
#include "scores/server_config.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::SetLogFile("");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const TServerConfig config = ParseServerConfig(std::string(reinterpret_cast<const char*>(data), size));
    if (!ValidHost(config.Host) || !ValidAlphabet(config.Alphabet) || !ValidKey(config.Key)) std::abort();
    const TServerConfig again = ParseServerConfig(FormatServerConfig(config));
    if (again.Host != config.Host || again.Alphabet != config.Alphabet || again.Key != config.Key) std::abort();
    platform::ResetWarnings();
    return 0;
}
