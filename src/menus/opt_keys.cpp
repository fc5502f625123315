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

// Turns key presses into moves of the options menu's selection, page changes and new settings.
// OptionsMenuKeys deals with the tab row first and then with the page that is open; the page
// handlers move SelectedItem, write settings, or switch the game state to one that waits for a
// key. KeyCaptureKeys serves those waiting states and returns to gsOptionsMenu when a key is taken
// or the capture is given up. Display choices and a captured minimise key pass through
// EditedSettings, while game keys and volumes go straight into LiveSettings and are saved.
bool LetterKey(int32_t k) { return (k >= 16 && k <= 25) || (k >= 30 && k <= 38) || (k >= 44 && k <= 50); }

// Wider than the game keys: besides letters it takes the top-row codes 2 to 15, the brackets at 26
// and 27, and function keys such as 59 (F1) and 88 (F12). Codes 1 (ESCAPE) and 57 (SPACE) fall
// outside, so neither can become the minimise key.
bool AcceptedMinimizeKey(int32_t k) {
    return (k >= 2 && k <= 27) || (k >= 30 && k <= 38) || (k >= 44 && k <= 50) || (k >= 59 && k <= 69) || k == 87 ||
           k == 88;
}

bool AcceptedGameKey(int32_t k) { return LetterKey(k) || k == kSpace || k == kLeft || k == kRight; }

namespace {

void TabRowKeys(TFrontEnd& fe, TOptMenu& m) {
    // The bound is tested before the step, so the cursor stops at the sound tab instead of
    // wrapping. Page follows TabCursor at once, without Enter.
    if (m.TabCursor < opSound && fe.Keys.Clicked(kRight)) {
        ++m.TabCursor;
        m.Page = m.TabCursor;
        m.ShowPage();
        PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorClickSound);
    }
    if (m.TabCursor > opDisplay && fe.Keys.Clicked(kLeft)) {
        --m.TabCursor;
        m.Page = m.TabCursor;
        m.ShowPage();
        PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorClickSound);
    }
    if (fe.Keys.Clicked(kDown)) m.SelectedItem = kOptFirstItem;
    // Matters after the pointer has moved TabCursor, since HoverOptions leaves Page alone; after
    // an arrow key the two already agree.
    if (fe.Keys.Clicked(kEnter)) {
        m.Page = m.TabCursor;
        m.ShowPage();
        m.SelectedItem = kOptFirstItem;
        PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorClickSound);
    }
}

/// One step of a row of choices: up wraps from `last` to 0, down from 0 to `last`.
void StepChoice(uint8_t& value, bool up, uint8_t last) {
    // A value beyond `last` is brought back into range too: with `last` 2, a stored 7 goes to 0 on
    // the way up and to 2 on the way down.
    if (up)
        value = value >= last ? 0 : uint8_t(value + 1);
    else
        value = value == 0 || value > last ? last : uint8_t(value - 1);
}

