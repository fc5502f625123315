// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The program's state byte and the steps its changes run.
#include "state/game_state.h"

void TProgramState::SetGameState(uint8_t state) {
    const uint8_t previous = GameState;
    GameState = state;
    if (Steps != nullptr && state != previous) Steps->Entered(state, previous);
}

void TProgramState::NotifyGameStarting() {
    if (Steps != nullptr) Steps->GameStarting();
}
