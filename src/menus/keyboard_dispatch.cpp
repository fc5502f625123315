// The keyboard, once per frame: the minimise key in every state, then the keys of the present
// state. Keys are DirectInput scan codes through iKeyClick (pressed this frame) and iKeyDown
// (held); within a state the keys are tested in a fixed order, each on the state left by the
// tests before it.
#include <array>

#include "engine/engine.h"
#include "game/game.h"
#include "menus/dispatch.h"
#include "menus/dispatch_steps.h"
#include "menus/exit_menu.h"
#include "menus/help_menu.h"
#include "menus/keyboard_states.h"
#include "menus/links.h"
#include "menus/main_menu.h"
#include "menus/menu_panels.h"
#include "menus/opt_keys.h"
#include "menus/opt_menu.h"
#include "menus/start_game_menu.h"
#include "platform/platform.h"
#include "state/game_state.h"
#include "scene/scene_objects.h"
#include "state/settings.h"
#include "scores/record_input_menu.h"
#include "scores/records_menu.h"

namespace keys {
namespace {
uint32_t passTick = 0;
std::array<bool, 256> actedOn{};
}  // namespace

void BeginPass() {
    passTick = platform::TickCount();
    actedOn.fill(false);
}

uint32_t PassTick() { return passTick; }

bool Clicked(int32_t code) {
    if (code <= 0 || code > 255 || actedOn[size_t(code)] || !iKeyClick(code)) return false;
    actedOn[size_t(code)] = true;
    return true;
}

int32_t FirstClicked() {
    for (int32_t code = 1; code <= 255; ++code)
        if (!actedOn[size_t(code)] && iKeyClick(code)) return code;
    return 0;
}

}  // namespace keys

using namespace keys;

