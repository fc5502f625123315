// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The window rectangle and the display fields.
#include "app/window_setup.h"

#include "platform/platform.h"
#include "state/settings.h"

void CentreWindow(TWindowSetup& setup, int screenWidth, int screenHeight, int captionHeight) {
    const int w = screenWidth / 2;
    const int h = screenHeight / 2;
    setup.Left = w - 403;
    setup.Top = h - 303;
    setup.Right = w + 403;
    setup.Bottom = h + 303 + captionHeight;
}

void FillWindowSetup(TWindowSetup& setup) {
    setup = TWindowSetup{};
    CentreWindow(setup, platform::ScreenWidth(), platform::ScreenHeight(), platform::CaptionHeight());
}

void ApplyDisplaySettings(TWindowSetup& setup, const TSettings& settings) {
    setup.FullScreen = settings.Windowed == 1 ? 0 : -1;
    setup.MinimizeKey = settings.MinimizeKey;
    int32_t pixels = 480000;  // 800 x 600
    if (settings.Resolution == 0) pixels = 307200;       // 640 x 480
    else if (settings.Resolution == 2) pixels = 786432;  // 1024 x 768
    const int32_t bits = settings.ColorDepth == 1 ? 32 : 16;
    setup.DisplayModeCode = pixels * bits;
    setup.EngineOption = settings.DisplayOption != 0 ? 2 : 0;
}

void MakeEngineSettingsBlock(const TWindowSetup& setup, int32_t block[6]) {
    block[0] = 0;
    block[1] = 0;
    block[2] = setup.DisplayModeCode;
    block[3] = setup.EngineOption;
    block[4] = setup.FullScreen;
    block[5] = setup.SettingsTail;
}
