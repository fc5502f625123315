// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// measure: runs the real game (the playtest harness with the GL renderer, the mixer and the
// real clock) in one scene for a fixed time and prints what it cost, on one line:
//
//   measure --scene menu|monitor|level [--dir DIR] [--warmup S] [--seconds S]
//
// The process re-executes itself once at the start so that the start-up times count from
// the exec of the game, dynamic loading included. scripts/measure runs the scenes and prints
// the table; docs/performance.md says what the numbers mean.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/engine.h"
#include "engine/gl/gl_backends.h"
#include "measure/process_stats.h"
#include "measure/timing_render.h"
#include "playtest/harness.h"
#include "playtest/script.h"
#include "scene/program.h"
#include "state/game_state.h"

namespace {

constexpr const char* kLaunchVariable = "BM_MEASURE_LAUNCH_NS";

int Usage(const char* why) {
    std::fprintf(stderr,
                 "measure: %s\n"
                 "usage: measure --scene menu|monitor|level [--dir DIR] [--warmup S] [--seconds S]\n",
                 why);
    return 2;
}

struct Window {
    int64_t beginNs = 0, beginCpuNs = 0, beginMainCpuNs = 0;
    int beginFrame = 0;
    int64_t endNs = 0, endCpuNs = 0, endMainCpuNs = 0;
    int endFrame = 0;
    MemoryStats memory;
    uint8_t stateAtEnd = 0;
};

struct Run {
    int64_t launchNs = 0;
    int64_t menuNs = 0;  ///< end of the first run phase: the main menu takes input
    double warmup = 2, seconds = 10;
    Window window;
    bool done = false;
};

/// Taps Enter on the wheel's first face: the monitor comes down with the start-game menu.
std::vector<ScriptAction> MonitorScript() {
    std::vector<ScriptAction> script;
    std::string why;
    ParseScript("at 30 tap Enter\n", &script, &why);
    return script;
}

}  // namespace

int main(int argc, char** argv) {
    // Once, first of all: the clock starts at the exec of the measured process.
    if (std::getenv(kLaunchVariable) == nullptr) {
        const std::string launch = std::to_string(SteadyNs());
        setenv(kLaunchVariable, launch.c_str(), 1);
        execv("/proc/self/exe", argv);
        std::perror("measure: cannot re-execute itself");
        return 2;
    }
    Run run;
    run.launchNs = std::strtoll(std::getenv(kLaunchVariable), nullptr, 10);

    PlaytestOptions options;
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) options.dir = exe.parent_path().string();
    std::string scene;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--scene" && hasValue) {
            scene = argv[++i];
        } else if (arg == "--dir" && hasValue) {
            options.dir = std::filesystem::absolute(argv[++i]).string();
        } else if (arg == "--warmup" && hasValue) {
            run.warmup = std::atof(argv[++i]);
        } else if (arg == "--seconds" && hasValue) {
            run.seconds = std::atof(argv[++i]);
        } else {
            return Usage(("unknown or incomplete option " + arg).c_str());
        }
    }
    if (scene != "menu" && scene != "monitor" && scene != "level") return Usage("which scene?");
    if (run.seconds <= 0 || run.warmup < 0) return Usage("times must be positive");

    PresentLog presents;
    options.render = true;
    options.sound = true;
    options.realTime = true;
    options.frames = 100000000;
    options.makeRender = [&presents] { return WrapForTiming(engine::CreateGlRender(), &presents); };
    if (scene == "monitor") options.script = MonitorScript();
    if (scene == "level") {
        options.startLevel = 1;
        options.autopilot = true;
    }
    options.onFrame = [&run](TProgram& program, int frame) {
        if (run.done) return;
        const int64_t now = SteadyNs();
        if (frame == 1) run.menuNs = now;
        Window& w = run.window;
        const double sinceMenu = double(now - run.menuNs) * 1e-9;
        if (w.beginNs == 0 && sinceMenu >= run.warmup) {
            w.beginNs = now;
            w.beginCpuNs = ProcessCpuNs();
            w.beginMainCpuNs = ThreadCpuNs();
            w.beginFrame = frame;
        } else if (w.beginNs != 0 && double(now - w.beginNs) * 1e-9 >= run.seconds) {
            w.endNs = now;
            w.endCpuNs = ProcessCpuNs();
            w.endMainCpuNs = ThreadCpuNs();
            w.endFrame = frame;
            w.memory = ReadMemoryStats();
            w.stateAtEnd = program.State.GameState;
            run.done = true;
            // As the close button does: the engine loop ends and the program with it.
            i3ImpactIsRenderingSet(0);
        }
    };

    const PlaytestResult result = RunPlaytest(options);
    for (const std::string& e : result.errors) std::fprintf(stderr, "measure: %s\n", e.c_str());
    if (!run.done) {
        std::fprintf(stderr, "measure: the game ended before the measurement (exit code %d)\n", result.exitCode);
        return 1;
    }
    const Window& w = run.window;
    const double frames = w.endFrame - w.beginFrame;
    const double wall = double(w.endNs - w.beginNs) * 1e-9;
    const double cpu = double(w.endCpuNs - w.beginCpuNs) * 1e-6;
    const double mainCpu = double(w.endMainCpuNs - w.beginMainCpuNs) * 1e-6;
    const double loading = presents.firstPresentNs ? double(presents.firstPresentNs - run.launchNs) * 1e-9 : -1;
    std::printf(
        "scene=%s frames=%.0f seconds=%.2f fps=%.1f cpu_ms_per_frame=%.2f main_ms_per_frame=%.2f "
        "cpu_percent=%.0f rss_mib=%.1f anon_mib=%.1f file_mib=%.1f shmem_mib=%.1f peak_mib=%.1f "
        "loading_s=%.3f menu_s=%.3f state=%d\n",
        scene.c_str(), frames, wall, frames / wall, cpu / frames, mainCpu / frames, cpu / (wall * 10.0),
        w.memory.rssMiB, w.memory.anonMiB, w.memory.fileMiB, w.memory.shmemMiB, w.memory.peakMiB, loading,
        double(run.menuNs - run.launchNs) * 1e-9, int(w.stateAtEnd));
    return 0;
}
