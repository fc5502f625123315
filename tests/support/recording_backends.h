// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Backends that record what the engine core hands them, and a fixture that opens the engine
// on them in a headless window.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/internal/backend.h"
#include "engine/internal/world_state.h"
#include "platform/log.h"
#include "platform/platform.h"

/// Headless drawing that counts what the engine core asks of it and, when `texts` is set, keeps
/// the printed texts of the last frame. Every load succeeds (ids counted from 0), unless
/// `checkFiles`: a file that does not exist then gives -1 and one warning, as the real loaders do.
class RecordingRender : public engine::RenderBackend {
public:
    bool openResult = true;
    bool vsync = false;
    bool checkFiles = false;
    engine::DisplayRequest request;
    int opens = 0, closes = 0, renders = 0, wipes = 0;
    std::vector<float> dts;
    std::vector<int64_t> renderTimes;  ///< performance counter at each Render
    std::vector<int> released;
    int parts = 1;  ///< parts every mesh file reports
    int loads = 0;
    std::vector<engine::PrintedText>* texts = nullptr;

    bool Open(const engine::DisplayRequest& r) override {
        ++opens;
        request = r;
        return openResult;
    }
    void Close() override { ++closes; }
    int DisplayMode() const override { return request.fullScreen ? 1 : 0; }
    int LoadMesh(const std::string& path) override { return Load("mesh", path); }
    int MeshPartCount(int) const override { return parts; }
    int LoadSkinMesh(const std::string& path) override { return Load("skinned mesh", path); }
    int LoadTexture(const std::string& path, int) override { return Load("image", path); }
    int LoadTextureFromMemory(const void*, size_t, int) override { return next_++; }
    void ReleaseTexture(int texture) override { released.push_back(texture); }
    int LoadFont(const std::string& path) override { return Load("font", path); }
    float TextWidth(int, const char*, float, float) const override { return 0; }
    void Render(const engine::WorldState& world, float dt) override {
        ++renders;
        dts.push_back(dt);
        renderTimes.push_back(platform::PerformanceCounter());
        if (texts) *texts = world.texts;
    }
    void Wipe(float, float, float) override { ++wipes; }
    bool Screenshot(const std::string&) override { return false; }
    bool Vsync() const override { return vsync; }

private:
    int Load(const char* kind, const std::string& path) {
        ++loads;
        if (checkFiles && !platform::FileExists(path)) {
            platform::LogWarning("cannot load %s %s", kind, path.c_str());
            return -1;
        }
        return next_++;
    }
    int next_ = 0;
};

struct SoundCall {
    std::string what;  ///< "play", "stop" or "volume"
    int sound;
    float value;  ///< play: loop; volume: the volume
    bool operator==(const SoundCall&) const = default;
};

/// Silent sound that keeps the state of every sound it loaded and, when `calls` is set, logs
/// every play, stop and volume change. Every load succeeds unless `checkFiles` (as for the
/// drawing). With `endsAtOnce` a sound is over as soon as it starts: IsPlaying answers no.
class RecordingSound : public engine::SoundBackend {
public:
    struct Sound {
        bool playing = false;
        int starts = 0;
        int loop = 0;
        float volume = -1;
    };
    std::vector<Sound> sounds;
    std::vector<SoundCall>* calls = nullptr;
    bool checkFiles = false;
    bool endsAtOnce = false;

    bool Open() override { return true; }
    void Close() override { sounds.clear(); }
    int Load(const std::string& path) override {
        if (checkFiles && !platform::FileExists(path)) {
            platform::LogWarning("cannot load sound %s", path.c_str());
            return -1;
        }
        sounds.emplace_back();
        return int(sounds.size() - 1);
    }
    void Play(int s, int loop, bool restart) override {
        if (calls) calls->push_back({"play", s, float(loop)});
        if (!restart && sounds[size_t(s)].playing) return;
        sounds[size_t(s)].playing = true;
        sounds[size_t(s)].loop = loop;
        ++sounds[size_t(s)].starts;
    }
    void Stop(int s) override {
        if (calls) calls->push_back({"stop", s, 0});
        sounds[size_t(s)].playing = false;
    }
    void SetVolume(int s, float v) override {
        if (calls) calls->push_back({"volume", s, v});
        sounds[size_t(s)].volume = v;
    }
    bool IsPlaying(int s) const override { return !endsAtOnce && sounds[size_t(s)].playing; }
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
        sound->endsAtOnce = true;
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
