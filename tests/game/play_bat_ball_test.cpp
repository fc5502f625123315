// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The bat and the balls in play: flight, the kept speed, loss and rescue of a ball, the sticky
// bat, launching, the bat's movement and its gun, and what losing the last ball sets going.
#include <gtest/gtest.h>

#include <limits>

#include "menus/internal/start_game_menu.h"
#include "play_fixture.h"

namespace {

using platform::EventType;

// Drives play one frame at a time and checks the ball and the bat against the physics bodies that
// stand for them. A test puts a ball in flight or changes the bat's state directly, runs frames
// with or without keys and pointer motion, then compares the ball's stored velocity and place with
// those of its body. The stored velocity supplies the speed and the body supplies the direction,
// so many checks look at both. State left by one table entry carries into the next, so the loops
// reset what the next case depends on. BatPlay inherits this set-up and its level of one far
// block.
class BallPlay : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        Start({FarBlock()});
    }
};

TEST_F(BallPlay, AStraightLaunchStaysOnXZeroAndEveryQuietFrameHasTheStoredSpeed) {
    FireFrame();
    TBall& ball = Ball(1);
    ASSERT_TRUE(ball.Launched);
    EXPECT_EQ(ball.Velocity.x, 0.0f);
    EXPECT_EQ(ball.Velocity.z, 54.0f);

    // Up to the far wall, back down onto the bat, up again.
    int turns = 0;
    // A turn is counted when the sign of the stored z velocity differs from the frame before, so
    // the bounce is seen without knowing where the wall or the bat is.
    float lastZ = ball.Velocity.z;
    // The 700 frames are only an upper bound: a ball that gets stuck ends the loop and fails the
    // count of turns below instead of hanging the test.
    for (int frame = 0; frame < 700 && turns < 3; ++frame) {
        Frame();
        ASSERT_TRUE(ball.Alive) << frame;
        ASSERT_NEAR(double(ball.X), 0.0, 1e-4) << frame;
        if (!ball.SpeedCheck) {
            // No bounce waiting for its quiet frame: the body moves at the stored speed.
            const TVec3 v = VelocityOf(ball.Body);
            ASSERT_NEAR(Speed(v), 54.0, 0.01) << frame;
            // The bat's curve is level at its middle; the bat itself turns by rounding only
            // (its mass centre is in the middle to within a float's last bits).
            ASSERT_NEAR(v.x, 0.0, 1e-6) << frame;
        }
        if ((ball.Velocity.z > 0) != (lastZ > 0)) ++turns;
        lastZ = ball.Velocity.z;
    }
    EXPECT_EQ(turns, 3);  // the far wall, the bat, the far wall
}

// The stored velocity gives the length and the body's velocity the direction. Stored (30, 40) has
// length 50 and the body's (-3, -4) has length 5, so the body is scaled by 10 to (-30, -40), and
// that result is stored as well. With the body at rest there is no direction: the stored velocity
// is used whole, and if that is zero too, the launch speed of the ball's speed level, straight up.
TEST_F(BallPlay, TheFrameAfterAChangeBringsTheBodyToTheStoredSpeedInItsDirection) {
    struct Case {
        const char* name;
        TVec3 stored;  // the ball's stored velocity
        TVec3 body;    // the body's velocity before the frame
        // Set to 1 in some cases and 0 in others: a body far off the stored speed is corrected
        // either way, and the flag is 0 after the frame.
        uint8_t speedCheck;
        int32_t speedLevel;
        TVec3 expected;  // stored and body velocity after the frame
    } cases[] = {
        {"a bonus raised the stored speed", {0, 0, 67.5f}, {0, 0, 54}, 1, 0, {0, 0, 67.5f}},
        {"slowed by more than the slack", {30, 0, 40}, {-3, 0, -4}, 0, 0, {-30, 0, -40}},
        {"leftward and up", {0, 0, 50}, {-6, 0, 8}, 0, 0, {-30, 0, 40}},
        {"sideways only", {0, 0, 54}, {-10, 0, 0}, 1, 0, {-54, 0, 0}},
        {"standing still: the stored velocity back", {12, 0, -16}, {0, 0, 0}, 0, 0, {12, 0, -16}},
        {"still with nothing stored: straight up at the launch speed", {0, 0, 0}, {0, 0, 0}, 1, 2, {0, 0, 67.815f}},
    };
    for (const Case& c : cases) {
        // Fly comes first because it gives the ball a flight of its own; the case's stored
        // velocity, level and body velocity then replace it.
        Fly(1, 0, -200, 0, 0);
        TBall& ball = Ball(1);
        ball.Velocity = c.stored;
        ball.SpeedCheck = c.speedCheck;
        ball.SpeedLevel = c.speedLevel;
        iBodyVelocitySet(ball.Body, c.body);
        Frame();
        const TVec3 v = VelocityOf(ball.Body);
        // Guards the two cases at rest, where scaling a zero vector by its own length would divide
        // zero by zero.
        EXPECT_FALSE(std::isnan(v.x) || std::isnan(v.z)) << c.name;
        EXPECT_NEAR(v.x, c.expected.x, 0.01) << c.name;
        EXPECT_NEAR(v.z, c.expected.z, 0.01) << c.name;
        EXPECT_NEAR(ball.Velocity.x, c.expected.x, 0.01) << c.name;
        EXPECT_NEAR(ball.Velocity.z, c.expected.z, 0.01) << c.name;
        EXPECT_EQ(ball.SpeedCheck, 0) << c.name;
        EXPECT_TRUE(ball.Launched) << c.name;
    }
}

