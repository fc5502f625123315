// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The server's log: time-stamped lines on standard error, each with its level, and the text a
// client sent made safe to put in a quoted field of such a line.
#pragma once

#include <functional>
#include <string>

namespace scores {

/// What a line is about, the most urgent first: a sink drops lines beneath the level it keeps.
enum class TLogLevel { Error = 0, Warning = 1, Info = 2 };

/// "error", "warning", "info".
const char* LogLevelName(TLogLevel level);
/// The level of its name; false for another word.
bool ParseLogLevel(const std::string& name, TLogLevel* level);

/// Writes one line of the server's log (thread-safe).
using TLogSink = std::function<void(TLogLevel, const std::string&)>;
/// Lines at `keep` and more urgent on standard error: "2027-01-01T12:00:00Z warning text".
TLogSink StderrLog(TLogLevel keep = TLogLevel::Info);

/// At most `limit` characters of client text in double quotes for a log line: a quote and a
/// backslash escaped with a backslash, every byte outside printable ASCII as \xNN, so the field
/// ends at the first unescaped quote whatever was sent; a longer text is cut and says how long
/// it was.
std::string LogField(const std::string& text, size_t limit = 40);

}  // namespace scores
