// The pointer, once per frame: the two cursors follow it, and when it has moved it selects
// what it rests on — a wheel face, an arrow, a link button, or a button of the menu whose
// context holds — so that keys and pointer always agree on one selected item.
#include "menus/pointer.h"

#include <cmath>

#include "engine/engine.h"
#include "menus/dispatch.h"
#include "menus/dispatch_steps.h"
#include "menus/exit_menu.h"
#include "menus/help_menu.h"
#include "menus/main_menu.h"
#include "menus/menu_panels.h"
#include "menus/opt_menu.h"
#include "menus/pointer_regions.h"
#include "menus/start_game_menu.h"
#include "platform/platform.h"
#include "scene/frame_step.h"
#include "state/game_state.h"
#include "scene/music.h"
#include "scene/scene_objects.h"
#include "state/settings.h"
#include "scores/exit_game_menu.h"
#include "scores/record_input_menu.h"
#include "scores/records_menu.h"

long double LastPointerX = 0, LastPointerY = 0;
long double CursorSpin = 0;

bool PointerToMenuSpace(double* x, double* y) {
    // The engine's pointer is already 0..1 over the drawn area (the window below its caption).
    const double px = iMouseX();
    const double py = iMouseY();
    if (LiveSettings.Windowed != 0) {
        if (px < 0 || px > 1 || py < 0 || py > 1) {
            platform::ShowCursor(true);
            return false;
        }
        platform::ShowCursor(false);
    }
    *x = px * 32 - 16;
    *y = 12 - py * 24;
    iSpriteLocationSet(CursorSprite, MakeVec2(float(*x), float(*y)));
    return true;
}

namespace {

constexpr long double kSpinStep = 3;

void SpinCursor() {
    CursorSpin += kSpinStep * FrameFactor;
    if (CursorSpin > 360) CursorSpin = 0;
}

void PlaceCursorMesh(double x, double y) {
    TVec3 camera{};
    iCameraLocation(Camera, &camera);
    if (camera.z > -1) {  // the menu camera
        iMeshShow(CursorMesh);
        iMeshLocationSet(CursorMesh, MakeVec3(float(x / 6.9 + 0.08), float(y / 6.9 + 10 - 0.05), 3));
        SpinCursor();
        iMeshEulerOrientationSet(CursorMesh, float(CursorSpin), 0, -30, "xyz");
        return;
    }
    if (GameState == gsPlaying || GameState == gsPaused) {
        iMeshHide(CursorMesh);
        return;
    }
    iMeshShow(CursorMesh);
    iMeshLocationSet(CursorMesh, MakeVec3(float(x / 6.9 + 0.03), 102, float(y / 6.9 - 200.52)));
    SpinCursor();
    iMeshEulerOrientationSet(CursorMesh, float(CursorSpin), 0, 30, "xzy");
}

bool In(RegionGroup group, uint8_t button, double x, double y) {
    for (const PointerRegion& r : RegionTable(group))
        if (r.Button == button && r.Use != RegionUse::ClickOnly && r.Contains(x, y)) return true;
    return false;
}

/// The pointer came onto the wheel or an arrow: the focus goes back to the wheel.
void FocusWheel() {
    RestoreWheelItem();
    SetGameState(gsMainMenu);
    if (MainMenu->MonitorY < kMonitorBottom) ClearFaceMenuSelection(MainMenu->Item);
}

void HoverMainControls(double x, double y) {
    TMainMenu& mm = *MainMenu;
    bool onFace = false;
    for (uint8_t face = mcFrontFace; face <= mcLeftRearFace; ++face) onFace = onFace || In(RegionGroup::MainControls, face, x, y);
    if (onFace) {
        if (mm.WheelBob == 0) PlayButtonSound(RoundMoveSound);
        mm.WheelBob = 1;
        FocusWheel();
    } else {
        mm.WheelBob = 0;
    }
    for (uint8_t arrow : {uint8_t(mcRightArrow), uint8_t(mcLeftArrow)}) {
        if (!In(RegionGroup::MainControls, arrow, x, y)) continue;
        SetEffectVolume(RoundMoveSound);
        FocusWheel();
    }
    for (uint8_t link = mcTellAFriend; link <= mcSubscribe; ++link) {
        if (!In(RegionGroup::MainControls, link, x, y)) continue;
        if (mm.Item != link) PlayButtonSound(DownMoveSound);
        if (mm.Item < miTellAFriend) mm.WheelItem = mm.Item;
        mm.Item = link;
        SetGameState(gsMainMenu);
    }
}

/// A volume from the pointer while its knob is dragged: 0 at -3.8 and left of it, 100 at 7.6
/// and right of it.
int32_t DraggedVolume(double x) {
    if (x <= -3.8) return 0;
    if (x >= 7.6) return 100;
    return int32_t((x + 3.8) / 11.6 * 100);
}

void HoverOptions(double x, double y) {
    TOptMenu& m = *OptMenu;
    for (const PointerRegion& r : RegionTable(RegionGroup::OptionsTabs)) {
        if (!r.Contains(x, y)) continue;
        if (m.TabCursor != r.Button) PlayButtonSound(MonitorMoveSound);
        SetGameState(gsOptionsMenu);
        m.SelectedItem = kOptTabRow;
        m.TabCursor = r.Button;
    }
    RegionGroup page = RegionGroup::OptionsPage1;
    if (m.Page == 2) page = RegionGroup::OptionsPage2;
    if (m.Page == 3) {
        page = RegionGroup::OptionsPage3;
        if (m.MusicDrag) {
            LiveSettings.MusicVolume = DraggedVolume(x);
            iSoundVolumeSet(MenuMusic, VolumeFor(LiveSettings.MusicVolume));
        }
        if (m.SoundDrag) LiveSettings.SoundVolume = DraggedVolume(x);
    }
    if (m.Page < 1 || m.Page > 3) return;
    for (const PointerRegion& r : RegionTable(page)) {
        if (!r.Contains(x, y)) continue;
        if (m.SelectedItem != r.Button) PlayButtonSound(MonitorMoveSound);
        SetGameState(gsOptionsMenu);
        m.SelectedItem = r.Button;
        if (page == RegionGroup::OptionsPage1 && r.Button == 5) m.ResolutionArrow = r.Side;
        if (page == RegionGroup::OptionsPage1 && r.Button == 6) m.DepthArrow = r.Side;
    }
}

/// The buttons of a monitor menu or dialog: the selection follows the pointer, with the move
/// sound when it changes; `state` (when not 0) takes the focus there.
void HoverButtons(RegionGroup group, uint8_t& selection, uint8_t state, double x, double y) {
    for (const PointerRegion& r : RegionTable(group)) {
        if (!r.Contains(x, y)) continue;
        if (state != 0) SetGameState(state);
        if (selection != r.Button) PlayButtonSound(MonitorMoveSound);
        selection = r.Button;
    }
}

void HoverNameEntry(double x, double y) {
    static const uint8_t kStateOf[5] = {0, gsNameEntryName, gsNameEntryCountry, gsNameEntry, gsNameEntry};
    for (const PointerRegion& r : RegionTable(RegionGroup::NameEntry)) {
        if (!r.Contains(x, y)) continue;
        SetGameState(kStateOf[r.Button]);
        if (RecordInputMenu->SelectedItem != r.Button) PlayButtonSound(MonitorMoveSound);
        RecordInputMenu->SelectedItem = r.Button;
    }
}

bool MenusMade() {
    return MainMenu != nullptr && StartGameMenu != nullptr && HelpMenu != nullptr &&
           ExitMenu != nullptr && OptMenu != nullptr && RecordsMenu != nullptr &&
           RecordInputMenu != nullptr && ExitGameMenu != nullptr;
}

}  // namespace