// The cases bracket the limit on both sides: a ball at 266 moving outward survives the frame, one
// at 268 does not. Position decides, and the far end loses a ball just as the bat's end does.
TEST_F(BallPlay, ABallIsLostPastEitherEndOfTheField) {
    struct Case {
        float z, vz;
        bool alive;
    } cases[] = {{-266, -54, true}, {-268, -54, false}, {266, 54, true}, {268, 54, false}};
    for (const Case& c : cases) {
        Fly(1, 30, c.z, 0, c.vz);
        // A lost case leaves the bat exploding, which would otherwise still be set when the
        // following case starts.
        game->Bat.Exploding = 0;
        Frame();
        EXPECT_EQ(Ball(1).Alive != 0, c.alive) << c.z;
        if (!c.alive) {
            EXPECT_EQ(Speed(VelocityOf(Ball(1).Body)), 0.0) << c.z;
            EXPECT_TRUE(game->Bat.Exploding) << c.z;  // that was the last ball
        }
    }
}

TEST_F(BallPlay, ABodyWhosePlaceIsNotANumberIsBuiltAgainAndFliesOn) {
    Fly(1, 20, -220, 0, 54);
    Frame();
    TBall& ball = Ball(1);
    const iHandle old = ball.Body;
    // The last good place, read before the body is spoilt. The new body must appear here, since
    // the broken one has no usable position to copy.
    const long double x = ball.X, z = ball.Z;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    iBodyLocationSet(ball.Body, MakeVec3(nan, 0, nan), iTrue);
    Frame();
    ASSERT_TRUE(ball.Alive);
    EXPECT_NE(ball.Body, old);
    // The old body must be destroyed, not just replaced, or a body without a valid place would
    // stay in the physics world.
    EXPECT_FALSE(World().bodies.at(size_t(old)).alive);
    const TVec3 p = BodyAt(ball.Body);
    EXPECT_NEAR(p.x, double(x), 1e-3);
    EXPECT_NEAR(p.z, double(z), 1e-3);
    EXPECT_NEAR(Speed(VelocityOf(ball.Body)), 54.0, 0.01);
    EXPECT_TRUE(Mesh(ball.KindMesh()).shown);

    // The new body's links: the bat's sizes, the walls, every enemy.
    const auto joins = [&](iHandle link, iHandle other) {
        // The order matters: the ball's body is the first of the pair and the other body the
        // second. A link still naming the old ball body would fail here even though it is alive.
        const engine::LinkObject& l = World().links.at(engine::LinkSlot(link));
        return l.alive && l.a == ball.Body && l.b == other;
    };
    EXPECT_TRUE(joins(ball.BatLinks[1], game->Bat.Bodies[1]));
    EXPECT_TRUE(joins(ball.WallLink, game->WallBody));
    for (const TEnemy& enemy : game->Enemies) EXPECT_TRUE(joins(enemy.BallLinks[ball.Number], enemy.Body));

    Frames(20);
    EXPECT_TRUE(ball.Alive);
    EXPECT_NEAR(double(ball.X), double(x), 1e-3);
    EXPECT_GT(ball.Z, z + 10);
}

