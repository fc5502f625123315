// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// A level in play on the headless engine with the real Box2D physics and the game's real body
// shapes, driven frame by frame as the main loop does it: the fake clock moves one frame, the
// engine steps the physics, the level updates. The physics records the collision response
// the game gives each body-to-body link, and the test decides which sounds count as playing.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "level_fixture.h"
#include "menus/internal/pointer.h"
#include "menus/internal/start_game_menu.h"
#include "scene/program.h"
#include "state/game_state.h"
#include "state/settings.h"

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

class TPlayTest : public TLevelTest {
protected:
    void SetUp() override {
        TLevelTest::SetUp();
        // The bodies take their shapes from the generated data.
        std::filesystem::create_directories("data");
        for (const auto& entry : std::filesystem::directory_iterator(std::string(BM_RUNTIME_DIR) + "/data")) {
            const std::string ext = entry.path().extension().string();
            if (ext == ".spg" || ext == ".ply")
                std::filesystem::copy_file(entry.path(), std::filesystem::path("data") / entry.path().filename());
        }
        // The engine again, on the recording physics and the sound the test controls.
        i3ImpactClose();
        platform::DestroyWindow(window);
        world = nullptr;
        auto physics = std::make_unique<TResponseRecordingPhysics>(engine::CreateBox2DPhysics());
        physics_ = physics.get();
        engine::UsePhysics(std::move(physics));
        auto render = std::make_unique<TWatchingRender>();
        render->world = &world;
        render->indicatorTextures = &indicatorTextures;
        render->indicator = &program.Assets.LoadingIndicator;
        auto sound = std::make_unique<TPlayingSound>();
        sound->plays = &soundPlays;
        sound->playing = &playingSounds;
        ASSERT_TRUE(OpenEngineOn(std::move(render), std::move(sound), &window));

        program.Clock.FrameFactor = 1;
        program.State.Difficulty = 1;
        program.State.GameState = gsPlaying;
        program.Assets.Camera = iCameraCreate(0, 0, 1, 1);
        i3ImpactMain();  // the first pass: the initialise phase
        i3ImpactInitBegin();
        game->BuildLevelScene();
        i3ImpactInitEnd();
    }
    void TearDown() override {
        TLevelTest::TearDown();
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

    /// The fake clock moves one frame of 13.333 ms and the engine steps the physics once (the
    /// level start's long pause left no part step behind, and 13333 us is a hair above the
    /// engine's step of 0.013333 s).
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
    int FramesUntil(F done, int limit = 3000) {
        int frames = 0;
        while (!done() && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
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
    TVec3 VelocityOf(iHandle body) {
        TVec3 v{0, 0, 0};
        iBodyVelocity(body, &v);
        return v;
    }

    /// The engine's tables as they stand. Unlike a render, reading them takes no time: a render
    /// waits out the frame interval on the fake clock, and the next step would catch up on it.
    const engine::WorldState& World() { return engine::CurrentWorld(); }
    const engine::MeshObject& Mesh(iHandle h) { return World().meshes.at(size_t(h)); }
    const engine::BodyObject& Body(iHandle h) { return World().bodies.at(size_t(h)); }

    /// The collision response the game last gave an engine link.
    bool Response(iHandle link) { return physics_->Response(engine::CurrentWorld().links.at(size_t(link)).resource); }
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
