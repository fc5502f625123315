// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// A level in play on the headless engine with the real Box2D physics and the game's generated
// body shapes in the working folder, driven frame by frame as the main loop does it: the fake
// clock moves 13.334 ms, the engine's Main steps the physics once, then UpdateLevel at frame
// factor 1. PlayTest plays on the engine as the level fixture opened it, a small level file
// started with its banner skipped; TPlayTest opens it again on a physics that records the
// collision response the game gives each body-to-body link and a sound whose playing the test
// decides.
#pragma once

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/input_feed.h"
#include "engine_fixture.h"
#include "level_fixture.h"
#include "make_event.h"
#include "menus/internal/pointer.h"
#include "menus/internal/start_game_menu.h"
#include "menus/menus.h"
#include "scene/program.h"
#include "scores/internal/record_input_menu.h"
#include "scores/scores.h"
#include "state/game_state.h"
#include "state/settings.h"

/// What both play fixtures share: the shapes, the frames, the body velocities.
class TPlayFieldTest : public TLevelTest {
protected:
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
    }

    /// The fake clock moves one frame of 13.334 ms and the engine steps the physics once (a
    /// hair above the engine's step of 0.013333 s, so no part step is left behind).
    void Step() {
        clock.AdvanceMicroseconds(13334);
        i3ImpactMain();
    }
    /// One frame of play.
    void Frame() {
        Step();
        if (game->UpdateLevel() == TLevelOutcome::GameEnded) program.FinishGame();
    }
    /// Frames (at most `limit`) until `done` holds; returns the frames run.
    template <class F>
    int FramesUntil(F done, int limit) {
        int frames = 0;
        while (!done() && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }
    TVec3 VelocityOf(iHandle body) {
        TVec3 v{0, 0, 0};
        iBodyVelocity(body, &v);
        return v;
    }
};

class PlayTest : public TPlayFieldTest {
protected:
    static constexpr int kFire = 57, kLeft = 203, kRight = 205;

    void SetUp() override {
        TPlayFieldTest::SetUp();
        program.Assets.Camera = iCameraCreate(0, 0, 1, 1);
        program.Assets.MenuMusic = iSoundCreate("sound\\menu.ogg", 0);
        game->BuildLevelScene();
    }
    void TearDown() override {
        engine::ReleaseAllInput();
        program.Assets.MenuMusic = 0;
        TPlayFieldTest::TearDown();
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

    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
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
    static double Speed(const TVec3& v) { return std::hypot(double(v.x), double(v.z)); }
    bool Played(iHandle sound) {
        const int resource = World().sounds.at(size_t(sound)).resource;
        return std::count(soundPlays.begin(), soundPlays.end(), resource) > 0;
    }
    bool Shown(iHandle sprite) { return World().sprites.at(size_t(sprite)).shown; }
    bool Enabled(iHandle body) { return World().bodies.at(size_t(body)).enabled; }
};

/// Box2D, with the collision response last set for each link.
class TResponseRecordingPhysics : public engine::PhysicsBackend {
public:
    explicit TResponseRecordingPhysics(std::unique_ptr<engine::PhysicsBackend> inner) : inner_(std::move(inner)) {}

    /// The response of a physics link: on unless the game switched it off.
    bool Response(int link) const {
        const auto it = responses_.find(link);
        return it == responses_.end() || it->second;
    }

    void RebuildWorld(const int* first, int count) override { inner_->RebuildWorld(first, count); }
    void Reset() override {
        responses_.clear();
        inner_->Reset();
    }
    int CreateBody(const std::string& path, float mass) override { return inner_->CreateBody(path, mass); }
    void DestroyBody(int body) override { inner_->DestroyBody(body); }
    void SetEnabled(int body, bool enabled) override { inner_->SetEnabled(body, enabled); }
    void SetLocation(int body, float x, float z, bool reset) override { inner_->SetLocation(body, x, z, reset); }
    void GetLocation(int body, float* x, float* z) const override { inner_->GetLocation(body, x, z); }
    void SetVelocity(int body, float vx, float vz) override { inner_->SetVelocity(body, vx, vz); }
    void GetVelocity(int body, float* vx, float* vz) const override { inner_->GetVelocity(body, vx, vz); }
    void SetTurn(int body, float degrees) override { inner_->SetTurn(body, degrees); }
    float GetTurn(int body) const override { return inner_->GetTurn(body); }
    void ResetMotion(int body) override { inner_->ResetMotion(body); }
    void SetDamping(int body, float a, float b, float c, float d) override { inner_->SetDamping(body, a, b, c, d); }
    int CreateLink(int a, int b) override {
        const int link = inner_->CreateLink(a, b);
        responses_.erase(link);
        return link;
    }
    void DestroyLink(int link) override { inner_->DestroyLink(link); }
    void SetLinkEnabled(int link, bool enabled) override { inner_->SetLinkEnabled(link, enabled); }
    void SetLinkRestitution(int link, float r) override { inner_->SetLinkRestitution(link, r); }
    void SetLinkFeedback(int link, bool enabled) override { inner_->SetLinkFeedback(link, enabled); }
    void SetLinkResponse(int link, bool enabled) override {
        responses_[link] = enabled;
        inner_->SetLinkResponse(link, enabled);
    }
    int LinkFeedback(int link) const override { return inner_->LinkFeedback(link); }
    void ClearFeedback() override { inner_->ClearFeedback(); }
    void SetAccuracy(float accuracy) override { inner_->SetAccuracy(accuracy); }
    void Step(float seconds) override { inner_->Step(seconds); }

private:
    std::unique_ptr<engine::PhysicsBackend> inner_;
    std::map<int, bool> responses_;
};

/// Records the plays; a sound whose backend id is in `playing` counts as still playing.
class TPlayingSound : public TSilentSound {
public:
    bool IsPlaying(int sound) const override { return playing->count(sound) != 0; }

