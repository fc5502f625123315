// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Steps the keyboard, pointer and click dispatch share.
#pragma once

#include <cstdint>

class TFrontEnd;

/// If Item is a link button (6 or more), Item := WheelItem: the focus goes back to the wheel.
void RestoreWheelItem(TFrontEnd& fe);
/// GameState := gsMainMenu, RestoreWheelItem, the menu's selection := 0; the monitor stays down
/// with the menu on it, without the focus.
void BackToWheel(TFrontEnd& fe, uint8_t& menuSelection);
/// The selection of the menu of wheel face `item` := 0 (start-game 1, help 2, exit 4,
/// options 5; the records face has none), so that the menu shown when the wheel stops does not
/// take the focus.
void ClearFaceMenuSelection(TFrontEnd& fe, uint8_t item);
/// Held modifiers as a set: 1 Shift, 2 Alt, 4 Ctrl.
uint8_t HeldModifiers();
