// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The Box2D physics under the engine: bodies and links through the i... calls, on the
// headless renderer and sound, a fake clock and a scratch folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "engine/engine.h"
#include "engine/internal/backend.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "temp_folder.h"

namespace {

// Sets up a whole engine with real physics for each test. Shape files go into a scratch folder
// that becomes the working directory, and time moves only when Pass advances the fake clock, so a
// count of passes gives a known simulated time.
class EnginePhysics : public testing::Test {
protected:
    void SetUp() override {
        platform::SetHeadless(true);
        platform::SetLogFile("");
        platform::SetClock(&clock_);
        char cwd[4096];
        // The working directory is kept so TearDown can leave the scratch folder before deleting
        // it.
        old_ = getcwd(cwd, sizeof cwd) ? cwd : ".";
        folder_ = MakeTempFolder("bm_engine_physics_");
        std::filesystem::create_directories(folder_ / "data");
        // The bodies are created from relative "data\\..." paths, so the process has to stand in
        // the scratch folder before any of them is loaded.
        ASSERT_EQ(chdir(folder_.c_str()), 0);
        Write("data/Ball.spg", "spg 1\ncircle 0 0 1.5\n");
        Write("data/Bar.spg", "spg 1\npoly 4 0 -1 20 -1 20 1 0 1\n");
        Write("data/Wall.ply",
              "ply\nformat ascii 1.0\nelement vertex 4\nproperty float x\nproperty float y\nproperty float z\n"
              "element face 2\nproperty list uchar int vertex_indices\nend_header\n"
              "-40 0 -0.25\n40 0 -0.25\n40 0 0.25\n-40 0 0.25\n3 0 1 2\n3 0 2 3\n");

        platform::WindowDesc desc;
        desc.right = 806;
        desc.bottom = 606;
        window_ = platform::CreateWindow(desc);
        // The backends are put in place before i3ImpactOpen, so the engine starts on the headless
        // ones and on Box2D.
        engine::UseBackends(engine::CreateHeadlessRender(), engine::CreateHeadlessSound());
        engine::UsePhysics(engine::CreateBox2DPhysics());
        const int32_t block[6] = {0, 0, 15360000, 0, 0, -1};
        ASSERT_TRUE(i3ImpactOpen(window_, 0) && i3ImpactSettings(block));
        i3ImpactMain();
        // The first pass can leave the engine waiting for its initialisation. Begin and end
        // complete it here, so tests start in the running state.
        if (i3ImpactIsInitializing()) {
            i3ImpactInitBegin();
            i3ImpactInitEnd();
        }
        iSimulationFrqSet(1.0f / 75);
    }
    // The engine closes while its window and clock still exist, and only then are those taken
    // away. The folder is removed only if the process could leave it.
    void TearDown() override {
        i3ImpactClose();
        platform::DestroyWindow(window_);
        platform::SetClock(nullptr);
        if (chdir(old_.c_str()) == 0) {
            std::error_code ec;
            std::filesystem::remove_all(folder_, ec);
        }
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }
    /// One pass of the engine, one physics step long.
    void Pass() {
        // A step of 1/75 s is 13333.3 microseconds. Rounding up to 13334 makes each pass long
        // enough for a full step; 13333 would fall just short.
        clock_.AdvanceMicroseconds(13334);
        i3ImpactMain();
    }
    iHandle Body(const char* path, float mass, TVec3 at, TVec3 velocity) {
        iHandle body = iBodySGCreate(path, mass);
        iBodyEnable(body);
        iBodyLocationSet(body, at, -1);
        iBodyVelocitySet(body, velocity);
        return body;
    }
    TVec3 Location(iHandle body) {
        TVec3 p{};
        iBodyLocation(body, &p);
        return p;
    }
    TVec3 Velocity(iHandle body) {
        TVec3 v{};
        iBodyVelocity(body, &v);
        return v;
    }

