// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Key presses as the harness's players (the autopilot, the wanderer) give them: events posted
// through the same path as a script's, so the same seed gives the same run.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"

/// Appends the press (down) or the release of `key` (a scan code) in `window` to `out`.
inline void PushKey(int32_t window, int32_t key, bool down, std::vector<platform::Event>* out) {
    platform::Event e;
    e.type = down ? platform::EventType::KeyDown : platform::EventType::KeyUp;
    e.window = window;
    e.value = key;
    out->push_back(e);
}

/// Appends a press of `key` and its release, taken in the same frame.
inline void PushKeyTap(int32_t window, int32_t key, std::vector<platform::Event>* out) {
    PushKey(window, key, true, out);
    PushKey(window, key, false, out);
}
