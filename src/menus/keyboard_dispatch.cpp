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

// Has to run before the first key test of a frame: the marks in ActedOn last until the next Begin,
// so without it a key acted on once would never answer again. The tick is read here once, so steps
// that use Tick() all see the same time.
void TKeyPass::Begin() {
    PassTick = platform::TickCount();
    ActedOn.fill(false);
}

bool TKeyPass::Clicked(int32_t code) {
    // The range test comes first because it guards the index into ActedOn, which has 256 entries;
    // code 0, a negative one or one above 255 is simply not pressed. A key is marked when the
    // answer is true, so a failed test leaves it free for a later step.
    if (code <= 0 || code > 255 || ActedOn[size_t(code)] || !iKeyClick(code)) return false;
    ActedOn[size_t(code)] = true;
    return true;
}

// Marks nothing, so the key it returns still answers Clicked; a caller that uses the key must
// claim it there. With several keys pressed in one frame the lowest scan code wins: Q (16) before
// Space (57).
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
    // The wanted modifiers are packed into one mask so that a single comparison demands an exact
    // match: with Ctrl set as the modifier, holding Ctrl and Shift does not count.
    const uint8_t wanted = uint8_t((s.MinimizeAlt ? int(mkAlt) : 0) | (s.MinimizeShift ? int(mkShift) : 0) |
                                   (s.MinimizeCtrl ? int(mkCtrl) : 0));
    // The modifiers are compared before Clicked, so the key pressed with other modifiers is not
    // claimed and remains available to the keys of the present state.
    if (wanted != HeldModifiers() || !fe.Keys.Clicked(s.MinimizeKey)) return false;
    // While a new minimise key is being captured, pressing the present one just ends the capture.
    // The press is already claimed, so the options keys that run next do not get it from Clicked.
    if (fe.State.GameState == gsBindMinimizeKey) {
        fe.State.SetGameState(gsOptionsMenu);  // the options keys follow in this pass
        return false;
    }
    if (fe.State.GameState == gsPlaying) fe.State.SetGameState(gsPaused);  // the pause's own steps follow
    MinimizeGame(fe);
    return true;
}

/// The level set's line: Left and Right (and Enter) step through the sets, Up goes back to
/// play, Down leaves for the wheel as Down from play does without the line.
void LevelSetLineKeys(TFrontEnd& fe) {
    TStartGameMenu& m = fe.StartGameMenu;
    // Left is tested first and stops the chain, so at most one step is taken per frame even when
    // Left, Right and Enter arrive together.
    const int step = fe.Keys.Clicked(kLeft) ? -1 : (fe.Keys.Clicked(kRight) || fe.Keys.Clicked(kEnter)) ? 1 : 0;
    if (step != 0) {
        m.StepLevelSet(step);
        PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorClickSound);
    }
    if (fe.Keys.Clicked(kUp)) {
        m.SelectedItem = siPlay;
        PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorMoveSound);
    } else if (fe.Keys.Clicked(kDown)) {
        PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorMoveSound);
        fe.State.SetGameState(gsMainMenu);
        RestoreWheelItem(fe);
        m.SelectedItem = 0;
    }
}

