// Entry point: picks the engine's backends and runs the program.
#include <cstdio>
#include <memory>

#include "app/application.h"
#include "engine/backend.h"
#include "engine/gl/gl_backends.h"
#include "platform/platform.h"
#include "state/random.h"

/// Exit code of a start without a display.
constexpr int kExitNoDisplay = 3;

int main() {
    // Without a display the game would play on unseen for ever: say so and stop.
    if (!platform::DisplayAvailable()) {
        std::fprintf(stderr,
                     "Brindle Moss needs a display: no X11 or Wayland display could be opened "
                     "(DISPLAY / WAYLAND_DISPLAY). To run it without a screen, use Xvfb:\n"
                     "  xvfb-run -s '-screen 0 1280x1024x24' ./brindlemoss\n");
        return kExitNoDisplay;
    }
    engine::UseBackends(engine::CreateGlRender(), engine::CreateMixerSound());
    RandomSeed(uint64_t(platform::PerformanceCounter()));
    return RunApplication();
}
