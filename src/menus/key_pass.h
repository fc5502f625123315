// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// One pass of the keyboard dispatch: the tick it started on and the keys acted on so far.
#pragma once

#include <array>
#include <cstdint>

/// The front end owns one; the keyboard dispatch starts a pass on it every frame.
class TKeyPass {
public:
    /// Reads the tick count once and forgets which keys were acted on.
    void Begin();
    /// The tick count read at the start of the pass (milliseconds).
    uint32_t Tick() const { return PassTick; }
    /// True when the key was pressed this frame and no earlier step of this pass acted on it;
    /// a true answer marks it acted on, so one press does one thing per pass.
    bool Clicked(int32_t code);
    /// The first key pressed this frame and not acted on, scanning the codes 1 to 255 upward;
    /// 0 when none.
    int32_t FirstClicked() const;

private:
    uint32_t PassTick = 0;
    std::array<bool, 256> ActedOn{};
};
