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

void PlayingKeys(TFrontEnd& fe) {
    if (fe.Keys.Clicked(kEsc)) fe.State.SetGameState(gsExitGameMenu);
    if (fe.State.GameState == gsPlaying && (fe.Keys.Clicked(kPause) || fe.Keys.Clicked(kP)))
        fe.State.SetGameState(gsPaused);
}

void PausedKeys(TFrontEnd& fe) {
    if (fe.Keys.Clicked(kPause) || fe.Keys.Clicked(kP)) fe.State.SetGameState(gsPlaying);
    if (fe.State.GameState == gsPaused && fe.Keys.Clicked(kEsc)) fe.State.SetGameState(gsExitGameMenu);
}

/// Any arrow key toggles yes and no (once, however many are pressed).
void ArrowsToggle(TFrontEnd& fe) {
    bool any = false;
    for (int32_t code : {kUp, kDown, kLeft, kRight}) any = fe.Keys.Clicked(code) || any;
    if (any) fe.Scores.ToggleExitGameChoice();
}

void ExitGameMenuKeys(TFrontEnd& fe) {
    ArrowsToggle(fe);
    if (fe.Keys.Clicked(kEnter)) {
        if (fe.Scores.ExitGameChoice() == giNo) {
            fe.Scores.ResumeGame();
        } else if (fe.Scores.ExitGameChoice() == giYes) {
            fe.Scores.LeaveGame();
        }
    }
    if (fe.State.GameState == gsExitGameMenu && fe.Keys.Clicked(kEsc)) {
        fe.Scores.ResumeGame();
    }
}

void SendQuestionKeys(TFrontEnd& fe) {
    ArrowsToggle(fe);
    if (fe.Keys.Clicked(kEnter)) {
        if (fe.Scores.ExitGameChoice() == giNo) {
            fe.State.SetGameState(gsMainMenu);  // back to the menus, the records wheeled in
        } else if (fe.Scores.ExitGameChoice() == giYes) {
            fe.Scores.StartSendingResult();
        }
    }
    if ((fe.State.GameState == gsAskSendResult || fe.State.GameState == gsSendFailed) && fe.Keys.Clicked(kEsc)) {
        fe.State.SetGameState(gsMainMenu);
    }
}

}  // namespace

void GameKeys(TFrontEnd& fe) {
    switch (fe.State.GameState) {
        case gsPlaying: PlayingKeys(fe); break;
        case gsPaused: PausedKeys(fe); break;
        case gsExitGameMenu: ExitGameMenuKeys(fe); break;
        case gsAskSendResult:
        case gsSendFailed: SendQuestionKeys(fe); break;
        default: break;
    }
}
