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

FrameHook frameHook = nullptr;
void* frameHookUser = nullptr;
int32_t currentWindow = 0;

constexpr int kHotKeyAltTab = 100;
constexpr int kHotKeyAltF4 = 101;

/// Hands an event to the engine's input state and to the window procedure. With the program
/// running, it sees the event first: a game records it, a replay keeps it away.
void Dispatch(int32_t window, const platform::Event& event, TProgram* program = nullptr) {
    const TProgram::TEventRoute route =
        program != nullptr ? program->TakeEvent(event) : TProgram::TEventRoute::Everywhere;
    if (route == TProgram::TEventRoute::Nowhere) return;
    if (route == TProgram::TEventRoute::Everywhere) engine::FeedEvent(event);
    WindowProc(window, event);
}

enum class WaitResult { Ended, Failed };

/// The wait after the engine closed without a display change: the window stays hidden (or
/// minimised) until the window procedure ends it or the event source fails.
WaitResult WaitForActivation(int32_t window) {
    platform::HideWindow(window);
    if (MinimizeRequested) platform::MinimizeWindow(window);
    QuitRequested = 0;
    WaitResult result = WaitResult::Ended;
    platform::EventSource& events = platform::GetEventSource();
    while (WndProcEnabled == 1) {
        platform::Event event;
        if (!events.Wait(&event)) {
            result = WaitResult::Failed;
            break;
        }
        if (event.type == platform::EventType::Quit) break;
        Dispatch(window, event);
    }
    if (MinimizeRequested) {
        platform::RestoreWindow(window);
        platform::ShowWindow(window);
    }
    SetLeaveEngineLoop(false);
    return result;
}

/// One pass of the engine's phase loop on an opened engine.
void RunEngineLoop(int32_t window, TWindowSetup& setup, TProgram& program) {
    platform::EventSource& events = platform::GetEventSource();
    while (i3ImpactIsRendering()) {
        platform::Event event;
        if (events.Poll(&event)) {
            Dispatch(window, event, &program);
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
            setup.MinimizeKey = LiveSettings.MinimizeKey;
            iKeyClick(setup.MinimizeKey);
            i3ImpactRunEnd();
            if (frameHook) frameHook(program, frameHookUser);
            if (GetLeaveEngineLoop() || i3ImpactErrorFlag()) break;
        }
        if (!i3ImpactIsSkippingRenderPhase()) i3ImpactRender();
    }
    // Opened again next: a game being recorded notes where.
    if (GetLeaveEngineLoop()) program.EngineClosing();
    i3ImpactExitBegin();
    i3ImpactExitEnd();
}

/// A display mode the screen refused would fail again at every start: the window at
/// 800 x 600 takes its place, in the live and edited settings and in the file. False when the
/// settings already ask for that window (nothing else to try).
bool FallBackToWindow(TWindowSetup& setup) {
    if (LiveSettings.Windowed == 1 && LiveSettings.Resolution == rs800x600) return false;
    platform::LogWarning("the display mode of the settings was refused: using a window at 800 x 600");
    LiveSettings.Windowed = 1;
    LiveSettings.Resolution = rs800x600;
    SaveLiveSettings();
    EditedSettings = LiveSettings;
    ApplyDisplaySettings(setup, LiveSettings);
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

void SetFrameHook(FrameHook hook, void* user) {
    frameHook = hook;
    frameHookUser = user;
}

int32_t MainWindow() { return currentWindow; }

TLoopEnd RunMainLoop(TWindowSetup& setup, TProgram& program) {
    FillScanToVirtualKey();
    SetLeaveEngineLoop(false);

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
        currentWindow = window;
        program.Menus.Window = window;
        setup.MinimizeKey = LiveSettings.MinimizeKey;

        if (GetLeaveEngineLoop()) {
            const bool forReplay = program.ReplayAsksReopening;
            program.ReplayAsksReopening = false;
            if (program.Menus.OptMenu.DisplayChanged) {
                SetLeaveEngineLoop(false);
                ApplyDisplaySettings(setup, LiveSettings);
                program.Menus.OptMenu.DisplayChanged = 0;
            } else if (forReplay) {
                // A replay opens the engine again where its game did, and at once.
                SetLeaveEngineLoop(false);
            } else {
                const WaitResult waited = WaitForActivation(window);
                if (waited == WaitResult::Failed) {
                    platform::DestroyWindow(window);
                    currentWindow = 0;
                    program.Menus.Window = 0;
                    const platform::MessageBoxAnswer answer =
                        platform::AskYesNo("Fatal error",
                                           "Critical error on GetMessage function. Try to reset program? If No, then "
                                           "saved data will be losed!");
                    // Yes: a new window and the engine opened on it again.
                    if (answer == platform::MessageBoxAnswer::Yes) continue;
                    return TLoopEnd::Failed;
                }
                if (QuitRequested == 1) {
                    platform::DestroyWindow(window);
                    currentWindow = 0;
                    program.Menus.Window = 0;
                    return TLoopEnd::Closed;
                }
            }
        }

        i3ImpactErrorFlagSet(0);
        MinimizeRequested = 0;
        WndProcEnabled = 1;

        int32_t block[6];
        MakeEngineSettingsBlock(setup, block);
        const bool windowTaken = i3ImpactOpen(window, 0);
        const bool opened = windowTaken && i3ImpactSettings(block);
        if (windowTaken && !opened && FallBackToWindow(setup)) {
            // A new pass on a new window: the refused mode may have left this one changed.
            i3ImpactClose();
            platform::DestroyWindow(window);
            currentWindow = 0;
            program.Menus.Window = 0;
            continue;
        }
        if (opened) {
            platform::ShowWindow(window);
            if (iDisplayMode() > 0) {
                platform::RegisterHotKey(window, kHotKeyAltTab, ScanToVirtualKey[15]);
                platform::RegisterHotKey(window, kHotKeyAltF4, ScanToVirtualKey[62]);
            }
            program.EngineOpened();
            RunEngineLoop(window, setup, program);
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
        currentWindow = 0;
        program.Menus.Window = 0;

        // A pass that could not open the engine sets no leave flag: nothing would try again.
        if (failed) return TLoopEnd::Failed;
        if (!GetLeaveEngineLoop()) return TLoopEnd::Closed;
    }
}
