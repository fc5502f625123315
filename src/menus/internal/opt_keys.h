// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The options menu's keys: moving through the tabs and the three pages, pressing their
// buttons, stepping the volume sliders with held arrows, and the four key-capture states that
// wait for a new move-left, move-right, fire or minimise key. Part of the keyboard pass.
#pragma once

#include <cstdint>

class TFrontEnd;

/// gsOptionsMenu.
void OptionsMenuKeys(TFrontEnd& fe);
/// gsBindMinimizeKey, gsBindLeftKey, gsBindRightKey, gsBindFireKey.
void KeyCaptureKeys(TFrontEnd& fe);

/// A key that may minimise the game: the digit row with its neighbours, the letter rows,
/// F1 to F10 with Num Lock, F11, F12.
bool AcceptedMinimizeKey(int32_t code);
/// A key that may move or fire: a letter, Space, Left arrow, Right arrow.
bool AcceptedGameKey(int32_t code);
/// The letter rows: 16..25, 30..38, 44..50.
bool LetterKey(int32_t code);
