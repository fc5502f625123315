// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Steps shared by the input dispatch.
#include "menus/internal/dispatch_steps.h"

#include "engine/engine.h"
#include "game/game.h"
#include "menus/internal/exit_menu.h"
#include "menus/internal/help_menu.h"
#include "menus/internal/keyboard_states.h"
#include "menus/internal/main_menu.h"
#include "menus/internal/opt_menu.h"
#include "menus/internal/start_game_menu.h"
#include "menus/menus.h"
#include "state/game_state.h"
#include "state/music.h"

void RestoreWheelItem(TFrontEnd& fe) {
    // The test relies on the link buttons being numbered from miTellAFriend up, above the wheel
    // faces. A face is left alone, so a second call changes nothing.
    if (fe.MainMenu.Item >= miTellAFriend) fe.MainMenu.Item = fe.MainMenu.WheelItem;
}

void BackToWheel(TFrontEnd& fe) {
    fe.State.SetGameState(gsMainMenu);
    RestoreWheelItem(fe);
}

void BackToWheel(TFrontEnd& fe, uint8_t& menuSelection) {
    BackToWheel(fe);
    menuSelection = 0;
}

// Hides all five without asking which one is up. Hide on the exit and help menus turns a selection
// of 0 back into their first button, so ClearFaceMenuSelection must come after this call for its 0
// to last.
void HideMonitorMenus(TFrontEnd& fe) {
    fe.ExitMenu.Hide();
    fe.Scores.HideRecords();
    fe.StartGameMenu.Hide();
    fe.HelpMenu.Hide();
    fe.OptMenu.Hide();
}

void ClearFaceMenuSelection(TFrontEnd& fe, uint8_t item) {
    switch (item) {
        case miStartGame: fe.StartGameMenu.SelectedItem = 0; break;
        case miHelp: fe.HelpMenu.SelectedItem = 0; break;
        case miExit: fe.ExitMenu.SelectedItem = 0; break;
        case miOptions: fe.OptMenu.SelectedItem = 0; break;
        default: break;
    }
}

uint8_t HeldModifiers() {
    uint8_t set = 0;
    // Either key of a pair sets the same bit, so left Shift with right Ctrl gives 1 | 4 = 5.
    if (iKeyDown(keys::kLeftShift) || iKeyDown(keys::kRightShift)) set |= mkShift;
    if (iKeyDown(keys::kLeftAlt) || iKeyDown(keys::kRightAlt)) set |= mkAlt;
    if (iKeyDown(keys::kLeftCtrl) || iKeyDown(keys::kRightCtrl)) set |= mkCtrl;
    return set;
}
