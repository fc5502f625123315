// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// One platform event, filled in a line, for tests that feed or record input.
#pragma once

#include <cstdint>

#include "platform/platform.h"

inline platform::Event MakeEvent(platform::EventType type, int32_t value = 0, float x = 0, float y = 0, float dx = 0) {
    platform::Event e;
    e.type = type;
    e.value = value;
    e.x = x;
    e.y = y;
    e.dx = dx;
    return e;
}
