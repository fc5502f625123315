// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "verdict.h"

namespace verify {

// Builds refusals and puts verdicts into their one-line form; Refused leaves played false, which
// selects the refused line here and status 1 in ExitStatus.
Verdict Refused(const std::string& code, const std::string& why) {
    Verdict verdict;
    verdict.code = code;
    verdict.why = why;
    return verdict;
}

std::string VerdictLine(const Verdict& verdict) {
    if (!verdict.played) return "refused " + verdict.code + " " + verdict.why;
    // Indexed by the value of Ended, so both must keep the same order: Quit is 2, "quit".
    static const char* const kEnded[] = {"game-over", "won", "quit", "frames-out"};
    return "played difficulty=" + std::to_string(verdict.difficulty) + " score=" + std::to_string(verdict.score) +
           " level=" + std::to_string(verdict.level) + " lives=" + std::to_string(verdict.lives) +
           " frames=" + std::to_string(verdict.frames) + " ended=" + kEnded[int(verdict.ended)];
}

}  // namespace verify
