// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The engine objects the scene start-up makes once and every layer above shares: the camera,
// the fonts, the button sounds, the music tracks, the pointer, the monitor and the loading
// screen. The program owns the one set; the game and the menus get it by reference.
#pragma once

#include <cstdint>

#include "engine/engine.h"

/// Image numbers of the loading screen's pictures: the backdrop, then the bar's ten frames.
constexpr int32_t kLoadingImageNumber = 1004161;

struct TSharedAssets {
    iHandle Camera = 0;
    iHandle MenuFont = 0;
    iHandle RecordsFont = 0;  ///< the high-score table's lines: every letter one width
    iHandle HudFont = 0;

    iHandle RoundMoveSound = 0, RoundClickSound = 0;
    iHandle DownMoveSound = 0, DownClickSound = 0;
    iHandle MonitorMoveSound = 0, MonitorClickSound = 0;
    iHandle MenuMusic = 0, GameMusic1 = 0, GameMusic2 = 0, GameMusic3 = 0;

    iHandle CursorSprite = 0;
    iHandle CursorMesh = 0;
    iHandle MonitorMesh = 0;
    iHandle GlintQuad = 0;

    iHandle LoadingBackdrop = 0;
    iHandle LoadingIndicator = 0;
    iHandle LoadingFrames[10] = {};
    int32_t LoadingStep = 1;
};

/// One step of the loading bar: LoadingStep += 1, the indicator shows frame LoadingStep - 1,
/// and one frame is rendered so that the player sees it move.
void AdvanceLoadingBar(TSharedAssets& assets);
/// The loading screen shown, its bar where it is.
void ShowLoadingScreen(TSharedAssets& assets);
/// The loading bar back at its first frame.
void ResetLoadingBar(TSharedAssets& assets);
/// The loading screen hidden and its bar back at the first frame.
void HideLoadingScreen(TSharedAssets& assets);
/// The menu camera: at (0, 10, 0) looking at (0, 10, 10).
void MenuCameraView(const TSharedAssets& assets);