TEST_F(BallPlay, TheStickyBatCatchesCarriesAndRelaunchesStraightUp) {
    // The meshes shown depend on the variant, so the old ones are hidden before it changes and the
    // new ones shown after it; hiding later would address the wrong set.
    game->Bat.HideMeshes();
    game->Bat.Variant = 2;
    game->Bat.ShowMeshes();
    TBall& ball = Ball(1);
    // Level 1 stands for a launch speed of 58.5, the same speed the ball comes down with, so the
    // relaunch further down can be checked against the level.
    ball.SpeedLevel = 1;
    Fly(1, 4, -230, 0, -58.5f);
    const int frames = FramesUntil([&] { return !ball.Launched; }, 100);
    ASSERT_FALSE(ball.Launched) << "not caught in " << frames << " frames";
    EXPECT_TRUE(ball.Alive);
    EXPECT_EQ(Speed(VelocityOf(ball.Body)), 0.0);

    // Carried: it keeps its place on the bat while the bat moves.
    Frame();
    // Measured one frame after the catch, so the offset is that of a ball already being carried.
    const long double offset = ball.X - game->Bat.X;
    const long double z = ball.Z;
    Press(kRight);
    Frames(10);
    Release(kRight);
    Frame();
    EXPECT_NEAR(double(game->Bat.X), 10.0, 1e-9);
    EXPECT_NEAR(double(ball.X - game->Bat.X), double(offset), 1e-3);
    EXPECT_NEAR(double(ball.Z), double(z), 0.05);
    EXPECT_FALSE(ball.Launched);

    FireFrame();
    EXPECT_TRUE(ball.Launched);
    // The ball met the bat about 4 units off its middle and was carried 10 units sideways, yet
    // neither adds any sideways speed: x is exactly zero.
    EXPECT_EQ(ball.Velocity.x, 0.0f);
    EXPECT_EQ(ball.Velocity.z, 58.5f);
    Frames(5);
    const TVec3 v = VelocityOf(ball.Body);
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_NEAR(v.z, 58.5, 0.01);
    EXPECT_NEAR(double(ball.X - game->Bat.X), double(offset), 1e-3);
}

// One trigger releases all the resting balls together, each at the speed of its own level: 54 at
// level 0, 30.87 at level -4 and 90.846 at level 4.
TEST_F(BallPlay, TheFireTriggerLaunchesEveryRestingBallAtItsOwnSpeed) {
    struct Resting {
        int number;
        float dx;
        int32_t speedLevel;
        float speed;
    } resting[] = {{1, 0, 0, 54}, {2, -8, -4, 30.87f}, {3, 8, 4, 90.846f}};
    for (const Resting& r : resting) {
        TBall& ball = Ball(r.number);
        ball.Alive = 1;
        ball.Launched = 0;
        ball.SpeedLevel = r.speedLevel;
        // With nothing stored, the launch speed can only come from the speed level.
        ball.Velocity = MakeVec3(0, 0, 0);
        ball.X = r.dx;
        ball.Z = -250 + 3.33L;
        iBodyEnable(ball.Body);
        iBodyLocationSet(ball.Body, MakeVec3(r.dx, 0, float(ball.Z)), iTrue);
        iBodyVelocitySet(ball.Body, MakeVec3(0, 0, 0));
    }
    Ball(4).Alive = 1;  // one already in flight is left alone
    Ball(4).Launched = 1;
    Fly(4, 40, -200, 30, 40);
    // A frame without the trigger must leave the balls resting; without this check a launch in the
    // wrong frame would go unnoticed.
    Frame();
    for (const Resting& r : resting) EXPECT_FALSE(Ball(r.number).Launched) << r.number;

    FireFrame();
    for (const Resting& r : resting) {
        const TBall& ball = Ball(r.number);
        EXPECT_TRUE(ball.Launched) << r.number;
        EXPECT_EQ(ball.Velocity.x, 0.0f) << r.number;
        EXPECT_EQ(ball.Velocity.z, r.speed) << r.number;
        const TVec3 v = VelocityOf(ball.Body);
        EXPECT_EQ(v.x, 0.0f) << r.number;
        EXPECT_NEAR(v.z, r.speed, 0.01) << r.number;
    }
    EXPECT_NEAR(Speed(Ball(4).Velocity), 50.0, 0.01);
    EXPECT_GT(Ball(4).Velocity.x, 0.0f);
}