    std::set<int>* playing = nullptr;
};

class TPlayTest : public TPlayFieldTest {
protected:
    void SetUp() override {
        TPlayFieldTest::SetUp();
        // The engine again, on the recording physics and the sound the test controls.
        CloseTheEngine();
        world = nullptr;
        auto physics = std::make_unique<TResponseRecordingPhysics>(engine::CreateBox2DPhysics());
        physics_ = physics.get();
        engine::UsePhysics(std::move(physics));
        auto sound = std::make_unique<TPlayingSound>();
        sound->plays = &soundPlays;
        sound->playing = &playingSounds;
        ASSERT_TRUE(OpenEngineOn(WatchingRender(), std::move(sound), &window));

        program.State.GameState = gsPlaying;
        program.Assets.Camera = iCameraCreate(0, 0, 1, 1);
        i3ImpactMain();  // the first pass: the initialise phase
        i3ImpactInitBegin();
        game->BuildLevelScene();
        i3ImpactInitEnd();
    }
    void TearDown() override {
        TPlayFieldTest::TearDown();
        physics_ = nullptr;
        engine::UsePhysics(engine::CreateBox2DPhysics());
    }

    /// A new game on a level of `blocks` (file units: z is taken from -200), past its banner,
    /// with ball 1 resting on the bat at the centre of the bat line.
    void StartLevel(const std::vector<TFixtureBlock>& blocks) {
        TLevelFileWriter w;
        w.Header(2, 2);
        w.PutInt(4, int32_t(w.List(blocks)));
        w.PutInt(8, int32_t(w.List(blocks)));
        WriteLevelFile(w.Bytes);
        game->ClearLevel();
        game->StartNewGame();
        game->LevelBanner.Active = 0;
        Step();  // the loading pauses are not played out
    }
    /// A level that stays open: one material 7 block out of everyone's way at (-60, -150).
    void StartQuietLevel() {
        TFixtureBlock corner;
        corner.Material = 7;
        corner.X = -60;
        corner.Z = 50;
        StartLevel({corner});
    }

    /// A ball in flight at (x, z) with body velocity (vx, vz), kept as its stored velocity.
    void Fly(TBall& ball, float x, float z, float vx, float vz) {
        ball.Alive = 1;
        ball.Launched = 1;
        ball.X = x;
        ball.Z = z;
        ball.Velocity = MakeVec3(vx, 0, vz);
        iBodyEnable(ball.Body);
        iBodyLocationSet(ball.Body, MakeVec3(x, 0, z), iTrue);
        iBodyVelocitySet(ball.Body, ball.Velocity);
        iMeshShow(ball.KindMesh());
    }
    /// The bat at a size, as the size bonuses leave it.
    void SetBatSize(int size) {
        TBita& bat = game->Bat;
        iBodyDisable(bat.PresentBody());
        bat.HideMeshes();
        bat.Size = uint8_t(size);
        iBodyEnable(bat.PresentBody());
        bat.ShowMeshes();
    }
    void SetBatVariant(int variant) {
        game->Bat.HideMeshes();
        game->Bat.Variant = uint8_t(variant);
        game->Bat.ShowMeshes();
    }

    /// The engine's tables as they stand. Unlike a render, reading them takes no time: a render
    /// waits out the frame interval on the fake clock, and the next step would catch up on it.
    const engine::WorldState& World() { return engine::CurrentWorld(); }
    const engine::MeshObject& Mesh(iHandle h) { return World().meshes.at(size_t(h)); }
    const engine::BodyObject& Body(iHandle h) { return World().bodies.at(size_t(h)); }

    /// The collision response the game last gave an engine link.
    bool Response(iHandle link) {
        return physics_->Response(engine::CurrentWorld().links.at(engine::LinkSlot(link)).resource);
    }
    /// The backend id of an engine sound.
    int SoundId(iHandle sound) { return engine::CurrentWorld().sounds.at(size_t(sound)).resource; }
    /// How often a sound was started.
    int Plays(iHandle sound) {
        int n = 0;
        for (int id : soundPlays) n += id == SoundId(sound);
        return n;
    }

    std::set<int> playingSounds;

private:
    TResponseRecordingPhysics* physics_ = nullptr;
};
