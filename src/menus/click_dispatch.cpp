// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Mouse clicks, once per frame after the hover: records which button was clicked and, for a
// left click, does what the control under the pointer does. The hover of this frame has
// already selected it and played its sound.
#include "engine/engine.h"
#include "menus/dispatch.h"
#include "menus/internal/dispatch_steps.h"
#include "menus/internal/exit_menu.h"
#include "menus/internal/help_menu.h"
#include "menus/internal/links.h"
#include "menus/internal/main_menu.h"
#include "menus/internal/opt_menu.h"
#include "menus/internal/pointer.h"
#include "menus/internal/pointer_regions.h"
#include "menus/internal/start_game_menu.h"
#include "menus/menus.h"
#include "state/game_state.h"
#include "state/music.h"
#include "state/settings.h"
#include "ui/panels.h"

namespace {

bool Hit(TFrontEnd& fe, RegionGroup group, uint8_t button, double x, double y) {
    const PointerRegion* r = HitRegion(group, x, y, true);
    return r != nullptr && r->Button == button;
}

void HideFrontMenus(TFrontEnd& fe) {
    fe.HelpMenu.Hide();
    fe.ExitMenu.Hide();
    fe.OptMenu.Hide();
    fe.Scores.HideRecords();
    fe.StartGameMenu.Hide();
}

void ClickMainControls(TFrontEnd& fe, double x, double y) {
    TMainMenu& mm = fe.MainMenu;
    const PointerRegion* face = nullptr;
    for (const PointerRegion& r : RegionTable(RegionGroup::MainControls))
        if (r.Button >= mcFrontFace && r.Button <= mcLeftRearFace && r.Contains(x, y)) {
            face = &r;
            break;
        }
    if (face != nullptr) {
        if (face->Button != mcFrontFace) HideMonitorMenus(fe);
        if (mm.Item == miWebSite || mm.Item == miSubscribe) mm.Item = mm.WheelItem;
        switch (face->Button) {
            case mcRightFace: mm.RotateNext(); break;
            case mcRightRearFace: mm.RotateNext2(); break;
            case mcLeftFace: mm.RotatePrev(); break;
            case mcLeftRearFace: mm.RotatePrev2(); break;
            default: break;
        }
        if (mm.MonitorY > kMonitorTop) {
            mm.MonitorY = 22.89L;
            mm.MonitorRising = 0;
        }
    }
    // The arrows turn the wheel from its own face. A link button chosen by key while the
    // pointer rested on an arrow would otherwise be stepped as a face: the web site (7) would
    // become face "6", a wheel item no key can leave.
    if (Hit(fe, RegionGroup::MainControls, mcRightArrow, x, y)) {
        RestoreWheelItem(fe);
        mm.RotateNext();
        HideFrontMenus(fe);
    }
    if (Hit(fe, RegionGroup::MainControls, mcLeftArrow, x, y)) {
        RestoreWheelItem(fe);
        mm.RotatePrev();
        HideFrontMenus(fe);
    }
    if (Hit(fe, RegionGroup::MainControls, mcTellAFriend, x, y)) TellAFriend(fe);
    if (Hit(fe, RegionGroup::MainControls, mcWebSite, x, y)) OpenWebSite(fe);
    if (Hit(fe, RegionGroup::MainControls, mcSubscribe, x, y)) OpenSubscribe(fe);
}

void ClickNameEntry(TFrontEnd& fe, double x, double y) {
    const PointerRegion* r = HitRegion(RegionGroup::NameEntry, x, y, true);
    if (r != nullptr) fe.Scores.PressNameEntryItem(r->Button);
}

void ClickExitGame(TFrontEnd& fe, double x, double y) {
    const PointerRegion* r = HitRegion(RegionGroup::ExitGame, x, y, true);
    if (r == nullptr) return;
    if (fe.State.GameState == gsExitGameMenu) {
        if (r->Button == giYes) {
            fe.Scores.LeaveGame();
        } else {
            fe.Scores.ResumeGame();
        }
    } else if (fe.State.GameState == gsAskSendResult || fe.State.GameState == gsSendFailed) {
        if (r->Button == giYes) {
            fe.Scores.StartSendingResult();
        } else {
            fe.State.SetGameState(gsMainMenu);  // back to the menus, the records wheeled in
        }
    }
}

/// A click on a volume bar sets the volume by where it lands. The click and the drag
/// (DraggedVolume) divide the same bar by different widths, 11.4 and 11.6, as the game always
/// has: a click reads about 2% more than a drag at the same place (just short of the right
/// end, 99 against 98); the drag clamps to 0 and 100 at the ends, the click's region does.
int32_t ClickedVolume(double x) { return int32_t((x + 3.8) / 11.4 * 100); }

/// True when a control of the options menu was clicked.
bool ClickOptions(TFrontEnd& fe, double x, double y) {
    TOptMenu& m = fe.OptMenu;
    if (const PointerRegion* tab = HitRegion(RegionGroup::OptionsTabs, x, y, true)) {
        fe.State.SetGameState(gsOptionsMenu);
        m.Page = tab->Button;
        m.TabCursor = tab->Button;
        m.ShowPage();
        return true;
    }
    TSettings& edited = fe.Saved.EditedSettings;
    if (m.Page == opDisplay) {
        const PointerRegion* r = HitRegion(RegionGroup::OptionsPage1, x, y, true);
        if (r == nullptr) return false;
        fe.State.SetGameState(gsOptionsMenu);
        switch (r->Button) {
            case odFullScreen: edited.Windowed = 0; break;
            case odWindowed: edited.Windowed = 1; break;
            case odOptionOn: edited.DisplayOption = 1; break;
            case odOptionOff: edited.DisplayOption = 0; break;
            case odResolution:
                m.ResolutionArrow = r->Side;
                if (r->Side == asRight)
                    edited.Resolution =
                        edited.Resolution >= rs1024x768 ? uint8_t(rs640x480) : uint8_t(edited.Resolution + 1);
                else
                    edited.Resolution = edited.Resolution == rs640x480 || edited.Resolution > rs1024x768
                                            ? uint8_t(rs1024x768)
                                            : uint8_t(edited.Resolution - 1);
                break;
            case odColorDepth:
                m.DepthArrow = r->Side;
                if (r->Side == asRight)
                    edited.ColorDepth = edited.ColorDepth >= cd32Bits ? cd16Bits : cd32Bits;
                else
                    edited.ColorDepth =
                        edited.ColorDepth == cd16Bits || edited.ColorDepth > cd32Bits ? cd32Bits : cd16Bits;
                break;
            case odApply: m.ApplyEditedSettings(); break;
            default: break;
        }
        return true;
    }
    if (m.Page == opKeys) {
        const PointerRegion* r = HitRegion(RegionGroup::OptionsPage2, x, y, true);
        if (r == nullptr) return false;
        static const uint8_t kCapture[okMinimizeKey + 1] = {0, gsBindLeftKey, gsBindRightKey, gsBindFireKey,
                                                            gsBindMinimizeKey};
        if (r->Button >= okLeftKey && r->Button <= okMinimizeKey) {
            fe.State.SetGameState(kCapture[r->Button]);
        } else {
            fe.State.SetGameState(gsOptionsMenu);
            TSettings& s = fe.Saved.LiveSettings;
            s.LeftKey = kDefaultLeftKey;
            s.RightKey = kDefaultRightKey;
            s.FireKey = kDefaultFireKey;
            s.MinimizeKey = kDefaultMinimizeKey;
            s.MinimizeShift = s.MinimizeAlt = s.MinimizeCtrl = 0;
            m.SaveLiveSettings();
        }
        return true;
    }
    if (m.Page == opSound) {
        const PointerRegion* r = HitRegion(RegionGroup::OptionsPage3, x, y, true);
        if (r == nullptr) return false;
        fe.State.SetGameState(gsOptionsMenu);
        if (r->Button == osMusic) {
            fe.Saved.LiveSettings.MusicVolume = ClickedVolume(x);
            m.SaveLiveSettings();
            iSoundVolumeSet(fe.Assets.MenuMusic, VolumeFor(fe.Saved.LiveSettings.MusicVolume));
            m.MusicDrag = 1;
        } else {
            fe.Saved.LiveSettings.SoundVolume = ClickedVolume(x);
            m.SaveLiveSettings();
            m.SoundDrag = 1;
        }
        return true;
    }
    return false;
}

bool ClickHelp(TFrontEnd& fe, double x, double y) {
    const PointerRegion* r = HitRegion(RegionGroup::Help, x, y, true);
    if (r == nullptr) return false;
    fe.HelpMenu.TurnPage(r->Button == hiPrevious);
    return true;
}

bool ClickQuitQuestion(TFrontEnd& fe, double x, double y) {
    const PointerRegion* r = HitRegion(RegionGroup::QuitQuestion, x, y, true);
    if (r == nullptr) return false;
    fe.ExitMenu.Hide();
    fe.MainMenu.RaiseMonitor();
    if (r->Button == qiYes) fe.ExitMenu.Confirmed = 1;
    return true;
}

bool ClickClearQuestion(TFrontEnd& fe, double x, double y) {
    const PointerRegion* r = HitRegion(RegionGroup::ClearQuestion, x, y, true);
    if (r == nullptr) return false;
    if (r->Button == qiYes) fe.ExitMenu.ClearRecords();
    fe.ExitMenu.Hide();
    fe.Scores.ShowRecords();
    fe.State.SetGameState(gsRecordsMenu);
    return true;
}

bool ClickRecords(TFrontEnd& fe, double x, double y) {
    const PointerRegion* r = HitRegion(RegionGroup::Records, x, y, true);
    if (r == nullptr) return false;
    switch (r->Button) {
        case riClear:
            fe.State.SetGameState(gsClearRecordsConfirm);
            fe.Scores.HideRecords();
            fe.ExitMenu.Show();
            break;
        case riOnline: OpenOnlineRecords(fe); break;
        case riView: fe.Scores.ToggleRecordsView(); break;
        case riEasyTab:
        case riNormalTab:
        case riHardTab: fe.Scores.ShowRecordTable(uint8_t(r->Button - riEasyTab)); break;
        default:  // a line of the table: its entry's replay
            fe.Scores.WatchRecordsLine(r->Button - riFirstLine);
            break;
    }
    return true;
}

bool ClickStartGame(TFrontEnd& fe, double x, double y) {
    const PointerRegion* r = HitRegion(RegionGroup::StartGame, x, y, true);
    if (r == nullptr) return false;
    if (r->Button == siPlay)
        fe.StartGameMenu.ConfirmStart();
    else
        fe.StartGameMenu.ChooseMode(r->Button);
    return true;
}

/// The set line's arrows step back and forward, the name between them forward.
bool ClickLevelSet(TFrontEnd& fe, double x, double y) {
    const PointerRegion* r = HitRegion(RegionGroup::LevelSet, x, y, true);
    if (r == nullptr) return false;
    PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorClickSound);
    fe.State.SetGameState(gsStartGameMenu);
    fe.StartGameMenu.SelectedItem = siLevelSet;
    fe.StartGameMenu.StepLevelSet(r->Side == lsBack ? -1 : 1);
    return true;
}

}  // namespace