namespace {

/// The minimise key with exactly its modifiers. True when the pass ends here.
bool MinimizeKey() {
    const TSettings& s = LiveSettings;
    const uint8_t wanted = uint8_t((s.MinimizeAlt ? 2 : 0) | (s.MinimizeShift ? 1 : 0) |
                                   (s.MinimizeCtrl ? 4 : 0));
    if (wanted != HeldModifiers() || !Clicked(s.MinimizeKey)) return false;
    if (GameState == gsBindMinimizeKey) {
        SetGameState(gsOptionsMenu);  // the options keys follow in this pass
        return false;
    }
    if (GameState == gsPlaying && Game != nullptr) {
        SetGameState(gsPaused);
        const iHandle music[3] = {GameMusic1, GameMusic2, GameMusic3};
        if (Game->BackgroundChoice >= 1 && Game->BackgroundChoice <= 3)
            iSoundVolumeSet(music[Game->BackgroundChoice - 1], 0);
        iSpriteShow(Game->PauseSprite);
    }
    MinimizeGame();
    return true;
}

void StartGameMenuKeys() {
    TStartGameMenu& m = *StartGameMenu;
    if (Clicked(kEnter)) {
        if (m.SelectedItem == 1) {
            m.ConfirmStart();
            PlayButtonSound(MonitorClickSound);
        }
        if (m.SelectedItem >= 2 && m.SelectedItem <= 4) {
            m.ChooseMode(m.SelectedItem);
            m.SelectedItem = 1;
            PlayButtonSound(MonitorClickSound);
        }
    }
    if (m.SelectedItem == 1 && Clicked(kRight)) {
        m.SelectedItem = 4;
        PlayButtonSound(MonitorMoveSound);
    }
    if (Clicked(kUp)) {
        if (m.SelectedItem == 3 || m.SelectedItem == 4)
            --m.SelectedItem;
        else if (m.SelectedItem == 1)
            m.SelectedItem = 2;
        PlayButtonSound(MonitorMoveSound);
    }
    if (Clicked(kDown)) {
        PlayButtonSound(MonitorMoveSound);
        if (m.SelectedItem == 1) {
            SetGameState(gsMainMenu);
            RestoreWheelItem();
            m.SelectedItem = 0;
        } else if (m.SelectedItem < 4) {
            ++m.SelectedItem;
        }
    }
    if (Clicked(kLeft) && m.SelectedItem > 1) m.SelectedItem = 1;
    if (Clicked(kEsc)) {
        m.Hide();
        RaiseMonitor();
    }
}

/// Right (forward) or Left (back) on the wheel or among the link buttons.
void TurnWheelOrStepLinks(bool forward) {
    TMainMenu& mm = *MainMenu;
    if (mm.Item < miTellAFriend) {
        PlayButtonSound(RoundMoveSound);
        if (forward)
            mm.RotateNext();
        else
            mm.RotatePrev();
        HideMonitorMenus();
        if (mm.MonitorY < kMonitorBottom) ClearFaceMenuSelection(mm.Item);
    } else if (forward && (mm.Item == miTellAFriend || mm.Item == miWebSite)) {
        ++mm.Item;
        PlayButtonSound(DownMoveSound);
    } else if (!forward && (mm.Item == miWebSite || mm.Item == miSubscribe)) {
        --mm.Item;
        PlayButtonSound(DownClickSound);
    }
}

/// Up from the wheel with the monitor down: the focus enters the menu on it. A face whose
/// menu is not on the monitor (taken off by a link, or not yet shown by a turning wheel)
/// keeps the focus on the wheel: its keys would act on buttons nobody sees.
void EnterMonitorMenu() {
    switch (MainMenu->Item) {
        case miStartGame:
            if (!StartGameMenu->Shown) break;
            SetGameState(gsStartGameMenu);
            StartGameMenu->SelectedItem = 1;
            break;
        case miHelp:
            if (!HelpMenu->Shown) break;
            SetGameState(gsHelpMenu);
            HelpMenu->SelectedItem = 1;
            break;
        case miRecords:
            if (RecordsMenu->Shown) {
                SetGameState(gsRecordsMenu);
                RecordsMenu->SelectedItem = 2;
            } else if (ExitMenu->Shown) {
                SetGameState(gsClearRecordsConfirm);
                ExitMenu->SelectedItem = 2;
            }
            break;
        case miExit:
            if (!ExitMenu->Shown) break;
            SetGameState(gsExitConfirm);
            ExitMenu->SelectedItem = 2;
            break;
        case miOptions: {
            if (!OptMenu->Shown) break;
            SetGameState(gsOptionsMenu);
            static const uint8_t kFirstByPage[4] = {7, 7, 5, 2};
            OptMenu->SelectedItem = kFirstByPage[OptMenu->Page <= 3 ? OptMenu->Page : 0];
            break;
        }
        default:
            break;
    }
}

void MainMenuKeys() {
    TMainMenu& mm = *MainMenu;
    if (Clicked(kEsc)) {
        // The focus leaves a link button first: the wheel steps below would otherwise step
        // the link's number, and the wheel would stop on no face.
        RestoreWheelItem();
        // Each face on the state the previous one left: the wheel ends on the exit face.
        for (uint8_t k = miStartGame; k <= miOptions; ++k) {
            if (mm.Item != k && mm.WheelItem != k) continue;
            switch (k) {
                case miStartGame:
                    StartGameMenu->Hide();
                    mm.RotatePrev2();
                    break;
                case miHelp:
                    HelpMenu->Hide();
                    mm.RotateNext2();
                    break;
                case miRecords:
                    RecordsMenu->Hide();
                    mm.RotateNext();
                    break;
                case miOptions:
                    OptMenu->Hide();
                    mm.RotatePrev();
                    break;
                default:
                    break;
            }
            mm.LowerMonitor();
            PlayButtonSound(RoundClickSound);
        }
    }
    if (Clicked(kRight)) TurnWheelOrStepLinks(true);
    if (Clicked(kLeft)) TurnWheelOrStepLinks(false);
    if (Clicked(kDown) && mm.Item < miTellAFriend) {
        mm.WheelItem = mm.Item;
        mm.Item = miWebSite;
        PlayButtonSound(DownMoveSound);
    }
    if (Clicked(kUp)) {
        if (mm.Item >= miTellAFriend)
            mm.Item = mm.WheelItem;
        else if (mm.MonitorY < kMonitorBottom)
            EnterMonitorMenu();
    }
    if (Clicked(kEnter)) {
        if (mm.MonitorY > kMonitorTop) {
            mm.MonitorY = 22.89L;
            mm.MonitorRising = 0;
            PlayButtonSound(RoundClickSound);
        }
        if (mm.Item == miTellAFriend) TellAFriend();
        if (mm.Item == miWebSite) OpenWebSite();
        if (mm.Item == miSubscribe) OpenSubscribe();
    }
}

void HelpMenuKeys() {
    THelpMenu& m = *HelpMenu;
    if (Clicked(kLeft)) m.StepSelection(true);
    if (Clicked(kRight)) m.StepSelection(false);
    if (Clicked(kEnter)) {
        if (m.SelectedItem == 1) m.TurnPage(true);
        else if (m.SelectedItem == 2) m.TurnPage(false);
    }
    if (Clicked(kEsc)) {
        m.Hide();
        RaiseMonitor();
        PlayButtonSound(MonitorClickSound);
    }
    if (Clicked(kDown)) {
        BackToWheel(m.SelectedItem);
        PlayButtonSound(MonitorMoveSound);
    }
}

/// The quit question (gsExitConfirm) and the clear-records question (gsClearRecordsConfirm).
void QuestionKeys() {
    TExitMenu& m = *ExitMenu;
    if (Clicked(kLeft)) m.Toggle();
    if (Clicked(kRight)) m.Toggle();
    if (GameState == gsExitConfirm && Clicked(kEnter)) {
        m.Hide();
        RaiseMonitor();
        if (m.SelectedItem == 1) m.Confirmed = 1;
    }
    if (GameState == gsClearRecordsConfirm && Clicked(kEnter)) {
        if (m.SelectedItem == 1) m.ClearRecords();
        if (m.SelectedItem == 2) {
            m.Hide();
            RecordsMenu->Show();
            SetGameState(gsRecordsMenu);
        }
    }
    if (Clicked(kEsc)) {
        m.Hide();
        RaiseMonitor();
    }
    if (Clicked(kDown)) BackToWheel(m.SelectedItem);
}

void RecordsMenuKeys() {
    TRecordsMenu& m = *RecordsMenu;
    uint8_t& sel = m.SelectedItem;
    if (Clicked(kEsc)) {
        m.Hide();
        RaiseMonitor();
        PlayButtonSound(MonitorClickSound);
    }
    if (Clicked(kUp)) {
        if (sel == 2) sel = 1;
        else if (sel == 1 || sel == 3) sel = 4;
        PlayButtonSound(MonitorMoveSound);
    }
    if (Clicked(kDown)) {
        PlayButtonSound(MonitorMoveSound);
        if (sel == 1) sel = 2;
        else if (sel == 2) BackToWheel(sel);
        else if (sel >= 4 && sel <= 6) sel = 3;
    }
    if (Clicked(kLeft)) {
        PlayButtonSound(MonitorMoveSound);
        if (sel == 3 || sel == 1) sel = 2;
        else if (sel == 5) sel = 4;
        else if (sel == 6) sel = 5;
        else if (sel == 4) sel = 1;
        if (sel >= 4) m.TableIndex = uint8_t(sel - 4);
    }
    if (Clicked(kRight)) {
        PlayButtonSound(MonitorMoveSound);
        if (sel == 1 || sel == 2) sel = 3;
        else if (sel == 4) sel = 5;
        else if (sel == 5) sel = 6;
        if (sel >= 4) m.TableIndex = uint8_t(sel - 4);
    }
    if (Clicked(kEnter)) {
        PlayButtonSound(MonitorClickSound);
        if (sel >= 4 && sel <= 6) {
            m.TableIndex = uint8_t(sel - 4);
            sel = 1;
        } else if (sel == 3) {
            m.View = m.View == 1 ? 2 : 1;
        } else if (sel == 1) {
            m.Hide();
            ExitMenu->Show();
            SetGameState(gsClearRecordsConfirm);
        } else if (sel == 2) {
            OpenOnlineRecords();
        }
    }
}

bool MenusMade() {
    return MainMenu != nullptr && StartGameMenu != nullptr && HelpMenu != nullptr &&
           ExitMenu != nullptr && OptMenu != nullptr && RecordsMenu != nullptr;
}

}  // namespace

void KeyboardDispatch() {
    BeginPass();
    if (MinimizeKey()) return;
    if (!MenusMade()) return;
    switch (GameState) {
        case gsStartGameMenu:
            StartGameMenuKeys();
            break;
        case gsMainMenu:
            MainMenuKeys();
            break;
        case gsHelpMenu:
            HelpMenuKeys();
            break;
        case gsExitConfirm:
        case gsClearRecordsConfirm:
            QuestionKeys();
            break;
        case gsRecordsMenu:
            RecordsMenuKeys();
            break;
        case gsOptionsMenu:
            OptionsMenuKeys();
            break;
        case gsBindMinimizeKey:
        case gsBindLeftKey:
        case gsBindRightKey:
        case gsBindFireKey:
            KeyCaptureKeys();
            break;
        case gsNameEntry:
        case gsNameEntryName:
        case gsNameEntryCountry:
            if (RecordInputMenu != nullptr) RecordInputMenu->NameEntryKeys();
            break;
        default:
            GameKeys();
            break;
    }
}
