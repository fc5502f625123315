// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The start-game menu: three modes with their chosen marks, and play.
#include <initializer_list>

#include "menus/internal/start_game_menu.h"

#include "menus/menus.h"

#include "state/game_state.h"
#include "ui/panels.h"

namespace {

constexpr const char* kForms = "data\\Forms.dat";

struct TModePanels {
    uint16_t baseImage, markImage, litImage;
    int32_t baseId, markId, litId;
    float x, y;
};
constexpr TModePanels kModes[3] = {
    {24, 26, 25, 1001431, 1004140, 1001430, -3, 16},
    {27, 29, 28, 1001433, 1004141, 1001432, 1, 15},
    {30, 32, 31, 1001435, 1004142, 1001434, 5, 14},
};

}  // namespace

void TStartGameMenu::Init() {
    Confirmed = 0;
    SelectedItem = siPlay;
    Mode = 0;
    Build();
}

void TStartGameMenu::Build() {
    Shown = 0;
    PlayBase = MakePackPanel(kForms, 33, 1001443, -4.7f, 13, 4, 2);
    PlayLit = MakePackPanel(kForms, 34, 1001442, -4.7f, 13, 4, 2);
    Title = MakePackPanel(kForms, 35, 1001440, 2, 17.6f, 7, 2);
    for (int m = 0; m < 3; ++m) {
        const TModePanels& p = kModes[m];
        ModeBase[m] = MakePackPanel(kForms, p.baseImage, p.baseId, p.x, p.y, 4, 2);
        ModeMark[m] = MakePackPanel(kForms, p.markImage, p.markId, p.x, p.y, 4, 2);
        ModeLit[m] = MakePackPanel(kForms, p.litImage, p.litId, p.x, p.y, 4, 2);
    }
    for (long double& level : Fade) level = 0;
    for (iHandle lit : {PlayLit, ModeLit[0], ModeLit[1], ModeLit[2]}) iMeshAlphaSet(lit, 0);
}

void TStartGameMenu::Show() {
    Shown = 1;
    for (iHandle mesh : {PlayBase, PlayLit, Title}) iMeshShow(mesh);
    for (int m = 0; m < 3; ++m) {
        iMeshShow(ModeBase[m]);
        iMeshShow(ModeLit[m]);
    }
}

void TStartGameMenu::Hide() {
    Shown = 0;
    for (iHandle mesh : {PlayBase, PlayLit, Title}) iMeshHide(mesh);
    for (int m = 0; m < 3; ++m)
        for (iHandle mesh : {ModeBase[m], ModeMark[m], ModeLit[m]}) iMeshHide(mesh);
}

void TStartGameMenu::Update() {
    // The chosen mark is seen only while the menu has the focus.
    for (int m = 0; m < 3; ++m) {
        if (Fe.State.GameState == gsStartGameMenu && Mode == m)
            iMeshShow(ModeMark[m]);
        else
            iMeshHide(ModeMark[m]);
    }
    const iHandle lits[4] = {PlayLit, ModeLit[0], ModeLit[1], ModeLit[2]};
    for (int i = 0; i < 4; ++i) FadeOverlay(lits[i], Fade[i], SelectedItem == siPlay + i, Fe.Clock.FrameFactor);
}

void TStartGameMenu::ChooseMode(uint8_t item) {
    if (item < siEasyMode || item > siHardMode) return;
    Mode = uint8_t(item - siEasyMode);
    Fe.State.Difficulty = Mode;
}

void TStartGameMenu::ConfirmStart() {
    Confirmed = 1;
    Hide();
    Fe.MainMenu.RaiseMonitor();
}