void ClickDispatch(TFrontEnd& fe) {
    double x = 0, y = 0;
    const bool usable = PointerToMenuSpace(fe, &x, &y);
    fe.State.ClickedButton = iMouseButtonClick(0) ? mbLeft : iMouseButtonClick(1) ? mbRight : mbNone;
    if (fe.State.ClickedButton != mbLeft || !usable) return;

    if (InMenuGroup(fe.State.GameState) && fe.State.GameState != gsClearRecordsConfirm) ClickMainControls(fe, x, y);
    if (InNameEntryGroup(fe.State.GameState)) ClickNameEntry(fe, x, y);
    if (RegionGroupLive(fe, RegionGroup::ExitGame)) ClickExitGame(fe, x, y);

    // One monitor menu acts per click: a menu put on the monitor by this click (the records
    // table after the clear question) does not take the same click.
    if (RegionGroupLive(fe, RegionGroup::OptionsTabs) && ClickOptions(fe, x, y)) return;
    if (RegionGroupLive(fe, RegionGroup::Help) && ClickHelp(fe, x, y)) return;
    if (RegionGroupLive(fe, RegionGroup::QuitQuestion) && ClickQuitQuestion(fe, x, y)) return;
    if (RegionGroupLive(fe, RegionGroup::ClearQuestion) && ClickClearQuestion(fe, x, y)) return;
    if (RegionGroupLive(fe, RegionGroup::Records) && ClickRecords(fe, x, y)) return;
    if (RegionGroupLive(fe, RegionGroup::LevelSet) && ClickLevelSet(fe, x, y)) return;
    if (RegionGroupLive(fe, RegionGroup::StartGame)) ClickStartGame(fe, x, y);
}
