// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The game's clock. A frame is measured in units of 13 ms (the frame factor, FrameFactor);
// every time-scaled step multiplies it by one of the rates below, so these are the only
// places the frame length is written down.
#pragma once

/// Seconds in one frame unit: timers counted in seconds step by this times the frame factor.
constexpr long double kFrameSeconds = 0.013L;
/// Level clock units in one frame unit (the level clock and the block paths run on it; a
/// clock unit is a little shorter than a second).
constexpr long double kClockUnitsPerFrame = 0.01333L;
/// The physics step a game starts with, and the one it resumes with after the in-game exit
/// menu froze the simulation (1/75 s). The two differ in the seventh decimal, as they
/// always have; unifying them would move every body by a hair.
constexpr float kGamePhysicsStep = 0.013333f;
constexpr float kResumedPhysicsStep = 1.0f / 75.0f;