void PointerDispatch() {
    // Every frame, before anything can return: a button let go off the window, outside the
    // options or without moving the pointer still ends the drag and saves its volume.
    if (OptMenu != nullptr && !iMouseButtonDown(0)) OptMenu->EndDrag();
    double x = 0, y = 0;
    if (!PointerToMenuSpace(&x, &y)) return;
    PlaceCursorMesh(x, y);

    if (std::fabs(LastPointerX) > 1000) LastPointerX = 0;
    if (std::fabs(LastPointerY) > 1000) LastPointerY = 0;
    if (x == LastPointerX && y == LastPointerY) return;
    if (!MenusMade()) return;

    if (RegionGroupLive(RegionGroup::MainControls)) HoverMainControls(x, y);
    if (RegionGroupLive(RegionGroup::OptionsTabs)) HoverOptions(x, y);
    if (RegionGroupLive(RegionGroup::Help)) HoverButtons(RegionGroup::Help, HelpMenu->SelectedItem, gsHelpMenu, x, y);
    if (RegionGroupLive(RegionGroup::QuitQuestion))
        HoverButtons(RegionGroup::QuitQuestion, ExitMenu->SelectedItem, gsExitConfirm, x, y);
    if (RegionGroupLive(RegionGroup::NameEntry)) HoverNameEntry(x, y);
    if (RegionGroupLive(RegionGroup::ExitGame))
        HoverButtons(RegionGroup::ExitGame, ExitGameMenu->SelectedItem, 0, x, y);
    if (RegionGroupLive(RegionGroup::Records))
        HoverButtons(RegionGroup::Records, RecordsMenu->SelectedItem, gsRecordsMenu, x, y);
    if (RegionGroupLive(RegionGroup::ClearQuestion))
        HoverButtons(RegionGroup::ClearQuestion, ExitMenu->SelectedItem, gsClearRecordsConfirm, x, y);
    if (RegionGroupLive(RegionGroup::StartGame))
        HoverButtons(RegionGroup::StartGame, StartGameMenu->SelectedItem, gsStartGameMenu, x, y);

    LastPointerX = x;
    LastPointerY = y;
}
