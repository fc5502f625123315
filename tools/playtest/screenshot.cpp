// Screenshots for the playtest harness.
#include "playtest/harness.h"
#include "platform/platform.h"

bool RequestPlaytestScreenshot(const std::string& path, std::string* why) {
    if (platform::Headless()) {
        *why = "not available headless";
        return false;
    }
    // TODO(renderer hook): save the next presented frame once the renderer offers it.
    *why = "not available";
    return false;
}
