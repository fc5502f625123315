// Start to end of the program.
#include "app/application.h"

#include "app/main_loop.h"
#include "app/window_setup.h"
#include "platform/platform.h"
#include "state/settings.h"

int RunApplication() {
    LoadSavedFiles();
    TWindowSetup setup;
    FillWindowSetup(setup);
    ApplyDisplaySettings(setup, LiveSettings);
    RunMainLoop(setup);

    // The maker's shortcut, when it ships beside the game; nothing to open otherwise.
    const std::string shortcut = platform::ResolvePath("play.url");
    if (platform::FileExists(shortcut)) platform::OpenWithDefaultProgram(shortcut);
    return 0;
}
