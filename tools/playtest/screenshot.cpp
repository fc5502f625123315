// Screenshots for the playtest harness: the renderer saves the next frame it presents.
#include "engine/gl/gl_backends.h"
#include "platform/platform.h"
#include "playtest/harness.h"

bool RequestPlaytestScreenshot(const std::string& path, std::string* why) {
    if (platform::Headless()) {
        *why = "not available headless";
        return false;
    }
    if (!engine::RequestScreenshot(path)) {
        *why = "not available (no renderer open)";
        return false;
    }
    return true;
}
