// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The main loop: window, engine passes, the minimised wait and the fatal box.
#include "app/internal/main_loop.h"

#include "app/internal/scan_keys.h"
#include "engine/engine.h"
#include "engine/input_feed.h"
#include "platform/log.h"
#include "scene/program.h"
#include "state/settings.h"
#include "state/shell_flags.h"
#include "state/window_size.h"

namespace {

constexpr int kHotKeyAltTab = 100;
constexpr int kHotKeyAltF4 = 101;

/// Hands an event to the engine's input state and to the window procedure. With the program
/// running, it sees the event first: a game records it, a replay keeps it away.
/// Between two passes (`running` false) the program sees nothing.
void Dispatch(TProgram& program, int32_t window, const platform::Event& event, bool running) {
    using TEventRoute = TReplayDirector::TEventRoute;
    const TEventRoute route = running ? program.Director.TakeEvent(event) : TEventRoute::Everywhere;
    if (route == TEventRoute::Nowhere) return;
    if (route == TEventRoute::Everywhere) engine::FeedEvent(event);
    WindowProc(program.Shell, program.State, window, event);
}

enum class WaitResult { Ended, Failed };

/// The wait after the engine closed without a display change: the window stays hidden (or
/// minimised) until the window procedure ends it or the event source fails.
WaitResult WaitForActivation(TProgram& program, int32_t window) {
    TShellFlags& shell = program.Shell;
    platform::HideWindow(window);
    if (shell.MinimizeRequested) platform::MinimizeWindow(window);
    shell.QuitRequested = 0;
    WaitResult result = WaitResult::Ended;
    platform::EventSource& events = platform::GetEventSource();
    while (shell.WndProcEnabled == 1) {
        platform::Event event;
        if (!events.Wait(&event)) {
            result = WaitResult::Failed;
            break;
        }
        if (event.type == platform::EventType::Quit) break;
        Dispatch(program, window, event, false);
    }
    if (shell.MinimizeRequested) {
        platform::RestoreWindow(window);
        platform::ShowWindow(window);
    }
    shell.LeaveEngineLoop = false;
    return result;
}

/// One pass of the engine's phase loop on an opened engine.
void RunEngineLoop(int32_t window, TWindowSetup& setup, TProgram& program, const TFrameHook& hook) {
    platform::EventSource& events = platform::GetEventSource();
    while (i3ImpactIsRendering()) {
        platform::Event event;
        if (events.Poll(&event)) {
            Dispatch(program, window, event, true);
            continue;
        }
        if (!(i3ImpactIsActive() && i3ImpactIsReady())) {
            platform::SleepMs(10);
            continue;
        }
        i3ImpactMain();
        if (!i3ImpactIsExecuting()) continue;

        if (i3ImpactIsInitializing()) {
            i3ImpactInitBegin();
            program.StartUp();
            i3ImpactInitEnd();
            if (i3ImpactErrorFlag()) break;
        }
        if (!i3ImpactIsRendering()) break;
        if (!i3ImpactIsSkippingRunPhase()) {
            i3ImpactRunBegin();
            program.FrameStep();
            setup.MinimizeKey = program.Saved.LiveSettings.MinimizeKey;
            iKeyClick(setup.MinimizeKey);
            i3ImpactRunEnd();
            if (hook.Call != nullptr) hook.Call(program, hook.User);
            if (program.Shell.LeaveEngineLoop || i3ImpactErrorFlag()) break;
        }
        if (!i3ImpactIsSkippingRenderPhase()) i3ImpactRender();
    }
    // Opened again next: a game being recorded notes where.
    if (program.Shell.LeaveEngineLoop) program.Director.EngineClosing();
    i3ImpactExitBegin();
    i3ImpactExitEnd();
}

/// A display mode the screen refused would fail again at every start: the window at
/// 800 x 600 takes its place, in the live and edited settings and in the file. False when the
/// settings already ask for that window (nothing else to try).
bool FallBackToWindow(TSavedData& saved, TWindowSetup& setup) {
    if (saved.LiveSettings.Windowed == 1 && saved.LiveSettings.Resolution == rs800x600) return false;
    platform::LogWarning("the display mode of the settings was refused: using a window at 800 x 600");
    saved.LiveSettings.Windowed = 1;
    saved.LiveSettings.Resolution = rs800x600;
    saved.SaveLiveSettings();
    saved.EditedSettings = saved.LiveSettings;
    ApplyDisplaySettings(setup, saved.LiveSettings);
    return true;
}

/// A window the player made larger or smaller keeps its size: for the next pass's window
/// and, saved, for the next run. Only a window counts; a full-screen mode is no size of his.
void KeepWindowSize(int32_t window, TWindowSetup& setup) {
    if (setup.FullScreen != 0 || iDisplayMode() > 0) return;
    int left = 0, top = 0, right = 0, bottom = 0;
    if (!platform::GetClientRect(window, &left, &top, &right, &bottom)) return;
    const int width = right - left, height = bottom - top;
    if ((width == ClientWidth(setup) && height == ClientHeight(setup)) || !SaneWindowSize(width, height)) return;
    setup.Right = setup.Left + width;
    setup.Bottom = setup.Top + height + platform::CaptionHeight();
    if (setup.KeepsSize) SaveWindowSize(width, height);
}

}  // namespace

