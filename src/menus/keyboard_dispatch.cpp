// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The keyboard, once per frame: the minimise key in every state, then the keys of the present
// state. Keys are DirectInput scan codes through iKeyClick (pressed this frame) and iKeyDown
// (held); within a state the keys are tested in a fixed order, each on the state left by the
// tests before it.
#include <array>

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
bool MinimizeKey(TFrontEnd& fe) {
    const TSettings& s = LiveSettings;
    const uint8_t wanted = uint8_t((s.MinimizeAlt ? int(mkAlt) : 0) | (s.MinimizeShift ? int(mkShift) : 0) |
                                   (s.MinimizeCtrl ? int(mkCtrl) : 0));
    if (wanted != HeldModifiers() || !Clicked(s.MinimizeKey)) return false;
    if (GameState == gsBindMinimizeKey) {
        SetGameState(gsOptionsMenu);  // the options keys follow in this pass
        return false;
    }
    if (GameState == gsPlaying) SetGameState(gsPaused);  // the pause's own steps follow
    MinimizeGame(fe);
    return true;
}

void StartGameMenuKeys(TFrontEnd& fe) {
    TStartGameMenu& m = fe.StartGameMenu;
    if (Clicked(kEnter)) {
        if (m.SelectedItem == siPlay) {
            m.ConfirmStart();
            PlayButtonSound(fe.Assets.MonitorClickSound);
        }
        if (m.SelectedItem >= siEasyMode && m.SelectedItem <= siHardMode) {
            m.ChooseMode(m.SelectedItem);
            m.SelectedItem = siPlay;
            PlayButtonSound(fe.Assets.MonitorClickSound);
        }
    }
    if (m.SelectedItem == siPlay && Clicked(kRight)) {
        m.SelectedItem = siHardMode;
        PlayButtonSound(fe.Assets.MonitorMoveSound);
    }
    if (Clicked(kUp)) {
        if (m.SelectedItem == siNormalMode || m.SelectedItem == siHardMode)
            --m.SelectedItem;
        else if (m.SelectedItem == siPlay)
            m.SelectedItem = siEasyMode;
        PlayButtonSound(fe.Assets.MonitorMoveSound);
    }
    if (Clicked(kDown)) {
        PlayButtonSound(fe.Assets.MonitorMoveSound);
        if (m.SelectedItem == siPlay) {
            SetGameState(gsMainMenu);
            RestoreWheelItem(fe);
            m.SelectedItem = 0;
        } else if (m.SelectedItem < siHardMode) {
            ++m.SelectedItem;
        }
    }
    if (Clicked(kLeft) && m.SelectedItem > siPlay) m.SelectedItem = siPlay;
    if (Clicked(kEsc)) {
        m.Hide();
        fe.MainMenu.RaiseMonitor();
    }
}

/// Right (forward) or Left (back) on the wheel or among the link buttons.
void TurnWheelOrStepLinks(TFrontEnd& fe, bool forward) {
    TMainMenu& mm = fe.MainMenu;
    if (mm.Item < miTellAFriend) {
        PlayButtonSound(fe.Assets.RoundMoveSound);
        if (forward)
            mm.RotateNext();
        else
            mm.RotatePrev();
        HideMonitorMenus(fe);
        if (mm.MonitorY < kMonitorBottom) ClearFaceMenuSelection(fe, mm.Item);
    } else if (forward && (mm.Item == miTellAFriend || mm.Item == miWebSite)) {
        ++mm.Item;
        PlayButtonSound(fe.Assets.DownMoveSound);
    } else if (!forward && (mm.Item == miWebSite || mm.Item == miSubscribe)) {
        --mm.Item;
        PlayButtonSound(fe.Assets.DownClickSound);
    }
}