void StartGameMenuKeys(TFrontEnd& fe) {
    TStartGameMenu& m = fe.StartGameMenu;
    // The set's line has its own keys and returns early, because the tests below are written for
    // play and the three modes (1 to 4) and Enter or Left would do nothing useful for item 5.
    if (m.SelectedItem == siLevelSet) {
        LevelSetLineKeys(fe);
        if (fe.Keys.Clicked(kEsc)) {
            m.Hide();
            fe.MainMenu.RaiseMonitor();
        }
        return;
    }
    if (fe.Keys.Clicked(kEnter)) {
        if (m.SelectedItem == siPlay) {
            m.ConfirmStart();
            PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorClickSound);
        }
        // Choosing a mode moves the focus to play, so a second Enter starts the game. This Enter
        // is already claimed and cannot do both.
        if (m.SelectedItem >= siEasyMode && m.SelectedItem <= siHardMode) {
            m.ChooseMode(m.SelectedItem);
            m.SelectedItem = siPlay;
            PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorClickSound);
        }
    }
    // Runs after Enter, on the selection Enter left: choosing a mode and pressing Right in the
    // same frame ends on the hard mode.
    if (m.SelectedItem == siPlay && fe.Keys.Clicked(kRight)) {
        m.SelectedItem = siHardMode;
        PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorMoveSound);
    }
    if (fe.Keys.Clicked(kUp)) {
        // Up walks hard, normal, easy (4, 3, 2) and stops there; from play it jumps to easy. The
        // sound is played even when the selection stays.
        if (m.SelectedItem == siNormalMode || m.SelectedItem == siHardMode)
            --m.SelectedItem;
        else if (m.SelectedItem == siPlay)
            m.SelectedItem = siEasyMode;
        PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorMoveSound);
    }
    if (fe.Keys.Clicked(kDown)) {
        PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorMoveSound);
        // Down from play goes to the set's line if there is one, otherwise to the wheel. Among the
        // modes it walks 2, 3, 4 and stops at 4; from no selection (0) it reaches play. Up and
        // Down in one frame both count: play, easy, then normal.
        if (m.SelectedItem == siPlay && m.HasLevelSetLine()) {
            m.SelectedItem = siLevelSet;
        } else if (m.SelectedItem == siPlay) {
            fe.State.SetGameState(gsMainMenu);
            RestoreWheelItem(fe);
            m.SelectedItem = 0;
        } else if (m.SelectedItem < siHardMode) {
            ++m.SelectedItem;
        }
    }
    // Clicked stands first, so Left is claimed even when play already has the focus and nothing
    // moves.
    if (fe.Keys.Clicked(kLeft) && m.SelectedItem > siPlay && m.SelectedItem <= siHardMode) m.SelectedItem = siPlay;
    if (fe.Keys.Clicked(kEsc)) {
        m.Hide();
        fe.MainMenu.RaiseMonitor();
    }
}

