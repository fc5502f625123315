// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The harness's replays: --replay plays a replay file from the first frame on, --record keeps
// the replay of the run's last game in a file.
#pragma once

#include <string>

struct PlaytestOptions;
struct PlaytestResult;
class TProgram;

struct ReplayHooks {
    bool written = true;  ///< the recording in the program has been written to --record's file
};

/// After run phase `frame` (and after its dumps and screenshots).
void ReplayHooksFrame(ReplayHooks& hooks, const PlaytestOptions& options, TProgram& program, int frame,
                      PlaytestResult* result);
