// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "state/frame_clock.h"

#include <cmath>

#include "platform/platform.h"
#include "state/frame_time.h"

// Turns counter readings into frame times. Start sets the period and, through Restart, the first
// readings; each Measure takes the difference from the last ones and moves them on. Start has to
// come first: with a period of 0 every difference is 0 and the tick counts take over.
void TFrameClock::Start() {
    const int64_t frequency = platform::PerformanceFrequency();
    PerfPeriod = frequency > 0 ? 1.0L / static_cast<long double>(frequency) : 0;
    Restart();
}

void TFrameClock::Restart() {
    PerfLast = platform::PerformanceCounter();
    TickLast = platform::TickCount();
}

long double TFrameClock::Measure() {
    PerfNow = platform::PerformanceCounter();
    TickNow = platform::TickCount();
    long double dt = static_cast<long double>(PerfNow - PerfLast) * PerfPeriod;
    PerfLast = PerfNow;
    if (std::fabs(dt) > 1.0L || std::fabs(dt) < 0.000001L) {
        // Unsigned difference: right across the tick count's wrap-around.
        const uint32_t ticks = TickNow - TickLast;
        dt = static_cast<long double>(ticks) / 1000.0L;
    }
    TickLast = TickNow;

    int64_t units;
    // A forced time serves one frame and leaves the carry untouched; 0 is a valid forced time, so
    // -1 marks none.
    if (forcedUnits_ >= 0) {
        units = forcedUnits_;
        forcedUnits_ = -1;
    } else {
        carry_ += dt * 10000.0L;
        if (!(carry_ >= 0)) carry_ = 0;        // a clock gone backwards, or not a number
        if (carry_ > 4.0e8L) carry_ = 4.0e8L;  // over 11 hours in one frame
        // Rounding can leave a negative rest: 130.4 units give 130 and carry 0.4, then another
        // 130.4 make 130.8, giving 131 and carrying -0.2.
        units = static_cast<int64_t>(std::llroundl(carry_));
        carry_ -= static_cast<long double>(units);
    }
    FrameUnits = uint32_t(units);
    dt = static_cast<long double>(units) / 10000.0L;
    FrameFactor = dt / kFrameSeconds;
    return dt;
}
