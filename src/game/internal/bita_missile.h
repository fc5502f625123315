// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// TBitaMissile: one of the bat's ten missiles, a flat quad flying up the field.
#pragma once

#include <cstdint>

#include "engine/engine.h"

class TGame;

class TBitaMissile {
public:
    /// The game the object belongs to; TGame sets it when it makes or pools the object.
    TGame* Owner = nullptr;

    /// Makes the quad (hidden) and clears Active. Engine open; called by the bat's Build.
    void Build();
    /// The same steps after an engine reopening: a missile in flight is gone.
    void Rebuild();
    /// One frame of flight (gsPlaying): strikes the first block, then the first enemy, closer
    /// than 7; flies one unit per frame factor; gone past z -160 or when the bat explodes.
    void Update();

    long double X = 0, Y = 0, Z = 0;  ///< world units; set by the bat when fired
    iHandle Mesh = 0;
    uint8_t Active = 0;

private:
    void End();
};
