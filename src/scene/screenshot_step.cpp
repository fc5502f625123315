// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Print Screen saves the next picture as a PNG in the player's folder (beside the data when
// the game runs from its build folder), named by the time it was taken.
#include <ctime>
#include <filesystem>
#include <string>

#include "engine/engine.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "scene/program.h"

namespace {

constexpr const char* kScreenshotsPath = "data\\screenshots";

}  // namespace

void TProgram::SaveScreenshot() {
    if (!platform::SavingOn()) {
        platform::LogWarning("no screenshot: this run saves nothing (no folder of the player's)");
        return;
    }
    const std::string folder = platform::ResolveSavePath(kScreenshotsPath);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        platform::LogWarning("no screenshot: cannot make %s: %s", folder.c_str(), error.message().c_str());
        return;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    // Two in one second get a number of their own.
    std::string path = folder + "/brindlemoss-" + stamp + ".png";
    for (int n = 2; platform::FileExists(path) && n < 100; ++n)
        path = folder + "/brindlemoss-" + stamp + "-" + std::to_string(n) + ".png";
    if (iScreenshotSave(path.c_str()))
        platform::LogInfo("screenshot: %s", path.c_str());
    else
        platform::LogWarning("no screenshot: this display cannot save one");
}
