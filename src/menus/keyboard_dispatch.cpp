// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The keyboard, once per frame: the minimise key in every state, then the keys of the present
// state. Keys are DirectInput scan codes through iKeyClick (pressed this frame) and iKeyDown
// (held); within a state the keys are tested in a fixed order, each on the state left by the
// tests before it.
#include "engine/engine.h"
#include "game/game.h"
#include "menus/dispatch.h"
#include "menus/internal/dispatch_steps.h"
#include "menus/internal/exit_menu.h"
#include "menus/internal/help_menu.h"
#include "menus/internal/keyboard_states.h"
#include "menus/internal/links.h"
#include "menus/internal/main_menu.h"
#include "menus/internal/opt_keys.h"
#include "menus/internal/opt_menu.h"
#include "menus/internal/start_game_menu.h"
#include "menus/menus.h"
#include "platform/platform.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "ui/panels.h"

void TKeyPass::Begin() {
    PassTick = platform::TickCount();
    ActedOn.fill(false);
}

bool TKeyPass::Clicked(int32_t code) {
    if (code <= 0 || code > 255 || ActedOn[size_t(code)] || !iKeyClick(code)) return false;
    ActedOn[size_t(code)] = true;
    return true;
}

int32_t TKeyPass::FirstClicked() const {
    for (int32_t code = 1; code <= 255; ++code)
        if (!ActedOn[size_t(code)] && iKeyClick(code)) return code;
    return 0;
}

using namespace keys;

namespace {

/// The minimise key with exactly its modifiers. True when the pass ends here.
bool MinimizeKey(TFrontEnd& fe) {
    const TSettings& s = fe.Saved.LiveSettings;
    const uint8_t wanted = uint8_t((s.MinimizeAlt ? 2 : 0) | (s.MinimizeShift ? 1 : 0) | (s.MinimizeCtrl ? 4 : 0));
    if (wanted != HeldModifiers() || !fe.Keys.Clicked(s.MinimizeKey)) return false;
    if (fe.State.GameState == gsBindMinimizeKey) {
        fe.State.SetGameState(gsOptionsMenu);  // the options keys follow in this pass
        return false;
    }
    if (fe.State.GameState == gsPlaying) fe.State.SetGameState(gsPaused);  // the pause's own steps follow
    MinimizeGame(fe);
    return true;
}

void StartGameMenuKeys(TFrontEnd& fe) {
    TStartGameMenu& m = fe.StartGameMenu;
    if (fe.Keys.Clicked(kEnter)) {
        if (m.SelectedItem == 1) {
            m.ConfirmStart();
            PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorClickSound);
        }
        if (m.SelectedItem >= 2 && m.SelectedItem <= 4) {
            m.ChooseMode(m.SelectedItem);
            m.SelectedItem = 1;
            PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorClickSound);
        }
    }
    if (m.SelectedItem == 1 && fe.Keys.Clicked(kRight)) {
        m.SelectedItem = 4;
        PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorMoveSound);
    }
    if (fe.Keys.Clicked(kUp)) {
        if (m.SelectedItem == 3 || m.SelectedItem == 4)
            --m.SelectedItem;
        else if (m.SelectedItem == 1)
            m.SelectedItem = 2;
        PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorMoveSound);
    }
    if (fe.Keys.Clicked(kDown)) {
        PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorMoveSound);
        if (m.SelectedItem == 1) {
            fe.State.SetGameState(gsMainMenu);
            RestoreWheelItem(fe);
            m.SelectedItem = 0;
        } else if (m.SelectedItem < 4) {
            ++m.SelectedItem;
        }
    }
    if (fe.Keys.Clicked(kLeft) && m.SelectedItem > 1) m.SelectedItem = 1;
    if (fe.Keys.Clicked(kEsc)) {
        m.Hide();
        fe.MainMenu.RaiseMonitor();
    }
}

/// Right (forward) or Left (back) on the wheel or among the link buttons.
void TurnWheelOrStepLinks(TFrontEnd& fe, bool forward) {
    TMainMenu& mm = fe.MainMenu;
    if (mm.Item < miTellAFriend) {
        PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.RoundMoveSound);
        if (forward)
            mm.RotateNext();
        else
            mm.RotatePrev();
        HideMonitorMenus(fe);
        if (mm.MonitorY < kMonitorBottom) ClearFaceMenuSelection(fe, mm.Item);
    } else if (forward && (mm.Item == miTellAFriend || mm.Item == miWebSite)) {
        ++mm.Item;
        PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.DownMoveSound);
    } else if (!forward && (mm.Item == miWebSite || mm.Item == miSubscribe)) {
        --mm.Item;
        PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.DownClickSound);
    }
}

