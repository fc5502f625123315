// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "measure/timing_render.h"

#include "measure/process_stats.h"
#include "playtest/forwarding_render.h"

namespace {

// Passes drawing on to the wrapped renderer and records in the caller's PresentLog when pictures
// come out. Render and Wipe each forward first and then call Presented, so the first time stamp
// includes the inner call.
class TimingRender final : public TForwardingRender {
public:
    TimingRender(std::unique_ptr<engine::RenderBackend> inner, PresentLog* log)
        : TForwardingRender(std::move(inner)), log_(log) {}

    void Render(const engine::WorldState& world, float dt) override {
        TForwardingRender::Render(world, dt);
        Presented();
    }
    void Wipe(float r, float g, float b) override {
        TForwardingRender::Wipe(r, g, b);
        Presented();
    }

private:
    void Presented() {
        // Zero stands for no picture yet, so later calls keep the first time and only raise the
        // count.
        if (log_->firstPresentNs == 0) log_->firstPresentNs = SteadyNs();
        ++log_->presents;
    }

    PresentLog* log_;
};

}  // namespace

std::unique_ptr<engine::RenderBackend> WrapForTiming(std::unique_ptr<engine::RenderBackend> inner, PresentLog* log) {
    return std::make_unique<TimingRender>(std::move(inner), log);
}