// Adds nothing to the fixture; it gives the bat's tests their own suite name.
class BatPlay : public BallPlay {};

TEST_F(BatPlay, TheMoveKeysStepOneFrameFactorAndCancelEachOther) {
    struct Case {
        std::vector<int> keys;
        double dx;  // after 10 frames
    } cases[] = {{{}, 0}, {{kLeft}, -10}, {{kRight}, 10}, {{kLeft, kRight}, 0}};
    for (const Case& c : cases) {
        game->Bat.X = 0;
        // Lets the bat's body and the resting ball follow the bat back to 0 before the ball's
        // starting place is read.
        Frame();
        const long double ballX = Ball(1).X;
        for (int key : c.keys) Press(key);
        Frames(10);
        for (int key : c.keys) Release(key);
        EXPECT_NEAR(double(game->Bat.X), c.dx, 1e-9) << c.keys.size();
        EXPECT_NEAR(double(Ball(1).X - ballX), c.dx, 1e-3) << c.keys.size();  // it rests on the bat
        EXPECT_NEAR(BodyAt(game->Bat.PresentBody()).x, c.dx, 1e-4) << c.keys.size();
        Frame();
    }
}

// The limit is tested before the step, not after it. A small bat starting at 69.75 is still inside
// 70, steps to 70.75, and is then refused for the remaining four frames. Clamping to the limit
// would therefore break this test.
TEST_F(BatPlay, TheBatStopsAtTheTravelLimitOfItsSizeAfterAtMostOneStepPast) {
    struct Case {
        uint8_t size;
        double limit;
    } cases[] = {{1, 70}, {2, 65}, {3, 60}, {4, 55}};
    for (const Case& c : cases) {
        // PresentBody follows Size, so the old size's body is disabled before the change and the
        // new one enabled after it. In the other order two bodies could take part at once.
        iBodyDisable(game->Bat.PresentBody());
        game->Bat.Size = c.size;
        iBodyEnable(game->Bat.PresentBody());
        for (int side : {kRight, kLeft}) {
            const double sign = side == kRight ? 1 : -1;
            game->Bat.X = sign * (c.limit - 0.25);
            Press(side);
            Frames(5);
            Release(side);
            Frame();
            EXPECT_NEAR(double(game->Bat.X), sign * (c.limit + 0.75), 1e-9) << int(c.size) << " " << side;
        }
    }
}

// A ball coming straight down leaves the bat turned by where it met it: straight back at the
// middle, more the further out, to the side it met, about 60 degrees near the ends, at the
// speed it came with. The angles are those of the bat's arc (twice the turn of its surface
// under the ball), within the steps of its facets.
TEST_F(BatPlay, TheExitAngleGrowsWithTheOffsetFromTheMiddleOnEverySize) {
    struct Case {
        uint8_t size;
        std::vector<std::pair<float, double>> offsetDegrees;  // ball x - bat x -> exit angle
    } cases[] = {
        {1, {{0, 0}, {1.5f, 13.0}, {3, 26.2}, {4.5f, 39.7}, {6, 53.9}}},
        {2, {{0, 0}, {2, 10.5}, {4, 21.1}, {6, 31.9}, {8, 43.1}, {10, 54.6}, {10.8f, 60.0}}},
        {3, {{0, 0}, {3, 11.6}, {6, 23.2}, {9, 35.2}, {12, 47.5}, {14, 56.0}}},
        {4, {{0, 0}, {4, 12.1}, {8, 24.4}, {12, 37.0}, {16, 50.1}, {18, 56.9}}},
    };
    for (const Case& c : cases) {
        iBodyDisable(game->Bat.PresentBody());
        game->Bat.Size = c.size;
        iBodyEnable(game->Bat.PresentBody());
        // Starts below zero so that the exit angle of 0 at the middle passes the check for growth.
        double last = -1;
        for (const auto& [offset, degrees] : c.offsetDegrees) {
            for (float side : {1.0f, -1.0f}) {
                if (offset == 0 && side < 0) continue;
                Fly(1, side * offset, -232, 0, -54);
                TBall& ball = Ball(1);
                const int frames = FramesUntil([&] { return ball.Velocity.z > 0; }, 100);
                ASSERT_LT(frames, 100) << int(c.size) << " at " << side * offset << ": no return";
                // The x component comes first, so the angle is measured from straight up and is
                // positive towards larger x.
                const double exit =
                    std::atan2(double(ball.Velocity.x), double(ball.Velocity.z)) * 180 / 3.14159265358979;
                // The middle must return the ball almost exactly straight; elsewhere 3.5 degrees
                // allow for the flat facets that approximate the arc.
                EXPECT_NEAR(exit, side * degrees, offset == 0 ? 0.01 : 3.5) << int(c.size) << " at " << side * offset;
                EXPECT_NEAR(Speed(ball.Velocity), 54.0, 0.01) << int(c.size) << " at " << side * offset;
                if (side > 0) {
                    EXPECT_GT(exit, last) << int(c.size) << " at " << offset << ": no more turn than nearer the middle";
                    last = exit;
                }
            }
        }
    }
}

