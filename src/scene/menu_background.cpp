// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The menus' background: its engine objects, made again after every reopening, and its
// animation, one step per frame in the menu states.
#include "internal/menu_background.h"

#include <cmath>

namespace {

// Builds the menu scenery as engine meshes and moves it once per frame. The build methods
// overwrite the stored handles with new meshes, so they must all have run on the current engine
// before Update uses those handles. Update advances one beam phase shared by both rows, then the
// chest's bubbles and the two side streams, all scaled by the clock's frame factor. The chest
// bubbles and the glint's fade live in the main menu and the glint's handle in the shared assets,
// so a build resets state there too.
constexpr long double kTwoPi = 6.283185307179586476925286766559L;

/// A quad of "data\sprite.x" with its own texture object.
iHandle MakeQuad(const char* picture) {
    const iHandle mesh = iMeshCreate("data\\sprite.x");
    iMeshTextureSet(mesh, iTextureCreate(picture));
    return mesh;
}

// Old handles are overwritten without being released. Active and visibility are cleared together,
// so a bubble in flight before a rebuild is gone after it.
void MakeBubbleRecord(TBubbleRecord& bubble) {
    bubble.Mesh = MakeQuad("data\\Bubble.png");
    iMeshLocationSet(bubble.Mesh, MakeVec3(0, 10, 3));
    bubble.BaseX = 0;
    bubble.Y = 10;
    iMeshScaleSet(bubble.Mesh, 0.1f, 0.1f, 0);
    bubble.Active = 0;
    iMeshRenderPrioritySet(bubble.Mesh, 10);
    iMeshHide(bubble.Mesh);
}

}  // namespace

TMenuBackground::TMenuBackground(TSharedAssets& assets, TFrameClock& clock, TRandom& random, TMainMenu& mainMenu)
    : assets_(assets), clock_(clock), random_(random), mainMenu_(mainMenu) {}

void TMenuBackground::BuildBackdrop(bool first) {
    Backdrop = iMeshCreate("data\\sprite.x");
    iMeshTextureSet(Backdrop, iTextureCreate("data\\MenuZadnik.jpg"));
    iMeshLocationSet(Backdrop, MakeVec3(0, 10, 20));
    iMeshShow(Backdrop);
    iMeshScaleSet(Backdrop, 19.36f, 14.52f, 0);
    // On later builds the new mesh keeps the priority the engine created it with.
    if (first) iMeshRenderPrioritySet(Backdrop, 0);
}

void TMenuBackground::BuildTitle() {
    Title = MakeQuad("data\\Title.png");
    iMeshLocationSet(Title, MakeVec3(-1.02f, 10.78f, 2));
    iMeshScaleSet(Title, 0.6666667f, 0.5f, 0);
    iMeshRenderPrioritySet(Title, 20);
    iMeshShow(Title);
}

void TMenuBackground::LightUp() {
    LightDirection = MakeVec3(-1, -1, 1);
    LightIntensity = 100;
    // The long double divisor keeps this from being an integer division: 100 gives 1, 50 would
    // give 0.5.
    const float light = float(LightIntensity / 100.0L);
    LightColor = MakeColor4(light, light, light, 0.3f);
    iLightDirectionalSet(LightDirection, LightColor);
}

void TMenuBackground::BuildBeamsAndBubbles() {
    for (int i = 1; i <= 6; ++i) {
        const iHandle mesh = MakeQuad("data\\LeftBeam.png");
        // This place holds only until the first StepLightBeams, which spaces the beams 3 apart
        // instead of 2; alpha 0 hides them until then.
        iMeshLocationSet(mesh, MakeVec3(float(2 * i - 12), float(std::cos(2.0L * i) + 16.1L), 18));
        iMeshAlphaSet(mesh, 0);
        iMeshScaleSet(mesh, 8.5f, 10, 0);
        iMeshSoftSet(mesh, 1);
        iMeshShow(mesh);
        BeamsRow1[i - 1] = mesh;
    }
    for (int i = 1; i <= 6; ++i) {
        const iHandle mesh = MakeQuad("data\\LeftBeam.png");
        iMeshLocationSet(mesh, MakeVec3(float(2 * i), float(2 * std::sin(2.0L * i) + 16.8L), 18));
        iMeshAlphaSet(mesh, 0);
        iMeshScaleSet(mesh, 5.8333335f, 11.333333f, 0);
        iMeshSoftSet(mesh, 1);
        iMeshShow(mesh);
        BeamsRow2[i - 1] = mesh;
    }
    BeamPhase = 0;

    for (TBubbleRecord& bubble : mainMenu_.ChestBubbles) MakeBubbleRecord(bubble);
    for (TBubbleRecord& bubble : LeftBubbles) MakeBubbleRecord(bubble);
    AdvanceLoadingBar(assets_);
    for (TBubbleRecord& bubble : RightBubbles) MakeBubbleRecord(bubble);

    const iHandle glint = MakeQuad("data\\Blik.png");
    assets_.GlintQuad = glint;
    // Matches the zero alpha below: the glint is shown but invisible.
    mainMenu_.GlintFade = 0;
    iMeshAlphaSet(glint, 0);
    iMeshShow(glint);
    iMeshLocationSet(glint, MakeVec3(0, 10, 3));
    iMeshScaleSet(glint, 0.1f, 0.1f, 0);
}

void TMenuBackground::Update() {
    const long double f = clock_.FrameFactor;
    StepLightBeams();
    for (TBubbleRecord& bubble : mainMenu_.ChestBubbles)
        if (bubble.Active) AnimateBubble(bubble, f);
    // Both streams draw from the same generator, so swapping these calls would change the numbers
    // each side gets.
    StepBubbleStream(random_, LeftBubbles, 100, BubbleTimerLeft, -1.8L, f);
    StepBubbleStream(random_, RightBubbles, 100, BubbleTimerRight, 2.0L, f);
}

void TMenuBackground::StepLightBeams() {
    BeamPhase += clock_.FrameFactor * 0.025L;
    // Restarts at 0 and drops the remainder: at a factor of 1, step 252 reaches 6.3 and wraps, a
    // jump smaller than one step.
    if (BeamPhase > kTwoPi) BeamPhase = 0;
    for (int i = 1; i <= 6; ++i) {
        const long double a = i <= 3 ? 0.35L : 0.2L;
        // Swings between 0 and 2a, so a beam peaks at 0.7 or 0.4; each beam trails the one before
        // by 1.2 radians.
        const long double alpha1 = std::sin(BeamPhase - (i - 1) * 1.2L) * a + a;
        const long double y1 = 15.1L + std::cos(2.0L * i) / 2 + std::cos(0.4L * i + BeamPhase) / 4;
        iMeshAlphaSet(BeamsRow1[i - 1], float(alpha1));
        iMeshLocationSet(BeamsRow1[i - 1], MakeVec3(float(3 * i - 12), float(y1), 18));

        const long double c = i < 3 ? 0.2L : 0.35L;
        // The 7.2 is six lags of 1.2, so row two's last beam runs one lag ahead of row one's
        // first. The rows overlap at x 3 and 6, where both use the weaker 0.2.
        const long double alpha2 = std::sin(BeamPhase - (i - 1) * 1.2L + 7.2L) * c + c;
        const long double y2 = 15.8L + std::sin(2.0L * i) + std::cos(0.4L * i + BeamPhase) / 4;
        iMeshAlphaSet(BeamsRow2[i - 1], float(alpha2));
        iMeshLocationSet(BeamsRow2[i - 1], MakeVec3(float(3 * i), float(y2), 18));
    }
}
