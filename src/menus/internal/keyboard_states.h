// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Inside the keyboard dispatch: the pass's key tests and the handlers of each state group.
#pragma once

#include <cstdint>

class TFrontEnd;

namespace keys {

/// DirectInput scan codes the dispatch tests.
enum Code : int32_t {
    kEsc = 1,
    kKey1 = 2,  ///< the digit row: 1 .. 9, then 0 (11)
    kKey0 = 11,
    kBackspace = 14,
    kP = 25,
    kEnter = 28,
    kLeftCtrl = 29,
    kLeftShift = 42,
    kRightShift = 54,
    kLeftAlt = 56,
    kSpace = 57,
    kRightCtrl = 157,
    kRightAlt = 184,
    kPause = 197,
    kUp = 200,
    kLeft = 203,
    kRight = 205,
    kDown = 208,
};

}  // namespace keys

/// The game and the dialogs over it: gsPlaying, gsPaused, gsExitGameMenu, gsAskSendResult,
/// gsSendFailed.
void GameKeys(TFrontEnd& fe);
