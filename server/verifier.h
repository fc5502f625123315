// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// One run of brindlemoss-verify (its contract: docs/score-server.md) as a child process, and
// what its answer makes of an entry's claim. The child gets the replay on its standard input,
// an empty environment, and a wall-clock limit after which it is killed.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "store.h"

namespace scores {

struct TVerifierOptions {
    std::string Program;      ///< brindlemoss-verify's path
    std::string DataFolder;   ///< given to it as --data
    double WallSeconds = 90;  ///< killed (SIGKILL) after this long
    size_t MaxOutput = 4096;  ///< more on its standard output is not read
    /// Set (by another thread) to end a run at once: the server stops. Null: never.
    const std::atomic<bool>* Stop = nullptr;
};

/// What one run answered.
struct TVerifierRun {
    bool Finished = false;  ///< exited by itself within the time (else killed or not started)
    int ExitStatus = -1;    ///< its exit status; -1 killed by a signal
    std::string Line;       ///< its first output line, without the line end
    std::string Failure;    ///< why it did not finish ("timed out", "killed by signal 11", "stopped", ...)
    bool Stopped = false;   ///< ended by Stop: no verdict on it
};

/// Runs the verifier with `input` on its standard input. Any thread.
TVerifierRun RunVerifier(const TVerifierOptions& options, const std::string& input,
                         const char* extraArgument = nullptr);

/// The verdict on a claim.
struct TVerdict {
    TVerifyState State = TVerifyState::Moderation;
    std::string Reason;         ///< for Moderation: why ("score 12000 claimed, 9800 played")
    bool OtherVersion = false;  ///< refused `version`: leave it for a verifier of another version
};

/// What a run's answer makes of the claim (difficulty, score, level).
TVerdict JudgeRun(const TVerifierRun& run, int32_t difficulty, int32_t score, int32_t level);

/// The simulation version the verifier plays ("--version"'s first line), "" when it gives none.
std::string VerifierVersion(const TVerifierOptions& options);
/// The version a `refused version` line says the verifier plays ("... this verifier plays 1"),
/// "" when it does not say.
std::string RefusingVersion(const std::string& line);

}  // namespace scores
