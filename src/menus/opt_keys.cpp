// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Keys of the options menu and of its key-capture states.
#include "menus/internal/opt_keys.h"

#include "menus/menus.h"

#include "engine/engine.h"
#include "menus/internal/dispatch_steps.h"
#include "menus/internal/keyboard_states.h"
#include "menus/internal/opt_menu.h"
#include "state/game_state.h"
#include "state/music.h"
#include "state/settings.h"
#include "ui/panels.h"

using namespace keys;

bool LetterKey(int32_t k) { return (k >= 16 && k <= 25) || (k >= 30 && k <= 38) || (k >= 44 && k <= 50); }

bool AcceptedMinimizeKey(int32_t k) {
    return (k >= 2 && k <= 27) || (k >= 30 && k <= 38) || (k >= 44 && k <= 50) || (k >= 59 && k <= 69) || k == 87 ||
           k == 88;
}

bool AcceptedGameKey(int32_t k) { return LetterKey(k) || k == kSpace || k == kLeft || k == kRight; }

namespace {

void TabRowKeys(TFrontEnd& fe, TOptMenu& m) {
    if (m.TabCursor < opSound && Clicked(kRight)) {
        ++m.TabCursor;
        m.Page = m.TabCursor;
        m.ShowPage();
        PlayButtonSound(fe.Assets.MonitorClickSound);
    }
    if (m.TabCursor > opDisplay && Clicked(kLeft)) {
        --m.TabCursor;
        m.Page = m.TabCursor;
        m.ShowPage();
        PlayButtonSound(fe.Assets.MonitorClickSound);
    }
    if (Clicked(kDown)) m.SelectedItem = kOptFirstItem;
    if (Clicked(kEnter)) {
        m.Page = m.TabCursor;
        m.ShowPage();
        m.SelectedItem = kOptFirstItem;
        PlayButtonSound(fe.Assets.MonitorClickSound);
    }
}

/// One step of a row of choices: up wraps from `last` to 0, down from 0 to `last`.
void StepChoice(uint8_t& value, bool up, uint8_t last) {
    if (up)
        value = value >= last ? 0 : uint8_t(value + 1);
    else
        value = value == 0 || value > last ? last : uint8_t(value - 1);
}

void DisplayPageKeys(TFrontEnd& fe, TOptMenu& m) {
    uint8_t& sel = m.SelectedItem;
    if (Clicked(kRight)) {
        PlayButtonSound(fe.Assets.MonitorClickSound);
        if (sel >= odFullScreen && sel <= odOptionOn) ++sel;
        if (sel == odResolution) {
            m.ResolutionArrow = asRight;
            StepChoice(EditedSettings.Resolution, true, rs1024x768);
        } else if (sel == odColorDepth) {
            m.DepthArrow = asRight;
            StepChoice(EditedSettings.ColorDepth, true, cd32Bits);
        }
    }
    if (Clicked(kLeft)) {
        PlayButtonSound(fe.Assets.MonitorClickSound);
        if (sel >= odWindowed && sel <= odOptionOff) --sel;
        if (sel == odResolution) {
            m.ResolutionArrow = asLeft;
            StepChoice(EditedSettings.Resolution, false, rs1024x768);
        } else if (sel == odColorDepth) {
            m.DepthArrow = asLeft;
            StepChoice(EditedSettings.ColorDepth, false, cd32Bits);
        }
    }
    if (Clicked(kDown)) {
        PlayButtonSound(fe.Assets.MonitorMoveSound);
        if (sel >= odFullScreen && sel <= odOptionOff)
            sel = odResolution;
        else if (sel == odResolution)
            sel = odColorDepth;
        else if (sel == odColorDepth)
            sel = odApply;
        else if (sel == odApply) {
            sel = 0;
            SetGameState(gsMainMenu);
        }
    }
    if (Clicked(kUp)) {
        PlayButtonSound(fe.Assets.MonitorMoveSound);
        if (sel == odResolution)
            sel = odFullScreen;
        else if (sel == odColorDepth)
            sel = odResolution;
        else if (sel == odApply)
            sel = odColorDepth;
        else if (sel >= odFullScreen && sel <= odOptionOff)
            sel = kOptTabRow;
    }
    if (Clicked(kEnter)) {
        PlayButtonSound(fe.Assets.MonitorClickSound);
        switch (sel) {
            case odFullScreen: EditedSettings.Windowed = 0; break;
            case odWindowed: EditedSettings.Windowed = 1; break;
            case odOptionOn: EditedSettings.DisplayOption = 1; break;
            case odOptionOff: EditedSettings.DisplayOption = 0; break;
            case odApply: m.ApplyEditedSettings(); break;
            default: break;
        }
    }
}

void KeysPageKeys(TFrontEnd& fe, TOptMenu& m) {
    uint8_t& sel = m.SelectedItem;
    if (sel >= okLeftKey && sel <= okMinimizeKey && Clicked(kDown)) {
        ++sel;
    } else if (sel >= okRightKey && sel < kOptTabRow && Clicked(kUp)) {
        --sel;
    } else if (sel == okLeftKey && Clicked(kUp)) {
        sel = kOptTabRow;
    } else if (sel == okDefaultKeys && Clicked(kDown)) {
        sel = 0;
        SetGameState(gsMainMenu);
    }
    if (Clicked(kEnter)) {
        switch (sel) {
            case okLeftKey: SetGameState(gsBindLeftKey); break;
            case okRightKey: SetGameState(gsBindRightKey); break;
            case okFireKey: SetGameState(gsBindFireKey); break;
            case okMinimizeKey: SetGameState(gsBindMinimizeKey); break;
            case okDefaultKeys: {
                TSettings& s = LiveSettings;
                s.LeftKey = kDefaultLeftKey;
                s.RightKey = kDefaultRightKey;
                s.FireKey = kDefaultFireKey;
                s.MinimizeKey = kDefaultMinimizeKey;
                s.MinimizeShift = s.MinimizeAlt = s.MinimizeCtrl = 0;
                m.SaveLiveSettings();
                break;
            }
            default: break;
        }
    }
}

/// A held arrow moves a volume by 4 at most once per 100 ms; every step is saved.
void StepVolume(TFrontEnd& fe, TOptMenu& m, int32_t& volume, int32_t& stepTick, bool music) {
    const uint32_t t = PassTick();
    if (iKeyDown(kLeft) && volume > 0 && int32_t(t - uint32_t(stepTick)) > 100) {
        stepTick = int32_t(t);
        volume = volume > 4 ? volume - 4 : 0;
        if (music) iSoundVolumeSet(fe.Assets.MenuMusic, VolumeFor(volume));
        m.SaveLiveSettings();
    }
    if (iKeyDown(kRight) && volume < 100 && int32_t(t - uint32_t(stepTick)) > 100) {
        stepTick = int32_t(t);
        volume = volume < 96 ? volume + 4 : 100;
        if (music) iSoundVolumeSet(fe.Assets.MenuMusic, VolumeFor(volume));
        m.SaveLiveSettings();
    }
}

void SoundPageKeys(TFrontEnd& fe, TOptMenu& m) {
    uint8_t& sel = m.SelectedItem;
    if (iKeyDown(kLeft) || iKeyDown(kRight)) {
        if (sel == osMusic)
            StepVolume(fe, m, LiveSettings.MusicVolume, m.MusicStepTick, true);
        else if (sel == osSound)
            StepVolume(fe, m, LiveSettings.SoundVolume, m.SoundStepTick, false);
    }
    if (Clicked(kDown)) {
        if (sel == osMusic) {
            sel = osSound;
        } else if (sel == osSound) {
            sel = 0;
            SetGameState(gsMainMenu);
            PlayButtonSound(fe.Assets.MonitorMoveSound);
        }
    }
    if (Clicked(kUp)) {
        if (sel == osMusic)
            sel = kOptTabRow;
        else if (sel == osSound)
            sel = osMusic;
        PlayButtonSound(fe.Assets.MonitorMoveSound);
    }
}

}  // namespace