void DisplayPageKeys(TFrontEnd& fe, TOptMenu& m) {
    uint8_t& sel = m.SelectedItem;
    if (fe.Keys.Clicked(kRight)) {
        PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorClickSound);
        // Moving along the four switch buttons changes only the selection; Enter makes the choice.
        // The upper bound is one short of the last button, so Right stops at odOptionOff.
        if (sel >= odFullScreen && sel <= odOptionOn) ++sel;
        if (sel == odResolution) {
            // Remembered for UpdateDisplayPage, which lights the arrow on the side last used.
            m.ResolutionArrow = asRight;
            StepChoice(fe.Saved.EditedSettings.Resolution, true, rs1024x768);
        } else if (sel == odColorDepth) {
            m.DepthArrow = asRight;
            StepChoice(fe.Saved.EditedSettings.ColorDepth, true, cd32Bits);
        }
    }
    if (fe.Keys.Clicked(kLeft)) {
        PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorClickSound);
        if (sel >= odWindowed && sel <= odOptionOff) --sel;
        if (sel == odResolution) {
            m.ResolutionArrow = asLeft;
            StepChoice(fe.Saved.EditedSettings.Resolution, false, rs1024x768);
        } else if (sel == odColorDepth) {
            m.DepthArrow = asLeft;
            StepChoice(fe.Saved.EditedSettings.ColorDepth, false, cd32Bits);
        }
    }
    if (fe.Keys.Clicked(kDown)) {
        PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorMoveSound);
        // The else chain allows one move per click: separate ifs would carry the selection from
        // the switches through every row and out of the menu.
        if (sel >= odFullScreen && sel <= odOptionOff)
            sel = odResolution;
        else if (sel == odResolution)
            sel = odColorDepth;
        else if (sel == odColorDepth)
            sel = odApply;
        else if (sel == odApply) {
            sel = 0;
            fe.State.SetGameState(gsMainMenu);
        }
    }
    if (fe.Keys.Clicked(kUp)) {
        PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorMoveSound);
        if (sel == odResolution)
            sel = odFullScreen;
        else if (sel == odColorDepth)
            sel = odResolution;
        else if (sel == odApply)
            sel = odColorDepth;
        else if (sel >= odFullScreen && sel <= odOptionOff)
            sel = kOptTabRow;
    }
    if (fe.Keys.Clicked(kEnter)) {
        PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorClickSound);
        // The choices go into the edited record only, so the live settings stay as they are until
        // Enter on odApply.
        switch (sel) {
            case odFullScreen: fe.Saved.EditedSettings.Windowed = 0; break;
            case odWindowed: fe.Saved.EditedSettings.Windowed = 1; break;
            case odOptionOn: fe.Saved.EditedSettings.DisplayOption = 1; break;
            case odOptionOff: fe.Saved.EditedSettings.DisplayOption = 0; break;
            case odApply: m.ApplyEditedSettings(); break;
            default: break;
        }
    }
}

void KeysPageKeys(TFrontEnd& fe, TOptMenu& m) {
    uint8_t& sel = m.SelectedItem;
    // One chain again, so no later branch acts on the row just reached. kOptTabRow is numbered
    // above the items, and the `<` keeps Up on the tab row from stepping down into them.
    if (sel >= okLeftKey && sel <= okMinimizeKey && fe.Keys.Clicked(kDown)) {
        ++sel;
    } else if (sel >= okRightKey && sel < kOptTabRow && fe.Keys.Clicked(kUp)) {
        --sel;
    } else if (sel == okLeftKey && fe.Keys.Clicked(kUp)) {
        sel = kOptTabRow;
    } else if (sel == okDefaultKeys && fe.Keys.Clicked(kDown)) {
        sel = 0;
        fe.State.SetGameState(gsMainMenu);
    }
    if (fe.Keys.Clicked(kEnter)) {
        switch (sel) {
            case okLeftKey: fe.State.SetGameState(gsBindLeftKey); break;
            case okRightKey: fe.State.SetGameState(gsBindRightKey); break;
            case okFireKey: fe.State.SetGameState(gsBindFireKey); break;
            case okMinimizeKey: fe.State.SetGameState(gsBindMinimizeKey); break;
            case okDefaultKeys: {
                TSettings& s = fe.Saved.LiveSettings;
                s.LeftKey = kDefaultLeftKey;
                s.RightKey = kDefaultRightKey;
                s.FireKey = kDefaultFireKey;
                s.MinimizeKey = kDefaultMinimizeKey;
                s.MinimizeShift = s.MinimizeAlt = s.MinimizeCtrl = 0;
                // Also copies the live record over the edited one, so a later Apply does not bring
                // the old keys back.
                m.SaveLiveSettings();
                break;
            }
            default: break;
        }
    }
}

