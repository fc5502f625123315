// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The help pages on the monitor: six pages, a previous and a next button.
// Init resets the state then builds; Build makes the engine objects (again after an engine
// reopening, state kept); Show, Hide; Update runs one frame in the menu states.
#pragma once

#include <cstdint>

#include "engine/engine.h"
#include "ui/menu.h"

class TFrontEnd;

/// SelectedItem of the help, and its regions' Button (0: none).
enum THelpItem : uint8_t {
    hiPrevious = 1,
    hiNext = 2,
};

class THelpMenu : public TMenu {
public:
    /// `frontEnd` owns the menu.
    explicit THelpMenu(TFrontEnd& frontEnd) : Fe(frontEnd) {}

    void Init() override;
    void Build() override;
    void Show() override;
    void Hide() override;
    void Update() override;
    /// back: 1 -> 6, else down one; forward: 6 -> 1, else up one. Plays MonitorClickSound.
    void TurnPage(bool back);
    /// Walks to the button on that side, or turns the page when already there; then plays
    /// MonitorMoveSound.
    void StepSelection(bool left);

    uint8_t SelectedItem = hiPrevious;  ///< THelpItem
    uint8_t Page = 1;                   ///< 1..6
    iHandle Pages[6] = {};
    iHandle PrevBase = 0, NextBase = 0, PrevLit = 0, NextLit = 0;
    long double Fade[2] = {};  ///< previous, next
    uint8_t Shown = 0;

private:
    TFrontEnd& Fe;
};
