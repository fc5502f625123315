// Entry point: picks the engine's backends and runs the program.
#include <memory>

#include "app/application.h"
#include "engine/backend.h"
#include "engine/gl/gl_backends.h"
#include "platform/platform.h"
#include "state/random.h"

int main() {
    if (!platform::Headless()) engine::UseBackends(engine::CreateGlRender(), engine::CreateMixerSound());
    RandomSeed(uint64_t(platform::PerformanceCounter()));
    return RunApplication();
}