/// Up from the wheel with the monitor down: the focus enters the menu on it. A face whose
/// menu is not on the monitor (taken off by a link, or not yet shown by a turning wheel)
/// keeps the focus on the wheel: its keys would act on buttons nobody sees.
void EnterMonitorMenu(TFrontEnd& fe) {
    switch (fe.MainMenu.Item) {
        case miStartGame:
            if (!fe.StartGameMenu.Shown) break;
            SetGameState(gsStartGameMenu);
            fe.StartGameMenu.SelectedItem = siPlay;
            break;
        case miHelp:
            if (!fe.HelpMenu.Shown) break;
            SetGameState(gsHelpMenu);
            fe.HelpMenu.SelectedItem = hiPrevious;
            break;
        case miRecords:
            if (fe.Scores.RecordsShown()) {
                SetGameState(gsRecordsMenu);
                fe.Scores.RecordsMenu.SelectedItem = riOnline;
            } else if (fe.ExitMenu.Shown) {
                SetGameState(gsClearRecordsConfirm);
                fe.ExitMenu.SelectedItem = qiNo;
            }
            break;
        case miExit:
            if (!fe.ExitMenu.Shown) break;
            SetGameState(gsExitConfirm);
            fe.ExitMenu.SelectedItem = qiNo;
            break;
        case miOptions: {
            if (!fe.OptMenu.Shown) break;
            SetGameState(gsOptionsMenu);
            static const uint8_t kLastItemByPage[opSound + 1] = {odApply, odApply, okDefaultKeys, osSound};
            fe.OptMenu.SelectedItem = kLastItemByPage[fe.OptMenu.Page <= opSound ? fe.OptMenu.Page : 0];
            break;
        }
        default: break;
    }
}

void MainMenuKeys(TFrontEnd& fe) {
    TMainMenu& mm = fe.MainMenu;
    if (Clicked(kEsc)) {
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
            PlayButtonSound(fe.Assets.RoundClickSound);
        }
    }
    if (Clicked(kRight)) TurnWheelOrStepLinks(fe, true);
    if (Clicked(kLeft)) TurnWheelOrStepLinks(fe, false);
    if (Clicked(kDown) && mm.Item < miTellAFriend) {
        mm.WheelItem = mm.Item;
        mm.Item = miWebSite;
        PlayButtonSound(fe.Assets.DownMoveSound);
    }
    if (Clicked(kUp)) {
        if (mm.Item >= miTellAFriend)
            mm.Item = mm.WheelItem;
        else if (mm.MonitorY < kMonitorBottom)
            EnterMonitorMenu(fe);
    }
    if (Clicked(kEnter)) {
        if (mm.MonitorY > kMonitorTop) {
            mm.MonitorY = 22.89L;
            mm.MonitorRising = 0;
            PlayButtonSound(fe.Assets.RoundClickSound);
        }
        if (mm.Item == miTellAFriend) TellAFriend(fe);
        if (mm.Item == miWebSite) OpenWebSite(fe);
        if (mm.Item == miSubscribe) OpenSubscribe(fe);
    }
}

void HelpMenuKeys(TFrontEnd& fe) {
    THelpMenu& m = fe.HelpMenu;
    if (Clicked(kLeft)) m.StepSelection(true);
    if (Clicked(kRight)) m.StepSelection(false);
    if (Clicked(kEnter)) {
        if (m.SelectedItem == hiPrevious)
            m.TurnPage(true);
        else if (m.SelectedItem == hiNext)
            m.TurnPage(false);
    }
    if (Clicked(kEsc)) {
        m.Hide();
        fe.MainMenu.RaiseMonitor();
        PlayButtonSound(fe.Assets.MonitorClickSound);
    }
    if (Clicked(kDown)) {
        BackToWheel(fe, m.SelectedItem);
        PlayButtonSound(fe.Assets.MonitorMoveSound);
    }
}