/// Up from the wheel with the monitor down: the focus enters the menu on it. A face whose
/// menu is not on the monitor (taken off by a link, or not yet shown by a turning wheel)
/// keeps the focus on the wheel: its keys would act on buttons nobody sees.
void EnterMonitorMenu(TFrontEnd& fe) {
    switch (fe.MainMenu.Item) {
        case miStartGame:
            if (!fe.StartGameMenu.Shown) break;
            fe.State.SetGameState(gsStartGameMenu);
            fe.StartGameMenu.SelectedItem = 1;
            break;
        case miHelp:
            if (!fe.HelpMenu.Shown) break;
            fe.State.SetGameState(gsHelpMenu);
            fe.HelpMenu.SelectedItem = 1;
            break;
        case miRecords:
            if (fe.Scores.RecordsShown()) {
                fe.State.SetGameState(gsRecordsMenu);
                fe.Scores.RecordsMenu.SelectedItem = 2;
            } else if (fe.ExitMenu.Shown) {
                fe.State.SetGameState(gsClearRecordsConfirm);
                fe.ExitMenu.SelectedItem = 2;
            }
            break;
        case miExit:
            if (!fe.ExitMenu.Shown) break;
            fe.State.SetGameState(gsExitConfirm);
            fe.ExitMenu.SelectedItem = 2;
            break;
        case miOptions: {
            if (!fe.OptMenu.Shown) break;
            fe.State.SetGameState(gsOptionsMenu);
            static const uint8_t kFirstByPage[4] = {7, 7, 5, 2};
            fe.OptMenu.SelectedItem = kFirstByPage[fe.OptMenu.Page <= 3 ? fe.OptMenu.Page : 0];
            break;
        }
        default: break;
    }
}

void MainMenuKeys(TFrontEnd& fe) {
    TMainMenu& mm = fe.MainMenu;
    if (fe.Keys.Clicked(kEsc)) {
        // The focus leaves a link button first: the wheel steps below would otherwise step
        // the link's number, and the wheel would stop on no face.
        RestoreWheelItem(fe);
        // Each face on the state the previous one left: the wheel ends on the exit face.
        for (uint8_t k = miStartGame; k <= miOptions; ++k) {
            if (mm.Item != k && mm.WheelItem != k) continue;
            switch (k) {
                case miStartGame:
                    fe.StartGameMenu.Hide();
                    mm.RotatePrev2();
                    break;
                case miHelp:
                    fe.HelpMenu.Hide();
                    mm.RotateNext2();
                    break;
                case miRecords:
                    fe.Scores.HideRecords();
                    mm.RotateNext();
                    break;
                case miOptions:
                    fe.OptMenu.Hide();
                    mm.RotatePrev();
                    break;
                default: break;
            }
            mm.LowerMonitor();
            PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.RoundClickSound);
        }
    }
    if (fe.Keys.Clicked(kRight)) TurnWheelOrStepLinks(fe, true);
    if (fe.Keys.Clicked(kLeft)) TurnWheelOrStepLinks(fe, false);
    if (fe.Keys.Clicked(kDown) && mm.Item < miTellAFriend) {
        mm.WheelItem = mm.Item;
        mm.Item = miWebSite;
        PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.DownMoveSound);
    }
    if (fe.Keys.Clicked(kUp)) {
        if (mm.Item >= miTellAFriend)
            mm.Item = mm.WheelItem;
        else if (mm.MonitorY < kMonitorBottom)
            EnterMonitorMenu(fe);
    }
    if (fe.Keys.Clicked(kEnter)) {
        if (mm.MonitorY > kMonitorTop) {
            mm.MonitorY = 22.89L;
            mm.MonitorRising = 0;
            PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.RoundClickSound);
        }
        if (mm.Item == miTellAFriend) TellAFriend(fe);
        if (mm.Item == miWebSite) OpenWebSite(fe);
        if (mm.Item == miSubscribe) OpenSubscribe(fe);
    }
}

void HelpMenuKeys(TFrontEnd& fe) {
    THelpMenu& m = fe.HelpMenu;
    if (fe.Keys.Clicked(kLeft)) m.StepSelection(true);
    if (fe.Keys.Clicked(kRight)) m.StepSelection(false);
    if (fe.Keys.Clicked(kEnter)) {
        if (m.SelectedItem == 1)
            m.TurnPage(true);
        else if (m.SelectedItem == 2)
            m.TurnPage(false);
    }
    if (fe.Keys.Clicked(kEsc)) {
        m.Hide();
        fe.MainMenu.RaiseMonitor();
        PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorClickSound);
    }
    if (fe.Keys.Clicked(kDown)) {
        BackToWheel(fe, m.SelectedItem);
        PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorMoveSound);
    }
}

