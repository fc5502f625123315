// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "headless_scene.h"

#include <filesystem>
#include <memory>

#include "engine/engine.h"
#include "platform/log.h"
#include "scene/program.h"

namespace bench {
namespace {
// Handed to the platform by address, so it has static lifetime and outlasts the scene's use of it.
platform::FakeClock clock;
// Doubles as the started flag: while it is 0, StartHeadlessScene still has the whole start to do.
int32_t window = 0;
std::unique_ptr<TProgram> program;
}  // namespace

platform::FakeClock& SceneClock() { return clock; }

TProgram& StartHeadlessScene() {
    if (window != 0) return *program;
    program = std::make_unique<TProgram>();
    platform::SetLogFile("");
    platform::SetHeadless(true);
    platform::SetClock(&clock);
    // With the error code nothing is thrown: if the link cannot be read, the working folder stays
    // as it was.
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) std::filesystem::current_path(exe.parent_path(), error);
    window = platform::CreateWindow(platform::WindowDesc{});
    const int32_t block[6] = {0, 0, 15360000, 0, 0, -1};
    i3ImpactOpen(window, 0);
    i3ImpactSettings(block);
    i3ImpactMain();
    i3ImpactInitBegin();
    // Start-up runs between the engine's begin and end of initialisation.
    program->StartUp();
    i3ImpactInitEnd();
    return *program;
}

}  // namespace bench
