// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Entry point: reads the command line, finds the data, picks the engine's backends and runs
// the program.
#include <cstdio>
#include <memory>

#include "app/application.h"
#include "app/internal/launch.h"
#include "app/internal/signals.h"
#include "engine/gl/gl_backends.h"
#include "engine/internal/backend.h"
#include "platform/platform.h"

/// Exit code of a start without a display.
constexpr int kExitNoDisplay = 3;

int main(int argc, char** argv) {
    SetUpSignals();
    TLaunchOptions options;
    std::string error;
    if (!ParseLaunchOptions(argc, argv, &options, &error)) {
        std::fprintf(stderr, "brindlemoss: %s\n(brindlemoss --help lists the options)\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(LaunchUsage(), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(LaunchVersion(), stdout);
        return 0;
    }
    if (!SetUpFolders(options, &error)) {
        std::fprintf(stderr, "brindlemoss: %s\n", error.c_str());
        return 2;
    }
    // Before the window: a set that cannot be played is said here, once.
    std::optional<levels::LoadedSet> levelSet;
    if (!LoadLaunchLevelSet(options, &levelSet, &error)) {
        std::fprintf(stderr, "brindlemoss: %s\n", error.c_str());
        return 2;
    }
    // Without a display the game would play on unseen for ever: say so and stop.
    if (!platform::DisplayAvailable()) {
        std::fprintf(stderr,
                     "Brindle Moss needs a display: no X11 or Wayland display could be opened "
                     "(DISPLAY / WAYLAND_DISPLAY). To run it without a screen, use Xvfb:\n"
                     "  xvfb-run -s '-screen 0 1280x1024x24' ./brindlemoss\n");
        return kExitNoDisplay;
    }
    engine::UseBackends(engine::CreateGlRender(), engine::CreateMixerSound());
    TLaunch launch;
    launch.seed = uint64_t(platform::PerformanceCounter());
    launch.windowed = options.windowed;
    launch.level = options.level;
    launch.setPlaces = FindSetPlaces();
    launch.levelSet = std::move(levelSet);
    launch.watchFile = options.watchFile;
    return RunApplication(launch);
}
