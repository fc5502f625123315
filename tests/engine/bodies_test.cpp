// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "fakes.h"

namespace {

class BodiesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Pass();  // initialise phase done: Mains from here on step the world
        iSimulationFrqSet(0.0125f);
    }
    /// Advances the clock and runs one Main; answers the steps it took.
    int MainAfter(int64_t microseconds) {
        const int before = physics->steps;
        clock.AdvanceMicroseconds(microseconds);
        i3ImpactMain();
        return physics->steps - before;
    }
};

TEST_F(BodiesTest, FixedStepsFromRealTimeCappedAndFrozen) {
    EXPECT_EQ(MainAfter(30000), 2);  // 5 ms owed
    EXPECT_FLOAT_EQ(physics->lastStep, 0.0125f);
    EXPECT_EQ(MainAfter(8000), 1);  // 13 ms owed
    EXPECT_EQ(MainAfter(0), 0);
    EXPECT_EQ(MainAfter(2000000), 8);  // far behind: at most 8, the rest dropped
    EXPECT_EQ(MainAfter(12000), 0);
    iSimulationFrqSet(0);
    EXPECT_EQ(MainAfter(100000), 0);
    iSimulationFrqSet(0.0125f);
    EXPECT_EQ(MainAfter(13000), 1);  // frozen time is not owed afterwards
}

TEST_F(BodiesTest, TheInitialisePhaseIsNotCaughtUp) {
    i3ImpactClose();
    ASSERT_TRUE(Open());
    iSimulationFrqSet(0.0125f);
    i3ImpactMain();
    i3ImpactInitBegin();
    clock.AdvanceMicroseconds(3000000);  // loading
    i3ImpactInitEnd();
    EXPECT_EQ(MainAfter(13000), 1);
}

TEST_F(BodiesTest, FeedbackCoversTheStepsOfOnePass) {
    const iHandle a = iBodySGCreate("data\\ball.spg", 1);
    const iHandle b = iBodySGCreate("data\\ball.spg", 1);
    const iHandle link = iBodyBodyCreate(a, b);
    iBodyBodyFeedbackEnable(link, -1, -1, -1);
    const int r = engine::CurrentWorld().links[engine::LinkSlot(link)].resource;
    EXPECT_TRUE(physics->links[size_t(r)].feedback);
    physics->links[size_t(r)].touched = 1;  // a contact in the steps of the last pass
    EXPECT_NE(iBodyBodyFeedback(link, -1, -1, 0, 0, 0, 0, 0, 0), 0);
    MainAfter(1000);  // no step this time, but the pass is new
    EXPECT_EQ(iBodyBodyFeedback(link, -1, -1, 0, 0, 0, 0, 0, 0), 0);
}

TEST_F(BodiesTest, PlaneInPhysicsHeightAndAnglesKeptByTheEngine) {
    const iHandle body = iBodySGCreate("data\\Ball.spg", 2.5f);
    ASSERT_GT(body, 0);
    const int r = engine::CurrentWorld().bodies[size_t(body)].resource;
    EXPECT_EQ(physics->bodies[size_t(r)].path, "data/ball.spg");
    EXPECT_EQ(physics->bodies[size_t(r)].mass, 2.5f);
    EXPECT_FALSE(physics->bodies[size_t(r)].enabled);  // bodies start disabled

    iBodyLocationSet(body, MakeVec3(3, 1.5f, -250), -1);
    EXPECT_EQ(physics->bodies[size_t(r)].x, 3);
    EXPECT_EQ(physics->bodies[size_t(r)].z, -250);
    EXPECT_EQ(physics->bodies[size_t(r)].resets, 1);
    TVec3 at;
    iBodyLocation(body, &at);
    EXPECT_EQ(at.x, 3);
    EXPECT_EQ(at.y, 1.5f);
    EXPECT_EQ(at.z, -250);

    iBodyEnable(body);
    iBodyVelocitySet(body, MakeVec3(80, 99, -40));
    MainAfter(26000);  // two steps of 12.5 ms
    iBodyLocation(body, &at);
    EXPECT_FLOAT_EQ(at.x, 5);
    EXPECT_EQ(at.y, 1.5f);
    EXPECT_FLOAT_EQ(at.z, -251);
    TVec3 v;
    iBodyVelocity(body, &v);
    EXPECT_EQ(v.y, 0);
    const auto& pose = engine::CurrentWorld().bodyPoses[size_t(body)];
    EXPECT_FLOAT_EQ(pose.location.x, 5);  // the renderer sees the stepped place
    EXPECT_EQ(pose.location.y, 1.5f);

    struct Turn {
        const char* order;
        float a, b, c, turn;
    } turns[] = {{"xyz", 10, 20, 30, 20},
                 {"yxz", 10, 20, 30, 10},
                 {"zxy", 10, 20, 30, 30},
                 {"yxy", 40, 20, 30, 40},
                 {"xzx", 10, 20, 30, 0}};
    for (const Turn& t : turns) {
        iBodyEulerOrientationSet(body, t.a, t.b, t.c, t.order, -1);
        EXPECT_EQ(physics->bodies[size_t(r)].turn, t.turn) << t.order;
        EXPECT_STREQ(engine::CurrentWorld().bodies[size_t(body)].euler.order, t.order);
    }
    iBodyPhysicsReset(body);
    iBodyVelocity(body, &v);
    EXPECT_EQ(v.x, 0);
}