TLoopEnd RunMainLoop(TWindowSetup& setup, TProgram& program, const TFrameHook& hook) {
    program.Shell.LeaveEngineLoop = false;

    platform::WindowDesc desc;
    desc.className = setup.ClassName;
    desc.title = setup.Title;
    desc.icon = "data\\icon.bmp";

    for (;;) {
        // A new window for every pass.
        desc.left = setup.Left;
        desc.top = setup.Top;
        desc.right = setup.Right;
        desc.bottom = setup.Bottom;
        const int32_t window = platform::CreateWindow(desc);
        program.Menus.Window = window;
        setup.MinimizeKey = program.Saved.LiveSettings.MinimizeKey;

        if (program.Shell.LeaveEngineLoop) {
            const bool forReplay = program.Director.ReplayAsksReopening;
            program.Director.ReplayAsksReopening = false;
            if (program.Menus.OptMenu.DisplayChanged) {
                program.Shell.LeaveEngineLoop = false;
                ApplyDisplaySettings(setup, program.Saved.LiveSettings);
                program.Menus.OptMenu.DisplayChanged = 0;
            } else if (forReplay) {
                // A replay opens the engine again where its game did, and at once.
                program.Shell.LeaveEngineLoop = false;
            } else {
                const WaitResult waited = WaitForActivation(program, window);
                if (waited == WaitResult::Failed) {
                    platform::DestroyWindow(window);
                    program.Menus.Window = 0;
                    const platform::MessageBoxAnswer answer =
                        platform::AskYesNo("Fatal error",
                                           "Critical error on GetMessage function. Try to reset program? If No, then "
                                           "saved data will be losed!");
                    // Yes: a new window and the engine opened on it again.
                    if (answer == platform::MessageBoxAnswer::Yes) continue;
                    return TLoopEnd::Failed;
                }
                if (program.Shell.QuitRequested == 1) {
                    platform::DestroyWindow(window);
                    program.Menus.Window = 0;
                    return TLoopEnd::Closed;
                }
            }
        }

        i3ImpactErrorFlagSet(0);
        program.Shell.MinimizeRequested = 0;
        program.Shell.WndProcEnabled = 1;

        int32_t block[6];
        MakeEngineSettingsBlock(setup, block);
        const bool windowTaken = i3ImpactOpen(window, 0);
        const bool opened = windowTaken && i3ImpactSettings(block);
        if (windowTaken && !opened && FallBackToWindow(program.Saved, setup)) {
            // A new pass on a new window: the refused mode may have left this one changed.
            i3ImpactClose();
            platform::DestroyWindow(window);
            program.Menus.Window = 0;
            continue;
        }
        if (opened) {
            platform::ShowWindow(window);
            if (iDisplayMode() > 0) {
                platform::RegisterHotKey(window, kHotKeyAltTab, ScanToVirtualKey(15));
                platform::RegisterHotKey(window, kHotKeyAltF4, ScanToVirtualKey(62));
            }
            program.Director.EngineOpened();
            RunEngineLoop(window, setup, program, hook);
        } else {
            platform::LogWarning("the engine could not be opened");
        }
        const bool failed = !opened;

        if (iDisplayMode() > 0) {
            platform::UnregisterHotKey(window, kHotKeyAltTab);
            platform::UnregisterHotKey(window, kHotKeyAltF4);
        }
        if (opened) KeepWindowSize(window, setup);
        i3ImpactClose();
        platform::DestroyWindow(window);
        program.Menus.Window = 0;

        // A pass that could not open the engine sets no leave flag: nothing would try again.
        if (failed) return TLoopEnd::Failed;
        if (!program.Shell.LeaveEngineLoop) return TLoopEnd::Closed;
    }
}
