// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The physics backend driven directly, on shape files the tests write.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>

#include "engine/internal/backend.h"
#include "platform/log.h"
#include "temp_folder.h"

namespace {

// The step length used throughout. A body at 100 units/s moves 1.33 units per step, which is the
// base for the frame counts in these tests.
constexpr float kStep = 1.0f / 75;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A wall 80 long (x) and 0.5 thick (z), 5 tall: its side faces stand on edge.
const char* kThinWallPly =
    "ply\nformat ascii 1.0\nelement vertex 8\nproperty float x\nproperty float y\nproperty float z\n"
    "element face 12\nproperty list uchar int vertex_indices\nend_header\n"
    "-40 0 -0.25\n40 0 -0.25\n40 0 0.25\n-40 0 0.25\n-40 5 -0.25\n40 5 -0.25\n40 5 0.25\n-40 5 0.25\n"
    "3 0 1 2\n3 0 2 3\n3 4 6 5\n3 4 7 6\n"
    "3 0 1 5\n3 0 5 4\n3 1 2 6\n3 1 6 5\n3 2 3 7\n3 2 7 6\n3 3 0 4\n3 3 4 7\n";

float Length(float x, float z) { return std::sqrt(x * x + z * z); }

// Drives the backend through integer ids in the x-z plane, without the engine above it. Tests
// write shape files, make bodies and links with the helpers, run Frame and then read places,
// speeds and touches. Each test has its own backend and folder, so ids, links and files do not
// carry over.
class Physics : public testing::Test {
protected:
    void SetUp() override {
        platform::SetLogFile("");
        platform::ResetWarnings();
        // Named by the system: a parameterised test's name holds a '/', which made a folder
        // inside a folder and left the outer one behind.
        folder_ = MakeTempFolder("bm_physics_");
        Write("ball.spg", "spg 1\ncircle 0 0 1.5\n");
        Write("block.spg", "spg 1\npoly 4 -3 -3 3 -3 3 3 -3 3\n");
        Write("wall.ply", kThinWallPly);
        physics_ = engine::CreateBox2DPhysics();
    }
    void TearDown() override {
        // The backend goes first, so nothing that came from the shape files is in use when their
        // folder is deleted.
        physics_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    std::string Write(const std::string& name, const std::string& text) {
        std::string path = (folder_ / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Only builds the name and does not look at the disk, so it also serves for files that are
    // meant to be missing.
    std::string Path(const std::string& name) const { return (folder_ / name).string(); }

    /// An enabled body from a file written above, placed and moving.
    int Body(const std::string& file, float mass, float x, float z, float vx = 0, float vz = 0) {
        int body = physics_->CreateBody(Path(file), mass);
        // Bodies are created disabled, so one made without this call would neither move nor meet
        // anything.
        physics_->SetEnabled(body, true);
        physics_->SetLocation(body, x, z, true);
        physics_->SetVelocity(body, vx, vz);
        return body;
    }
    // Defaults to a fully elastic link that reports touches. Bodies collide only through a link,
    // so two bodies made by Body ignore each other until this is called.
    int Link(int a, int b, float restitution = 1, bool feedback = true) {
        int link = physics_->CreateLink(a, b);
        physics_->SetLinkRestitution(link, restitution);
        physics_->SetLinkFeedback(link, feedback);
        return link;
    }

    /// One frame as the engine runs it: feedback cleared, then one step.
    void Frame() {
        // Clearing before the step makes LinkFeedback speak for the latest step alone. Without it,
        // a touch from an earlier frame would still be reported.
        physics_->ClearFeedback();
        physics_->Step(kStep);
    }
    float X(int body) const {
        float x, z;
        physics_->GetLocation(body, &x, &z);
        return x;
    }
    float Z(int body) const {
        float x, z;
        physics_->GetLocation(body, &x, &z);
        return z;
    }
    float Vx(int body) const {
        float vx, vz;
        physics_->GetVelocity(body, &vx, &vz);
        return vx;
    }
    float Vz(int body) const {
        float vx, vz;
        physics_->GetVelocity(body, &vx, &vz);
        return vz;
    }
    float Speed(int body) const { return Length(Vx(body), Vz(body)); }

    std::filesystem::path folder_;
    std::unique_ptr<engine::PhysicsBackend> physics_;
};

// ---- Links decide who meets whom --------------------------------------------------------

TEST_F(Physics, BodiesWithoutALinkPassThroughEachOther) {
    int ball = Body("ball.spg", 10, 0, -20, 0, 100);
    int block = Body("block.spg", 200, 0, 0);
    // 40 frames carry the ball 53.3 units, from z = -20 to about 33, straight through a block that
    // spans -3 to 3.
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_GT(Z(ball), 20);
    EXPECT_NEAR(Vz(ball), 100, 1e-3);
    EXPECT_EQ(Z(block), 0);
}

// Response decides whether a touch pushes the bodies apart. Feedback is a separate setting and
// stays on in both cases.
struct ResponseCase {
    const char* name;
    bool response;
};

class LinkResponse : public Physics, public testing::WithParamInterface<ResponseCase> {};

TEST_P(LinkResponse, LinkedBodiesReportTheTouchAndBounceOnlyWithResponse) {
    int ball = Body("ball.spg", 10, 0, -20, 0, 100);
    int wall = Body("wall.ply", 0, 0, 0);
    int link = Link(ball, wall);
    physics_->SetLinkResponse(link, GetParam().response);
    int framesTouching = 0;
    for (int i = 0; i < 40; ++i) {
        Frame();
        framesTouching += physics_->LinkFeedback(link) != 0;
    }
    EXPECT_GE(framesTouching, 1);
    if (GetParam().response) {
        // The wall's face is at -0.25 and the radius is 1.5, so the ball's centre turns back at
        // about -1.75. A value above -1.7 would mean it had sunk in or passed.
        EXPECT_LT(Z(ball), -1.7f);
        EXPECT_NEAR(Vz(ball), -100, 0.1);  // restitution 1: the speed is kept
        EXPECT_NEAR(Vx(ball), 0, 1e-3);
    } else {
        EXPECT_GT(Z(ball), 20);
        EXPECT_NEAR(Vz(ball), 100, 1e-3);
    }
    // The ball is far from the wall by now in both cases, so one more frame must report nothing.
    // This catches touches that are never cleared.
    Frame();
    EXPECT_EQ(physics_->LinkFeedback(link), 0) << "no touch in the last frame";
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkResponse, testing::Values(ResponseCase{"On", true}, ResponseCase{"Off", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics, FeedbackIsReportedOnlyWhenAskedFor) {
    int ball = Body("ball.spg", 10, 0, -6, 0, 100);
    int wall = Body("wall.ply", 0, 0, 0);
    int quiet = Link(ball, wall, 1, false);
    bool touched = false;
    // The ball needs to cover 4.25 units to touch, a little over three frames, so ten are enough
    // for both the hit and the way back.
    for (int i = 0; i < 10; ++i) {
        Frame();
        touched |= physics_->LinkFeedback(quiet) != 0;
    }
    EXPECT_FALSE(touched);
    EXPECT_LT(Vz(ball), 0) << "it bounced all the same";
}

TEST_F(Physics, RestitutionIsPerLink) {
    int ball = Body("ball.spg", 10, 0, -20, 0, 100);
    int wall = Body("wall.ply", 0, 0, 0);
    Link(ball, wall, 0.5f);
    for (int i = 0; i < 40; ++i) Frame();
    // Restitution 0.5 returns half of the approach speed: 100 in, 50 out.
    EXPECT_NEAR(Vz(ball), -50, 0.5);
}

TEST_F(Physics, ALinkMadeOnOverlappingShapesPushesThemApart) {
    int a = Body("block.spg", 200, 0, 0);
    int b = Body("block.spg", 200, 2, 0);
    for (int i = 0; i < 10; ++i) Frame();
    // The blocks are 6 wide with centres 2 apart, so they overlap by 4. The distance is compared
    // exactly because an unlinked pair must not be pushed at all.
    EXPECT_EQ(X(b) - X(a), 2) << "unlinked, they stay inside each other";

    Link(a, b, 0);
    for (int i = 0; i < 60; ++i) Frame();
    // Just touching means centres 6 apart. The limit of 5.9 leaves room for the small overlap the
    // solver tolerates.
    EXPECT_GT(X(b) - X(a), 5.9f);
}

// A link that goes away during contact has to take the contact with it. Otherwise the solver would
// go on holding two bodies that no longer have anything to do with each other.
TEST_F(Physics, ADestroyedOrDisabledLinkEndsATouchingContact) {
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroyed" : "disabled");
        // A block pushed every frame against an immovable one.
        int pusher = Body("block.spg", 200, -10, 0);
        int post = Body("block.spg", 200, 0, 0);
        physics_->SetDamping(post, 0, 0, 0, 0);
        int link = Link(pusher, post, 0);
        bool touched = false;
        for (int i = 0; i < 30; ++i) {
            // The speed is set again every frame because the contact takes it away. Set once, the
            // pusher would stop at the post and stay there after the link is gone.
            physics_->SetVelocity(pusher, 20, 0);
            Frame();
            touched |= physics_->LinkFeedback(link) != 0;
        }
        ASSERT_TRUE(touched);
        // The pusher's right face meets the post's left face at x = -3, which puts its centre at
        // -6.
        EXPECT_NEAR(X(pusher), -6, 0.2) << "held against the post";

        if (destroy)
            physics_->DestroyLink(link);
        else
            physics_->SetLinkEnabled(link, false);
        for (int i = 0; i < 30; ++i) {
            physics_->SetVelocity(pusher, 20, 0);
            Frame();
        }
        // 30 free frames at 20 / 75 = 0.267 units each add 8, from -6 to about 2.
        EXPECT_GT(X(pusher), 1) << "passes through once unlinked";
        EXPECT_EQ(physics_->LinkFeedback(link), 0);
        EXPECT_EQ(X(post), 0);
        // Both bodies are removed so the second case starts with the place empty.
        physics_->DestroyBody(pusher);
        physics_->DestroyBody(post);
    }
}

TEST_F(Physics, ResponseSwitchedOffWhileTouchingLetsTheBodyThrough) {
    int pusher = Body("block.spg", 200, -10, 0);
    int post = Body("block.spg", 200, 0, 0);
    physics_->SetDamping(post, 0, 0, 0, 0);
    int link = Link(pusher, post, 0);
    for (int i = 0; i < 30; ++i) {
        physics_->SetVelocity(pusher, 20, 0);
        Frame();
    }
    // Unlike a disabled link, one without response still notices the overlap. It changes from
    // blocking to reporting in the middle of a contact.
    physics_->SetLinkResponse(link, false);
    int reported = 0;
    for (int i = 0; i < 30; ++i) {
        physics_->SetVelocity(pusher, 20, 0);
        Frame();
        reported += physics_->LinkFeedback(link) != 0;
    }
    EXPECT_GT(X(pusher), 1);
    // The centres stay less than 6 apart for the whole way from -6 to 2, so the touch should be
    // seen in nearly all of the 30 frames. The limit of 10 is loose.
    EXPECT_GT(reported, 10) << "still reported while passing";
}

// ---- A fast ball does not tunnel --------------------------------------------------------

struct FastCase {
    const char* name;
    float angleDegrees;  ///< of the ball's path from straight up the field
    int target;          ///< 0 thin static wall, 1 locked block carried toward the ball, 2 free cube moving at it
};

class FastBall : public Physics, public testing::WithParamInterface<FastCase> {};

// At 185 units/s the ball moves 2.47 units per step, more than its radius and about five times the
// wall's thickness. Checking for overlap only at the end of a step could miss the wall, so contact
// has to be found along the path.
TEST_P(FastBall, BouncesWithoutPassingThrough) {
    const FastCase& c = GetParam();
    const float speed = 185;  // launch speed raised eight times by 1.25
    float a = c.angleDegrees * 3.14159265f / 180;
    // The ball starts 30 units from the origin and heads straight for it, whatever the angle. At
    // 37 degrees that is a start at x = -18.1, z = -24.0.
    int ball = Body("ball.spg", 10, -30 * std::sin(a), -30 * std::cos(a), speed * std::sin(a), speed * std::cos(a));
    int target = 0;
    float nearFace = 0;  // the target's face toward the ball, relative to its centre
    if (c.target == 0) {
        target = Body("wall.ply", 0, 0, 0);
        nearFace = -0.25f;
    } else {
        target = Body("block.spg", 200, 0, 12, 0, c.target == 2 ? -30 : 0);
        // Locked by its damping, the block moves only through the SetLocation calls in the loop
        // and takes no speed from the hit.
        if (c.target == 1) physics_->SetDamping(target, 0, 0, 0, 0);
        nearFace = -3;
    }
    int link = Link(ball, target);
    bool touched = false;
    for (int i = 0; i < 45; ++i) {
        if (c.target == 1) physics_->SetLocation(target, 0, 12 - 0.5f * (i + 1), true);  // 37.5 units/s
        Frame();
        touched |= physics_->LinkFeedback(link) != 0;
        // The ball's centre never gets past the face it hits (the solver allows a sliver).
        ASSERT_LT(Z(ball), Z(target) + nearFace - 1.5f + 0.1f) << "frame " << i;
    }
    EXPECT_TRUE(touched);
    EXPECT_LT(Vz(ball), 0);
    if (c.target == 2) {
        // Elastic with a 20 times heavier block coming at 30: the ball leaves at 224.5 units/s.
        EXPECT_NEAR(Vz(ball), -224.5f, 3);
    } else {
        // This holds for the carried block too. A body moved by SetLocation counts as standing
        // still, so its 37.5 units/s are not added to the ball's speed.
        EXPECT_NEAR(Speed(ball), speed, speed * 0.005f);
        // The sideways speed survives the bounce, so contacts work without friction. At 37 degrees
        // it stays near 111.
        EXPECT_NEAR(Vx(ball), speed * std::sin(a), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FastBall,
                         testing::Values(FastCase{"ThinWallStraight", 0, 0}, FastCase{"ThinWallSlanted", 37, 0},
                                         FastCase{"ThinWallGrazing", 80, 0}, FastCase{"CarriedBlock", 0, 1},
                                         FastCase{"CarriedBlockSlanted", 20, 1}, FastCase{"MovingCube", 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Damping ----------------------------------------------------------------------------

struct DampingCase {
    const char* name;
    float a, b, c, d;
    float seconds;
    float minDistance, maxDistance;  ///< travelled from a start at 20 units/s
    // Selects the check at the end: a speed of exactly 0, or the starting 20 still intact. Slowing
    // down without coming to rest fits neither.
    bool stops;
};

class Damping : public Physics, public testing::WithParamInterface<DampingCase> {};

TEST_P(Damping, SetsHowFarAPushedBodyTravels) {
    const DampingCase& c = GetParam();
    int body = Body("block.spg", 200, 0, 0, 20, 0);
    physics_->SetDamping(body, c.a, c.b, c.c, c.d);
    // The simulated time becomes a whole number of steps: 2 seconds are 150, in which an undamped
    // body covers 40 units.
    int steps = static_cast<int>(c.seconds * 75);
    for (int i = 0; i < steps; ++i) Frame();
    EXPECT_GE(X(body), c.minDistance);
    EXPECT_LE(X(body), c.maxDistance);
    if (c.stops)
        EXPECT_EQ(Speed(body), 0);
    else
        EXPECT_NEAR(Speed(body), 20, 1e-3);
    // The push is along x only, so any movement in z would come from the damping itself.
    EXPECT_EQ(Z(body), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Damping,
                         testing::Values(
                             // Ball: keeps its speed (the angular drag does not touch the linear velocity).
                             DampingCase{"Ball", 0, 1, 60, 0.95f, 2, 39.9f, 40.1f, false},
                             DampingCase{"Undamped", 0, 1, 0, 1, 2, 39.9f, 40.1f, false},
                             // Triangle block: only turns, never slides.
                             DampingCase{"Triangle", 0, 0, 0, 0.998f, 1, 0, 0, true},
                             // Materials 2 and 8: never move.
                             DampingCase{"Fixed", 0, 0, 0, 0, 1, 0, 0, true},
                             // Material 1: a very short slide.
                             DampingCase{"Material1", 0, 0.3f, 0, 0, 2, 0.05f, 0.2f, true},
                             // Cube: slides (20 / (0.5 + 75 * 0.001) = 35 units in theory) and comes to rest.
                             DampingCase{"Cube", 0.5f, 0.999f, 0, 0, 20, 25, 36, true},
                             // Circle block: heavy drag.
                             DampingCase{"Circle", 10, 0.998f, 0, 0, 5, 1.5f, 2.2f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct HitCase {
    const char* name;
    float a, b, c, d;
    // What the hit is expected to cause. The two are separate because a body can be locked against
    // sliding and still be free to turn, or the other way round.
    bool moves, turns;
};

class HitBlock : public Physics, public testing::WithParamInterface<HitCase> {};

TEST_P(HitBlock, AnOffCentreHitMovesAndTurnsOnlyWhatItsDampingAllows) {
    const HitCase& c = GetParam();
    int block = Body("block.spg", 100, 0, 0);
    physics_->SetDamping(block, c.a, c.b, c.c, c.d);
    // At x = 2 the ball strikes the block's face, which spans -3 to 3, away from its centre. The
    // hit therefore tries to move the block and turn it at once.
    int ball = Body("ball.spg", 10, 2, -20, 0, 150);
    Link(ball, block);
    for (int i = 0; i < 20; ++i) Frame();
    // Has to hold before the rest is worth checking: had the ball missed, an unmoved block would
    // look like a correctly locked one.
    ASSERT_LT(Vz(ball), 0) << "the ball bounced";
    // The limits, 0.05 units here and half a degree for the turn, separate real motion from solver
    // noise.
    bool moved = std::fabs(Z(block)) > 0.05f || std::fabs(X(block)) > 0.05f;
    bool turned = std::fabs(physics_->GetTurn(block)) > 0.5f;
    EXPECT_EQ(moved, c.moves);
    EXPECT_EQ(turned, c.turns);
    if (!c.moves && !c.turns) {
        EXPECT_NEAR(Speed(ball), 150, 0.5) << "an immovable block takes no speed";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HitBlock,
                         testing::Values(HitCase{"Triangle", 0, 0, 0, 0.998f, false, true},
                                         HitCase{"Fixed", 0, 0, 0, 0, false, false},
                                         HitCase{"Cube", 0.5f, 0.999f, 0, 0, true, false},
                                         HitCase{"Free", 0, 1, 0, 1, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics, UnlockingABodyGivesItsMassBack) {
    int block = Body("block.spg", 200, 0, 0);
    // All zeros make the block immovable; the next call frees it again. If the locked state or an
    // infinite mass stayed behind, the block would take no speed from the ball.
    physics_->SetDamping(block, 0, 0, 0, 0);
    physics_->SetDamping(block, 0, 1, 0, 1);
    int ball = Body("ball.spg", 10, 0, -20, 0, 100);
    Link(ball, block);
    for (int i = 0; i < 20; ++i) Frame();
    // Elastic: a block 20 times heavier leaves at 2 * 10 / 210 * 100.
    EXPECT_NEAR(Vz(block), 9.52f, 0.2f);
}

// ---- Turns ------------------------------------------------------------------------------

TEST_F(Physics, APositiveTurnSwingsPlusXTowardMinusZ) {
    // A bar from x = 0 to 20; turned 90 degrees it reaches from z = 0 down to z = -20.
    Write("bar.spg", "spg 1\npoly 4 0 -1 20 -1 20 1 0 1\n");
    // The ball at z = -10 meets the middle of the turned bar. The one at z = 10 would hit only if
    // the turn went the other way, so the two together settle the direction.
    for (float side : {-10.0f, 10.0f}) {
        int bar = Body("bar.spg", 100, 0, 0);
        physics_->SetDamping(bar, 0, 0, 0, 0);
        // Turns are in degrees, and setting one works even on a body whose damping locks it.
        physics_->SetTurn(bar, 90);
        EXPECT_NEAR(physics_->GetTurn(bar), 90, 1e-3);
        int ball = Body("ball.spg", 10, -10, side, 100, 0);
        Link(ball, bar);
        for (int i = 0; i < 20; ++i) Frame();
        if (side < 0)
            EXPECT_LT(Vx(ball), 0) << "hits the bar";
        else
            EXPECT_GT(Vx(ball), 0) << "passes where the bar is not";
        physics_->DestroyBody(ball);
        physics_->DestroyBody(bar);
    }
}

// ---- Enable, disable, reset, freeze -----------------------------------------------------

TEST_F(Physics, ABodyStartsDisabledAndOnlyAnEnabledOneMovesOrMeets) {
    // Created directly rather than with the Body helper, which would enable it at once.
    int ball = physics_->CreateBody(Path("ball.spg"), 10);
    physics_->SetLocation(ball, 0, -20, true);
    physics_->SetVelocity(ball, 0, 100);
    int wall = Body("wall.ply", 0, 0, 0);
    Link(ball, wall);
    for (int i = 0; i < 5; ++i) Frame();
    // A place and a speed can be given to a disabled body, but steps do not move it.
    EXPECT_EQ(Z(ball), -20) << "disabled at creation";

    physics_->SetEnabled(ball, true);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_LT(Vz(ball), 0) << "bounced off the wall";

    physics_->SetEnabled(wall, false);
    // The ball is sent at the wall again. 30 frames would take it from -10 to about 30, so ending
    // beyond 10 means nothing stopped it.
    physics_->SetLocation(ball, 0, -10, true);
    physics_->SetVelocity(ball, 0, 100);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_GT(Z(ball), 10) << "a disabled wall is not there";

    physics_->SetEnabled(ball, false);
    float z = Z(ball);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(Z(ball), z);
    EXPECT_NEAR(Vz(ball), 100, 1e-3) << "the velocity waits for the body to come back";
}

TEST_F(Physics, AStaticBodyLinkedLateIsMetAtOnce) {
    // The wall has no links when enabled, so it is not yet in the solver's broad phase.
    int wall = Body("wall.ply", 0, 0, 0);
    int ball = Body("ball.spg", 10, 0, -5, 0, 100);
    // This frame runs before the link exists, so the wall has already been through a step as a
    // body that meets nobody. Linking it first would not exercise the late case.
    Frame();
    Link(ball, wall);
    // After that frame the ball is at -3.67, less than two steps from contact at -1.75. A wall
    // that became solid a few steps late would be passed.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_LT(Vz(ball), 0);
}

TEST_F(Physics, ResetMotionStopsTheBodyAndForgetsItsContacts) {
    int block = Body("block.spg", 200, 0, 0, 30, -10);
    for (int i = 0; i < 5; ++i) Frame();
    physics_->ResetMotion(block);
    EXPECT_EQ(Vx(block), 0);
    EXPECT_EQ(Vz(block), 0);
    float x = X(block);
    for (int i = 0; i < 5; ++i) Frame();
    // Compared exactly: after the reset no leftover speed may shift the block, not even slightly.
    EXPECT_EQ(X(block), x);

    // Reset while touching: the contact comes back fresh and still holds.
    int post = Body("block.spg", 200, x + 6.5f, 0);
    physics_->SetDamping(post, 0, 0, 0, 0);
    Link(block, post, 0);
    for (int i = 0; i < 20; ++i) {
        physics_->SetVelocity(block, 20, 0);
        Frame();
    }
    physics_->ResetMotion(block);
    for (int i = 0; i < 20; ++i) {
        physics_->SetVelocity(block, 20, 0);
        Frame();
    }
    // Centres 6 apart is exact contact, and 0.2 is allowed for sinking in. If the contact did not
    // return after the reset, 20 frames of pushing would carry the block 5.3 units into the post.
    EXPECT_LT(X(block), X(post) - 5.8f);
}

TEST_F(Physics, WithoutStepsNothingMovesOrTouches) {
    int ball = Body("ball.spg", 10, 0, -2.5f, 0, 100);  // already touching the wall's skin
    int wall = Body("wall.ply", 0, 0, 0);
    int link = Link(ball, wall);
    // Zero, negative and NaN step lengths all count as no time passing. The NaN matters because
    // every ordinary comparison with it is false, so a plain "step <= 0" test would let it
    // through.
    for (float frozen : {0.0f, -kStep, kNaN}) {
        physics_->ClearFeedback();
        physics_->Step(frozen);
        EXPECT_EQ(Z(ball), -2.5f);
        EXPECT_EQ(Vz(ball), 100);
        EXPECT_EQ(physics_->LinkFeedback(link), 0);
    }
    // The ball's edge is 0.75 from the wall and one step covers 1.33, so the first real step has
    // to find the touch.
    Frame();
    EXPECT_NE(physics_->LinkFeedback(link), 0) << "the first real step meets the wall";
}

TEST_F(Physics, ResetDropsEveryBodyAndLinkAndTheirIdsStayDead) {
    int ball = Body("ball.spg", 10, 0, -20, 0, 100);
    int wall = Body("wall.ply", 0, 0, 0);
    int link = Link(ball, wall);
    physics_->Reset();
    int fresh = Body("ball.spg", 10, 5, 5);
    // Ids from before a reset are not given out again, even though the backend is empty. That is
    // what lets the calls below recognise the old ones as dead.
    EXPECT_NE(fresh, ball);
    physics_->SetLocation(ball, 99, 99, true);  // stale: ignored
    physics_->DestroyLink(link);
    // Would read 99 if the old ball's id had reached the new ball.
    EXPECT_EQ(X(fresh), 5);
    EXPECT_EQ(physics_->LinkFeedback(link), 0);
    // A link needs two living bodies. With a dead one, creation answers -1 instead of an id.
    EXPECT_EQ(physics_->CreateLink(ball, fresh), -1);
}

TEST_F(Physics, DestroyingABodyDropsItsLinks) {
    int ball = Body("ball.spg", 10, 0, -20, 0, 100);
    int block = Body("block.spg", 200, 0, 0);
    int link = Link(ball, block);
    physics_->DestroyBody(block);
    physics_->DestroyLink(link);  // already gone with the body: harmless
    // The new block and link may take the places of the destroyed ones, which is when an old link
    // id could do harm.
    int other = Body("block.spg", 200, 0, 0);
    int fresh = Link(ball, other);
    physics_->DestroyLink(link);  // stale: must not drop the new link
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_LT(Vz(ball), 0) << "bounces on the new block";
    // A body cannot be linked to itself.
    EXPECT_EQ(physics_->CreateLink(ball, ball), -1);
    (void)fresh;
}

// ---- Bad input --------------------------------------------------------------------------

struct BadFile {
    const char* name;
    const char* file;
    const char* text;  ///< null: the file is not written
};

class BadShapeFile : public Physics, public testing::WithParamInterface<BadFile> {};

TEST_P(BadShapeFile, GivesABodyWithoutShapeAndOneWarning) {
    const BadFile& c = GetParam();
    // With no text the file is left out on purpose, so CreateBody is given a path that leads
    // nowhere.
    if (c.text) Write(c.file, c.text);
    int before = platform::WarningCount();
    int body = physics_->CreateBody(Path(c.file), 10);
    ASSERT_GE(body, 0);
    EXPECT_EQ(platform::WarningCount(), before + 1);
    // The warning has to name the file, so that someone reading the log can find it.
    EXPECT_NE(platform::LastWarning().find(c.file), std::string::npos) << platform::LastWarning();
    // A failed load is remembered by file: a second body from it must not warn again.
    physics_->CreateBody(Path(c.file), 10);
    EXPECT_EQ(platform::WarningCount(), before + 1) << "the same file warns once";

    // It is still a body: it moves (unless it is static), takes links and meets nothing.
    bool moves = std::string(c.file).find(".ply") == std::string::npos;
    physics_->SetEnabled(body, true);
    physics_->SetLocation(body, 0, -10, true);
    physics_->SetVelocity(body, 0, 50);
    int wall = Body("wall.ply", 0, 0, 0);
    Link(body, wall);
    for (int i = 0; i < 30; ++i) Frame();
    // 30 frames at 50 units/s are 20 units, from -10 to 10. The way leads through the linked wall,
    // which shows that a body without a shape has no contacts.
    EXPECT_NEAR(Z(body), moves ? 10 : -10, 0.01);
}

// The concave case has its third point, (1, 1), pulled in towards the origin. The truncated one
// ends within its header. The last holds a valid circle and is turned down for its extension
// alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadShapeFile,
    testing::Values(BadFile{"Missing", "nowhere.spg", nullptr}, BadFile{"MissingPly", "nowhere.ply", nullptr},
                    BadFile{"Garbage", "garbage.spg", "\x01\x02 junk"},
                    BadFile{"Concave", "concave.spg", "spg 1\npoly 4 0 0 4 0 1 1 0 4\n"},
                    BadFile{"TruncatedPly", "cut.ply", "ply\nformat ascii 1.0\nelement vertex 3\n"},
                    BadFile{"WrongExtension", "ball.obj", "spg 1\ncircle 0 0 1\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics, ALocationThatIsNotANumberIsReportedButNeverReachesTheSolver) {
    int ball = Body("ball.spg", 10, 0, -20, 0, 100);
    int wall = Body("wall.ply", 0, 0, 0);
    Link(ball, wall);
    // The last value is an ordinary finite number but far outside any usable world, so a check for
    // NaN and infinity alone would not be enough.
    for (float bad : {kNaN, std::numeric_limits<float>::infinity(), -1e30f}) {
        physics_->SetLocation(ball, bad, 3, true);
        EXPECT_EQ(std::isnan(X(ball)), std::isnan(bad));
        // NaN is not equal even to itself, so the plain comparison is made only for the other two.
        if (!std::isnan(bad)) {
            EXPECT_EQ(X(ball), bad);
        }
        EXPECT_EQ(Z(ball), 3);
        for (int i = 0; i < 5; ++i) Frame();
        // The ball still has its speed of 100 along z, so a z that stays at 3 shows that the body
        // is left out of the steps while its place is unusable.
        EXPECT_EQ(Z(ball), 3) << "still the value that was set";
    }

    // Only the place is set again. The speed from the start is still there and carries the ball to
    // the wall.
    physics_->SetLocation(ball, 0, -20, true);
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_LT(Vz(ball), 0) << "the body works on from a valid place";
    EXPECT_FALSE(std::isnan(Z(ball)));
}

TEST_F(Physics, AVelocityThatIsNotANumberLeavesTheBodyWithoutAPlaceUntilSetAgain) {
    int ball = Body("ball.spg", 10, 0, -20, 0, 100);
    int other = Body("ball.spg", 10, 20, 0, 0, 10);
    physics_->SetVelocity(ball, kNaN, kNaN);
    EXPECT_TRUE(std::isnan(Vx(ball)));
    // Setting a bad speed does not touch the place at once; the next step does.
    EXPECT_FALSE(std::isnan(Z(ball))) << "no step yet";
    Frame();
    EXPECT_TRUE(std::isnan(X(ball))) << "the game's rescue must see it";
    EXPECT_TRUE(std::isnan(Z(ball)));
    // The second ball moves its normal 10 / 75 = 0.133, so one bad body must not spoil or stop the
    // step for the others.
    EXPECT_NEAR(Z(other), 10.0f / 75, 1e-4) << "the rest of the world steps on";

    // Place and speed both have to be given again, since both were lost. The next frame then moves
    // the ball 30 / 75 = 0.4.
    physics_->SetLocation(ball, 1, 2, true);
    physics_->SetVelocity(ball, 0, 30);
    Frame();
    EXPECT_NEAR(X(ball), 1, 1e-5);
    EXPECT_NEAR(Z(ball), 2 + 30.0f / 75, 1e-4);
    physics_->SetTurn(ball, kNaN);
    // A bad turn is handed back as it was set, and the next valid turn replaces it completely.
    EXPECT_TRUE(std::isnan(physics_->GetTurn(ball)));
    physics_->SetTurn(ball, 10);
    EXPECT_NEAR(physics_->GetTurn(ball), 10, 1e-4);
}

TEST_F(Physics, LocationsReadBackExactly) {
    // The game reads a body's place and sets it again every frame: it must not drift.
    int block = Body("block.spg", 200, 0.1f, -200.3f);
    // Each round trip must return the very same float. A rounding error in an offset or conversion
    // would build up over 100 rounds, so the results are compared exactly with values that have no
    // exact binary form.
    for (int i = 0; i < 100; ++i) physics_->SetLocation(block, X(block), Z(block), true);
    EXPECT_EQ(X(block), 0.1f);
    EXPECT_EQ(Z(block), -200.3f);
}

}  // namespace
