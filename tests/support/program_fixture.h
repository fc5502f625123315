// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The headless engine under a program made fresh for the test: a working folder of the test's
// own, the fake clock, and the window the engine opens in. Each fixture opens the engine on the
// backends it watches (OpenEngineOn) in its own SetUp, after this one's.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/engine.h"
#include "engine/internal/backend.h"
#include "platform/platform.h"
#include "scene/program.h"
#include "temp_folder.h"

class TProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.emplace();
        platform::SetHeadless(true);
        platform::SetClock(&clock);
    }
    void TearDown() override {
        CloseTheEngine();
        engine::UseBackends(engine::CreateHeadlessRender(), engine::CreateHeadlessSound());
        platform::SetClock(nullptr);
        folder_.reset();
    }

    /// Every engine handle dies with it; the program's objects keep their state.
    void CloseTheEngine() {
        i3ImpactClose();
        platform::DestroyWindow(window);
    }

    platform::FakeClock clock;
    int32_t window = 0;

public:
    /// Made with the fixture and dropped with it, after the engine is closed.
    std::unique_ptr<TProgram> ownedProgram = std::make_unique<TProgram>();
    TProgram& program = *ownedProgram;

private:
    /// Entered in SetUp and left in TearDown.
    std::optional<TempFolder> folder_;
};
