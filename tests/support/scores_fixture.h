// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Opens the engine headless in a fresh working folder with the scene globals the high-score
// menus use: the camera, the menu font, the button sounds, a TGame (not built) and the three
// menus. The render backend keeps the world of the last iRender; the sound backend counts plays.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input_feed.h"
#include "engine/internal/backend.h"
#include "engine/internal/world_state.h"
#include "game/game.h"
#include "make_event.h"
#include "menus/internal/start_game_menu.h"
#include "open_engine.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "program_fixture.h"
#include "scene/program.h"
#include "scores/scores.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "stub_render.h"
#include "stub_sound.h"
#include "temp_folder.h"

class TSeeingRender : public StubRender {
public:
    void Render(const engine::WorldState& w, float) override { *world = &w; }
    const engine::WorldState** world = nullptr;
};

class TCountingSound : public StubSound {
public:
    void Play(int, int, bool) override { ++*plays; }
    int* plays = nullptr;
};

class ScoresTest : public TProgramTest {
protected:
    void SetUp() override {
        TProgramTest::SetUp();
        std::filesystem::create_directories("data");

        auto render = std::make_unique<TSeeingRender>();
        render->world = &world;
        auto sound = std::make_unique<TCountingSound>();
        sound->plays = &soundPlays;
        ASSERT_TRUE(OpenEngineOn(std::move(render), std::move(sound), &window));

        program.Assets.Camera = iCameraCreate(0, 0, 1, 1);
        program.Assets.MenuFont = iFontCreate("data\\_fontw\\Orange LET.wid", program.Assets.Camera);
        program.Assets.RecordsFont = iFontCreate("data\\_fontw\\Records.wid", program.Assets.Camera);
        program.Assets.MonitorMoveSound = iSoundCreate("sound\\monitorbtnmove.WAV", 0);
        program.Assets.MonitorClickSound = iSoundCreate("sound\\monitorbtnclk.wav", 0);
        FillDefaultRecords(program.Saved.Records, true);
        program.State.Difficulty = 1;
        program.State.GameState = gsMainMenu;
        program.Scores.RecordsMenu.Init();
        program.Scores.RecordInputMenu.Init();
        program.Scores.ExitGameMenu.Init();
    }
    void TearDown() override {
        program.Scores.Sending.reset();
        TProgramTest::TearDown();
    }

    const engine::WorldState& World() {
        iRender();
        return *world;
    }
    bool Shown(iHandle mesh) { return World().meshes.at(size_t(mesh)).shown; }
    float Alpha(iHandle mesh) { return World().meshes.at(size_t(mesh)).alpha; }
    const std::vector<engine::PrintedText>& Texts() { return World().texts; }
    const engine::PrintedText* FindText(const std::string& text) {
        for (const auto& t : Texts())
            if (t.text == text) return &t;
        return nullptr;
    }

    /// One engine pass with these keys pressed (and released) before it; the held keys go down
    /// one pass earlier, as a player holds Shift before the letter.
    void Press(std::initializer_list<int> keys, std::initializer_list<int> held = {}) {
        if (held.size() != 0) {
            for (int k : held) Feed(platform::EventType::KeyDown, k);
            i3ImpactMain();
        }
        for (int k : keys) Feed(platform::EventType::KeyDown, k);
        for (int k : keys) Feed(platform::EventType::KeyUp, k);
        i3ImpactMain();
        for (int k : held) Feed(platform::EventType::KeyUp, k);
    }
    void Feed(platform::EventType type, int value) { engine::FeedEvent(MakeEvent(type, value)); }

    const engine::WorldState* world = nullptr;
    int soundPlays = 0;
};
