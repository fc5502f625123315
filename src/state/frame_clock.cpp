#include "state/frame_clock.h"

#include <cmath>

#include "platform/platform.h"
#include "state/frame_time.h"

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
    FrameFactor = dt / kFrameSeconds;
    return dt;
}