TEST_F(BodiesTest, LinksDieWithTheirBodies) {
    const iHandle ball = iBodySGCreate("data\\ball.spg", 1);
    const iHandle block = iBodySGCreate("data\\ball.spg", 1);
    const iHandle wall = iBodySGCreate("data\\ball.spg", 1);
    const iHandle l1 = iBodyBodyCreate(ball, block);
    const iHandle l2 = iBodyBodyCreate(block, wall);
    const int r1 = engine::CurrentWorld().links[engine::LinkSlot(l1)].resource;
    iBodyDestroy(ball);
    EXPECT_FALSE(physics->links[size_t(r1)].alive);
    EXPECT_FALSE(engine::CurrentWorld().links[engine::LinkSlot(l1)].alive);
    EXPECT_TRUE(engine::CurrentWorld().links[engine::LinkSlot(l2)].alive);
    iBodyBodyDestroy(l1);  // the program destroys it too: harmless

    // A link to a dead body or to itself is a handle that does nothing.
    platform::ResetWarnings();
    const iHandle bad = iBodyBodyCreate(ball, wall);
    const iHandle self = iBodyBodyCreate(wall, wall);
    EXPECT_GT(bad, 0);
    EXPECT_GT(self, 0);
    EXPECT_EQ(engine::CurrentWorld().links[engine::LinkSlot(bad)].resource, -1);
    EXPECT_EQ(iBodyBodyFeedback(bad, 0, 0, 0, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(platform::WarningCount(), 2);
}

// Play makes and destroys links every frame: the table must not grow with them, and a handle
// the game still holds after its link died must not reach the link that took its slot.
TEST_F(BodiesTest, LinkSlotsAreReusedAndOldHandlesStayDead) {
    const iHandle ball = iBodySGCreate("data\\ball.spg", 1);
    const iHandle block = iBodySGCreate("data\\ball.spg", 1);
    const iHandle wall = iBodySGCreate("data\\ball.spg", 1);
    iHandle held = iBodyBodyCreate(ball, block);
    const size_t slots = engine::CurrentWorld().links.size();
    for (int frame = 0; frame < 100; ++frame) {
        iBodyBodyDestroy(held);
        held = iBodyBodyCreate(ball, block);
    }
    EXPECT_EQ(engine::CurrentWorld().links.size(), slots);

    const iHandle wallLink = iBodyBodyCreate(block, wall);
    iBodyDestroy(ball);  // `held` dies with the ball; the game still keeps it
    const iHandle next = iBodyBodyCreate(block, wall);
    ASSERT_EQ(engine::LinkSlot(next), engine::LinkSlot(held));
    ASSERT_NE(next, held);
    const int resource = engine::CurrentWorld().links[engine::LinkSlot(next)].resource;
    iBodyBodyEnable(held, iFalse);
    iBodyBodyDestroy(held);
    EXPECT_TRUE(engine::CurrentWorld().links[engine::LinkSlot(next)].alive);
    EXPECT_TRUE(physics->links[size_t(resource)].alive);
    EXPECT_TRUE(physics->links[size_t(resource)].enabled);
    EXPECT_TRUE(engine::CurrentWorld().links[engine::LinkSlot(wallLink)].alive);
}

}  // namespace
