// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The options menu: tabs, the display page, the keys page and the sound page.
#include <initializer_list>

#include "menus/internal/opt_menu.h"

#include "menus/menus.h"

#include <cstdio>
#include <cstring>

#include "menus/internal/keyboard_states.h"
#include "menus/internal/main_menu.h"
#include "platform/platform.h"
#include "state/frame_time.h"
#include "state/game_state.h"
#include "state/music.h"
#include "state/packs.h"
#include "state/settings.h"
#include "state/shell_flags.h"
#include "ui/panels.h"

namespace {

// Builds, shows and updates the options menu on the monitor, and saves or applies the settings it
// edits. Build makes the panels and lists their pictures in pictures_; Show loads those pictures
// and Hide takes them off, so Build has to come first. ShowPage picks the panels for Page, and
// Update, which works only while Shown is set, lights the selection and prints the texts. The
// display page shows EditedSettings and the other two show LiveSettings; ApplyEditedSettings
// copies the first over the second, SaveLiveSettings the second over the first.
constexpr const char* kOptPack = "data\\OptMenu.dat";
const TVec2 kOptTextSize{0.4f, 0.4f};
constexpr float kOptTextSpacing = 0.1f;

void ShowOrHide(iHandle mesh, bool show) {
    if (show)
        iMeshShow(mesh);
    else
        iMeshHide(mesh);
}

void PrintOptText(const char* text, long double x, long double y, bool highlighted, iHandle font) {
    // The colour goes first because iPrint is given none: it uses the one set last.
    SetMenuTextColor(highlighted);
    iPrint(text, MakeVec2(float(x), float(y)), kOptTextSize, kOptTextSpacing, font);
}

/// Held-modifier tests for the minimise key text while it is being captured.
bool Held(int a, int b) { return iKeyDown(a) || iKeyDown(b); }

// Indexed by the Resolution setting, so the order must match its values, with rs1024x768 as the
// last. UpdateDisplayPage uses entry 0 for a value out of range.
const char* const kResolutionTexts[3] = {"640x480", "800x600", "1024x768"};

// The note by Apply: right of the button, on the plate, in smaller print than the values.
constexpr const char* kFullScreenNote = "Full screen only";
constexpr long double kNoteSeconds = 3;
const TVec2 kNoteSize{0.32f, 0.32f};
const char* const kDepthTexts[2] = {"16", "32"};

}  // namespace

// ---- Key names ------------------------------------------------------------------------------

const char* TOptMenu::KeyName(int code) {
    // Each table is indexed by the code less the first code of its run: 11 gives kDigits[9], "0",
    // and 44 gives kBottomRow[0], "Z".
    static const char* const kDigits[10] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
    static const char* const kTopRow[10] = {"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P"};
    static const char* const kHomeRow[9] = {"A", "S", "D", "F", "G", "H", "J", "K", "L"};
    static const char* const kBottomRow[7] = {"Z", "X", "C", "V", "B", "N", "M"};
    static const char* const kFunction[10] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10"};
    if (code == 1) return "ESCAPE";
    if (code >= 2 && code <= 11) return kDigits[code - 2];
    switch (code) {
        case 12: return "-";
        case 13: return "=";
        case 14: return "BACKSPACE";
        case 15: return "TAB";
        case 26: return "[";
        case 27: return "]";
        case 57: return "SPACE";
        case 87: return "F11";
        case 88: return "F12";
        case 203: return "LEFT";
        case 205: return "RIGHT";
        default: break;
    }
    if (code >= 16 && code <= 25) return kTopRow[code - 16];
    if (code >= 30 && code <= 38) return kHomeRow[code - 30];
    if (code >= 44 && code <= 50) return kBottomRow[code - 44];
    if (code >= 59 && code <= 68) return kFunction[code - 59];
    // Codes without a name give null, not an empty string. Callers have to allow for it, as
    // MinimizeKeyText and the `name` helper in UpdateKeysPage do.
    return nullptr;
}

