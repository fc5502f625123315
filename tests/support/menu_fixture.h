// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The front end on the headless engine: a fresh working folder, the scene start-up run once
// (it makes every menu, the monitor, the glint and the bubbles), and sound that records what
// is played and at which volume. Tests drive the menus' Update directly with a fixed frame
// factor instead of the frame step, so the input dispatch stays out of them.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/internal/backend.h"
#include "engine/internal/world_state.h"
#include "game/game.h"
#include "menus/menus.h"
#include "open_engine.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "program_fixture.h"
#include "scene/program.h"
#include "scores/scores.h"
#include "state/game_state.h"
#include "state/random.h"
#include "state/settings.h"
#include "state/shell_flags.h"
#include "stub_sound.h"
#include "temp_folder.h"

struct TSoundEvent {
    std::string what;  ///< "play" or "volume"
    int resource;
    float value;
};

class TMenuSound : public StubSound {
public:
    TMenuSound() : StubSound(1) {}
    void Play(int sound, int, bool) override { events->push_back({"play", sound, 0}); }
    void SetVolume(int sound, float volume) override { events->push_back({"volume", sound, volume}); }

    std::vector<TSoundEvent>* events = nullptr;
};

class TMenuTest : public TProgramTest {
protected:
    void SetUp() override {
        TProgramTest::SetUp();
        std::filesystem::create_directories("data");
        program.Random.Seed(11);
        OpenTheEngine();
        program.StartUp();
        program.Clock.FrameFactor = 1;
        sounds.clear();
    }
    void OpenTheEngine() {
        auto sound = std::make_unique<TMenuSound>();
        sound->events = &sounds;
        ASSERT_TRUE(OpenEngineOn(engine::CreateHeadlessRender(), std::move(sound), &window));
    }
    /// Closes and reopens the engine and runs the scene start-up again: every menu is built
    /// again without Init.
    void ReopenAndRebuild() {
        CloseTheEngine();
        OpenTheEngine();
        program.StartUp();
    }

    /// One frame of the six front-end menus, in the frame step's order.
    void MenuFrame() {
        for (TMenu* menu : program.Menus.Menus()) menu->Update();
    }
    /// Frames until `done` holds, at most `limit`; the frames taken.
    template <class Done>
    int FramesUntil(Done done, int limit = 2000) {
        int frames = 0;
        while (!done() && frames < limit) {
            MenuFrame();
            ++frames;
        }
        return frames;
    }
    /// The wheel at rest on face `item`.
    void SetWheel(uint8_t item) {
        TMainMenu& m = program.Menus.MainMenu;
        m.Item = m.WheelItem = item;
        m.WheelAngle = m.WheelTarget = (item - 1) * 72;
    }
    /// Lowers the parked monitor and runs frames until it is down.
    void BringMonitorDown() {
        program.Menus.MainMenu.LowerMonitor();
        FramesUntil([&] { return program.Menus.MainMenu.MonitorY < kMonitorBottom; });
    }

    const engine::MeshObject& Mesh(iHandle h) { return engine::CurrentWorld().meshes.at(size_t(h)); }
    bool Shown(iHandle h) { return Mesh(h).shown; }
    std::vector<std::string> Texts() {
        std::vector<std::string> out;
        for (const engine::PrintedText& t : engine::CurrentWorld().texts) out.push_back(t.text);
        return out;
    }
    const engine::PrintedText* Text(const std::string& s) {
        for (const engine::PrintedText& t : engine::CurrentWorld().texts)
            if (t.text == s) return &t;
        return nullptr;
    }
    /// The sounds played since the last clear, as the scene's sound handles.
    std::vector<iHandle> Played() {
        std::vector<iHandle> out;
        const engine::WorldState& w = engine::CurrentWorld();
        for (const TSoundEvent& e : sounds) {
            if (e.what != "play") continue;
            for (size_t h = 1; h < w.sounds.size(); ++h)
                if (w.sounds[h].alive && w.sounds[h].resource == e.resource) out.push_back(iHandle(h));
        }
        return out;
    }

    std::vector<TSoundEvent> sounds;
};
