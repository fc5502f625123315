// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The animated background of the menus: the backdrop, the title, the light, the two rows of
// light beams, the chest's bubbles and the two side streams of bubbles, and the glint.
#pragma once

#include <cstdint>

#include "engine/engine.h"
#include "menus/menus.h"
#include "state/frame_clock.h"
#include "state/random.h"
#include "state/shared_assets.h"
#include "ui/bubbles.h"

class TMenuBackground {
public:
    /// `assets`, `clock`, `random` and `mainMenu` are the program's and outlive the background.
    TMenuBackground(TSharedAssets& assets, TFrameClock& clock, TRandom& random, TMainMenu& mainMenu);
    TMenuBackground(const TMenuBackground&) = delete;
    TMenuBackground& operator=(const TMenuBackground&) = delete;

    // The build, in three steps: the start-up makes the other engine objects between them,
    // and the order the engine makes its objects in is the order it draws equals in.
    // Every start-up runs all three, the state of the animation kept.
    /// The backdrop behind the wheel; its render priority is set on the first build only.
    void BuildBackdrop(bool first);
    void BuildTitle();
    /// The beams (their phase from the start), every bubble record hidden, the chest's too,
    /// and the glint; a step of the loading bar among the bubbles.
    void BuildBeamsAndBubbles();
    /// The menus' directional light, from its direction and intensity.
    void LightUp();

    /// One frame in the menu states: the beams, the chest's bubbles and the side streams, with
    /// the stream's draws of the generator (left, then right).
    void Update();

    iHandle Backdrop = 0;
    iHandle Title = 0;
    iHandle BeamsRow1[6] = {};
    iHandle BeamsRow2[6] = {};
    long double BeamPhase = 0;
    TBubbleRecord LeftBubbles[100];
    TBubbleRecord RightBubbles[100];
    long double BubbleTimerLeft = 0, BubbleTimerRight = 0;
    TVec3 LightDirection{-1, -1, 1};
    int32_t LightIntensity = 100;
    TColor4 LightColor{1, 1, 1, 0.3f};

private:
    void StepLightBeams();

    TSharedAssets& assets_;
    TFrameClock& clock_;
    TRandom& random_;
    TMainMenu& mainMenu_;
};
