// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "state/shared_assets.h"

#include <cassert>

// Drives the ten-frame loading bar and its backdrop, and aims the menu camera. LoadingStep runs
// one ahead of the frame index: a reset leaves 1 with frame 0 showing, so the first advance makes
// it 2 and shows frame 1.
void AdvanceLoadingBar(TSharedAssets& assets) {
    assets.LoadingStep += 1;
    int frame = assets.LoadingStep - 1;
    assert(frame >= 0 && frame < 10 && "the loading bar has ten frames");
    if (frame < 0) frame = 0;
    if (frame > 9) frame = 9;
    iSpriteTextureSet(assets.LoadingIndicator, assets.LoadingFrames[frame]);
    iRender();
}

void ShowLoadingScreen(TSharedAssets& assets) {
    iSpriteShow(assets.LoadingBackdrop);
    iSpriteShow(assets.LoadingIndicator);
}

void ResetLoadingBar(TSharedAssets& assets) {
    assets.LoadingStep = 1;
    iSpriteTextureSet(assets.LoadingIndicator, assets.LoadingFrames[0]);
}

// The reset matters because ShowLoadingScreen leaves the step and picture as it finds them.
void HideLoadingScreen(TSharedAssets& assets) {
    ResetLoadingBar(assets);
    iSpriteHide(assets.LoadingBackdrop);
    iSpriteHide(assets.LoadingIndicator);
}

void MenuCameraView(const TSharedAssets& assets) {
    iCameraLocationSet(assets.Camera, MakeVec3(0, 10, 0));
    iCameraLookAt(assets.Camera, MakeVec3(0, 10, 10), 1);
}