    platform::FakeClock clock_;
    std::filesystem::path folder_;
    std::string old_;
    int32_t window_ = 0;
};

// Physics works in the x-z plane, so the different heights of ball and wall do not stop them
// meeting, and the ball's y comes back untouched. Contact is at z = -201.75, which is the wall's
// face at -200.25 less the radius 1.5. That is 28.25 units away, or about 21 of the 40 passes at
// 1.33 units each.
TEST_F(EnginePhysics, ABallBouncesOffALinkedWallAtItsOwnHeight) {
    iHandle ball = Body("data\\Ball.spg", 10, TVec3{0, 1.5f, -230}, TVec3{0, 0, 100});
    iHandle wall = iBodySGCreate("data\\Wall.ply", 0);
    iBodyEnable(wall);
    iBodyLocationSet(wall, TVec3{0, -0.3f, -200}, -1);
    iHandle link = iBodyBodyCreate(ball, wall);
    iBodyBodyRestitutionSet(link, 1);
    iBodyBodyFeedbackEnable(link, -1, -1, -1);
    int touches = 0;
    for (int i = 0; i < 40; ++i) {
        Pass();
        touches += iBodyBodyFeedback(link, -1, -1, 0, 0, 0, 0, 0, 0) != 0;
    }
    EXPECT_GE(touches, 1);
    EXPECT_NEAR(Velocity(ball).z, -100, 0.1);
    EXPECT_EQ(Location(ball).y, 1.5f);
    EXPECT_LT(Location(ball).z, -201.7f);
}

TEST_F(EnginePhysics, TheTurnAboutYPlacesTheShape) {
    // The bar reaches from x = 0 to 20; turned 90 degrees about y it reaches toward -z.
    iHandle bar = Body("data\\Bar.spg", 100, TVec3{0, 0, -200}, TVec3{0, 0, 0});
    // All-zero damping pins the bar, so the hit cannot push it away or turn it.
    iBodyDampingSet(bar, 0, 0, 0, 0);
    iBodyEulerOrientationSet(bar, 0, 90, 0, "xyz", -1);
    // The ball's line at z = -210 crosses the middle of the turned bar, which spans z = -200 to
    // -220. Unturned, the bar would cover only z = -201 to -199 and the ball would miss it.
    iHandle ball = Body("data\\Ball.spg", 10, TVec3{-10, 0, -210}, TVec3{100, 0, 0});
    iBodyBodyCreate(ball, bar);
    for (int i = 0; i < 20; ++i) Pass();
    EXPECT_LT(Velocity(ball).x, 0);
}

TEST_F(EnginePhysics, ABallSentAtNoSpeedHasNoPlaceForItsRescueToSee) {
    iHandle ball = Body("data\\Ball.spg", 10, TVec3{5, 0, -200}, TVec3{0, 0, 50});
    Pass();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    iBodyVelocitySet(ball, TVec3{nan, 0, nan});
    // The bad speed spoils the place only when a step is run, and game code recognises a lost ball
    // by that place. Clamping or hiding the NaN would keep the rescue from starting.
    Pass();
    TVec3 p = Location(ball);
    EXPECT_TRUE(std::isnan(p.x) || std::isnan(p.z));

    // The rescue: a new body at the stored place and speed.
    iBodyDestroy(ball);
    ball = Body("data\\Ball.spg", 10, TVec3{5, 0, -200}, TVec3{0, 0, 50});
    Pass();
    p = Location(ball);
    EXPECT_NEAR(p.z, -200 + 50.0f / 75, 1e-3);
}

TEST_F(EnginePhysics, AFrozenSimulationHoldsEverything) {
    iHandle ball = Body("data\\Ball.spg", 10, TVec3{0, 0, -200}, TVec3{30, 0, 0});
    // A step length of 0 freezes the simulation while the engine's passes go on, so the ball must
    // stay exactly where it was put.
    iSimulationFrqSet(0);
    for (int i = 0; i < 10; ++i) Pass();
    EXPECT_EQ(Location(ball).x, 0);
    iSimulationFrqSet(1.0f / 75);
    Pass();
    // One step at 30 units/s covers 30 / 75 = 0.4, so the ball kept its speed through the freeze.
    EXPECT_GT(Location(ball).x, 0.3f);
}

}  // namespace
