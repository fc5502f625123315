// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// GameState: one byte saying what the whole program does, and the state groups.
#pragma once

#include <cstdint>

enum GameStateValue : uint8_t {
    gsNone = 0,  ///< before the program set its first state
    gsStartGameMenu = 1,
    gsPlaying = 3,
    gsMainMenu = 4,
    gsOptionsMenu = 5,
    gsHelpMenu = 7,
    gsBindMinimizeKey = 9,
    gsExitConfirm = 10,
    gsRecordsMenu = 11,
    gsClearRecordsConfirm = 12,
    gsPaused = 13,
    gsExitGameMenu = 15,
    gsNameEntry = 18,
    gsNameEntryName = 19,
    gsNameEntryCountry = 20,
    gsAskSendResult = 23,
    gsSendingResult = 25,
    gsSendFailed = 26,
    gsBindLeftKey = 27,
    gsBindRightKey = 28,
    gsBindFireKey = 29,
};

/// The difficulty chosen in the start-game menu (Difficulty); the records keep a table each.
enum TDifficulty : uint8_t {
    dfEasy = 0,
    dfNormal = 1,
    dfHard = 2,
};

/// The mouse button clicked this frame (ClickedButton).
enum TMouseButton : uint8_t {
    mbNone = 0,
    mbLeft = 1,
    mbRight = 2,
};

/// What a change of state brings with it (the pause, the resume, the way back to the menus
/// after a game). The program supplies its steps at construction; without steps a change is
/// only the new value.
class TStateSteps {
public:
    virtual ~TStateSteps() = default;
    /// After GameState took the value `state` (different from `previous`).
    virtual void Entered(uint8_t state, uint8_t previous) = 0;
    /// A new game is about to start (the first thing StartNewGame does): the program seeds the
    /// random generator for it and starts recording it.
    virtual void GameStarting() {}
};

/// What the whole program does, and what goes with it. The program owns one (TProgram::State)
/// for the whole run, kept across engine reopenings; the game, the high scores and the front
/// end reach it by reference. Main thread only.
class TProgramState {
public:
    /// The program changes it only through SetGameState (tests may set it directly to set up
    /// a scene). Zero until the first scene start-up sets the main menu.
    uint8_t GameState = 0;
    /// The difficulty chosen in the start-game menu (TDifficulty; dfEasy when the program
    /// starts): the game in play reads it for its lives and its monsters, the high scores for
    /// their table.
    uint8_t Difficulty = 0;
    /// The mouse button clicked this frame (TMouseButton). Written every frame by the click
    /// dispatch before the game's update, which fires with it.
    uint8_t ClickedButton = 0;

    /// Every change of the program's state goes through here, so that what a state needs on
    /// entering and leaving it is done in one place (the steps installed, if any).
    void SetGameState(uint8_t state);
    /// Installs the steps (null: none). The caller keeps them alive while installed.
    void SetSteps(TStateSteps* steps) { Steps = steps; }
    /// The steps installed now (null: none).
    TStateSteps* InstalledSteps() const { return Steps; }
    /// Tells the steps installed, if any, that a new game is about to start.
    void NotifyGameStarting();

private:
    TStateSteps* Steps = nullptr;
};

inline bool InMenuGroup(uint8_t s) {
    return s <= gsStartGameMenu || (s >= gsMainMenu && s <= gsClearRecordsConfirm) ||
           (s >= gsBindLeftKey && s <= gsBindFireKey);
}
inline bool InNameEntryGroup(uint8_t s) { return s >= gsNameEntry && s <= gsNameEntryCountry; }
inline bool InExitGameMenuGroup(uint8_t s) {
    return s == gsExitGameMenu || s == gsAskSendResult || s == gsSendingResult || s == gsSendFailed;
}
inline bool InInGameGroup(uint8_t s) { return s == gsPlaying || s == gsPaused || s == gsExitGameMenu; }
