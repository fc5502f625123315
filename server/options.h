// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The command line of brindlemoss-scores.
#pragma once

#include <string>

#include "http_server.h"
#include "service.h"

namespace scores {

struct TOptions {
    std::string Db = "scores.sqlite";  ///< a SQLite file, or a postgresql:// connection string
    std::string Config;                ///< a server.cfg for the alphabet and the key (empty: defaults)
    std::string User;                  ///< started as root: the user to run as
    int DbConnections = 4;             ///< PostgreSQL connections
    THttpOptions Http;
    TServiceOptions Service;
};

/// Parses argv over the defaults. False with a message in `error` on a bad option; `help`
/// set for --help.
bool ParseOptions(int argc, char** argv, TOptions* options, bool* help, std::string* error);
/// "HOST:PORT" with a numeric port 0..65535; HOST a name, an IPv4 address or [IPv6].
bool ParseListen(const std::string& text, std::string* host, int* port);
extern const char* const kUsage;

}  // namespace scores
