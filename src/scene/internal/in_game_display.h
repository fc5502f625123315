// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The in-game display: the score, lives, missiles, speed, level and clock printed over the
// field, and the sign of a lost life.
#pragma once

#include <cstdint>

#include "game/game.h"
#include "state/frame_clock.h"
#include "state/game_state.h"
#include "state/shared_assets.h"

class TInGameDisplay {
public:
    /// `assets`, `clock`, `state` and `game` are the program's and outlive the display.
    TInGameDisplay(TSharedAssets& assets, TFrameClock& clock, TProgramState& state, TGame& game);
    TInGameDisplay(const TInGameDisplay&) = delete;
    TInGameDisplay& operator=(const TInGameDisplay&) = delete;

    /// This frame's display of the game in play (the frame step has hidden the last frame's
    /// lines). Runs the clock's blink and the lost life's sign on, and notes the seconds it
    /// printed (`TFrameClock::HudSeconds`) for the overtime penalty.
    void Print();

private:
    /// The sign of a lost life, while it lasts: the lives in red and "-1 LIFE" by the bat.
    void PrintLifeSign();

    TSharedAssets& assets_;
    TFrameClock& clock_;
    TProgramState& state_;
    TGame& game_;
};

/// "mm:ss" with a leading "-" for a negative clock, as the in-game display prints it.
/// `out` holds at least 16 characters.
void FormatClock(long double clock, char* out, int size);
/// The seconds within the minute of a level clock as the display prints it: 0 for a clock
/// that is not finite, or too large to print.
int32_t ClockSecondsShown(long double clock);
