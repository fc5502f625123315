// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The in-game exit menu and the send-result question.
#include "scores/internal/exit_game_menu.h"

#include "scores/internal/score_panels.h"
#include "scores/scores.h"
#include "state/game_state.h"
#include "ui/panels.h"

namespace {

// Drives one two-button panel whose text depends on GameState, so the same meshes serve the exit
// question, the send question, the waiting notice and the failure notice. Update is the frame
// step: it first lets a finished sending attempt change the state, then fades the overlays towards
// the current selection and prints the text. SelectedItem links the parts, as ToggleSelection
// changes it and Update shows it. Build has to run before Show, Hide and Update, which work on the
// handles it stores.
constexpr float kTextSpacing = 0.15f;

void PrintLine(const char* text, float x, float y, float size, iHandle font) {
    iPrint(text, MakeVec2(x, y), MakeVec2(size, size), kTextSpacing, font);
}

}  // namespace

void TExitGameMenu::Init() {
    Build();
    SelectedItem = giYes;
}

// The buttons sit on the pointer's regions (y -4..-2.5 on the screen) and the backdrop holds
// the widest question ("Highscores page?" from x -6) and both buttons.
constexpr float kButtonsZ = -203.4f;

void TExitGameMenu::Build() {
    Button1Base = MakeFormsPanel(4, 1001404, MakeVec3(-2.5f, 86, kButtonsZ), 5, 2.5f, 10, true);
    Button1Overlay = MakeFormsPanel(5, 1001405, MakeVec3(-2.5f, 86, kButtonsZ), 5, 2.5f, 10, true);
    Button2Base = MakeFormsPanel(6, 1001406, MakeVec3(2.5f, 86, kButtonsZ), 5, 2.5f, 10, true);
    Button2Overlay = MakeFormsPanel(7, 1001407, MakeVec3(2.5f, 86, kButtonsZ), 5, 2.5f, 10, true);
    Backdrop = MakeFormsPanel(3, 1001408, MakeVec3(0, 85.9f, -200.02f), 13.2f, 9.8f, 9, true);
    Fade1 = 0;
    Fade2 = 0;
    iMeshAlphaSet(Button1Overlay, 0);
    iMeshAlphaSet(Button2Overlay, float(Fade2));
}

void TExitGameMenu::Show() {
    for (const iHandle panel : {Button1Base, Button1Overlay, Button2Base, Button2Overlay, Backdrop}) iMeshShow(panel);
    Scores.Game.HideGameSprites();
}

void TExitGameMenu::Hide() {
    for (const iHandle panel : {Button1Base, Button1Overlay, Button2Base, Button2Overlay, Backdrop}) iMeshHide(panel);
}

void TExitGameMenu::Update() {
    // The sending thread's outcome is carried out here, on the main thread.
    if (Scores.State.GameState == gsSendingResult && Scores.Sending) Scores.Sending->ApplyOutcome(Scores.State);

    FadeOverlay(Button1Overlay, Fade1, SelectedItem == giYes, Scores.Clock.FrameFactor);
    FadeOverlay(Button2Overlay, Fade2, SelectedItem == giNo, Scores.Clock.FrameFactor);

    iPrintsHide();
    SetMenuTextColor(false);
    const iHandle font = Scores.Assets.MenuFont;
    switch (Scores.State.GameState) {
        case gsExitGameMenu: PrintLine("Exit To Menu?", -5.2f, 2, 0.7f, font); break;
        case gsAskSendResult:
            PrintLine("Send The result", -5.6f, 3.5f, 0.7f, font);
            PrintLine("To World's", -3.7f, 2, 0.7f, font);
            PrintLine("Highscores page?", -6, 0.5f, 0.7f, font);
            break;
        case gsSendingResult:
            iPrintColorSet(1, 0, 0, 1);
            PrintLine("Please wait...", -5.2f, 2, 0.7f, font);
            iPrintColorSet(1, 1, 1, 1);
            break;
        case gsSendFailed:
            iPrintColorSet(1, 0, 0, 1);
            PrintLine("Can't connect", -3.35f, 2, 0.5f, font);
            PrintLine("to server! Repeat?", -5.2f, 0.5f, 0.5f, font);
            iPrintColorSet(1, 1, 1, 1);
            break;
        default: break;
    }
}

void TExitGameMenu::ToggleSelection() {
    if (SelectedItem == giYes)
        SelectedItem = giNo;
    else if (SelectedItem == giNo)
        SelectedItem = giYes;
    PlayButtonSound(Scores.Saved.LiveSettings, Scores.Assets.MonitorClickSound);
}

void TExitGameMenu::LeaveGame() {
    iSpriteHide(Scores.Game.GameOverSprite);
    // Without a new record the way back to the menus goes with the change of state.
    if (!Scores.OfferNameEntry(Scores.Game.GetScore())) Scores.State.SetGameState(gsMainMenu);
    Hide();
}

void TExitGameMenu::Resume() { Scores.State.SetGameState(gsPlaying); }
