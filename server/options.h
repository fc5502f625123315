// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The command line of brindlemoss-scores, and its configuration file (--config): key = value
// lines whose keys are the options' names without "--", plus the game's alphabet and key.
// What the command line gives overrides the file.
#pragma once

#include <string>

#include "http_server.h"
#include "log.h"
#include "service.h"
#include "verify_workers.h"

namespace scores {

struct TOptions {
    std::string Db = "scores.sqlite";  ///< a SQLite file, or a postgresql:// connection string
    std::string Config;                ///< the configuration file read (empty: none)
    std::string User;                  ///< started as root: the user to run as
    int DbConnections = 4;             ///< PostgreSQL connections
    TLogLevel LogLevel = TLogLevel::Info;
    THttpOptions Http;
    TServiceOptions Service;  ///< its alphabet and key: the game's defaults unless the file sets them
    /// The verification workers; the verifier's path and data folder, when not given, are the
    /// server binary's folder (BesideProgram fills them in).
    TVerifyWorkerOptions Verify;
};

/// The folder of the running program (/proc/self/exe), "." when unknown.
std::string ProgramFolder();
/// The game data folder the verifier plays on when none is given: beside this program, or the
/// installed game's.
std::string DefaultVerifyData();

/// Parses argv over the defaults, reading the configuration file it names first. False with a
/// message in `error` on a bad option, an unreadable file or a bad line in it; `help` set for
/// --help.
bool ParseOptions(int argc, char** argv, TOptions* options, bool* help, std::string* error);
/// The configuration file's text over `options`; `source` names it in the message.
bool ParseConfigText(const std::string& text, const std::string& source, TOptions* options, std::string* error);
/// "HOST:PORT" with a numeric port 0..65535; HOST a name, an IPv4 address or [IPv6].
bool ParseListen(const std::string& text, std::string* host, int* port);
extern const char* const kUsage;

}  // namespace scores
