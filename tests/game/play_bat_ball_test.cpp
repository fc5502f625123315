// The bat and the balls in play: flight, the kept speed, loss and rescue of a ball, the sticky
// bat, launching, the bat's movement and its gun, and what losing the last ball sets going.
#include <gtest/gtest.h>

#include <limits>

#include "menus/start_game_menu.h"
#include "play_fixture.h"

namespace {

using platform::EventType;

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
    float lastZ = ball.Velocity.z;
    for (int frame = 0; frame < 700 && turns < 3; ++frame) {
        Frame();
        ASSERT_TRUE(ball.Alive) << frame;
        ASSERT_NEAR(double(ball.X), 0.0, 1e-4) << frame;
        if (!ball.SpeedCheck) {
            // No bounce waiting for its quiet frame: the body moves at the stored speed.
            const TVec3 v = BodyVelocity(ball.Body);
            ASSERT_NEAR(Speed(v), 54.0, 0.01) << frame;
            ASSERT_EQ(v.x, 0.0f) << frame;
        }
        if ((ball.Velocity.z > 0) != (lastZ > 0)) ++turns;
        lastZ = ball.Velocity.z;
    }
    EXPECT_EQ(turns, 3);  // the far wall, the bat, the far wall
}

TEST_F(BallPlay, TheFrameAfterAChangeBringsTheBodyToTheStoredSpeedInItsDirection) {
    struct Case {
        const char* name;
        TVec3 stored;       // the ball's stored velocity
        TVec3 body;         // the body's velocity before the frame
        uint8_t speedCheck;
        int32_t speedLevel;
        TVec3 expected;     // stored and body velocity after the frame
    } cases[] = {
        {"a bonus raised the stored speed", {0, 0, 67.5f}, {0, 0, 54}, 1, 0, {0, 0, 67.5f}},
        {"slowed by more than the slack", {30, 0, 40}, {-3, 0, -4}, 0, 0, {-30, 0, -40}},
        {"leftward and up", {0, 0, 50}, {-6, 0, 8}, 0, 0, {-30, 0, 40}},
        {"sideways only", {0, 0, 54}, {-10, 0, 0}, 1, 0, {-54, 0, 0}},
        {"standing still: the stored velocity back", {12, 0, -16}, {0, 0, 0}, 0, 0, {12, 0, -16}},
        {"still with nothing stored: straight up at the launch speed", {0, 0, 0}, {0, 0, 0}, 1, 2,
         {0, 0, 67.815f}},
    };
    for (const Case& c : cases) {
        Fly(1, 0, -200, 0, 0);
        TBall& ball = Ball(1);
        ball.Velocity = c.stored;
        ball.SpeedCheck = c.speedCheck;
        ball.SpeedLevel = c.speedLevel;
        iBodyVelocitySet(ball.Body, c.body);
        Frame();
        const TVec3 v = BodyVelocity(ball.Body);
        EXPECT_FALSE(std::isnan(v.x) || std::isnan(v.z)) << c.name;
        EXPECT_NEAR(v.x, c.expected.x, 0.01) << c.name;
        EXPECT_NEAR(v.z, c.expected.z, 0.01) << c.name;
        EXPECT_NEAR(ball.Velocity.x, c.expected.x, 0.01) << c.name;
        EXPECT_NEAR(ball.Velocity.z, c.expected.z, 0.01) << c.name;
        EXPECT_EQ(ball.SpeedCheck, 0) << c.name;
        EXPECT_TRUE(ball.Launched) << c.name;
    }
}

TEST_F(BallPlay, ABallIsLostPastEitherEndOfTheField) {
    struct Case {
        float z, vz;
        bool alive;
    } cases[] = {{-266, -54, true}, {-268, -54, false}, {266, 54, true}, {268, 54, false}};
    for (const Case& c : cases) {
        Fly(1, 30, c.z, 0, c.vz);
        game->Bat.Exploding = 0;
        Frame();
        EXPECT_EQ(Ball(1).Alive != 0, c.alive) << c.z;
        if (!c.alive) {
            EXPECT_EQ(Speed(BodyVelocity(Ball(1).Body)), 0.0) << c.z;
            EXPECT_TRUE(game->Bat.Exploding) << c.z;  // that was the last ball
        }
    }
}

TEST_F(BallPlay, ABodyWhosePlaceIsNotANumberIsBuiltAgainAndFliesOn) {
    Fly(1, 20, -220, 0, 54);
    Frame();
    TBall& ball = Ball(1);
    const iHandle old = ball.Body;
    const long double x = ball.X, z = ball.Z;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    iBodyLocationSet(ball.Body, MakeVec3(nan, 0, nan), iTrue);
    Frame();
    ASSERT_TRUE(ball.Alive);
    EXPECT_NE(ball.Body, old);
    EXPECT_FALSE(World().bodies.at(size_t(old)).alive);
    const TVec3 p = BodyAt(ball.Body);
    EXPECT_NEAR(p.x, double(x), 1e-3);
    EXPECT_NEAR(p.z, double(z), 1e-3);
    EXPECT_NEAR(Speed(BodyVelocity(ball.Body)), 54.0, 0.01);
    EXPECT_TRUE(Mesh(ball.KindMesh()).shown);

    // The new body's links: the bat's sizes, the walls, every enemy.
    const auto joins = [&](iHandle link, iHandle other) {
        const engine::LinkObject& l = World().links.at(size_t(link));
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

}  // namespace
