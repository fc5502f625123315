// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The core over the real Box2D physics: the plane, the kept height and the contact reports
// of a pass.
#include "fakes.h"

namespace {

class Box2DTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        i3ImpactClose();
        engine::UsePhysics(engine::CreateBox2DPhysics());
        ASSERT_TRUE(Open());
        Pass();
        iSimulationFrqSet(1.0f / 75);
    }
    void MainAfter(int64_t microseconds) {
        clock.AdvanceMicroseconds(microseconds);
        i3ImpactMain();
    }
};

TEST_F(Box2DTest, LinkedBodiesTouchOnceAndReportItForThatPass) {
    const iHandle a = iBodySGCreate("data\\ball.spg", 1);
    const iHandle b = iBodySGCreate("data\\ball.spg", 1);
    iBodyLocationSet(a, MakeVec3(0, 2, -200), -1);
    iBodyLocationSet(b, MakeVec3(6, 7, -200), -1);
    const iHandle link = iBodyBodyCreate(a, b);
    iBodyBodyRestitutionSet(link, 1);
    iBodyBodyFeedbackEnable(link, -1, -1, -1);
    iBodyEnable(a);
    iBodyEnable(b);
    iBodyVelocitySet(a, MakeVec3(40, 0, 0));

    int touchingPasses = 0, firstTouch = -1;
    for (int pass = 0; pass < 40; ++pass) {
        MainAfter(13333);
        if (iBodyBodyFeedback(link, -1, -1, 0, 0, 0, 0, 0, 0) != 0) {
            ++touchingPasses;
            if (firstTouch < 0) firstTouch = pass;
        }
    }
    // 4 units of gap at 40 units a second: about 7 passes.
    EXPECT_GE(firstTouch, 4);
    EXPECT_LE(firstTouch, 10);
    EXPECT_GE(touchingPasses, 1);
    EXPECT_LE(touchingPasses, 3);  // a bounce, not a lasting contact

    TVec3 va, vb, pb;
    iBodyVelocity(a, &va);
    iBodyVelocity(b, &vb);
    iBodyLocation(b, &pb);
    EXPECT_GT(vb.x, 20);  // the blow passed on
    EXPECT_LT(va.x, 20);
    EXPECT_EQ(pb.y, 7);  // height is the engine's own
    EXPECT_GT(pb.x, 6);
    EXPECT_NEAR(pb.z, -200, 0.01);
}

TEST_F(Box2DTest, UnlinkedOrDisabledBodiesPassThrough) {
    const iHandle a = iBodySGCreate("data\\ball.spg", 1);
    const iHandle b = iBodySGCreate("data\\ball.spg", 1);
    iBodyLocationSet(a, MakeVec3(0, 0, -200), -1);
    iBodyLocationSet(b, MakeVec3(6, 0, -200), -1);
    iBodyEnable(a);
    iBodyVelocitySet(a, MakeVec3(40, 0, 0));
    for (int pass = 0; pass < 30; ++pass) MainAfter(13333);
    TVec3 pa, pb;
    iBodyLocation(a, &pa);
    iBodyLocation(b, &pb);
    EXPECT_GT(pa.x, 12);  // straight through
    EXPECT_EQ(pb.x, 6);   // b never took part: bodies start disabled
}

}  // namespace
