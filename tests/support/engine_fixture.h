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

class TLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = MakeTempFolder("bm-level-");
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
        platform::SetLogFile("");
        platform::ResetWarnings();
        platform::SetHeadless(true);
        platform::SetClock(&clock);
        program.Random.Seed(7);
        OpenTheEngine();
    }
    void TearDown() override {
        i3ImpactClose();
        platform::DestroyWindow(window);
        engine::UseBackends(engine::CreateHeadlessRender(), engine::CreateHeadlessSound());
        platform::SetClock(nullptr);
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    void OpenTheEngine() {
        auto render = std::make_unique<TWatchingRender>();
        render->world = &world;
        render->indicatorTextures = &indicatorTextures;
        render->indicator = &program.Assets.LoadingIndicator;
        auto sound = std::make_unique<TSilentSound>();
        sound->plays = &soundPlays;
        ASSERT_TRUE(OpenEngineOn(std::move(render), std::move(sound), &window));
    }
    /// Closes and reopens the engine: every handle from before is dead.
    void ReopenTheEngine() {
        i3ImpactClose();
        platform::DestroyWindow(window);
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

    platform::FakeClock clock;
    int32_t window = 0;
    const engine::WorldState* world = nullptr;
    std::vector<iHandle> indicatorTextures;
    std::vector<int> soundPlays;

public:
    /// The program whose game is under test: never started up (a test makes the engine
    /// objects it needs); its state steps carry a game's end back to the menus.
    std::unique_ptr<TProgram> ownedProgram = std::make_unique<TProgram>();
    TProgram& program = *ownedProgram;
    TGame* game = &program.Game;

private:
    std::filesystem::path folder_, previous_;
};
