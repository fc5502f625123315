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
    siLevelSet = 5,  ///< the level set's line, there only when more than one set is found
};

/// The level set's line: which way a step goes (its regions' Side).
enum TLevelSetStep : uint8_t {
    lsBack = 0,     ///< its left arrow
    lsForward = 1,  ///< its right arrow
    lsLine = 2,     ///< the line itself: forward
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
    /// True when there is a choice of level sets, so the menu has the set's line.
    bool HasLevelSetLine() const;
    /// The next (`step` 1) or previous (-1) set put in play. One that cannot be played keeps
    /// the set in play, says why on the monitor for a few seconds (and in the log); the next
    /// step goes on from it.
    void StepLevelSet(int step);

    uint8_t SelectedItem = siPlay;  ///< TStartGameItem
    iHandle PlayBase = 0, PlayLit = 0, Title = 0;
    iHandle ModeBase[3] = {}, ModeMark[3] = {}, ModeLit[3] = {};
    long double Fade[4] = {};  ///< highlight levels of items 1..4
    uint8_t Mode = 0;          ///< the mode last chosen here, 0..2
    uint8_t Confirmed = 0;     ///< a confirmed start is being animated: input is frozen
    /// On the monitor: set by Show, cleared by Hide and Build; its pointer regions and the Up
    /// key into it need it (an unseen play button must not start a game).
    uint8_t Shown = 0;

    /// Seconds left of the refusal shown under the set's line; 0 or less: none.
    long double LevelSetMessageSeconds = 0;

private:
    void PrintLevelSetLine();
    void MakeLevelSetTexts();
    TFrontEnd& Fe;
    /// The set's line and the refusal as printed: made at a choice, so that a frame only
    /// prints them.
    char setLine_[64] = {};
    char setMessage_[64] = {};
    int lastTried_ = -1;    ///< the set a refused step tried; -1: step from the set in play
    bool printed_ = false;  ///< the set's line is among the printed texts
};
