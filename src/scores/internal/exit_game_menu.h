// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The small yes/no panel over the playing field: "Exit To Menu?" during a game, then after a
// stored high score the question whether to send it, "Please wait..." while it is sent and
// "Can't connect" when the server did not answer.
// Init resets the state then builds; Build makes the engine objects (again after an engine
// reopening, state kept); Show, Hide; Update runs one frame in the exit-game states.
#pragma once

#include <cstdint>

#include "engine/engine.h"
#include "ui/menu.h"

class TScores;

/// SelectedItem of the in-game exit menu and of the send question, and their regions'
/// Button.
enum TExitGameItem : uint8_t {
    giYes = 1,  ///< the left button
    giNo = 2,   ///< the right button
};

class TExitGameMenu : public TMenu {
public:
    /// `scores` owns the menu.
    explicit TExitGameMenu(TScores& scores) : Scores(scores) {}

    void Init() override;
    void Build() override;
    void Show() override;
    void Hide() override;
    void Update() override;

    /// giYes becomes giNo and giNo giYes (anything else stays); plays the monitor click sound.
    void ToggleSelection();
    /// Yes in gsExitGameMenu: the high-score check of the game so far, then the name entry or
    /// the main menu.
    void LeaveGame();
    /// No (or Esc) in gsExitGameMenu: back to play (the change of state resumes the game).
    void Resume();

    uint8_t SelectedItem = giYes;  ///< TExitGameItem
    /// Engine handles, made by Build and never freed by the menu.
    iHandle Button1Base = 0, Button2Base = 0, Button1Overlay = 0, Button2Overlay = 0, Backdrop = 0;
    long double Fade1 = 0, Fade2 = 0;

private:
    TScores& Scores;
};
