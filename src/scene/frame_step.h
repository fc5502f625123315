// The run-phase step: frame time, input, menu background, updates, in-game display, render.
#pragma once

#include <cstdint>

/// Seconds per performance-counter tick.
extern long double PerfPeriod;
extern int64_t PerfLast, PerfNow;
extern uint32_t TickLast, TickNow;
/// Time of the last frame in units of 13 ms; every time-scaled step multiplies by it.
extern long double FrameFactor;
extern long double TimeBlinkPhase;
/// Seconds shown last by the in-game display (integer part of |clock| mod 60).
extern int32_t HudSeconds;

/// Called once per run phase by the main loop.
void FrameStep();
/// Frame-time measurement alone (step 1 of the frame step); returns the seconds measured.
long double MeasureFrameTime();
/// "mm:ss" with a leading "-" for a negative clock, as the in-game display prints it.
void FormatClock(long double clock, char* out, int size);
