// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// What the verifier says about one replay, and the one line it prints for the score server
// (/work/notes28/verify-contract.md is the server's side of it: docs/score-server.md).
#pragma once

#include <cstdint>
#include <string>

namespace verify {

/// How the game ended: lost, the last level won, left by the exit-game menu, or still on
/// when the replay's frames ran out.
enum class Ended : uint8_t { GameOver, Won, Quit, FramesOut };

struct Verdict {
    bool played = false;
    /// When refused: damaged, version, other-set, too-large, too-long, timeout.
    std::string code;
    std::string why;  ///< free text after the code
    int difficulty = 0;
    int64_t score = 0;
    int level = 0;
    int lives = 0;
    uint32_t frames = 0;  ///< frames played
    Ended ended = Ended::FramesOut;
};

Verdict Refused(const std::string& code, const std::string& why);
/// The line, without its newline.
std::string VerdictLine(const Verdict& verdict);
/// 0 for a played replay, 1 for a refused one.
inline int ExitStatus(const Verdict& verdict) { return verdict.played ? 0 : 1; }

}  // namespace verify
