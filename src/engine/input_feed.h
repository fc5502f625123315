// How platform events reach the engine's input state. The program's message pump hands every
// event it takes to FeedEvent; the engine keeps the key, button and pointer state from them
// and latches clicks for the next i3ImpactMain.
#pragma once

#include "platform/platform.h"

namespace engine {

/// Ignores events that are not input. Allowed at any time, engine open or not.
void FeedEvent(const platform::Event& event);
/// Forgets every key and button held (focus lost, engine reopened).
void ReleaseAllInput();

}  // namespace engine
