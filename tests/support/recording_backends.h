// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Backends that record what the engine core hands them, and a fixture that opens the engine
// on them in a headless window.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/internal/backend.h"
#include "engine/internal/world_state.h"
#include "platform/platform.h"
#include "stub_render.h"

/// Headless drawing that keeps the printed texts of the last frame.
class RecordingRender : public StubRender {
public:
    void Render(const engine::WorldState& world, float) override {
        if (texts) *texts = world.texts;
    }

    std::vector<engine::PrintedText>* texts = nullptr;
};

struct SoundCall {
    std::string what;  ///< "play", "stop" or "volume"
    int sound;
    float value;  ///< play: loop; volume: the volume
    bool operator==(const SoundCall&) const = default;
};

/// Silent sound that logs every play, stop and volume change.
class RecordingSound : public engine::SoundBackend {
public:
    bool Open() override { return true; }
    void Close() override {}
    int Load(const std::string&) override { return next_++; }
    void Play(int sound, int loop, bool) override {
        if (calls) calls->push_back({"play", sound, float(loop)});
    }
    void Stop(int sound) override {
        if (calls) calls->push_back({"stop", sound, 0});
    }
    void SetVolume(int sound, float volume) override {
        if (calls) calls->push_back({"volume", sound, volume});
    }
    bool IsPlaying(int) const override { return false; }

    std::vector<SoundCall>* calls = nullptr;

private:
    int next_ = 0;
};

/// Opens the engine headless on the recording backends; closes it afterwards.
class OpenEngine : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetHeadless(true);
        platform::SetClock(&clock);
        auto render = std::make_unique<RecordingRender>();
        render->texts = &texts;
        auto sound = std::make_unique<RecordingSound>();
        sound->calls = &soundCalls;
        engine::UseBackends(std::move(render), std::move(sound));
        platform::WindowDesc desc;
        window = platform::CreateWindow(desc);
        const int32_t block[6] = {0, 0, 15360000, 0, 0, -1};
        ASSERT_TRUE(i3ImpactOpen(window, 0));
        ASSERT_TRUE(i3ImpactSettings(block));
    }
    void TearDown() override {
        i3ImpactClose();
        platform::DestroyWindow(window);
        engine::UseBackends(engine::CreateHeadlessRender(), engine::CreateHeadlessSound());
        platform::SetClock(nullptr);
    }

    platform::FakeClock clock;
    int32_t window = 0;
    std::vector<engine::PrintedText> texts;
    std::vector<SoundCall> soundCalls;
};