/// The quit question (gsExitConfirm) and the clear-records question (gsClearRecordsConfirm).
void QuestionKeys(TFrontEnd& fe) {
    TExitMenu& m = fe.ExitMenu;
    if (Clicked(kLeft)) m.Toggle();
    if (Clicked(kRight)) m.Toggle();
    if (GameState == gsExitConfirm && Clicked(kEnter)) {
        m.Hide();
        fe.MainMenu.RaiseMonitor();
        if (m.SelectedItem == qiYes) m.Confirmed = 1;
    }
    if (GameState == gsClearRecordsConfirm && Clicked(kEnter)) {
        if (m.SelectedItem == qiYes) m.ClearRecords();
        if (m.SelectedItem == qiNo) {
            m.Hide();
            fe.Scores.ShowRecords();
            SetGameState(gsRecordsMenu);
        }
    }
    if (Clicked(kEsc)) {
        m.Hide();
        fe.MainMenu.RaiseMonitor();
    }
    if (Clicked(kDown)) BackToWheel(fe, m.SelectedItem);
}

void RecordsMenuKeys(TFrontEnd& fe) {
    TRecordsMenu& m = fe.Scores.RecordsMenu;
    uint8_t& sel = m.SelectedItem;
    // The digit row watches the entry of that number (0: the tenth).
    for (int32_t code = kKey1; code <= kKey0; ++code)
        if (Clicked(code)) {
            PlayButtonSound(fe.Assets.MonitorClickSound);
            fe.Scores.RequestWatch(m.TableIndex <= dfHard ? m.TableIndex : uint8_t(dfHard), code - kKey1);
            return;
        }
    if (Clicked(kEsc)) {
        m.Hide();
        fe.MainMenu.RaiseMonitor();
        PlayButtonSound(fe.Assets.MonitorClickSound);
    }
    if (Clicked(kUp)) {
        if (sel == riOnline)
            sel = riClear;
        else if (sel == riClear || sel == riView)
            sel = riEasyTab;
        PlayButtonSound(fe.Assets.MonitorMoveSound);
    }
    if (Clicked(kDown)) {
        PlayButtonSound(fe.Assets.MonitorMoveSound);
        if (sel == riClear)
            sel = riOnline;
        else if (sel == riOnline)
            BackToWheel(fe, sel);
        else if (sel >= riEasyTab && sel <= riHardTab)
            sel = riView;
    }
    if (Clicked(kLeft)) {
        PlayButtonSound(fe.Assets.MonitorMoveSound);
        if (sel == riView || sel == riClear)
            sel = riOnline;
        else if (sel == riNormalTab)
            sel = riEasyTab;
        else if (sel == riHardTab)
            sel = riNormalTab;
        else if (sel == riEasyTab)
            sel = riClear;
        if (sel >= riEasyTab) m.TableIndex = uint8_t(sel - riEasyTab);
    }
    if (Clicked(kRight)) {
        PlayButtonSound(fe.Assets.MonitorMoveSound);
        if (sel == riClear || sel == riOnline)
            sel = riView;
        else if (sel == riEasyTab)
            sel = riNormalTab;
        else if (sel == riNormalTab)
            sel = riHardTab;
        if (sel >= riEasyTab) m.TableIndex = uint8_t(sel - riEasyTab);
    }
    if (Clicked(kEnter)) {
        PlayButtonSound(fe.Assets.MonitorClickSound);
        if (sel >= riEasyTab && sel <= riHardTab) {
            m.TableIndex = uint8_t(sel - riEasyTab);
            sel = riClear;
        } else if (sel == riView) {
            m.View = m.View == rvFirstFive ? rvLastFive : rvFirstFive;
        } else if (sel == riClear) {
            m.Hide();
            fe.ExitMenu.Show();
            SetGameState(gsClearRecordsConfirm);
        } else if (sel == riOnline) {
            OpenOnlineRecords(fe);
        }
    }
}

}  // namespace

void KeyboardDispatch(TFrontEnd& fe) {
    BeginPass();
    if (MinimizeKey(fe)) return;
    switch (GameState) {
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
