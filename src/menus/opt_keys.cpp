// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Keys of the options menu and of its key-capture states.
#include "menus/opt_keys.h"

#include "menus/menus.h"

#include "engine/engine.h"
#include "menus/dispatch_steps.h"
#include "menus/keyboard_states.h"
#include "menus/opt_menu.h"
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
    if (m.TabCursor < 3 && Clicked(kRight)) {
        ++m.TabCursor;
        m.Page = m.TabCursor;
        m.ShowPage();
        PlayButtonSound(fe.Assets.MonitorClickSound);
    }
    if (m.TabCursor > 1 && Clicked(kLeft)) {
        --m.TabCursor;
        m.Page = m.TabCursor;
        m.ShowPage();
        PlayButtonSound(fe.Assets.MonitorClickSound);
    }
    if (Clicked(kDown)) m.SelectedItem = 1;
    if (Clicked(kEnter)) {
        m.Page = m.TabCursor;
        m.ShowPage();
        m.SelectedItem = 1;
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
        if (sel >= 1 && sel <= 3) ++sel;
        if (sel == 5) {
            m.ResolutionArrow = 1;
            StepChoice(EditedSettings.Resolution, true, 2);
        } else if (sel == 6) {
            m.DepthArrow = 1;
            StepChoice(EditedSettings.ColorDepth, true, 1);
        }
    }
    if (Clicked(kLeft)) {
        PlayButtonSound(fe.Assets.MonitorClickSound);
        if (sel >= 2 && sel <= 4) --sel;
        if (sel == 5) {
            m.ResolutionArrow = 0;
            StepChoice(EditedSettings.Resolution, false, 2);
        } else if (sel == 6) {
            m.DepthArrow = 0;
            StepChoice(EditedSettings.ColorDepth, false, 1);
        }
    }
    if (Clicked(kDown)) {
        PlayButtonSound(fe.Assets.MonitorMoveSound);
        if (sel >= 1 && sel <= 4)
            sel = 5;
        else if (sel == 5)
            sel = 6;
        else if (sel == 6)
            sel = 7;
        else if (sel == 7) {
            sel = 0;
            SetGameState(gsMainMenu);
        }
    }
    if (Clicked(kUp)) {
        PlayButtonSound(fe.Assets.MonitorMoveSound);
        if (sel == 5)
            sel = 1;
        else if (sel == 6)
            sel = 5;
        else if (sel == 7)
            sel = 6;
        else if (sel >= 1 && sel <= 4)
            sel = kOptTabRow;
    }
    if (Clicked(kEnter)) {
        PlayButtonSound(fe.Assets.MonitorClickSound);
        switch (sel) {
            case 1: EditedSettings.Windowed = 0; break;
            case 2: EditedSettings.Windowed = 1; break;
            case 3: EditedSettings.DisplayOption = 1; break;
            case 4: EditedSettings.DisplayOption = 0; break;
            case 7: m.ApplyEditedSettings(); break;
            default: break;
        }
    }
}

void KeysPageKeys(TFrontEnd& fe, TOptMenu& m) {
    uint8_t& sel = m.SelectedItem;
    if (sel >= 1 && sel <= 4 && Clicked(kDown)) {
        ++sel;
    } else if (sel >= 2 && sel <= 49 && Clicked(kUp)) {
        --sel;
    } else if (sel == 1 && Clicked(kUp)) {
        sel = kOptTabRow;
    } else if (sel == 5 && Clicked(kDown)) {
        sel = 0;
        SetGameState(gsMainMenu);
    }
    if (Clicked(kEnter)) {
        switch (sel) {
            case 1: SetGameState(gsBindLeftKey); break;
            case 2: SetGameState(gsBindRightKey); break;
            case 3: SetGameState(gsBindFireKey); break;
            case 4: SetGameState(gsBindMinimizeKey); break;
            case 5: {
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
        if (sel == 1)
            StepVolume(fe, m, LiveSettings.MusicVolume, m.MusicStepTick, true);
        else if (sel == 2)
            StepVolume(fe, m, LiveSettings.SoundVolume, m.SoundStepTick, false);
    }
    if (Clicked(kDown)) {
        if (sel == 1) {
            sel = 2;
        } else if (sel == 2) {
            sel = 0;
            SetGameState(gsMainMenu);
            PlayButtonSound(fe.Assets.MonitorMoveSound);
        }
    }
    if (Clicked(kUp)) {
        if (sel == 1)
            sel = kOptTabRow;
        else if (sel == 2)
            sel = 1;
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
    if (m.Page == 1) DisplayPageKeys(fe, m);
    if (m.Page == 2) KeysPageKeys(fe, m);
    if (m.Page == 3) SoundPageKeys(fe, m);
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
        EditedSettings.MinimizeShift = (held & 1) ? 1 : 0;
        EditedSettings.MinimizeAlt = (held & 2) ? 1 : 0;
        EditedSettings.MinimizeCtrl = (held & 4) ? 1 : 0;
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
