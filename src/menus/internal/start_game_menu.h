// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The start-game menu on the monitor: three game modes and play.
// Init resets the state then builds; Build makes the engine objects (again after an engine
// reopening, state kept); Show, Hide; Update runs one frame in the menu states.
#pragma once

#include <cstdint>

#include "engine/engine.h"
#include "ui/menu.h"

class TFrontEnd;

/// SelectedItem of the start-game menu, and its regions' Button (0: none): play, then the
/// mode buttons in the order of the difficulties.
enum TStartGameItem : uint8_t {
    siPlay = 1,
    siEasyMode = 2,
    siNormalMode = 3,
    siHardMode = 4,
};

class TStartGameMenu : public TMenu {
public:
    /// `frontEnd` owns the menu.
    explicit TStartGameMenu(TFrontEnd& frontEnd) : Fe(frontEnd) {}

    void Init() override;
    void Build() override;
    void Show() override;
    void Hide() override;
    void Update() override;
    /// A mode button (siEasyMode..siHardMode): Mode and Difficulty := its difficulty.
    void ChooseMode(uint8_t item);
    /// Play: Confirmed := 1, Hide, the monitor rises; the game starts at the top.
    void ConfirmStart();

    uint8_t SelectedItem = siPlay;  ///< TStartGameItem
    iHandle PlayBase = 0, PlayLit = 0, Title = 0;
    iHandle ModeBase[3] = {}, ModeMark[3] = {}, ModeLit[3] = {};
    long double Fade[4] = {};  ///< highlight levels of items 1..4
    uint8_t Mode = 0;          ///< the mode last chosen here, 0..2
    uint8_t Confirmed = 0;     ///< a confirmed start is being animated: input is frozen
    /// On the monitor: set by Show, cleared by Hide and Build; its pointer regions and the Up
    /// key into it need it (an unseen play button must not start a game).
    uint8_t Shown = 0;

private:
    TFrontEnd& Fe;
};