void OptionsMenuKeys(TFrontEnd& fe) {
    TOptMenu& m = fe.OptMenu;
    if (Clicked(kEsc)) {
        m.Hide();
        fe.MainMenu.RaiseMonitor();
        PlayButtonSound(fe.Assets.MonitorClickSound);
    }
    if (m.SelectedItem == kOptTabRow) TabRowKeys(fe, m);
    if (m.Page == opDisplay) DisplayPageKeys(fe, m);
    if (m.Page == opKeys) KeysPageKeys(fe, m);
    if (m.Page == opSound) SoundPageKeys(fe, m);
}

void KeyCaptureKeys(TFrontEnd& fe) {
    TOptMenu& m = fe.OptMenu;
    if (GameState == gsBindMinimizeKey) {
        if (Clicked(kUp)) {
            SetGameState(gsOptionsMenu);
            --m.SelectedItem;
            PlayButtonSound(fe.Assets.MonitorClickSound);
        }
        if (Clicked(kEnter) || Clicked(kEsc)) {
            SetGameState(gsOptionsMenu);
            PlayButtonSound(fe.Assets.MonitorClickSound);
        }
        const int32_t k = FirstClicked();
        if (k == 0 || !AcceptedMinimizeKey(k)) return;
        const uint8_t held = HeldModifiers();
        EditedSettings.MinimizeKey = uint8_t(k);
        EditedSettings.MinimizeShift = (held & mkShift) ? 1 : 0;
        EditedSettings.MinimizeAlt = (held & mkAlt) ? 1 : 0;
        EditedSettings.MinimizeCtrl = (held & mkCtrl) ? 1 : 0;
        SetGameState(gsOptionsMenu);
        m.ApplyEditedSettings();
        PlayButtonSound(fe.Assets.MonitorClickSound);
        return;
    }
    const uint8_t state = GameState;
    if (iKeyClick(kEsc)) {
        SetGameState(gsOptionsMenu);
        if (state == gsBindLeftKey) PlayButtonSound(fe.Assets.MonitorClickSound);
    }
    const int32_t k = FirstClicked();
    if (k == 0) return;
    if (AcceptedGameKey(k)) {
        TSettings& s = LiveSettings;
        if (state == gsBindLeftKey)
            s.LeftKey = uint16_t(k);
        else if (state == gsBindRightKey)
            s.RightKey = uint16_t(k);
        else
            s.FireKey = uint16_t(k);
        SetGameState(gsOptionsMenu);
        m.SaveLiveSettings();
    } else if (k == kEnter) {
        SetGameState(gsOptionsMenu);
    }
    PlayButtonSound(fe.Assets.MonitorClickSound);
}
