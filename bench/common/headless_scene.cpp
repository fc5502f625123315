#include "headless_scene.h"

#include <filesystem>

#include "engine/engine.h"
#include "platform/log.h"
#include "scene/scene_objects.h"

namespace bench {
namespace {
platform::FakeClock clock;
int32_t window = 0;
}  // namespace

platform::FakeClock& SceneClock() { return clock; }

void StartHeadlessScene() {
    if (window != 0) return;
    platform::SetLogFile("");
    platform::SetHeadless(true);
    platform::SetClock(&clock);
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) std::filesystem::current_path(exe.parent_path(), error);
    window = platform::CreateWindow(platform::WindowDesc{});
    const int32_t block[6] = {0, 0, 15360000, 0, 0, -1};
    i3ImpactOpen(window, 0);
    i3ImpactSettings(block);
    i3ImpactMain();
    i3ImpactInitBegin();
    SceneStartUp();
    i3ImpactInitEnd();
}

}  // namespace bench
