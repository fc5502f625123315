// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The main loop's flags that the menus and the window procedure set. The main loop itself
// lives in src/app; these live here so that the menus reach them without depending on it.
#pragma once

#include <cstdint>

/// The program owns them (TProgram::Shell); the front end, the window procedure and the main
/// loop get them by reference. Main thread only.
struct TShellFlags {
    /// Asks the main loop to end the engine loop after the current run phase, close the engine
    /// and open it again (a changed display, or getting out of the way from full screen).
    bool LeaveEngineLoop = false;
    /// Set with LeaveEngineLoop to minimise the game from full screen: the main loop then waits
    /// with the window minimised until it is activated again.
    uint8_t MinimizeRequested = 0;
    /// 0 while the window procedure answers every message without acting (end of the wait).
    uint8_t WndProcEnabled = 1;
    /// After the minimised wait: 1 ends the program.
    uint8_t QuitRequested = 0;
};
