// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// How the game meets the signals that end or stop a program from outside.
#pragma once

/// Once, first thing in main: SIGHUP and SIGQUIT end the game as SIGTERM and SIGINT do
/// (through its normal end, saved files whole, exit code 0), unless they came in ignored
/// (nohup); SIGXFSZ is ignored, so that a write past a file-size limit fails as on a full
/// disk instead of killing the game.
void SetUpSignals();