void TOptMenu::MinimizeKeyText(bool ctrl, bool alt, bool shift, const char* key, char* out, int size) {
    // Nothing is written in this case, not even a terminator. With a positive size snprintf cuts
    // the text to fit and terminates it.
    if (size <= 0) return;
    std::snprintf(out, size_t(size), "%s%s%s%s", ctrl ? "CTRL+" : "", alt ? "ALT+" : "", shift ? "SHIFT+" : "",
                  key ? key : "");
}

// ---- Lifecycle ------------------------------------------------------------------------------

void TOptMenu::Init() {
    // Build leaves SelectedItem and DisplayChanged as they are, so calling it alone after a
    // reopening keeps them; the resets belong here.
    Build();
    SelectedItem = kOptFirstItem;
    DisplayChanged = 0;
}

iHandle TOptMenu::Panel(uint16_t image, int32_t number, float x, float y, float width, float height) {
    const iHandle panel = MakeFilePanel("data\\sprite.x", nullptr, x, y, width, height);
    // The picture is only noted here. HoldPictures loads it when the menu is shown, so a panel
    // made without this record would never get one.
    pictures_.push_back(TPanelPicture{panel, image, number});
    return panel;
}

void TOptMenu::HoldPictures(bool hold) {
    // Every panel gets its own picture on true and texture 0 on false. Show and Hide call this in
    // turn, so the pictures are held only while the menu is up.
    for (const TPanelPicture& p : pictures_)
        iMeshTextureSwap(p.mesh, hold ? LoadPackedTexture(kOptPack, p.image, p.number) : 0);
}

