// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Opens the engine headless for the level tests, in a fresh working folder, with a TGame as
// the scene's game. The render backend keeps a view of the world state at each render and
// the loading indicator's texture of every rendered frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/internal/backend.h"
#include "engine/internal/world_state.h"
#include "game/game.h"
#include "open_engine.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "program_fixture.h"
#include "scene/program.h"
#include "state/random.h"
#include "stub_render.h"
#include "stub_sound.h"
#include "temp_folder.h"

class TWatchingRender : public StubRender {
public:
    TWatchingRender() : StubRender(11) {}
    void Render(const engine::WorldState& w, float) override {
        *world = &w;
        const size_t h = size_t(*indicator);
        indicatorTextures->push_back(h > 0 && h < w.sprites.size() ? w.sprites[h].texture : 0);
    }

    const engine::WorldState** world = nullptr;
    std::vector<iHandle>* indicatorTextures = nullptr;
    const iHandle* indicator = nullptr;  ///< the loading indicator sprite
};

class TSilentSound : public StubSound {
public:
    void Play(int sound, int, bool) override { plays->push_back(sound); }

    std::vector<int>* plays = nullptr;
};

class TLevelTest : public TProgramTest {
protected:
    void SetUp() override {
        TProgramTest::SetUp();
        program.Random.Seed(7);
        OpenTheEngine();
    }
    void OpenTheEngine() {
        auto sound = std::make_unique<TSilentSound>();
        sound->plays = &soundPlays;
        ASSERT_TRUE(OpenEngineOn(WatchingRender(), std::move(sound), &window));
    }
    /// A render backend that reports to this fixture's world and indicator textures.
    std::unique_ptr<TWatchingRender> WatchingRender() {
        auto render = std::make_unique<TWatchingRender>();
        render->world = &world;
        render->indicatorTextures = &indicatorTextures;
        render->indicator = &program.Assets.LoadingIndicator;
        return render;
    }
    /// Closes and reopens the engine: every handle from before is dead.
    void ReopenTheEngine() {
        CloseTheEngine();
        world = nullptr;
        OpenTheEngine();
    }

    /// The world as the renderer sees it now.
    const engine::WorldState& World() {
        iRender();
        return *world;
    }
    const engine::MeshObject& Mesh(iHandle h) { return World().meshes.at(size_t(h)); }
    const engine::BodyObject& Body(iHandle h) { return World().bodies.at(size_t(h)); }
    TVec3 BodyAt(iHandle body) {
        TVec3 p{0, 0, 0};
        iBodyLocation(body, &p);
        return p;
    }

    void WriteLevelFile(const std::vector<uint8_t>& bytes) {
        std::filesystem::create_directories("data");
        std::ofstream file("data/Levels.dat", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    const engine::WorldState* world = nullptr;
    std::vector<iHandle> indicatorTextures;
    std::vector<int> soundPlays;

public:
    /// The game of the program, which is never started up (a test makes the engine objects it
    /// needs); the program's state steps carry a game's end back to the menus.
    TGame* game = &program.Game;
};
