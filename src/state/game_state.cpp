// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The program's one state byte. Zero until the first scene start-up sets the main menu.
#include "state/game_state.h"

uint8_t GameState = 0;
uint8_t Difficulty = 0;
uint8_t ClickedButton = 0;

namespace {
TStateSteps* InstalledSteps = nullptr;
}  // namespace

void SetStateSteps(TStateSteps* steps) { InstalledSteps = steps; }

TStateSteps* InstalledStateSteps() { return InstalledSteps; }

void SetGameState(uint8_t state) {
    const uint8_t previous = GameState;
    GameState = state;
    if (InstalledSteps != nullptr && state != previous) InstalledSteps->Entered(state, previous);
}

void NotifyGameStarting() {
    if (InstalledSteps != nullptr) InstalledSteps->GameStarting();
}
