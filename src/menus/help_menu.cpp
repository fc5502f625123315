// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The help menu: six pages and the previous and next buttons.
#include "menus/internal/help_menu.h"

#include <cstdio>
#include <initializer_list>

#include "menus/menus.h"
#include "ui/panels.h"

namespace {
constexpr const char* kForms = "data\\Forms.dat";
// A page at the size of its 828 x 344 picture at 110 pixels a unit (7.53 x 3.13) is some 260
// pixels wide in the game's window and its lines about 8 pixels tall: shown 1.38 times that
// (same shape, same centre), it still clears the buttons below and the monitor's frame.
constexpr float kPageWidth = 7.5272727f * 1.38f, kPageHeight = 3.1272727f * 1.38f;
}  // namespace

void THelpMenu::Init() {
    SelectedItem = hiPrevious;
    Page = 1;
    Build();
}

void THelpMenu::Build() {
    Shown = 0;
    // The pictures are read when the menu opens (Show): the six of them held by the renderer
    // all the time would be some 10 MiB for a menu rarely opened.
    for (iHandle& page : Pages) page = MakeFilePanel("data\\Sprite.x", nullptr, 1, 15.6f, kPageWidth, kPageHeight);
    PrevBase = MakePackPanel(kForms, 16, 1001420, 1.5f, 12.5f, 5, 3.3f);
    PrevLit = MakePackPanel(kForms, 17, 1001419, 1.5f, 12.5f, 5, 3.3f);
    NextBase = MakePackPanel(kForms, 18, 1001422, 5, 12.5f, 5, 3.3f);
    NextLit = MakePackPanel(kForms, 19, 1001421, 5, 12.5f, 5, 3.3f);
    Fade[0] = Fade[1] = 0;
    iMeshAlphaSet(PrevLit, 0);
    iMeshAlphaSet(NextLit, 0);
}

void THelpMenu::Show() {
    // All six at once: a page turn then reads nothing.
    if (!Shown) {
        for (int p = 0; p < 6; ++p) {
            char picture[32];
            std::snprintf(picture, sizeof picture, "data\\Over%d.png", p + 1);
            iMeshTextureSwap(Pages[p], iTextureCreate(picture));
        }
    }
    Shown = 1;
    Page = 1;
    iMeshShow(Pages[0]);
    for (iHandle mesh : {PrevBase, PrevLit, NextBase, NextLit}) iMeshShow(mesh);
}

void THelpMenu::Hide() {
    Shown = 0;
    for (iHandle page : Pages) {
        iMeshHide(page);
        iMeshTextureSwap(page, 0);
    }
    for (iHandle mesh : {PrevBase, PrevLit, NextBase, NextLit}) iMeshHide(mesh);
    if (SelectedItem == 0) SelectedItem = hiPrevious;
}

void THelpMenu::TurnPage(bool back) {
    if (Page < 1 || Page > 6) Page = 1;  // the page indexes the quads
    if (back)
        Page = Page <= 1 ? 6 : uint8_t(Page - 1);
    else
        Page = Page >= 6 ? 1 : uint8_t(Page + 1);
    for (iHandle page : Pages) iMeshHide(page);
    iMeshShow(Pages[Page - 1]);
    PlayButtonSound(Fe.Saved.LiveSettings, Fe.Assets.MonitorClickSound);
}

void THelpMenu::StepSelection(bool left) {
    if (left) {
        if (SelectedItem == hiNext)
            SelectedItem = hiPrevious;
        else
            TurnPage(true);
    } else {
        if (SelectedItem == hiPrevious)
            SelectedItem = hiNext;
        else
            TurnPage(false);
    }
    PlayButtonSound(Fe.Saved.LiveSettings, Fe.Assets.MonitorMoveSound);
}

void THelpMenu::Update() {
    FadeOverlay(PrevLit, Fade[0], SelectedItem == hiPrevious, Fe.Clock.FrameFactor);
    FadeOverlay(NextLit, Fade[1], SelectedItem == hiNext, Fe.Clock.FrameFactor);
}