void TOptMenu::Build() {
    // The new panels have no pictures yet; with Shown left at 1 the next Show would skip loading
    // them.
    Shown = 0;
    pictures_.clear();  // the engine's objects of an earlier opening are gone
    // The plate the pages stand on reaches right of their backgrounds (x -3.4..7.55), under
    // the tab row and the display page's second switch; drawn before them.
    for (int i = 0; i < 2; ++i) {
        // Plate 0 belongs to the display page, plate 1 to the keys and sound pages. The x given is
        // the centre: 2.075 less and plus half of 10.95 gives the -3.4 and 7.55 above.
        Plates[i] = Panel(uint16_t(28 + i), 1004170 + i, 2.075f, 14.6f, 10.95f, 5.2f);
        iMeshRenderPrioritySet(Plates[i], 1);
    }
    Backgrounds[0] = Panel(1, 1004147, 1.1f, 15.5f, 9, 7);
    Backgrounds[1] = Panel(2, 1004077, 1.1f, 15.5f, 9, 7);
    Backgrounds[2] = Panel(3, 1004160, 1.1f, 15.5f, 9, 7);
    ApplyBase = Panel(5, 1004148, 0.75f, 12.8f, 3, 1.66f);
    ApplyLit = Panel(6, 1004149, 0.75f, 12.8f, 3, 1.66f);
    DefaultKeysBase = Panel(7, 1004083, 0.75f, 12.8f, 3, 1.66f);
    DefaultKeysLit = Panel(8, 1004082, 0.75f, 12.8f, 3, 1.66f);
    struct Tab {
        uint16_t base, active, hover;
        int32_t baseId, activeId, hoverId;
        float x;
    };
    // Rows stand in page order, as Update matches row t with opDisplay + t. The centres are 3.3
    // apart and the panels 5 wide, so neighbours overlap by 1.7.
    const Tab tabs[3] = {{9, 11, 10, 1004151, 1004150, 1004152, -1},
                         {12, 14, 13, 1004075, 1004085, 1004076, 2.3f},
                         {15, 17, 16, 1004153, 1004155, 1004154, 5.6f}};
    for (int t = 0; t < 3; ++t) {
        TabBase[t] = Panel(tabs[t].base, tabs[t].baseId, tabs[t].x, 17.5f, 5, 3.33f);
        TabActive[t] = Panel(tabs[t].active, tabs[t].activeId, tabs[t].x, 17.5f, 5, 3.33f);
        TabHover[t] = Panel(tabs[t].hover, tabs[t].hoverId, tabs[t].x, 17.5f, 5, 3.33f);
    }
    struct Item {
        uint16_t base, lit;
        int32_t baseId, litId;
        float x, y;
    };
    // The order is full screen, windowed, option on, option off, and must stay so:
    // UpdateDisplayPage matches entry i with odFullScreen + i. The second pair reuses the pictures
    // of the first, further right.
    const Item items[4] = {{22, 23, 1001413, 1001414, -0.89f, 16.51f},
                           {20, 21, 1001415, 1001416, 0.4f, 16.52f},
                           {22, 23, 1001413, 1001414, 5.42f, 16.51f},
                           {20, 21, 1001415, 1001416, 6.72f, 16.52f}};
    for (int i = 0; i < 4; ++i) {
        ItemBase[i] = Panel(items[i].base, items[i].baseId, items[i].x, items[i].y, 3.6f, 0.9f);
        ItemLit[i] = Panel(items[i].lit, items[i].litId, items[i].x, items[i].y, 3.6f, 0.9f);
    }
    ResolutionLeft = Panel(18, 1004157, -0.95f, 15.05f, 0.9f, 0.9f);
    ResolutionRight = Panel(19, 1004159, 2.55f, 15.05f, 0.9f, 0.9f);
    DepthLeft = Panel(18, 1004157, -0.95f, 14.05f, 0.9f, 0.9f);
    DepthRight = Panel(19, 1004159, 2.55f, 14.05f, 0.9f, 0.9f);
    MusicRowLit = Panel(26, 1001905, 1.14f, 15.8f, 8.137432f, 1.4466546f);
    SoundRowLit = Panel(27, 1001906, 1.14f, 14.55f, 8.137432f, 1.4466546f);
    // The x of both knobs is only a starting place; UpdateSoundPage moves them to the stored
    // volumes each frame.
    MusicKnob = Panel(24, 1004072, 1.1f, 15.85f, 1.8083183f, 1.8083183f);
    SoundKnob = Panel(25, 1004072, 1.1f, 14.57f, 1.8083183f, 1.8083183f);

    // Overlays start unlit. The tab hovers too: Update lights them only while the options
    // have the focus, so a menu shown with the focus on the wheel would show all three lit.
    for (long double& level : Fade) level = 0;
    // DefaultKeysLit and the two lit sound rows are not in the list because their pages set them
    // outright every frame, with no Fade level.
    for (iHandle lit : {ItemLit[0], ItemLit[1], ItemLit[2], ItemLit[3], ResolutionLeft, ResolutionRight, DepthLeft,
                        DepthRight, ApplyLit, TabHover[0], TabHover[1], TabHover[2]})
        iMeshAlphaSet(lit, 0);
    // A drag cut short by the reopening keeps the volume it reached.
    EndDrag();
    // Page and TabCursor are reset together, so the tab under the cursor is the page on show when
    // the menu opens.
    Page = opDisplay;
    TabCursor = opDisplay;
}

void TOptMenu::ShowPageOne(bool show) {
    for (iHandle mesh :
         {Plates[0], Backgrounds[0], ItemBase[0], ItemLit[0], ItemBase[1], ItemLit[1], ItemBase[2], ItemLit[2],
          ItemBase[3], ItemLit[3], ResolutionLeft, ResolutionRight, DepthLeft, DepthRight, ApplyBase, ApplyLit})
        ShowOrHide(mesh, show);
}

void TOptMenu::ShowPageTwo(bool show) {
    for (iHandle mesh : {Backgrounds[1], DefaultKeysBase, DefaultKeysLit}) ShowOrHide(mesh, show);
    // Plate 1 is shared with page three, so this method only ever shows it; ShowPage and Hide do
    // the hiding themselves.
    if (show) iMeshShow(Plates[1]);
}

void TOptMenu::ShowPageThree(bool show) {
    for (iHandle mesh : {Backgrounds[2], MusicRowLit, SoundRowLit, MusicKnob, SoundKnob}) ShowOrHide(mesh, show);
    if (show) iMeshShow(Plates[1]);
}

