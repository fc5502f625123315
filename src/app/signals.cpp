// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Signals. SDL turns SIGTERM and SIGINT into a quit event, which ends the main loop the way
// the window's close button does; SIGHUP (the terminal closed) and SIGQUIT are passed on as
// SIGTERM, so every way of being told to stop ends the same way.
#include "app/internal/signals.h"

#include <signal.h>

namespace {

void PassOnAsTerm(int) { raise(SIGTERM); }

/// Installs `handler` for `signal` unless the signal was ignored when the game started.
void HandleUnlessIgnored(int signal, void (*handler)(int)) {
    struct sigaction now {};
    if (sigaction(signal, nullptr, &now) != 0 || now.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

}  // namespace

void SetUpSignals() {
    HandleUnlessIgnored(SIGHUP, PassOnAsTerm);
    HandleUnlessIgnored(SIGQUIT, PassOnAsTerm);
    // write() then fails with EFBIG, which every writer already takes as a failed save.
    signal(SIGXFSZ, SIG_IGN);
}