/// The quit question (gsExitConfirm) and the clear-records question (gsClearRecordsConfirm).
void QuestionKeys(TFrontEnd& fe) {
    TExitMenu& m = fe.ExitMenu;
    if (fe.Keys.Clicked(kLeft)) m.Toggle();
    if (fe.Keys.Clicked(kRight)) m.Toggle();
    if (fe.State.GameState == gsExitConfirm && fe.Keys.Clicked(kEnter)) {
        m.Hide();
        fe.MainMenu.RaiseMonitor();
        if (m.SelectedItem == 1) m.Confirmed = 1;
    }
    if (fe.State.GameState == gsClearRecordsConfirm && fe.Keys.Clicked(kEnter)) {
        if (m.SelectedItem == 1) m.ClearRecords();
        if (m.SelectedItem == 2) {
            m.Hide();
            fe.Scores.ShowRecords();
            fe.State.SetGameState(gsRecordsMenu);
        }
    }
    if (fe.Keys.Clicked(kEsc)) {
        m.Hide();
        fe.MainMenu.RaiseMonitor();
    }
    if (fe.Keys.Clicked(kDown)) BackToWheel(fe, m.SelectedItem);
}

void RecordsMenuKeys(TFrontEnd& fe) {
    TRecordsMenu& m = fe.Scores.RecordsMenu;
    uint8_t& sel = m.SelectedItem;
    // The digit row watches the entry of that number (0: the tenth).
    for (int32_t code = kKey1; code <= kKey0; ++code)
        if (fe.Keys.Clicked(code)) {
            PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorClickSound);
            fe.Scores.RequestWatch(m.TableIndex <= 2 ? m.TableIndex : 2, code - kKey1);
            return;
        }
    if (fe.Keys.Clicked(kEsc)) {
        m.Hide();
        fe.MainMenu.RaiseMonitor();
        PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorClickSound);
    }
    if (fe.Keys.Clicked(kUp)) {
        if (sel == 2)
            sel = 1;
        else if (sel == 1 || sel == 3)
            sel = 4;
        PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorMoveSound);
    }
    if (fe.Keys.Clicked(kDown)) {
        PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorMoveSound);
        if (sel == 1)
            sel = 2;
        else if (sel == 2)
            BackToWheel(fe, sel);
        else if (sel >= 4 && sel <= 6)
            sel = 3;
    }
    if (fe.Keys.Clicked(kLeft)) {
        PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorMoveSound);
        if (sel == 3 || sel == 1)
            sel = 2;
        else if (sel == 5)
            sel = 4;
        else if (sel == 6)
            sel = 5;
        else if (sel == 4)
            sel = 1;
        if (sel >= 4) m.TableIndex = uint8_t(sel - 4);
    }
    if (fe.Keys.Clicked(kRight)) {
        PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorMoveSound);
        if (sel == 1 || sel == 2)
            sel = 3;
        else if (sel == 4)
            sel = 5;
        else if (sel == 5)
            sel = 6;
        if (sel >= 4) m.TableIndex = uint8_t(sel - 4);
    }
    if (fe.Keys.Clicked(kEnter)) {
        PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorClickSound);
        if (sel >= 4 && sel <= 6) {
            m.TableIndex = uint8_t(sel - 4);
            sel = 1;
        } else if (sel == 3) {
            m.View = m.View == 1 ? 2 : 1;
        } else if (sel == 1) {
            m.Hide();
            fe.ExitMenu.Show();
            fe.State.SetGameState(gsClearRecordsConfirm);
        } else if (sel == 2) {
            OpenOnlineRecords(fe);
        }
    }
}

}  // namespace

void KeyboardDispatch(TFrontEnd& fe) {
    fe.Keys.Begin();
    if (MinimizeKey(fe)) return;
    switch (fe.State.GameState) {
        case gsStartGameMenu: StartGameMenuKeys(fe); break;
        case gsMainMenu: MainMenuKeys(fe); break;
        case gsHelpMenu: HelpMenuKeys(fe); break;
        case gsExitConfirm:
        case gsClearRecordsConfirm: QuestionKeys(fe); break;
        case gsRecordsMenu: RecordsMenuKeys(fe); break;
        case gsOptionsMenu: OptionsMenuKeys(fe); break;
        case gsBindMinimizeKey:
        case gsBindLeftKey:
        case gsBindRightKey:
        case gsBindFireKey: KeyCaptureKeys(fe); break;
        case gsNameEntry:
        case gsNameEntryName:
        case gsNameEntryCountry: fe.Scores.RecordInputMenu.NameEntryKeys(); break;
        default: GameKeys(fe); break;
    }
}