void TOptMenu::ShowPage() {
    // The hover panels are shown for all three tabs, as Update lights them by alpha. TabActive is
    // left out: Update shows it for the current page alone.
    for (int t = 0; t < 3; ++t) {
        iMeshShow(TabBase[t]);
        iMeshShow(TabHover[t]);
    }
    // Hides first, so a panel two pages share is never left hidden by the page after it.
    ShowPageOne(false);
    ShowPageTwo(false);
    ShowPageThree(false);
    iMeshHide(Plates[1]);
    if (Page == opDisplay) ShowPageOne(true);
    if (Page == opKeys) ShowPageTwo(true);
    if (Page == opSound) ShowPageThree(true);
}

void TOptMenu::Show() {
    // A second Show while the menu is up only refreshes the page and does not load the pictures
    // again.
    if (!Shown) HoldPictures(true);
    Shown = 1;
    ShowPage();
}

void TOptMenu::Hide() {
    Shown = 0;
    // Clears the note by Apply, so what was left of its time does not run on at the next opening.
    FullScreenNoteSeconds = 0;
    // Esc, a link or a wheel turn while a knob is held: the button may come up where no
    // options region is live, so the drag ends here and keeps its volume.
    EndDrag();
    for (int t = 0; t < 3; ++t)
        for (iHandle mesh : {TabBase[t], TabActive[t], TabHover[t]}) iMeshHide(mesh);
    ShowPageOne(false);
    ShowPageTwo(false);
    ShowPageThree(false);
    iMeshHide(Plates[1]);
    HoldPictures(false);
}

// ---- Saving ---------------------------------------------------------------------------------

void TOptMenu::EndDrag() {
    // PointerDispatch calls this every frame the button is up. Without the early return the
    // settings would be saved on each of those frames.
    if (MusicDrag == 0 && SoundDrag == 0) return;
    MusicDrag = SoundDrag = 0;
    Fe.Saved.SaveLiveSettings();
}

void TOptMenu::ApplyEditedSettings() {
    const TSettings& live = Fe.Saved.LiveSettings;
    const TSettings& edited = Fe.Saved.EditedSettings;
    // Has to be worked out before the edited record is copied over the live one, since `live` and
    // `edited` are references and would then compare equal. Resolution and depth count only when
    // full screen is chosen: going from 0 to 2 in a window leaves this false and brings up the
    // note instead.
    const bool changed =
        live.Windowed != edited.Windowed || live.DisplayOption != edited.DisplayOption ||
        live.Reserved2 != edited.Reserved2 ||
        (edited.Windowed == 0 && (live.Resolution != edited.Resolution || live.ColorDepth != edited.ColorDepth));
    // A resolution or colour depth applied in a window is kept for full screen: nothing on
    // screen changes, so Apply says so rather than seem to do nothing.
    const bool fullScreenOnly = !changed && edited.Windowed != 0 &&
                                (live.Resolution != edited.Resolution || live.ColorDepth != edited.ColorDepth);
    // Set on every Apply, so an Apply that needs no note also removes one still showing.
    FullScreenNoteSeconds = fullScreenOnly ? kNoteSeconds : 0;
    // Writes the edited record and copies it over the live one.
    Fe.Saved.ApplyEditedSettings();
    // Music that is already playing is left alone, so Apply does not start it over.
    if (!iSoundPlaying(Fe.Assets.MenuMusic)) PlayMusic(Fe.Saved.LiveSettings, Fe.Assets, "1");
    DisplayChanged = changed ? 1 : 0;
    if (DisplayChanged) {
        Fe.State.SetGameState(gsMainMenu);
        if (Fe.Window != 0) platform::MinimizeWindow(Fe.Window);
        // Only raises a flag: control returns to the caller, which finishes its own work first,
        // such as the click sound in KeyCaptureKeys.
        Fe.Shell.LeaveEngineLoop = true;
    }
}

void TOptMenu::SaveLiveSettings() {
    Fe.Saved.SaveLiveSettings();
    // ApplyEditedSettings copies the whole edited record over the live one, so without this line
    // the next Apply would undo the keys or volumes just saved. Display choices not yet applied
    // are dropped here.
    Fe.Saved.EditedSettings = Fe.Saved.LiveSettings;
}

