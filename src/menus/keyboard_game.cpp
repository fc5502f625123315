// The keyboard during a game and in the dialogs over the playing field.
#include "engine/engine.h"
#include "game/game.h"
#include "menus/dispatch_steps.h"
#include "menus/keyboard_states.h"
#include "menus/menu_panels.h"
#include "state/game_state.h"
#include "scene/music.h"
#include "scene/scene_objects.h"
#include "scores/conn_thread.h"
#include "scores/exit_game_menu.h"

using namespace keys;

namespace {

void StopGameMusic() {
    iSoundStop(GameMusic1, 0);
    iSoundStop(GameMusic2, 0);
    iSoundStop(GameMusic3, 0);
}

void PlayingKeys() {
    if (Clicked(kEsc)) {
        SetGameState(gsExitGameMenu);
        ExitGameMenu->Show();
        iSimulationFrqSet(0);
        StopGameMusic();
    }
    if (GameState == gsPlaying && (Clicked(kPause) || Clicked(kP))) {
        SetGameState(gsPaused);
        iSpriteShow(Game->PauseSprite);
        iSimulationFrqSet(0);
        StopGameMusic();
    }
}

void PausedKeys() {
    if (Clicked(kPause) || Clicked(kP)) {
        SetGameState(gsPlaying);
        iSpriteHide(Game->PauseSprite);
        ExitGameMenu->ResumeAfterPause();
        PlayMusic("2");
    }
    if (GameState == gsPaused && Clicked(kEsc)) {
        SetGameState(gsExitGameMenu);
        ExitGameMenu->Show();
        iSpriteHide(Game->PauseSprite);
        iSimulationFrqSet(0);
    }
}

/// Any arrow key toggles yes and no (once, however many are pressed).
void ArrowsToggle() {
    bool any = false;
    for (int32_t code : {kUp, kDown, kLeft, kRight}) any = Clicked(code) || any;
    if (any) ExitGameMenu->ToggleSelection();
}

void ExitGameMenuKeys() {
    ArrowsToggle();
    if (Clicked(kEnter)) {
        if (ExitGameMenu->SelectedItem == 2) {
            ExitGameMenu->Resume();
            PlayMusic("2");
        } else if (ExitGameMenu->SelectedItem == 1) {
            ExitGameMenu->LeaveGame();
        }
    }
    if (GameState == gsExitGameMenu && Clicked(kEsc)) {
        ExitGameMenu->Resume();
        PlayMusic("2");
    }
}

void SendQuestionKeys() {
    ArrowsToggle();
    if (Clicked(kEnter)) {
        if (ExitGameMenu->SelectedItem == 2) {
            ReturnToMenus();
            LowerMonitor();
        } else if (ExitGameMenu->SelectedItem == 1) {
            StartSendingResult();
        }
    }
    if ((GameState == gsAskSendResult || GameState == gsSendFailed) && Clicked(kEsc)) {
        ReturnToMenus();
        LowerMonitor();
    }
}

}  // namespace

void GameKeys() {
    if (Game == nullptr || ExitGameMenu == nullptr) return;
    switch (GameState) {
        case gsPlaying:
            PlayingKeys();
            break;
        case gsPaused:
            PausedKeys();
            break;
        case gsExitGameMenu:
            ExitGameMenuKeys();
            break;
        case gsAskSendResult:
        case gsSendFailed:
            SendQuestionKeys();
            break;
        default:
            break;
    }
}
