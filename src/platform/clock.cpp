// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The system clock (SDL's performance counter and tick count) and the replaceable clock.
#include <SDL.h>

#include <atomic>

#include "platform/platform.h"

namespace platform {
namespace {

class SystemClock : public Clock {
public:
    int64_t Counter() override { return int64_t(SDL_GetPerformanceCounter()); }
    int64_t CounterFrequency() override { return int64_t(SDL_GetPerformanceFrequency()); }
    uint32_t Ticks() override { return SDL_GetTicks(); }
    void Sleep(uint32_t ms) override { SDL_Delay(ms); }
};

SystemClock systemClock;
/// Read from any thread (the submission worker reads the clock); replaced on the main thread.
std::atomic<Clock*> currentClock{&systemClock};

}  // namespace

Clock& GetClock() { return *currentClock.load(std::memory_order_acquire); }

void SetClock(Clock* clock) { currentClock.store(clock ? clock : &systemClock, std::memory_order_release); }

}  // namespace platform
