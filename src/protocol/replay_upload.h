// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The replay sent after a submission, in a request of its own bound to the submission's value
// p: the game builds its address, the server reads it back. docs/score-server.md.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

/// The largest replay sent or taken (bytes); the game refuses a bigger one before sending.
constexpr size_t kMaxReplayUploadBytes = 4 * 1024 * 1024;
/// "/cgi/replay.pl": the path the replay is POSTed to.
extern const char* const kReplayUploadPath;

/// "/cgi/replay.pl?prg=Brindlemoss&p=<p>&level=<level>", p percent-escaped but for letters and
/// digits.
std::string ReplayUploadTarget(const std::string& p, int32_t level);