/// A held arrow moves a volume by 4 at most once per 100 ms; every step is saved.
void StepVolume(TFrontEnd& fe, TOptMenu& m, int32_t& volume, int32_t& stepTick, bool music) {
    const uint32_t t = fe.Keys.Tick();
    // The unsigned difference survives a wrap of the tick counter: a stepTick of -10 and a t of 95
    // give 105, which is over 100. With both arrows held Left wins while the volume is above 0,
    // because it sets stepTick to t and the test for Right then sees 0.
    if (iKeyDown(kLeft) && volume > 0 && int32_t(t - uint32_t(stepTick)) > 100) {
        stepTick = int32_t(t);
        // The last step is shortened to end exactly on the limit: 7 goes to 3 and then to 0, and
        // on the way up 97 goes to 100.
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
    // Tests held keys, not clicks, as StepVolume limits the rate itself. Each volume has its own
    // tick, so a step of one does not delay the other.
    if (iKeyDown(kLeft) || iKeyDown(kRight)) {
        if (sel == osMusic)
            StepVolume(fe, m, fe.Saved.LiveSettings.MusicVolume, m.MusicStepTick, true);
        else if (sel == osSound)
            StepVolume(fe, m, fe.Saved.LiveSettings.SoundVolume, m.SoundStepTick, false);
    }
    if (fe.Keys.Clicked(kDown)) {
        if (sel == osMusic) {
            sel = osSound;
        } else if (sel == osSound) {
            sel = 0;
            fe.State.SetGameState(gsMainMenu);
            PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorMoveSound);
        }
    }
    if (fe.Keys.Clicked(kUp)) {
        if (sel == osMusic)
            sel = kOptTabRow;
        else if (sel == osSound)
            sel = osMusic;
        PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorMoveSound);
    }
}

}  // namespace

void OptionsMenuKeys(TFrontEnd& fe) {
    TOptMenu& m = fe.OptMenu;
    if (fe.Keys.Clicked(kEsc)) {
        m.Hide();
        fe.MainMenu.RaiseMonitor();
        PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorClickSound);
    }
    // TabRowKeys may change Page, and the tests below read the new value, so a page just opened
    // handles keys in the same frame.
    if (m.SelectedItem == kOptTabRow) TabRowKeys(fe, m);
    if (m.Page == opDisplay) DisplayPageKeys(fe, m);
    if (m.Page == opKeys) KeysPageKeys(fe, m);
    if (m.Page == opSound) SoundPageKeys(fe, m);
}

void KeyCaptureKeys(TFrontEnd& fe) {
    TOptMenu& m = fe.OptMenu;
    if (fe.State.GameState == gsBindMinimizeKey) {
        if (fe.Keys.Clicked(kUp)) {
            fe.State.SetGameState(gsOptionsMenu);
            --m.SelectedItem;
            PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorClickSound);
        }
        if (fe.Keys.Clicked(kEnter) || fe.Keys.Clicked(kEsc)) {
            fe.State.SetGameState(gsOptionsMenu);
            PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorClickSound);
        }
        const int32_t k = fe.Keys.FirstClicked();
        // A refused key changes nothing, so the capture goes on waiting unless Up, Enter or Esc
        // has just ended it.
        if (k == 0 || !AcceptedMinimizeKey(k)) return;
        const uint8_t held = HeldModifiers();
        fe.Saved.EditedSettings.MinimizeKey = uint8_t(k);
        fe.Saved.EditedSettings.MinimizeShift = (held & mkShift) ? 1 : 0;
        fe.Saved.EditedSettings.MinimizeAlt = (held & mkAlt) ? 1 : 0;
        fe.Saved.EditedSettings.MinimizeCtrl = (held & mkCtrl) ? 1 : 0;
        // Must come before ApplyEditedSettings, which switches to gsMainMenu when the display
        // settings changed; set afterwards, this state would overwrite that one.
        fe.State.SetGameState(gsOptionsMenu);
        m.ApplyEditedSettings();
        PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorClickSound);
        return;
    }
    // Kept from before Esc can change GameState, because the code below still needs to know which
    // key was being bound.
    const uint8_t state = fe.State.GameState;
    if (iKeyClick(kEsc)) {
        fe.State.SetGameState(gsOptionsMenu);
        if (state == gsBindLeftKey) PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorClickSound);
    }
    const int32_t k = fe.Keys.FirstClicked();
    if (k == 0) return;
    // Game keys are written to the live record directly. A key that already serves another action
    // is accepted, and the other binding stays.
    if (AcceptedGameKey(k)) {
        TSettings& s = fe.Saved.LiveSettings;
        if (state == gsBindLeftKey)
            s.LeftKey = uint16_t(k);
        else if (state == gsBindRightKey)
            s.RightKey = uint16_t(k);
        else
            s.FireKey = uint16_t(k);
        fe.State.SetGameState(gsOptionsMenu);
        m.SaveLiveSettings();
    } else if (k == kEnter) {
        // Enter gives up the capture and keeps the old binding. Another refused key leaves the
        // capture open and only makes the sound below.
        fe.State.SetGameState(gsOptionsMenu);
    }
    PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorClickSound);
}
