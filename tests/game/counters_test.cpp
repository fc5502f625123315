// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The counters through TGame's accessors, the level clock, time limits and the indicators.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine_fixture.h"

namespace {

TEST(Counters, RawMembersNeverHoldTheValues) {
    TSharedAssets assets;
    TFrameClock clock;
    TRandom random;
    TProgramState state;
    TSavedData saved;
    // The game is declared after the objects handed to its constructor, so it is destroyed before
    // them.
    const auto owned = std::make_unique<TGame>(assets, clock, random, state, saved);
    TGame* game = owned.get();
    const int32_t values[] = {0, 1, 3, 5, 290, 99, -7};
    for (int32_t v : values) {
        // SetScore ignores negative values, so -7 goes in as 0; the other three counters must take
        // it unchanged.
        game->SetScore(v < 0 ? 0 : v);
        game->SetLives(v);
        game->SetLevel(v);
        game->SetMissiles(v);
        EXPECT_EQ(game->GetLives(), v);
        EXPECT_EQ(game->GetLevel(), v);
        EXPECT_EQ(game->GetMissiles(), v);
    }
    // Nowhere in the object does a counter's value sit as a plain 32-bit word next to the
    // others: search the object's bytes for an unusual pattern set in all four counters.
    const int32_t marker = 0x2468ACE1;
    // The marker is positive as an int32_t, so SetScore accepts it like the other setters.
    game->SetScore(marker);
    game->SetLives(marker);
    game->SetLevel(marker);
    game->SetMissiles(marker);
    const auto* bytes = reinterpret_cast<const uint8_t*>(game);
    const auto* pattern = reinterpret_cast<const uint8_t*>(&marker);
    // std::search tries every byte offset, aligned or not, and returns the end of the range when
    // the pattern is nowhere in the object. Reading the score back afterwards shows that the
    // marker really was stored.
    EXPECT_EQ(std::search(bytes, bytes + sizeof(TGame), pattern, pattern + 4), bytes + sizeof(TGame));
    EXPECT_EQ(game->GetScore(), marker);
}

TEST(Counters, SetScoreIgnoresNegativeValues) {
    TSharedAssets assets;
    TFrameClock clock;
    TRandom random;
    TProgramState state;
    TSavedData saved;
    const auto owned = std::make_unique<TGame>(assets, clock, random, state, saved);
    TGame* game = owned.get();
    game->SetScore(42);
    game->SetScore(-1);
    EXPECT_EQ(game->GetScore(), 42);
    game->SetScore(game->GetScore() - 50);  // a penalty below 0 leaves the score as it was
    EXPECT_EQ(game->GetScore(), 42);
    game->SetScore(0);
    EXPECT_EQ(game->GetScore(), 0);
}

TEST(Counters, TimeLimitOfALevel) {
    const struct {
        int32_t level;
        // The four limits fit 260 + 30 / level: 290 for level 1, 260 + 15 = 275 for level 2, 260 +
        // 10 = 270 for level 3 and 260 + 3 = 263 for level 10.
        long double limit;
    } cases[] = {{1, 290}, {2, 275}, {3, 270}, {10, 263}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(double(TGame::TimeLimit(c.level)), double(c.limit)) << c.level;
}

class Clock : public TLevelTest {
protected:
    void SetUp() override {
        TLevelTest::SetUp();
        game->BuildLevelScene();
        // ClockStep compares the displayed second with this one, so each test starts with second 0
        // already counted.
        game->OvertimeSecond = 0;
    }
    // Finds the resource behind the game's warning sound and looks for it among the recorded
    // plays. The record is cleared on the way out, so a second call sees only what was played
    // since the first.
    bool WarningPlayed() {
        const int resource = World().sounds.at(size_t(game->OutOfTimeSound)).resource;
        const bool played = std::count(soundPlays.begin(), soundPlays.end(), resource) > 0;
        soundPlays.clear();
        return played;
    }
};

TEST_F(Clock, LosesAbout1Point0254UnitsPerSecond) {
    game->LevelClock = 290;
    // The first argument is the frame's length in units of 13 ms, and each unit takes 0.01333 off
    // the clock.
    for (int i = 0; i < 77; ++i) game->ClockStep(1, 0);  // 77 frames of 13 ms: 1.001 s
    EXPECT_NEAR(double(290 - game->LevelClock), 77 * 0.01333, 1e-9);
    game->LevelClock = 100;
    // 1 / 0.013 is about 76.92 units, and 76.92 x 0.01333 gives 1.0254: one long frame costs the
    // same as many short ones.
    game->ClockStep(1 / 0.013L, 0);  // one frame of a whole second
    EXPECT_NEAR(double(100 - game->LevelClock), 1.0254, 1e-4);
}

TEST_F(Clock, WarningPlaysOnlyBetween0And10) {
    // Both ends are excluded: at exactly 10 and at exactly 0 the warning stays silent.
    const struct {
        long double clock;
        bool plays;
    } cases[] = {{10.5L, false}, {10.0L, false}, {9.9L, true}, {0.01L, true}, {0, false}, {-1, false}};
    for (const auto& c : cases) {
        game->LevelClock = c.clock;
        soundPlays.clear();
        // A step of length 0 leaves the clock at the case's value, so the bounds are tested
        // exactly.
        game->ClockStep(0, 0);
        EXPECT_EQ(WarningPlayed(), c.plays) << double(c.clock);
    }
}

TEST_F(Clock, OvertimeCostsTenPointsPerNewSecondDownToZero) {
    game->SetScore(100);
    game->LevelClock = 0.005L;
    // 0.005 - 0.01333 is about -0.0083, so this single step takes the clock into overtime.
    game->ClockStep(1, 0);  // crosses 0; the display still shows second 0
    EXPECT_LT(game->LevelClock, 0);
    EXPECT_EQ(game->GetScore(), 100);
    game->ClockStep(1, 0);
    EXPECT_EQ(game->GetScore(), 100);
    game->ClockStep(1, 1);  // the display moved on to second 1
    EXPECT_EQ(game->GetScore(), 90);
    // Second 1 has been paid for, so further frames within it cost nothing, however many there
    // are.
    game->ClockStep(1, 1);
    EXPECT_EQ(game->GetScore(), 90);
    game->ClockStep(1, 2);
    EXPECT_EQ(game->GetScore(), 80);
    EXPECT_EQ(game->OvertimeSecond, 2);

    // Ten points off 5 would be -5, which SetScore ignores, so the score stays at 5. The second is
    // still recorded as counted.
    game->SetScore(5);
    game->ClockStep(1, 3);
    EXPECT_EQ(game->GetScore(), 5);
    EXPECT_EQ(game->OvertimeSecond, 3);
}

TEST_F(Clock, ResetGameRestoresTheCounters) {
    game->SetScore(1234);
    game->SetLives(1);
    game->SetLevel(7);
    game->SetMissiles(12);
    game->ResetGame();
    EXPECT_EQ(game->GetScore(), 0);
    EXPECT_EQ(game->GetLives(), 3);
    EXPECT_EQ(game->GetLevel(), 0);
    // Missiles are the one counter of the four that ResetGame leaves alone.
    EXPECT_EQ(game->GetMissiles(), 12);
}

TEST_F(Clock, IndicatorsFollowBatBallAutoBatAndHelpWall) {
    struct TCase {
        const char* name;
        void (*set)(TGame&);
        int lit;  ///< 1..8, 0 for none
    };
    // Each case changes one field from the plain state set up in the loop. The speed indicator
    // looks at the first ball alone and only at levels above 0, so a slower ball 1 or a faster
    // ball 2 lights nothing.
    const TCase cases[] = {
        {"standard bat", [](TGame&) {}, 0},
        {"big bat", [](TGame& g) { g.Bat.Size = 3; }, 1},
        {"double-big bat", [](TGame& g) { g.Bat.Size = 4; }, 1},
        {"small bat", [](TGame& g) { g.Bat.Size = 1; }, 2},
        {"faster ball 1", [](TGame& g) { g.Balls[0].SpeedLevel = 1; }, 3},
        {"slower ball 1", [](TGame& g) { g.Balls[0].SpeedLevel = -2; }, 0},
        {"faster ball 2 only", [](TGame& g) { g.Balls[1].SpeedLevel = 3; }, 0},
        {"gun", [](TGame& g) { g.Bat.Variant = 1; }, 4},
        {"strong ball 1", [](TGame& g) { g.Balls[0].Kind = 3; }, 5},
        {"sticky", [](TGame& g) { g.Bat.Variant = 2; }, 6},
        {"auto-bat", [](TGame& g) { g.AutoBatFlag = 1; }, 7},
        {"help wall", [](TGame& g) { g.HelpWallFlag = 1; }, 8},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one game, so every field a case may change is put back first; otherwise
        // an earlier case's indicator would stay lit.
        game->Bat.Size = 2;
        game->Bat.Variant = 0;
        for (TBall& ball : game->Balls) {
            ball.SpeedLevel = 0;
            ball.Kind = 1;
        }
        game->AutoBatFlag = 0;
        game->HelpWallFlag = 0;
        c.set(*game);
        game->UpdateIndicators();
        for (int i = 1; i <= kIndicators; ++i) {
            // Indicators are numbered from 1 and their meshes from 0. An unlit one is dimmed to
            // 0.3 and not hidden, so shown must hold for all of them.
            const engine::MeshObject& mesh = Mesh(game->IndicatorMeshes[i - 1]);
            EXPECT_TRUE(mesh.shown) << i;
            EXPECT_FLOAT_EQ(mesh.alpha, i == c.lit ? 1.0f : 0.3f) << i;
        }
    }
}

}  // namespace
