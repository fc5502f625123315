// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Start to end of the program.
#include "app/application.h"

#include <memory>

#include "app/internal/main_loop.h"
#include "app/internal/window_setup.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "scene/program.h"
#include "state/settings.h"

int RunApplication(const TLaunch& launch) {
    TLoopEnd end = TLoopEnd::Closed;
    {
        // The program lives for the main loop and is torn down with it, before the shortcut.
        const auto program = std::make_unique<TProgram>();
        TSavedData& saved = program->Saved;
        saved.Load();
        if (launch.windowed >= 0) {
            // For this run; the next save from the options menu keeps it.
            saved.LiveSettings.Windowed = saved.EditedSettings.Windowed = uint8_t(launch.windowed);
        }
        TWindowSetup setup;
        FillWindowSetup(setup, launch.classicWindow);
        ApplyDisplaySettings(setup, saved.LiveSettings);
        program->Random.Seed(launch.seed);
        program->Game.Sets.Find(launch.setPlaces);
        if (launch.levelSet) {
            levels::LoadedSet set = *launch.levelSet;
            program->Game.PlayLoadedSet(program->Game.Sets.Add(set), std::move(set));
        }
        if (!launch.watchFile.empty()) program->LevelWatch.Watch(launch.watchFile);
        if (launch.level > 0) program->Director.RequestStartLevel(launch.level, 1);
        end = RunMainLoop(setup, *program, launch.frameHook);
    }
    if (end == TLoopEnd::Failed) {
        platform::LogWarning("the game could not start: its window or engine did not open");
        return kExitStartFailed;
    }

    // The maker's shortcut, when it ships beside the game; nothing to open otherwise.
    const std::string shortcut = platform::ResolvePath("play.url");
    if (platform::FileExists(shortcut)) platform::OpenWithDefaultProgram(shortcut);
    return 0;
}
