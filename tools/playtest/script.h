// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The playtest input script: one action a line, "at FRAME ACTION ...", '#' starts a comment.
// docs/playtest.md describes the format.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

struct ScriptAction {
    int frame = 0;          ///< delivered before the run phase of this frame (1-based)
    platform::Event event;  ///< what the program receives
    int bonus = 0;          ///< 1..17: the bat catches a bonus of this kind instead
    int monster = 0;        ///< 1..3: a monster of this kind is put at (x, z) instead
    int drop = 0;           ///< 1..17: a bonus of this kind starts falling at (x, z) instead
    float x = 0, z = 0;     ///< on the field, in world units as the dump gives them
};

/// DirectInput scan code of a key name ("Left", "Space", "Esc", "F12", "A", "Key7") or of a
/// number 1..255 (taken as the scan code itself). 0 when unknown.
int32_t KeyCodeFromName(const std::string& name);

/// The mouse button of "left" or "right" (0, 1); -1 for anything else.
int32_t MouseButtonFromName(const std::string& name);

/// platform::PadButton of a pad button's name ("a", "start", "dpleft"; "left" for the d-pad's
/// left), without regard to case; -1 when unknown.
int32_t PadButtonFromName(const std::string& name);

/// Parses a whole script. False with `error` naming the line on the first bad line. The
/// actions come out in frame order, lines of one frame in their written order.
bool ParseScript(const std::string& text, std::vector<ScriptAction>* actions, std::string* error);
