// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// A level in play on the headless engine with the real physics: the generated shape files in
// the working folder, a small level file, the banner skipped, and frames made the way the
// main loop makes them (13.334 ms of fake clock, the engine's Main with one physics step, then
// UpdateLevel at frame factor 1).
#pragma once

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/input_feed.h"
#include "engine_fixture.h"
#include "level_fixture.h"
#include "make_event.h"
#include "menus/internal/pointer.h"
#include "menus/menus.h"
#include "scene/program.h"
#include "scores/internal/record_input_menu.h"
#include "scores/scores.h"
#include "state/game_state.h"
#include "state/settings.h"

class PlayTest : public TLevelTest {
protected:
    static constexpr int kFire = 57, kLeft = 203, kRight = 205;

    void SetUp() override {
        TLevelTest::SetUp();
        // Only the physics needs files: the shapes of the bodies.
        std::filesystem::create_directories("data");
        for (const auto& entry : std::filesystem::directory_iterator(std::string(BM_RUNTIME_DIR) + "/data")) {
            const auto ext = entry.path().extension();
            if (ext == ".spg" || ext == ".ply")
                std::filesystem::copy_file(entry.path(), std::filesystem::path("data") / entry.path().filename());
        }
        program.Clock.FrameFactor = 1;
        program.State.Difficulty = 1;
        program.Assets.Camera = iCameraCreate(0, 0, 1, 1);
        program.Assets.MenuMusic = iSoundCreate("sound\\menu.ogg", 0);
        game->BuildLevelScene();
    }
    void TearDown() override {
        engine::ReleaseAllInput();
        program.Assets.MenuMusic = 0;
        TLevelTest::TearDown();
    }

    /// A game started on a file of `levels` levels, each with `blocks`; play begins at once.
    void Start(const std::vector<TFixtureBlock>& blocks, int levels = 1) {
        TLevelFileWriter w;
        w.Header(levels, levels);
        for (int n = 0; n < levels; ++n) w.PutInt(size_t(4 + 4 * n), int32_t(w.List(blocks)));
        WriteLevelFile(w.Bytes);
        program.State.GameState = gsPlaying;
        game->StartNewGame();
        game->LevelBanner.Active = 0;
        i3ImpactMain();  // the first Main opens the initialise phase
        i3ImpactInitEnd();
        soundPlays.clear();
    }
    /// A breakable block out of the way of everything a test does, so the level stays open.
    static TFixtureBlock FarBlock() {
        TFixtureBlock b;
        b.X = -60;
        b.Z = 45;
        return b;
    }
    static TFixtureBlock BlockAt(long double x, long double z, int32_t material = 1, int32_t kind = 1) {
        TFixtureBlock b;
        b.Kind = kind;
        b.Material = material;
        b.X = x;
        b.Z = z + 200;  // file z is relative to the field's centre
        return b;
    }

    void Frame() {
        clock.AdvanceMicroseconds(13334);
        i3ImpactMain();
        if (game->UpdateLevel() == TLevelOutcome::GameEnded) program.FinishGame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    /// Frames (at most `limit`) until `done` holds; returns the frames run.
    template <class F>
    int RunUntil(F done, int limit = 2000) {
        int frames = 0;
        while (!done() && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }

    static void Feed(platform::EventType type, int32_t value = 0, float x = 0, float y = 0, float dx = 0) {
        engine::FeedEvent(MakeEvent(type, value, x, y, dx));
    }
    static void Press(int key) { Feed(platform::EventType::KeyDown, key); }
    static void Release(int key) { Feed(platform::EventType::KeyUp, key); }
    static void Tap(int key) {
        Press(key);
        Release(key);
    }
    /// One frame with the fire key tapped before it.
    void FireFrame() {
        Tap(kFire);
        Frame();
    }

    TBall& Ball(int number) { return game->Balls[number - 1]; }
    /// Puts ball `number` in flight at (x, z) with the stored and body velocity (vx, vz).
    void Fly(int number, float x, float z, float vx, float vz, uint8_t kind = 1) {
        TBall& b = Ball(number);
        iMeshHide(b.KindMesh());
        b.Kind = kind;
        b.Alive = 1;
        b.Launched = 1;
        b.X = x;
        b.Y = 0;
        b.Z = z;
        b.Velocity = MakeVec3(vx, 0, vz);
        b.SpeedCheck = 0;
        iBodyEnable(b.Body);
        iBodyLocationSet(b.Body, MakeVec3(x, 0, z), iTrue);
        iBodyVelocitySet(b.Body, b.Velocity);
        iMeshShow(b.KindMesh());
    }
    TVec3 BodyVelocity(iHandle body) {
        TVec3 v{0, 0, 0};
        iBodyVelocity(body, &v);
        return v;
    }
    static double Speed(const TVec3& v) { return std::hypot(double(v.x), double(v.z)); }
    bool Played(iHandle sound) {
        const int resource = World().sounds.at(size_t(sound)).resource;
        return std::count(soundPlays.begin(), soundPlays.end(), resource) > 0;
    }
    bool Shown(iHandle sprite) { return World().sprites.at(size_t(sprite)).shown; }
    bool Enabled(iHandle body) { return World().bodies.at(size_t(body)).enabled; }
};