/// Right (forward) or Left (back) on the wheel or among the link buttons.
void TurnWheelOrStepLinks(TFrontEnd& fe, bool forward) {
    TMainMenu& mm = fe.MainMenu;
    // Items below 6 are wheel faces, the rest link buttons. On the wheel the sound and the hiding
    // of the menus happen even if the wheel is still turning and the rotate call does nothing.
    if (mm.Item < miTellAFriend) {
        PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.RoundMoveSound);
        if (forward)
            mm.RotateNext();
        else
            mm.RotatePrev();
        HideMonitorMenus(fe);
        // With the monitor down, the selection of the face's menu is cleared as well, since the
        // focus is on the wheel. Item is read after the rotate call.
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
            fe.StartGameMenu.SelectedItem = siPlay;
            break;
        case miHelp:
            if (!fe.HelpMenu.Shown) break;
            fe.State.SetGameState(gsHelpMenu);
            fe.HelpMenu.SelectedItem = hiPrevious;
            break;
        case miRecords:
            // The records face can have either of two things on the monitor: the table or the
            // question about clearing it. The question is drawn by the exit menu, hence the test
            // of its Shown flag; it starts on no, so a quick Enter does not clear anything.
            if (fe.Scores.RecordsShown()) {
                fe.Scores.FocusRecords();
            } else if (fe.ExitMenu.Shown) {
                fe.State.SetGameState(gsClearRecordsConfirm);
                fe.ExitMenu.SelectedItem = qiNo;
            }
            break;
        case miExit:
            if (!fe.ExitMenu.Shown) break;
            fe.State.SetGameState(gsExitConfirm);
            fe.ExitMenu.SelectedItem = qiNo;
            break;
        case miOptions: {
            if (!fe.OptMenu.Shown) break;
            fe.State.SetGameState(gsOptionsMenu);
            // Up comes from below, so the focus enters at the bottom item of the page: apply (7),
            // default keys (5) or sound volume (2). Entry 0 is the fallback for a page number
            // above 3.
            static const uint8_t kLastItemByPage[opSound + 1] = {odApply, odApply, okDefaultKeys, osSound};
            fe.OptMenu.SelectedItem = kLastItemByPage[fe.OptMenu.Page <= opSound ? fe.OptMenu.Page : 0];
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
            // The steps below all lead to the exit face, 4: two back from 1 (by way of 5), two on
            // from 2, one on from 3, one back from 5. Face 4 itself needs no turn and just lowers
            // the monitor.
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
        // The face is remembered before Item becomes a link, because Up and RestoreWheelItem need
        // it to return to the wheel. The focus lands on the middle link, 7.
        mm.WheelItem = mm.Item;
        mm.Item = miWebSite;
        PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.DownMoveSound);
    }
    if (fe.Keys.Clicked(kUp)) {
        // From a link, Up first returns to the face; entering the menu on the monitor takes
        // another press.
        if (mm.Item >= miTellAFriend)
            mm.Item = mm.WheelItem;
        else if (mm.MonitorY < kMonitorBottom)
            EnterMonitorMenu(fe);
    }
    if (fe.Keys.Clicked(kEnter)) {
        // A parked monitor rests above 22.9. Setting it to 22.89 with rising off puts it just
        // under that limit and sends it down, so another Enter on the way does not start it again.
        // Item is not tested, so this also happens when Enter opens a link.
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
        // Enter acts on the selection as Left or Right left it in this same pass; with neither
        // page button selected it does nothing.
        if (m.SelectedItem == hiPrevious)
            m.TurnPage(true);
        else if (m.SelectedItem == hiNext)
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
    // The state is tested before the key, so in the clear-records question Enter is not claimed
    // here and reaches the test below.
    if (fe.State.GameState == gsExitConfirm && fe.Keys.Clicked(kEnter)) {
        m.Hide();
        fe.MainMenu.RaiseMonitor();
        // The answer is read after Hide, so Hide must leave SelectedItem alone. Yes sets a flag
        // and does not quit on the spot.
        if (m.SelectedItem == qiYes) m.Confirmed = 1;
    }
    if (fe.State.GameState == gsClearRecordsConfirm && fe.Keys.Clicked(kEnter)) {
        if (m.SelectedItem == qiYes) m.ClearRecords();
        // No returns to the table with the state set back to records, whereas Esc below leaves the
        // whole menu and raises the monitor.
        if (m.SelectedItem == qiNo) {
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
    TScores& scores = fe.Scores;
    // The digit row watches the entry of that number (0: the tenth).
    for (int32_t code = kKey1; code <= kKey0; ++code)
        if (fe.Keys.Clicked(code)) {
            PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorClickSound);
            // The digit row starts at code 2, so key 1 gives entry 0 and key 0 (code 11) gives
            // entry 9. The return drops other keys pressed in this frame.
            scores.WatchRecordsEntry(code - kKey1);
            return;
        }
    if (fe.Keys.Clicked(kEsc)) {
        scores.HideRecords();
        fe.MainMenu.RaiseMonitor();
        PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorClickSound);
    }
    if (fe.Keys.Clicked(kUp)) {
        scores.MoveRecordsChoice(TRecordsArrow::Up);
        PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorMoveSound);
    }
    if (fe.Keys.Clicked(kDown)) {
        PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorMoveSound);
        // A false answer means the choice had nowhere lower to go, and the focus then drops to the
        // wheel.
        if (!scores.MoveRecordsChoice(TRecordsArrow::Down)) BackToWheel(fe);
    }
    if (fe.Keys.Clicked(kLeft)) {
        PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorMoveSound);
        scores.MoveRecordsChoice(TRecordsArrow::Left);
    }
    if (fe.Keys.Clicked(kRight)) {
        PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorMoveSound);
        scores.MoveRecordsChoice(TRecordsArrow::Right);
    }
    if (fe.Keys.Clicked(kEnter)) {
        PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorClickSound);
        // Clear erases nothing here: it swaps the table for the question. The question's keys are
        // first read on the next frame, because this pass is already in the records handler.
        if (scores.RecordsChoice() == riClear) {
            scores.HideRecords();
            fe.ExitMenu.Show();
            fe.State.SetGameState(gsClearRecordsConfirm);
        } else if (scores.RecordsChoice() == riOnline) {
            OpenOnlineRecords(fe);
        } else {
            scores.PressRecordsChoice();
        }
    }
}

}  // namespace

void KeyboardDispatch(TFrontEnd& fe) {
    fe.Keys.Begin();
    // Comes before the switch because it may change the state the switch reads: ending a key
    // capture sends this pass to the options keys. A true result ends the pass, so no other key
    // acts in the frame that minimises.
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
        case gsNameEntryCountry: fe.Scores.TakeNameEntryKeys(); break;
        // States not named above, playing and paused among them, go to the game's own keys; a new
        // menu state needs its own case or it lands here.
        default: GameKeys(fe); break;
    }
}
