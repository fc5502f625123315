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
    /// counter difference over 1 s or under 1 us takes the tick counts instead.
    long double Measure();
};