// ---- Per frame ------------------------------------------------------------------------------

bool TOptMenu::TextsWanted() const {
    if (!Fe.MainMenu.MonitorReady()) return false;
    switch (Fe.State.GameState) {
        case gsOptionsMenu:
        case gsBindMinimizeKey:
        case gsBindLeftKey:
        case gsBindRightKey:
        case gsBindFireKey: return true;
        // WheelItem counts as well because Item holds a link while the pointer is on one, and
        // WheelItem then keeps the wheel's own choice.
        case gsMainMenu: return (Fe.MainMenu.Item == miOptions || Fe.MainMenu.WheelItem == miOptions);
        default: return false;
    }
}

void TOptMenu::UpdateDisplayPage() {
    // Read from the edited record, so the buttons show a choice as soon as it is made, before
    // Apply.
    const bool windowed = Fe.Saved.EditedSettings.Windowed != 0;
    iMeshAlphaSet(ItemBase[1], windowed ? 1 : 0);
    iMeshAlphaSet(ItemBase[0], windowed ? 0 : 1);
    const bool option = Fe.Saved.EditedSettings.DisplayOption != 0;
    iMeshAlphaSet(ItemBase[2], option ? 1 : 0);
    iMeshAlphaSet(ItemBase[3], option ? 0 : 1);

    // Each overlay keeps its own Fade level from frame to frame: 0 to 3 for these buttons, 4 to 7
    // for the arrows, 8 for Apply. Two overlays on one index would disturb each other's fade.
    for (int i = 0; i < 4; ++i)
        FadeOverlay(ItemLit[i], Fade[i], SelectedItem == odFullScreen + i, Fe.Clock.FrameFactor);
    const bool resolution = SelectedItem == odResolution, depth = SelectedItem == odColorDepth;
    FadeOverlay(ResolutionLeft, Fade[4], resolution && ResolutionArrow == asLeft, Fe.Clock.FrameFactor);
    FadeOverlay(ResolutionRight, Fade[5], resolution && ResolutionArrow == asRight, Fe.Clock.FrameFactor);
    FadeOverlay(DepthLeft, Fade[6], depth && DepthArrow == asLeft, Fe.Clock.FrameFactor);
    FadeOverlay(DepthRight, Fade[7], depth && DepthArrow == asRight, Fe.Clock.FrameFactor);
    FadeOverlay(ApplyLit, Fade[8], SelectedItem == odApply, Fe.Clock.FrameFactor);

    // Comes before iPrintsHide, so texts printed elsewhere are not hidden while the options have
    // no claim to the monitor.
    if (!TextsWanted()) return;
    iPrintsHide();
    const char* resolutionText =
        kResolutionTexts[Fe.Saved.EditedSettings.Resolution <= rs1024x768 ? Fe.Saved.EditedSettings.Resolution : 0];
    const char* depthText =
        kDepthTexts[Fe.Saved.EditedSettings.ColorDepth <= cd32Bits ? Fe.Saved.EditedSettings.ColorDepth : 0];
    // Centres the text on 1.3 by moving its start left 0.25 for each character: "800x600" has 7
    // and starts at -0.45, "1024x768" has 8 and starts at -0.7.
    PrintOptText(resolutionText, 1.3L - 0.25L * long(std::strlen(resolutionText)), 6.95L, resolution,
                 Fe.Assets.MenuFont);
    PrintOptText(depthText, 1.3L - 0.25L * long(std::strlen(depthText)), 5.65L, depth, Fe.Assets.MenuFont);
    if (FullScreenNoteSeconds > 0) {
        // The time runs only in frames that reach this point, so it stands still while the texts
        // are not wanted. The note is still printed in the frame that uses up the last of it.
        FullScreenNoteSeconds -= Fe.Clock.FrameFactor * kFrameSeconds;
        SetMenuTextColor(true);
        iPrint(kFullScreenNote, MakeVec2(3.3f, 3.65f), kNoteSize, kOptTextSpacing, Fe.Assets.MenuFont);
    }
}

