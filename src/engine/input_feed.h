// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// How platform events reach the engine's input state. The program's message pump hands every
// event it takes to FeedEvent; the engine keeps the key, button and pointer state from them
// and latches clicks for the next i3ImpactMain.
//
// Game pads press keys, so that every reader of the keys works with a pad alone:
//
//   d-pad or left stick up / down      Up / Down arrow
//   d-pad or left stick left / right   Left / Right arrow, and the game's own keys set by
//                                      iPadKeysSet (the bat's move keys in play)
//   A                                  Enter, and the game's own key (the fire key in play)
//   B                                  Esc
//   Start                              Pause
//
// The stick holds a direction past half way and lets it go below a third. A pad that is
// unplugged lets go of everything it held.
#pragma once

#include "platform/platform.h"

namespace engine {

/// Ignores events that are not input. Allowed at any time, engine open or not.
void FeedEvent(const platform::Event& event);
/// Forgets every key and button held (focus lost, engine reopened).
void ReleaseAllInput();

}  // namespace engine
