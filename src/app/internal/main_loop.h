// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The main loop: each pass creates the window, opens the engine on it, runs the engine's
// phase loop (scene start-up in the initialise phase, the frame step in each run phase),
// closes the engine and destroys the window. Another pass follows when the leave flag was set
// (TShellFlags::LeaveEngineLoop). Main thread only.
#pragma once

#include <cstdint>

#include "app/application.h"
#include "platform/platform.h"
#include "window_setup.h"

class TProgram;
struct TShellFlags;
class TProgramState;

/// How the main loop ended: closed by the player (or the program), or because it could not go
/// on (no window, an engine that would not open even in the fall-back window, a failed event
/// wait answered No).
enum class TLoopEnd : uint8_t { Closed, Failed };

/// Runs until the engine stops without the leave flag, the fatal box is answered No, or the
/// minimised wait ends with a quit. The display fields of `setup` are derived again from the
/// live settings when a pass follows a display change. `program` is started up on every
/// opening of the engine and stepped on every run phase, `hook` after each run phase. The
/// window of the pass in progress is the front end's (program.Menus.Window, 0 between passes).
TLoopEnd RunMainLoop(TWindowSetup& setup, TProgram& program, const TFrameHook& hook = {});

/// The window procedure: true when the message was answered here, false when it was left to
/// the default processing.
bool WindowProc(TShellFlags& shell, TProgramState& state, int32_t window, const platform::Event& message);
