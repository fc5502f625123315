// Steps shared by the input dispatch.
#include "menus/dispatch_steps.h"

#include "engine/engine.h"
#include "game/game.h"
#include "menus/exit_menu.h"
#include "menus/help_menu.h"
#include "menus/main_menu.h"
#include "menus/opt_menu.h"
#include "menus/start_game_menu.h"
#include "state/game_state.h"
#include "scene/music.h"
#include "scene/scene_objects.h"
#include "scores/records_menu.h"

void RestoreWheelItem() {
    if (MainMenu != nullptr && MainMenu->Item >= miTellAFriend) MainMenu->Item = MainMenu->WheelItem;
}

void BackToWheel(uint8_t& menuSelection) {
    SetGameState(gsMainMenu);
    RestoreWheelItem();
    menuSelection = 0;
}

void HideMonitorMenus() {
    if (ExitMenu != nullptr) ExitMenu->Hide();
    if (RecordsMenu != nullptr) RecordsMenu->Hide();
    if (StartGameMenu != nullptr) StartGameMenu->Hide();
    if (HelpMenu != nullptr) HelpMenu->Hide();
    if (OptMenu != nullptr) OptMenu->Hide();
}

void ReturnToMenus() {
    iCameraLocationSet(Camera, MakeVec3(0, 10, 0));
    iCameraLookAt(Camera, MakeVec3(0, 10, 10), 1);
    if (Game != nullptr) Game->ResetGame();
    SetGameState(gsMainMenu);
    PlayMusic("1");
    HideMonitorMenus();
    if (MainMenu == nullptr) return;
    if (MainMenu->Item == miWebSite || MainMenu->Item == miSubscribe)
        MainMenu->Item = MainMenu->WheelItem;
    MainMenu->RotateNext2();
}

void ClearFaceMenuSelection(uint8_t item) {
    switch (item) {
        case miStartGame:
            if (StartGameMenu != nullptr) StartGameMenu->SelectedItem = 0;
            break;
        case miHelp:
            if (HelpMenu != nullptr) HelpMenu->SelectedItem = 0;
            break;
        case miExit:
            if (ExitMenu != nullptr) ExitMenu->SelectedItem = 0;
            break;
        case miOptions:
            if (OptMenu != nullptr) OptMenu->SelectedItem = 0;
            break;
        default:
            break;
    }
}

uint8_t HeldModifiers() {
    uint8_t set = 0;
    if (iKeyDown(42) || iKeyDown(54)) set |= 1;
    if (iKeyDown(56) || iKeyDown(184)) set |= 2;
    if (iKeyDown(29) || iKeyDown(157)) set |= 4;
    return set;
}
