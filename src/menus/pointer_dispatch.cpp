// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The pointer, once per frame: the two cursors follow it, and when it has moved it selects
// what it rests on — a wheel face, an arrow, a link button, or a button of the menu whose
// context holds — so that keys and pointer always agree on one selected item.
#include "menus/internal/pointer.h"

#include "menus/menus.h"

#include <cmath>

#include "engine/engine.h"
#include "menus/dispatch.h"
#include "menus/internal/dispatch_steps.h"
#include "menus/internal/exit_menu.h"
#include "menus/internal/help_menu.h"
#include "menus/internal/main_menu.h"
#include "menus/internal/opt_menu.h"
#include "menus/internal/pointer_regions.h"
#include "menus/internal/start_game_menu.h"
#include "platform/platform.h"
#include "state/game_state.h"
#include "state/music.h"
#include "state/settings.h"
#include "ui/panels.h"

bool PointerToMenuSpace(TFrontEnd& fe, double* x, double* y) {
    // The engine's pointer is already 0..1 over the drawn area (the window below its caption).
    const double px = iMouseX();
    const double py = iMouseY();
    if (fe.Saved.LiveSettings.Windowed != 0) {
        if (px < 0 || px > 1 || py < 0 || py > 1) {
            platform::ShowCursor(true);
            return false;
        }
        platform::ShowCursor(false);
    }
    *x = px * 32 - 16;
    *y = 12 - py * 24;
    iSpriteLocationSet(fe.Assets.CursorSprite, MakeVec2(float(*x), float(*y)));
    return true;
}

namespace {

constexpr long double kSpinStep = 3;

void SpinCursor(TFrontEnd& fe) {
    fe.CursorSpin += kSpinStep * fe.Clock.FrameFactor;
    if (fe.CursorSpin > 360) fe.CursorSpin = 0;
}

void PlaceCursorMesh(TFrontEnd& fe, double x, double y) {
    TVec3 camera{};
    iCameraLocation(fe.Assets.Camera, &camera);
    // In play the pointer steers the bat: neither cursor stands on the field, the flat ring
    // no more than the arrow.
    const bool inPlay = camera.z <= -1 && (fe.State.GameState == gsPlaying || fe.State.GameState == gsPaused);
    if (inPlay)
        iSpriteHide(fe.Assets.CursorSprite);
    else
        iSpriteShow(fe.Assets.CursorSprite);
    if (camera.z > -1) {  // the menu camera
        iMeshShow(fe.Assets.CursorMesh);
        iMeshLocationSet(fe.Assets.CursorMesh, MakeVec3(float(x / 6.9 + 0.08), float(y / 6.9 + 10 - 0.05), 3));
        SpinCursor(fe);
        iMeshEulerOrientationSet(fe.Assets.CursorMesh, float(fe.CursorSpin), 0, -30, "xyz");
        return;
    }
    if (inPlay) {
        iMeshHide(fe.Assets.CursorMesh);
        return;
    }
    iMeshShow(fe.Assets.CursorMesh);
    iMeshLocationSet(fe.Assets.CursorMesh, MakeVec3(float(x / 6.9 + 0.03), 102, float(y / 6.9 - 200.52)));
    SpinCursor(fe);
    iMeshEulerOrientationSet(fe.Assets.CursorMesh, float(fe.CursorSpin), 0, 30, "xzy");
}

bool In(TFrontEnd& fe, RegionGroup group, uint8_t button, double x, double y) {
    for (const PointerRegion& r : RegionTable(group))
        if (r.Button == button && r.Use != RegionUse::ClickOnly && r.Contains(x, y)) return true;
    return false;
}

/// The pointer came onto the wheel or an arrow: the focus goes back to the wheel.
void FocusWheel(TFrontEnd& fe) {
    RestoreWheelItem(fe);
    fe.State.SetGameState(gsMainMenu);
    if (fe.MainMenu.MonitorY < kMonitorBottom) ClearFaceMenuSelection(fe, fe.MainMenu.Item);
}

void HoverMainControls(TFrontEnd& fe, double x, double y) {
    TMainMenu& mm = fe.MainMenu;
    bool onFace = false;
    for (uint8_t face = mcFrontFace; face <= mcLeftRearFace; ++face)
        onFace = onFace || In(fe, RegionGroup::MainControls, face, x, y);
    if (onFace) {
        if (mm.WheelBob == 0) PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.RoundMoveSound);
        mm.WheelBob = 1;
        FocusWheel(fe);
    } else {
        mm.WheelBob = 0;
    }
    for (uint8_t arrow : {uint8_t(mcRightArrow), uint8_t(mcLeftArrow)}) {
        if (!In(fe, RegionGroup::MainControls, arrow, x, y)) continue;
        SetEffectVolume(fe.Saved.LiveSettings, fe.Assets.RoundMoveSound);
        FocusWheel(fe);
    }
    for (uint8_t link = mcTellAFriend; link <= mcSubscribe; ++link) {
        if (!In(fe, RegionGroup::MainControls, link, x, y)) continue;
        if (mm.Item != link) PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.DownMoveSound);
        if (mm.Item < miTellAFriend) mm.WheelItem = mm.Item;
        mm.Item = link;
        fe.State.SetGameState(gsMainMenu);
    }
}

/// A volume from the pointer while its knob is dragged: 0 at -3.8 and left of it, 100 at 7.6
/// and right of it.
int32_t DraggedVolume(double x) {
    if (x <= -3.8) return 0;
    if (x >= 7.6) return 100;
    return int32_t((x + 3.8) / 11.6 * 100);
}

