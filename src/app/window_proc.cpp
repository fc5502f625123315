// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// What the window's messages do.
#include "app/internal/main_loop.h"
#include "engine/engine.h"
#include "state/game_state.h"
#include "state/shell_flags.h"

namespace {

void PostQuitMessage() {
    platform::Event quit;
    quit.type = platform::EventType::Quit;
    platform::GetEventSource().Post(quit);
}

}  // namespace

bool WindowProc(TShellFlags& shell, TProgramState& state, int32_t window, const platform::Event& message) {
    if (shell.WndProcEnabled == 0) return true;
    switch (message.type) {
        case platform::EventType::Close:
            i3ImpactIsRenderingSet(0);
            PostQuitMessage();
            return true;

        case platform::EventType::Activate:
            if (shell.MinimizeRequested) {
                shell.QuitRequested = 0;
                PostQuitMessage();
                shell.WndProcEnabled = 0;
                return true;
            }
            return false;

        case platform::EventType::Paint:
            if (i3ImpactIsReady()) iScreenWipe(0, 0, 0);
            return false;

        case platform::EventType::AppActivate:
            if (message.value == 0 && !i3ImpactIsInitializing() && i3ImpactIsRendering() && iDisplayMode() > 0) {
                // Losing the focus in full screen closes the engine. The wait that follows
                // minimises the window and reopens the engine when the window is activated
                // again, as after the minimise key.
                shell.MinimizeRequested = 1;
                shell.LeaveEngineLoop = true;
                return true;
            }
            return false;

        case platform::EventType::HotKey:
            if (state.GameState == gsBindMinimizeKey) {
                state.SetGameState(gsOptionsMenu);
                return false;
            }
            if (message.value == 100 || message.value == 101) {
                shell.QuitRequested = message.value == 101 ? 1 : 0;
                PostQuitMessage();
                // The hot keys exist only while the engine runs in full screen, where no wait
                // takes the quit message: Alt+F4 ends the program and Alt+Tab minimises it.
                if (i3ImpactIsRendering()) {
                    if (message.value == 101) {
                        i3ImpactIsRenderingSet(0);
                    } else {
                        shell.MinimizeRequested = 1;
                        shell.LeaveEngineLoop = true;
                    }
                }
                return true;
            }
            return false;

        default: return false;
    }
}
