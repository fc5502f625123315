// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The frame clock: measures each frame against the performance counter (the tick count
// covers a counter that jumps) and turns it into the frame factor every time-scaled step
// multiplies by. The program owns one; the game and the menus read it.
#pragma once

#include <cstdint>

struct TFrameClock {
    /// Seconds per performance-counter tick (set at start-up).
    long double PerfPeriod = 0;
    int64_t PerfLast = 0, PerfNow = 0;
    uint32_t TickLast = 0, TickNow = 0;
    /// Time of the last frame in units of 13 ms.
    long double FrameFactor = 1;
    /// Phase of the in-game clock's blink in its last ten seconds.
    long double TimeBlinkPhase = 0;
    /// Seconds shown last by the in-game display (integer part of |clock| mod 60).
    int32_t HudSeconds = 0;

    /// Reads the counter's period and starts counting from now (start-up).
    void Start();
    /// Starts counting from now, so that a long pause (a level loading) is not one frame.
    void Restart();
    /// Measures the frame since the last call: sets FrameFactor and returns the seconds. A
    /// counter difference over 1 s or under 1 us takes the tick counts instead. The time is
    /// taken in whole units of 0.1 ms (the rest carried on to the next frame), so that a
    /// replay can keep it exactly.
    long double Measure();
    /// The next Measure takes `units` of 0.1 ms as the frame's time, whatever the counters say
    /// (a replay). The counters are still read.
    void ForceNextFrame(uint32_t units) { forcedUnits_ = int64_t(units); }
    /// The next Measure measures again.
    void CancelForcedFrame() { forcedUnits_ = -1; }

    /// The time of the last frame in 0.1 ms.
    uint32_t FrameUnits = 130;

private:
    int64_t forcedUnits_ = -1;
    long double carry_ = 0;  ///< units measured and not yet given to a frame
};
