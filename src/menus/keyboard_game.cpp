// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The keyboard during a game and in the dialogs over the playing field.
#include "engine/engine.h"
#include "menus/internal/keyboard_states.h"
#include "menus/menus.h"
#include "state/game_state.h"

using namespace keys;

namespace {

// Pausing, resuming and the exit menu's coming and going are the steps of the changes of
// state (the program's): the keys only choose the state.

void PlayingKeys() {
    if (Clicked(kEsc)) SetGameState(gsExitGameMenu);
    if (GameState == gsPlaying && (Clicked(kPause) || Clicked(kP))) SetGameState(gsPaused);
}

void PausedKeys() {
    if (Clicked(kPause) || Clicked(kP)) SetGameState(gsPlaying);
    if (GameState == gsPaused && Clicked(kEsc)) SetGameState(gsExitGameMenu);
}

/// Any arrow key toggles yes and no (once, however many are pressed).
void ArrowsToggle(TFrontEnd& fe) {
    bool any = false;
    for (int32_t code : {kUp, kDown, kLeft, kRight}) any = Clicked(code) || any;
    if (any) fe.Scores.ExitGameMenu.ToggleSelection();
}

void ExitGameMenuKeys(TFrontEnd& fe) {
    ArrowsToggle(fe);
    if (Clicked(kEnter)) {
        if (fe.Scores.ExitGameChoice() == giNo) {
            fe.Scores.ExitGameMenu.Resume();
        } else if (fe.Scores.ExitGameChoice() == giYes) {
            fe.Scores.ExitGameMenu.LeaveGame();
        }
    }
    if (GameState == gsExitGameMenu && Clicked(kEsc)) {
        fe.Scores.ExitGameMenu.Resume();
    }
}

void SendQuestionKeys(TFrontEnd& fe) {
    ArrowsToggle(fe);
    if (Clicked(kEnter)) {
        if (fe.Scores.ExitGameChoice() == giNo) {
            SetGameState(gsMainMenu);  // back to the menus, the records wheeled in
        } else if (fe.Scores.ExitGameChoice() == giYes) {
            fe.Scores.StartSendingResult();
        }
    }
    if ((GameState == gsAskSendResult || GameState == gsSendFailed) && Clicked(kEsc)) {
        SetGameState(gsMainMenu);
    }
}

}  // namespace

void GameKeys(TFrontEnd& fe) {
    switch (GameState) {
        case gsPlaying: PlayingKeys(); break;
        case gsPaused: PausedKeys(); break;
        case gsExitGameMenu: ExitGameMenuKeys(fe); break;
        case gsAskSendResult:
        case gsSendFailed: SendQuestionKeys(fe); break;
        default: break;
    }
}