TEST_F(BatPlay, ALaunchedBallTouchingTheBatHoldsIt) {
    Fly(1, 0, -243, 0, -54);
    Press(kLeft);
    int held = 0, moved = 0;
    for (int frame = 0; frame < 30; ++frame) {
        const long double before = game->Bat.X;
        Frame();
        // Asks the link of the standard size whether it has a contact after this frame. While it
        // does, the bat may not move even though the key is held.
        const bool touching = iBodyBodyFeedback(Ball(1).BatLinks[1], -1, -1, 0, 0, 0, 0, 0, 0) != 0;
        if (touching) {
            EXPECT_EQ(game->Bat.X, before) << frame;
            ++held;
        } else {
            EXPECT_EQ(game->Bat.X, before - 1) << frame;
            ++moved;
        }
    }
    Release(kLeft);
    // Both branches must have been taken, or the loop would prove nothing. At least 20 moving
    // frames out of 30 also means the hold lasts 10 at most.
    EXPECT_GE(held, 1);
    EXPECT_GE(moved, 20);
    EXPECT_GT(Ball(1).Velocity.z, 0.0f);  // it bounced off the bat
}

// Directions are 0 for none, 1 for left and 2 for right. The first motion after a still frame sets
// the direction, and an opposite motion does not change it: after -5, a motion of 3 still steps
// left. A still frame takes one last step and then clears the direction, so the bat stops one
// frame later.
TEST_F(BatPlay, InAWindowTheDirectionOfThePointersMotionHoldsUntilAStillFrame) {
    program.Saved.LiveSettings.Windowed = 1;
    struct Step {
        float motion;       // sideways pointer motion fed before the frame
        double dx;          // the bat's step in the frame
        uint8_t direction;  // afterwards
    } steps[] = {{-5, -1, 1}, {3, -1, 1}, {0, -1, 0}, {0, 0, 0}, {2, 1, 2}, {-1, 1, 2}, {0, 1, 0}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        if (s.motion != 0) Feed(EventType::MouseMove, 0, 0.5f, 0.5f, s.motion);
        const long double before = game->Bat.X;
        Frame();
        EXPECT_NEAR(double(game->Bat.X - before), s.dx, 1e-9) << i;
        EXPECT_EQ(game->Bat.MouseDirection, s.direction) << i;
    }
}

// Only the side of the centre counts, not the distance from it, and the step is one unit. Without
// a new pointer event the bat stands still, unlike in a window, where the direction holds for one
// more frame.
TEST_F(BatPlay, InFullScreenThePointersPlaceAgainstTheCentreSteersEachFrame) {
    program.Saved.LiveSettings.Windowed = 0;
    struct Step {
        float x;  // pointer 0..1 fed before the frame; < 0: none
        double dx;
    } steps[] = {{0.25f, -1}, {-1, 0}, {0.75f, 1}, {0.5f, 0}, {-1, 0}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        if (steps[i].x >= 0) Feed(EventType::MouseMove, 0, steps[i].x, 0.5f);
        const long double before = game->Bat.X;
        Frame();
        EXPECT_NEAR(double(game->Bat.X - before), steps[i].dx, 1e-9) << i;
    }
}

