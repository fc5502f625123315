// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The options menu on the monitor: three pages chosen by tabs (display, keys, sound).
// Display choices edit the edited settings and take effect when applied (the engine may be
// reopened); key and volume changes go to the live settings and are saved at once.
// Init resets the state then builds; Build makes the engine objects (again after an engine
// reopening; the page returns to 1, the drags and the shown flag are cleared); Show, Hide;
// Update runs one frame in the menu states.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/engine.h"
#include "ui/menu.h"

/// The options selection value that means the row of page tabs.
constexpr uint8_t kOptTabRow = 50;

/// The options menu's Page; the tabs (TabCursor, a tab region's Button) count the same way.
enum TOptPage : uint8_t {
    opDisplay = 1,
    opKeys = 2,
    opSound = 3,
};

/// SelectedItem on the display page, in the order the arrow keys walk them (0: none). A
/// page-1 pointer region's Button is one of these.
enum TOptDisplayItem : uint8_t {
    odFullScreen = 1,
    odWindowed = 2,
    odOptionOn = 3,  ///< the second switch (DisplayOption)
    odOptionOff = 4,
    odResolution = 5,
    odColorDepth = 6,
    odApply = 7,
};

/// SelectedItem on the keys page (0: none); also a page-2 region's Button.
enum TOptKeysItem : uint8_t {
    okLeftKey = 1,
    okRightKey = 2,
    okFireKey = 3,
    okMinimizeKey = 4,
    okDefaultKeys = 5,
};

/// SelectedItem on the sound page (0: none); also a page-3 region's Button.
enum TOptSoundItem : uint8_t {
    osMusic = 1,
    osSound = 2,
};

/// The first item of every page (odFullScreen, okLeftKey, osMusic), where the focus goes from
/// the tab row.
constexpr uint8_t kOptFirstItem = 1;

/// Which arrow of the resolution or colour depth row was used last (ResolutionArrow,
/// DepthArrow, a region's Side).
enum TArrowSide : uint8_t {
    asLeft = 0,
    asRight = 1,
};

class TFrontEnd;

class TOptMenu : public TMenu {
public:
    /// `frontEnd` owns the menu.
    explicit TOptMenu(TFrontEnd& frontEnd) : Fe(frontEnd) {}

    void Init() override;
    void Build() override;
    void Show() override;
    void Hide() override;
    void Update() override;
    /// Shows the tabs and the panels of Page, hides those of the other pages.
    void ShowPage();
    /// Writes the edited settings, starts the menu music if it is silent, sets DisplayChanged
    /// when the engine must reopen, copies the edited settings over the live ones; on a
    /// display change the focus goes to the wheel, the window is minimised and the main loop
    /// is asked to reopen the engine.
    void ApplyEditedSettings();
    /// Writes the live settings, then copies them over the edited ones (unapplied display
    /// choices are dropped).
    void SaveLiveSettings();
    /// Ends a slider drag, however it ends (button up, Hide, Build): the volume the knob
    /// reached is saved once. Nothing when no knob is dragged.
    void EndDrag();
    /// The name of a key by scan code ("ESCAPE", "Q", "F12", "LEFT"...); nullptr for a key
    /// without a name.
    static const char* KeyName(int scanCode);
    /// The minimise key's text: "CTRL+", "ALT+", "SHIFT+" (in that order) for the modifiers
    /// set, then the key's name (or "?" while capturing). Writes at most `size` bytes.
    static void MinimizeKeyText(bool ctrl, bool alt, bool shift, const char* key, char* out, int size);

    uint8_t SelectedItem = kOptFirstItem;                   ///< focused item of the page; kOptTabRow: the tab row
    uint8_t Page = opDisplay;                               ///< TOptPage
    uint8_t TabCursor = opDisplay;                          ///< the tab in focus on the tab row
    uint8_t ResolutionArrow = asLeft, DepthArrow = asLeft;  ///< TArrowSide
    uint8_t DisplayChanged = 0;                             ///< the display settings changed: the engine must reopen
    int32_t MusicStepTick = 0, SoundStepTick = 0;           ///< ms tick of the last held-key step
    uint8_t Shown = 0;
    uint8_t MusicDrag = 0, SoundDrag = 0;  ///< a slider knob follows the pointer
    /// Seconds left of the note by Apply that a resolution or colour depth applied in a
    /// window is kept for full screen (saved, nothing to see now); 0: no note.
    long double FullScreenNoteSeconds = 0;
    /// Highlight levels: items 1..4 of page 1, row 5 left/right, row 6 left/right, apply.
    long double Fade[9] = {};

    iHandle Backgrounds[3] = {};  ///< pages 1..3
    iHandle Plates[2] = {};       ///< under the pages: the display page's (its second switch), the others'
    iHandle ApplyBase = 0, ApplyLit = 0;
    iHandle DefaultKeysBase = 0, DefaultKeysLit = 0;
    iHandle TabBase[3] = {}, TabActive[3] = {}, TabHover[3] = {};
    iHandle ItemBase[4] = {}, ItemLit[4] = {};  ///< page 1 items 1..4
    iHandle ResolutionLeft = 0, ResolutionRight = 0, DepthLeft = 0, DepthRight = 0;
    iHandle MusicRowLit = 0, SoundRowLit = 0;
    iHandle MusicKnob = 0, SoundKnob = 0;

private:
    void UpdateDisplayPage();
    void UpdateKeysPage();
    void UpdateSoundPage();
    bool TextsWanted() const;
    void ShowPageOne(bool show);
    void ShowPageTwo(bool show);
    void ShowPageThree(bool show);
    /// A panel made by Build without its picture; Show reads the picture, Hide gives it back.
    iHandle Panel(uint16_t image, int32_t number, float x, float y, float width, float height);
    /// Reads the panels' pictures (show) or gives them back: some 11 MiB the renderer would
    /// otherwise hold all the time for a menu rarely opened.
    void HoldPictures(bool hold);

    struct TPanelPicture {
        iHandle mesh;
        uint16_t image;  ///< in the options' pack
        int32_t number;
    };
    std::vector<TPanelPicture> pictures_;  ///< filled by Build, one entry per panel
    TFrontEnd& Fe;
};
