// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The program's logger: warnings to standard error and to "brindlemoss.log" beside the
// binary (the working folder). A warning with the same text is written only once per run.
#pragma once

#include <string>

namespace platform {

/// printf-style. Repeats of the same formatted text are dropped.
void LogWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void LogInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// Where the log file goes; empty turns the file off (tests). Default "brindlemoss.log".
void SetLogFile(const std::string& path);
/// Number of distinct warnings so far (tests check that bad input warns exactly once).
int WarningCount();
/// The last warning's text.
std::string LastWarning();
/// Forgets the warnings seen (tests).
void ResetWarnings();

}  // namespace platform