void HoverOptions(TFrontEnd& fe, double x, double y) {
    TOptMenu& m = fe.OptMenu;
    for (const PointerRegion& r : RegionTable(RegionGroup::OptionsTabs)) {
        if (!r.Contains(x, y)) continue;
        if (m.TabCursor != r.Button) PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorMoveSound);
        fe.State.SetGameState(gsOptionsMenu);
        m.SelectedItem = kOptTabRow;
        m.TabCursor = r.Button;
    }
    RegionGroup page = RegionGroup::OptionsPage1;
    if (m.Page == opKeys) page = RegionGroup::OptionsPage2;
    if (m.Page == opSound) {
        page = RegionGroup::OptionsPage3;
        if (m.MusicDrag) {
            fe.Saved.LiveSettings.MusicVolume = DraggedVolume(x);
            iSoundVolumeSet(fe.Assets.MenuMusic, VolumeFor(fe.Saved.LiveSettings.MusicVolume));
        }
        if (m.SoundDrag) fe.Saved.LiveSettings.SoundVolume = DraggedVolume(x);
    }
    if (m.Page < opDisplay || m.Page > opSound) return;
    for (const PointerRegion& r : RegionTable(page)) {
        if (!r.Contains(x, y)) continue;
        if (m.SelectedItem != r.Button) PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorMoveSound);
        fe.State.SetGameState(gsOptionsMenu);
        m.SelectedItem = r.Button;
        if (page == RegionGroup::OptionsPage1 && r.Button == odResolution) m.ResolutionArrow = r.Side;
        if (page == RegionGroup::OptionsPage1 && r.Button == odColorDepth) m.DepthArrow = r.Side;
    }
}

/// The buttons of a monitor menu or dialog: the selection follows the pointer, with the move
/// sound when it changes; `state` (when not 0) takes the focus there.
void HoverButtons(TFrontEnd& fe, RegionGroup group, uint8_t& selection, uint8_t state, double x, double y) {
    for (const PointerRegion& r : RegionTable(group)) {
        if (!r.Contains(x, y)) continue;
        if (state != 0) fe.State.SetGameState(state);
        if (selection != r.Button) PlayButtonSound(fe.Saved.LiveSettings, fe.Assets.MonitorMoveSound);
        selection = r.Button;
    }
}

/// Each region of a score menu's group under (x, y), in table order, handed to `point`.
template <class Point>
void HoverScoreMenu(RegionGroup group, double x, double y, Point point) {
    for (const PointerRegion& r : RegionTable(group))
        if (r.Contains(x, y)) point(r.Button);
}

}  // namespace

void PointerDispatch(TFrontEnd& fe) {
    // Every frame, before anything can return: a button let go off the window, outside the
    // options or without moving the pointer still ends the drag and saves its volume.
    if (!iMouseButtonDown(0)) fe.OptMenu.EndDrag();
    double x = 0, y = 0;
    if (!PointerToMenuSpace(fe, &x, &y)) return;
    PlaceCursorMesh(fe, x, y);

    if (std::fabs(fe.LastPointerX) > 1000) fe.LastPointerX = 0;
    if (std::fabs(fe.LastPointerY) > 1000) fe.LastPointerY = 0;
    if (x == fe.LastPointerX && y == fe.LastPointerY) return;

    if (RegionGroupLive(fe, RegionGroup::MainControls)) HoverMainControls(fe, x, y);
    if (RegionGroupLive(fe, RegionGroup::OptionsTabs)) HoverOptions(fe, x, y);
    if (RegionGroupLive(fe, RegionGroup::Help))
        HoverButtons(fe, RegionGroup::Help, fe.HelpMenu.SelectedItem, gsHelpMenu, x, y);
    if (RegionGroupLive(fe, RegionGroup::QuitQuestion))
        HoverButtons(fe, RegionGroup::QuitQuestion, fe.ExitMenu.SelectedItem, gsExitConfirm, x, y);
    if (RegionGroupLive(fe, RegionGroup::NameEntry))
        HoverScoreMenu(RegionGroup::NameEntry, x, y, [&](uint8_t item) { fe.Scores.PointAtNameEntryItem(item); });
    if (RegionGroupLive(fe, RegionGroup::ExitGame))
        HoverScoreMenu(RegionGroup::ExitGame, x, y, [&](uint8_t item) { fe.Scores.PointAtExitGameChoice(item); });
    if (RegionGroupLive(fe, RegionGroup::Records))
        HoverScoreMenu(RegionGroup::Records, x, y, [&](uint8_t item) { fe.Scores.PointAtRecordsItem(item); });
    if (RegionGroupLive(fe, RegionGroup::ClearQuestion))
        HoverButtons(fe, RegionGroup::ClearQuestion, fe.ExitMenu.SelectedItem, gsClearRecordsConfirm, x, y);
    if (RegionGroupLive(fe, RegionGroup::StartGame))
        HoverButtons(fe, RegionGroup::StartGame, fe.StartGameMenu.SelectedItem, gsStartGameMenu, x, y);
    if (RegionGroupLive(fe, RegionGroup::LevelSet))
        HoverButtons(fe, RegionGroup::LevelSet, fe.StartGameMenu.SelectedItem, gsStartGameMenu, x, y);

    fe.LastPointerX = x;
    fe.LastPointerY = y;
}
