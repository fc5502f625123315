// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Steps the keyboard, pointer and click dispatch share.
#pragma once

#include <cstdint>

class TFrontEnd;

/// The bits of HeldModifiers, and of the minimise key's modifiers as the keys compare them.
enum TModifierBit : uint8_t {
    mkShift = 1,
    mkAlt = 2,
    mkCtrl = 4,
};

/// If Item is a link button (miTellAFriend or after), Item := WheelItem: the focus goes back
/// to the wheel.
void RestoreWheelItem(TFrontEnd& fe);
/// GameState := gsMainMenu, RestoreWheelItem, the menu's selection := 0; the monitor stays down
/// with the menu on it, without the focus.
void BackToWheel(TFrontEnd& fe, uint8_t& menuSelection);
/// The same for a menu that cleared its own selection (the records table).
void BackToWheel(TFrontEnd& fe);
/// The selection of the menu of wheel face `item` := 0 (miStartGame, miHelp, miExit,
/// miOptions; the records face has none), so that the menu shown when the wheel stops does not
/// take the focus.
void ClearFaceMenuSelection(TFrontEnd& fe, uint8_t item);
/// Held modifiers as a set of TModifierBit.
uint8_t HeldModifiers();