void TOptMenu::UpdateKeysPage() {
    ShowOrHide(DefaultKeysLit, SelectedItem == okDefaultKeys);
    if (!TextsWanted()) return;
    iPrintsHide();
    const TSettings& live = Fe.Saved.LiveSettings;
    // The longest text, "CTRL+ALT+SHIFT+BACKSPACE", takes 24 characters and a terminator, so 48
    // leaves room.
    char text[48];
    // During the capture the text follows the modifiers held right now: Ctrl and Shift down give
    // "CTRL+SHIFT+?". Otherwise it shows the stored combination.
    if (Fe.State.GameState == gsBindMinimizeKey)
        MinimizeKeyText(Held(keys::kLeftCtrl, keys::kRightCtrl), Held(keys::kLeftAlt, keys::kRightAlt),
                        Held(keys::kLeftShift, keys::kRightShift), "?", text, sizeof text);
    else
        MinimizeKeyText(live.MinimizeCtrl, live.MinimizeAlt, live.MinimizeShift, KeyName(live.MinimizeKey), text,
                        sizeof text);
    struct Row {
        const char* text;
        long double y;
    };
    const auto name = [](int code, bool capturing) -> const char* {
        if (capturing) return "?";
        // A key without a name becomes an empty string, because the loop below passes the text to
        // strlen, which must not get null.
        const char* n = KeyName(code);
        return n ? n : "";
    };
    // Entry i belongs to item okLeftKey + i, which decides the highlighted row, so the two orders
    // must change together. Texts are centred on 5: "SPACE" starts at 5 - 0.24 * 5 = 3.8.
    const Row rows[4] = {{name(live.LeftKey, Fe.State.GameState == gsBindLeftKey), 8.2L},
                         {name(live.RightKey, Fe.State.GameState == gsBindRightKey), 7.3L},
                         {name(live.FireKey, Fe.State.GameState == gsBindFireKey), 6.35L},
                         {text, 5.45L}};
    // Printed from the minimise key up, as the rows are listed bottom first.
    for (int i = 3; i >= 0; --i)
        PrintOptText(rows[i].text, 5 - 0.24L * long(std::strlen(rows[i].text)), rows[i].y,
                     SelectedItem == okLeftKey + i, Fe.Assets.MenuFont);
}

void TOptMenu::UpdateSoundPage() {
    iMeshAlphaSet(MusicRowLit, SelectedItem == osMusic ? 1 : 0);
    iMeshAlphaSet(SoundRowLit, SelectedItem == osSound ? 1 : 0);
    // Volumes 0 to 100 map to x from -2.8 to 5.3, with 50 at 1.25. Dividing by 100.0L matters: as
    // whole numbers, every volume below 100 would give 0.
    iMeshLocationSet(MusicKnob, MakeVec3(float(Fe.Saved.LiveSettings.MusicVolume / 100.0L * 8.1L - 2.8L), 15.85f, 15));
    iMeshLocationSet(SoundKnob, MakeVec3(float(Fe.Saved.LiveSettings.SoundVolume / 100.0L * 8.1L - 2.8L), 14.57f, 15));
}

void TOptMenu::Update() {
    if (!Shown) return;
    switch (Fe.State.GameState) {
        case gsOptionsMenu:
        case gsBindMinimizeKey:
        case gsBindLeftKey:
        case gsBindRightKey:
        case gsBindFireKey:
            for (int t = 0; t < 3; ++t) {
                // The hover light needs both the tab row selected and the cursor on this tab;
                // TabActive below depends on Page alone. With the focus elsewhere the tabs keep
                // their last look.
                iMeshAlphaSet(TabHover[t], SelectedItem == kOptTabRow && TabCursor == opDisplay + t ? 1 : 0);
                ShowOrHide(TabActive[t], Page == opDisplay + t);
            }
            break;
        default: break;
    }
    // Runs in every game state while the menu is up, so the page stays current even when the focus
    // is on the wheel.
    if (Page == opDisplay) UpdateDisplayPage();
    if (Page == opKeys) UpdateKeysPage();
    if (Page == opSound) UpdateSoundPage();
}
