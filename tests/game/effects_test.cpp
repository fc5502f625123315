// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The five effect pools: how long each record lives, and what a full pool does.
#include <gtest/gtest.h>

#include <cmath>

#include "engine_fixture.h"

namespace {

class Effects : public TLevelTest {
protected:
    void SetUp() override {
        TLevelTest::SetUp();
        game->BuildLevelScene();
        // Keep the ambient bubbles out of the way unless a test wants them.
        game->Effects.BubbleWaveTimer = 0;
        game->Effects.BubbleSpawnCountdown = 1000;
    }
    /// Frames at F = 1 of part one (or two) until `active` goes false.
    template <class F>
    int FramesUntil(F active, bool partTwo, int limit = 100000) {
        int frames = 0;
        while (active() && frames < limit) {
            if (partTwo)
                game->Effects.UpdatePartTwo(1);
            else
                game->Effects.UpdatePartOne(1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(Effects, EnemyBurstLastsHalfATimeUnit) {
    game->Effects.StartEnemyBurst(4, 12, -190);
    const TEnemyBurst& burst = game->Effects.Bursts[4];
    EXPECT_TRUE(burst.Active);
    EXPECT_EQ(burst.X, 12);
    EXPECT_EQ(FramesUntil([&] { return burst.Active != 0; }, false), 39);  // 0.5 / 0.013
    EXPECT_EQ(World().emitters.at(size_t(burst.Emitter)).location.z, -190.0f);
    game->Effects.StartEnemyBurst(9, 0, 0);  // no tenth burst: nothing happens
    EXPECT_EQ(game->Effects.ActiveCounts().Bursts, 0);
}

TEST_F(Effects, TrailPuffEndsWhenGrownPastTenEvenIfStillVisible) {
    ASSERT_TRUE(game->Effects.StartTrailPuff(5, -250, false));
    TTrailPuff& puff = game->Effects.TrailPuffs[0];
    puff.Alpha = 5;  // still far from transparent when it ends
    const int frames = FramesUntil([&] { return puff.Active != 0; }, false);
    EXPECT_GE(frames, 100);
    EXPECT_LE(frames, 101);
    EXPECT_GT(puff.Alpha, 0);
    EXPECT_FALSE(Mesh(puff.Mesh).shown);
}

TEST_F(Effects, TrailPuffDriftsWithTheFrameFactorSquared) {
    for (int drift = 0; drift < 4; ++drift) {
        SCOPED_TRACE(drift);
        long double dx[2], dz[2];
        for (int run = 0; run < 2; ++run) {
            TTrailPuff& puff = game->Effects.TrailPuffs[0];
            puff = TTrailPuff{puff.Mesh};
            puff.Active = 1;
            puff.Drift = uint8_t(drift);
            puff.Rise = 3;
            puff.Size = 1;
            game->Effects.UpdatePartOne(run == 0 ? 1 : 2);
            dx[run] = puff.X;
            dz[run] = puff.Z;
        }
        EXPECT_NEAR(double(dx[1] / dx[0]), 4, 1e-12);
        EXPECT_NEAR(double(dz[1] / dz[0]), 2, 1e-12);
        EXPECT_EQ(dx[0] > 0, drift >= 2);
    }
}

TEST_F(Effects, AmbientBubbleRisesUntilPastMinus150) {
    game->Effects.StartAmbientBubble(3);
    TAmbientBubble& bubble = game->Effects.AmbientBubbles[2];
    EXPECT_EQ(bubble.Z, -267);
    EXPECT_NEAR(double(bubble.BaseX), -50, 10);
    EXPECT_TRUE(Mesh(bubble.Mesh).shown);
    bubble.Rise = 5;  // 117 units at 5/12 a frame: no frame lands exactly on -150
    const long double step = bubble.Rise * 25 * 0.01L / 3;
    const int frames = FramesUntil([&] { return bubble.Active != 0; }, false);
    EXPECT_EQ(frames, int(std::floor(117 / step)) + 1);
    EXPECT_GT(bubble.Z, -150);
    EXPECT_FALSE(Mesh(bubble.Mesh).shown);

    game->Effects.StartAmbientBubble(41);
    EXPECT_NEAR(double(game->Effects.AmbientBubbles[40].BaseX), 50, 10);
}

TEST_F(Effects, BubblesStartOnlyInTheSecondHalfOfAWave) {
    game->Effects.BubbleSpawnCountdown = -1;
    game->Effects.BubbleWaveTimer = 10;
    game->Effects.UpdatePartOne(1);
    EXPECT_EQ(game->Effects.ActiveCounts().Bubbles, 0);
    EXPECT_GE(game->Effects.BubbleSpawnCountdown, 0);

    game->Effects.BubbleSpawnCountdown = -1;
    game->Effects.BubbleWaveTimer = 16;
    game->Effects.UpdatePartOne(1);
    EXPECT_EQ(game->Effects.ActiveCounts().Bubbles, 1);
    EXPECT_TRUE(game->Effects.AmbientBubbles[0].Active);

    game->Effects.BubbleWaveTimer = 29.999L;  // past 30 the wave restarts between 0 and 4.9
    game->Effects.UpdatePartOne(1);
    EXPECT_LT(game->Effects.BubbleWaveTimer, 5);
}

TEST_F(Effects, FullBubblePoolStillResetsTheSpawnCountdown) {
    for (int k = 1; k <= kAmbientBubbles; ++k) game->Effects.StartAmbientBubble(k);
    game->Effects.BubbleWaveTimer = 20;
    game->Effects.BubbleSpawnCountdown = -1;
    game->Effects.UpdatePartOne(1);
    EXPECT_EQ(game->Effects.ActiveCounts().Bubbles, kAmbientBubbles);
    EXPECT_GE(game->Effects.BubbleSpawnCountdown, 0);
    EXPECT_LT(game->Effects.BubbleSpawnCountdown, 0.04L);
}

TEST_F(Effects, DebrisPartLives154FramesWhateverItsAlpha) {
    ASSERT_TRUE(game->Effects.StartDebrisPart(2, game->BlockTexture(6), 10, -180));
    TDebrisPart& part = game->Effects.Debris[1][0];
    EXPECT_EQ(Mesh(part.Mesh).texture, game->BlockTexture(6));
    EXPECT_EQ(FramesUntil([&] { return part.Active != 0; }, true), 154);
    EXPECT_EQ(part.Alpha, 0);
    EXPECT_FALSE(Mesh(part.Mesh).shown);
}

TEST_F(Effects, SparkleSetLastsAFifthOfATimeUnitAndTakesTheMaterialColours) {
    ASSERT_TRUE(game->Effects.StartHitSparkle(3, -200, 4));
    const THitSparkle& set = game->Effects.Sparkles[0];
    EXPECT_EQ(World().particles.at(size_t(set.Particles[0])).colorStart.y, 1.0f);  // material 4: green
    EXPECT_FLOAT_EQ(World().particles.at(size_t(set.Particles[3])).colorEnd.z, 0.44705883f);
    EXPECT_EQ(FramesUntil([&] { return set.Active != 0; }, true), 16);  // 0.2 / 0.013

    ASSERT_TRUE(game->Effects.StartHitSparkle(0, 0, 8));  // material 8 keeps the last colours
    EXPECT_EQ(World().particles.at(size_t(set.Particles[0])).colorStart.y, 1.0f);
}

TEST_F(Effects, FullPoolsStartNothing) {
    for (int i = 0; i < kTrailPuffs; ++i) ASSERT_TRUE(game->Effects.StartTrailPuff(0, -250, true));
    EXPECT_FALSE(game->Effects.StartTrailPuff(0, -250, true));
    for (int i = 0; i < kDebrisPerKind; ++i) ASSERT_TRUE(game->Effects.StartDebrisPart(1, game->BlockTexture(1), 0, 0));
    EXPECT_FALSE(game->Effects.StartDebrisPart(1, game->BlockTexture(1), 0, 0));
    EXPECT_TRUE(game->Effects.StartDebrisPart(3, game->BlockTexture(1), 0, 0));  // each kind has its own 70
    for (int i = 0; i < kHitSparkles; ++i) ASSERT_TRUE(game->Effects.StartHitSparkle(0, 0, 1));
    EXPECT_FALSE(game->Effects.StartHitSparkle(0, 0, 1));

    const TEffectCounts counts = game->Effects.ActiveCounts();
    EXPECT_EQ(counts.Puffs, kTrailPuffs);
    EXPECT_EQ(counts.Debris, kDebrisPerKind + 1);
    EXPECT_EQ(counts.Sparkles, kHitSparkles);
}

TEST_F(Effects, PartTwoIsFrozenWhileTheGameIsOver) {
    ASSERT_TRUE(game->Effects.StartDebrisPart(1, game->BlockTexture(1), 0, 0));
    game->GameOverFlag = 1;
    game->LevelClock = 100;
    for (int i = 0; i < 200; ++i) game->UpdateLevel();
    EXPECT_TRUE(game->Effects.Debris[0][0].Active);
    EXPECT_EQ(game->Effects.Debris[0][0].Distance, 0);
}

// The moving bat's trail: a puff only once the timer ran out and the 1-in-2 draw says so, then
// a new timer; a full pool draws no timer. The draws are part of a replay, so each step must
// take exactly the ones the game always took: a twin generator follows them.
TEST(EffectsTrail, APuffOnlyOnceTheTimerRanOutAndTheDrawsStayInStep) {
    TRandom random, twin;
    random.Seed(7);
    twin.Seed(7);
    TEffects effects(random);
    effects.BatTrailTimer = 1;  // running: the steps draw their 1 in 2 and nothing else
    for (int i = 0; i < 20; ++i) {
        effects.TrailBehindBat(0, -250, true);
        twin(2);
    }
    EXPECT_EQ(effects.ActiveCounts().Puffs, 0);
    int started = 0;
    for (int step = 0; step < 4 * kTrailPuffs * 8; ++step) {
        effects.BatTrailTimer = -1;
        const bool free = effects.ActiveCounts().Puffs < kTrailPuffs;
        effects.TrailBehindBat(3, -250, step % 2 == 0);
        if (twin(2) == 1 && free) {
            for (int32_t n : {2, 2, 3}) twin(n);  // the puff's size, drift and rise
            twin(40);
            ++started;
            EXPECT_GE(effects.BatTrailTimer, 0);
            EXPECT_LT(effects.BatTrailTimer, 0.04L);
        } else {
            EXPECT_EQ(effects.BatTrailTimer, -1);
        }
        ASSERT_EQ(random(1000), twin(1000)) << "step " << step;
    }
    EXPECT_EQ(started, kTrailPuffs);
    EXPECT_EQ(effects.ActiveCounts().Puffs, kTrailPuffs);
}

}  // namespace