// A shot needs both a missile in stock and a free slot, and muzzles are served in the listed order
// until either runs out. With one missile left the double-big bat fires from its left muzzle
// alone; with nine in flight it has one free slot and spends one missile of three. Using up the
// stock turns the bat back to variant 0, while starting with none leaves variant 1 and plays no
// sound. With ten in flight the sound plays though nothing is fired.
TEST_F(BatPlay, TheGunFiresFromTheMuzzlesOfItsSize) {
    struct Muzzle {
        double dx, dz;
    };
    struct Case {
        const char* name;
        uint8_t size, variant;
        int32_t missiles;
        int busy;  // missiles already in flight
        std::vector<Muzzle> fired;
        int32_t left;
        uint8_t variantAfter;
        bool shot;  // the shot sound
    } cases[] = {
        {"small", 1, 1, 5, 0, {{0, 4}}, 4, 1, true},
        {"standard", 2, 1, 5, 0, {{-11, 0}, {11, 0}}, 3, 1, true},
        {"big", 3, 1, 5, 0, {{-15, 0}, {15, 0}}, 3, 1, true},
        {"double-big", 4, 1, 5, 0, {{-19, 0}, {19, 0}, {0, 1}}, 2, 1, true},
        {"double-big, one missile left", 4, 1, 1, 0, {{-19, 0}}, 0, 0, true},
        {"standard, two left", 2, 1, 2, 0, {{-11, 0}, {11, 0}}, 0, 0, true},
        {"ten in flight", 2, 1, 3, 10, {}, 3, 1, true},
        {"nine in flight", 4, 1, 3, 9, {{-19, 0}}, 2, 1, true},
        {"no missiles", 2, 1, 0, 0, {}, 0, 1, false},
        {"sticky bat", 2, 2, 5, 0, {}, 5, 2, false},
    };
    for (const Case& c : cases) {
        TBita& bat = game->Bat;
        for (TBitaMissile& m : bat.Missiles) {
            m.Active = 0;
            iMeshHide(m.Mesh);
        }
        // The busy missiles take the lowest slots, so the newly fired ones are found from slot
        // c.busy upward.
        for (int i = 0; i < c.busy; ++i) {  // far up the field, out of everything's way
            bat.Missiles[i].Active = 1;
            bat.Missiles[i].X = 70;
            bat.Missiles[i].Z = -300;
        }
        bat.HideMeshes();
        iBodyDisable(bat.PresentBody());
        bat.Size = c.size;
        bat.Variant = c.variant;
        iBodyEnable(bat.PresentBody());
        bat.ShowMeshes();
        // A place away from zero shows that the muzzles are offsets from the bat and not fixed
        // places on the field.
        bat.X = 5;
        game->SetMissiles(c.missiles);
        soundPlays.clear();

        FireFrame();
        std::vector<Muzzle> fired;
        for (int i = c.busy; i < kBatMissiles; ++i) {
            const TBitaMissile& m = bat.Missiles[i];
            if (!m.Active) continue;
            // One frame of flight (one unit) after leaving its muzzle.
            fired.push_back({double(m.X - bat.X), double(m.Z - bat.Z - 1)});
            EXPECT_TRUE(Mesh(m.Mesh).shown) << c.name;
        }
        ASSERT_EQ(fired.size(), c.fired.size()) << c.name;
        for (size_t i = 0; i < fired.size(); ++i) {
            EXPECT_NEAR(fired[i].dx, c.fired[i].dx, 1e-9) << c.name << " " << i;
            EXPECT_NEAR(fired[i].dz, c.fired[i].dz, 1e-9) << c.name << " " << i;
        }
        EXPECT_EQ(game->GetMissiles(), c.left) << c.name;
        EXPECT_EQ(bat.Variant, c.variantAfter) << c.name;
        EXPECT_EQ(Played(bat.ShotSound), c.shot) << c.name;
        // The parts are indexed by size minus one and then by variant, so after the last missile
        // the plain bat's mesh must be the one showing.
        EXPECT_TRUE(Mesh(bat.Parts[c.size - 1][c.variantAfter][0]).shown) << c.name;
        if (c.variantAfter != c.variant) {
            EXPECT_FALSE(Mesh(bat.Parts[c.size - 1][c.variant][0]).shown) << c.name;
        }
    }
}

}  // namespace
