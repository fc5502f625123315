// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The score server's settings as the game keeps them: "data\server.cfg", a text file of
// `name=value` lines (host=, alphabet=, key=; protocol/server_settings.h), read once at the
// first start-up; written with the defaults when it is missing. The protocol is described in
// docs/score-server.md.
#pragma once

#include <cstdint>
#include <string>

#include "protocol/server_settings.h"

extern const char* const kServerConfigPath;  ///< "data\server.cfg"
/// Largest settings file read (it holds three short lines); a bigger one is refused.
constexpr uint64_t kMaxServerConfigBytes = uint64_t(1) << 20;

/// Parses the file's text over the defaults (ParseServerSettings), each bad value with one
/// warning in the log.
TServerConfig ParseServerConfig(const std::string& text);
/// Reads the file at `gamePath`; when it is missing writes the defaults there (a warning if
/// that fails) and returns them.
TServerConfig LoadServerConfig(const char* gamePath);
