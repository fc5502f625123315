// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The window rectangle and the display fields.
#include "app/internal/window_setup.h"

#include <algorithm>

#include "platform/platform.h"
#include "state/settings.h"
#include "state/window_size.h"

namespace {
// Room the desktop keeps for itself (panels, docks, the window's frame) when a window's size
// is picked for the screen.
constexpr int kDesktopMarginX = 32, kDesktopMarginY = 64;
}  // namespace

// Centres the client area, not the whole window: the caption's height is added to Bottom only, and
// ClientHeight takes it off again. On a 1920 x 1080 screen with a caption of 30, a client of 800 x
// 600 gives Left 560, Top 240, Right 1360 and Bottom 870.
void CentreWindow(TWindowSetup& setup, int screenWidth, int screenHeight, int captionHeight, int clientWidth,
                  int clientHeight) {
    const int w = screenWidth / 2;
    const int h = screenHeight / 2;
    setup.Left = w - clientWidth / 2;
    setup.Top = h - clientHeight / 2;
    setup.Right = setup.Left + clientWidth;
    setup.Bottom = setup.Top + clientHeight + captionHeight;
}

// `remembered` is a width and height pair, or null when there is none. It is used only if it fits
// the screen in both directions; otherwise the classic size is enlarged by a whole factor.
void StartingClientSize(int screenWidth, int screenHeight, int captionHeight, const int* remembered, int* width,
                        int* height) {
    const int roomX = screenWidth - kDesktopMarginX, roomY = screenHeight - captionHeight - kDesktopMarginY;
    if (remembered != nullptr && remembered[0] <= roomX && remembered[1] <= roomY) {
        *width = remembered[0];
        *height = remembered[1];
        return;
    }
    // The tighter direction decides: room for 2.4 widths and 1.9 heights gives 1. The lower bound
    // of 1 keeps a screen too small for the classic size from giving an empty window.
    const int scale = std::max(1, std::min(roomX / kClassicWidth, roomY / kClassicHeight));
    *width = kClassicWidth * scale;
    *height = kClassicHeight * scale;
}

// Resets every field first, so ApplyDisplaySettings has to come after it or its values are lost.
void FillWindowSetup(TWindowSetup& setup, bool classic) {
    setup = TWindowSetup{};
    setup.KeepsSize = !classic;
    const int screenWidth = platform::ScreenWidth(), screenHeight = platform::ScreenHeight();
    const int caption = platform::CaptionHeight();
    int width = kClassicWidth, height = kClassicHeight;
    if (!classic) {
        int remembered[2] = {0, 0};
        const bool kept = LoadWindowSize(&remembered[0], &remembered[1]);
        StartingClientSize(screenWidth, screenHeight, caption, kept ? remembered : nullptr, &width, &height);
    }
    CentreWindow(setup, screenWidth, screenHeight, caption, width, height);
}

int ClientWidth(const TWindowSetup& setup) { return setup.Right - setup.Left; }
int ClientHeight(const TWindowSetup& setup) { return setup.Bottom - setup.Top - platform::CaptionHeight(); }

void ApplyDisplaySettings(TWindowSetup& setup, const TSettings& settings) {
    setup.FullScreen = settings.Windowed == 1 ? 0 : -1;
    setup.MinimizeKey = settings.MinimizeKey;
    // Any resolution other than the two tested below counts as 800 x 600.
    int32_t pixels = 800 * 600;
    if (settings.Resolution == rs640x480)
        pixels = 640 * 480;
    else if (settings.Resolution == rs1024x768)
        pixels = 1024 * 768;
    const int32_t bits = settings.ColorDepth == cd32Bits ? 32 : 16;
    // Pixels times bits in one number: 1024 x 768 at 32 bits gives 25165824.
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
