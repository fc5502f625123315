// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The frame step: frame time, bubble spawning, the in-game display.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "game/game.h"
#include "recording_backends.h"
#include "scene/program.h"
#include "state/game_state.h"
#include "state/random.h"

// Checks one frame's work from the clock to the screen. TFrameClock measures the time since the
// last frame and gives it as seconds, as whole tenths of a millisecond and as FrameFactor, where 1
// stands for 13 ms. The bubble functions take such a factor to run the timer down and move the
// pool. The display prints score, lives, missiles, level and clock, and its fixture compares the
// texts rendered in a frame. Time comes from a fake clock set process-wide, which each timing test
// has to take out again.
TEST(FrameTime, CounterUnlessItJumpsOrStallsThenTicks) {
    struct Case {
        const char* name;
        int64_t counterUs;  ///< counter difference since the last frame
        int64_t tickMs;     ///< tick difference
        long double seconds;
    };
    const Case cases[] = {
        {"normal frame", 13000, 20, 0.013L},
        {"just under one second", 999000, 900, 0.999L},
        {"long stall", 2500000, 40, 0.040L},
        {"counter did not move", 0, 16, 0.016L},
        {"counter went far back", -3000000, 13, 0.013L},
        {"ticks wrapped round", 0, 32, 0.032L},
    };
    platform::FakeClock clock;
    TFrameClock frameClock;
    platform::SetClock(&clock);
    // Set by hand because Start is not called here: one count of the fake clock is a microsecond.
    frameClock.PerfPeriod = 1.0L / 1000000;
    for (const Case& c : cases) {
        clock.SetRaw(int64_t(16) * 1000);  // 16 ms: the tick count is 16
        // The last frame is placed in the past instead of moving the clock on, so that a counter
        // running backwards can be tried too.
        frameClock.PerfLast = clock.Counter() - c.counterUs;
        // With a difference of 20 this is 16 - 20, which wraps to 4294967292; the unsigned
        // subtraction in the measurement still gives 20.
        frameClock.TickLast = uint32_t(clock.Ticks() - uint32_t(c.tickMs));  // may wrap below 0
        const long double dt = frameClock.Measure();
        EXPECT_NEAR(double(dt), double(c.seconds), 1e-12) << c.name;
        // A frame of 13 ms gives 1, and the longest one here, 0.999 s, about 76.8.
        EXPECT_NEAR(double(frameClock.FrameFactor), double(c.seconds / 0.013L), 1e-9) << c.name;
        // Both readings are stored whichever one was used, so a stall is not counted again in the
        // next frame.
        EXPECT_EQ(frameClock.PerfLast, clock.Counter()) << c.name;
        EXPECT_EQ(frameClock.TickLast, clock.Ticks()) << c.name;
    }
    platform::SetClock(nullptr);
}

TEST(FrameTime, WholeTenthsOfAMillisecondTheRestCarriedOnAndAReplaysTimeTakenAsItIs) {
    platform::FakeClock clock;
    platform::SetClock(&clock);
    TFrameClock frameClock;
    frameClock.Start();
    uint32_t units[3];
    for (uint32_t& u : units) {
        clock.AdvanceMicroseconds(13333);  // 133.33 tenths: the thirds add up to a tenth
        frameClock.Measure();
        u = frameClock.FrameUnits;
    }
    // The rest is carried with its sign: 133.33 gives 133 and leaves 0.33; 133.67 gives 134 and
    // leaves -0.33; then 133.00 gives 133.
    EXPECT_EQ(units[0], 133u);
    EXPECT_EQ(units[1], 134u);  // 133.33 + 0.33 rounds up, the game is never behind by a tenth
    EXPECT_EQ(units[2], 133u);
    // The factor comes from the rounded units, 133 tenths or 13.3 ms, not from the 13.333 ms that
    // passed.
    EXPECT_EQ(double(frameClock.FrameFactor), double(0.0133L / 0.013L));
    frameClock.ForceNextFrame(171);
    clock.AdvanceMicroseconds(13000);
    // The forced 171 units win over the 13 ms that really went by.
    EXPECT_EQ(double(frameClock.Measure()), double(0.0171L));
    EXPECT_EQ(frameClock.FrameUnits, 171u);
    EXPECT_EQ(frameClock.PerfLast, clock.Counter());  // the counters still read
    platform::SetClock(nullptr);
}

// Seconds are cut towards zero, so 59.999 still shows 00:59. The sign is printed apart from the
// digits, which is how -0.5 becomes -00:00, and minutes run on past 99 instead of turning into
// hours.
TEST(FrameTime, ClockText) {
    const struct {
        long double clock;
        const char* text;
    } cases[] = {
        {-75.4L, "-01:15"}, {9.9L, "00:09"}, {0, "00:00"},       {-0.5L, "-00:00"},
        {59.999L, "00:59"}, {600, "10:00"},  {3599.5L, "59:59"}, {6000, "100:00"},
    };
    for (const auto& c : cases) {
        char text[32];
        FormatClock(c.clock, text, sizeof text);
        EXPECT_STREQ(text, c.text) << double(c.clock);
    }
}

// The seconds the display notes for the overtime penalty: a clock that is not finite, or too
// large for a whole number, notes 0 instead of an undefined conversion.
TEST(FrameTime, ClockSecondsShown) {
    // The result is the seconds part without its sign: 75.4 below zero gives 75 - 60 = 15. For
    // 1.0e16 the remainder by 60 would be 40, so the 0 shows that the size limit applies.
    const struct {
        long double clock;
        int32_t seconds;
    } cases[] = {
        {-75.4L, 15},
        {59.999L, 59},
        {600, 0},
        {-0.5L, 0},
        {1.0e16L, 0},
        {std::numeric_limits<long double>::quiet_NaN(), 0},
        {-std::numeric_limits<long double>::infinity(), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ClockSecondsShown(c.clock), c.seconds) << double(c.clock);
}

namespace {

// A pool of 100 records, all busy at height 8.6. BaseX 5 serves as a marker: it lies far from the
// stream positions the tests pass, so a restarted record can be told from an untouched one. The
// fixed seed makes the random choices repeatable.
class BubbleStream : public ::testing::Test {
protected:
    void SetUp() override {
        random.Seed(3);
        for (TBubbleRecord& b : pool) {
            b = TBubbleRecord{};
            b.Active = 1;
            b.Y = 8.6L;
            b.BaseX = 5;
        }
    }
    TRandom random;
    TBubbleRecord pool[100];
};

}  // namespace

TEST_F(BubbleStream, AllBusyResetsTheTimerAndStartsNone) {
    long double timer = 0.005L;  // runs out this frame (13 ms)
    StepBubbleStream(random, pool, 100, timer, -1.8L, 1);
    EXPECT_GE(timer, 0);
    // The timer falls to 0.005 - 0.013 = -0.008 and is set anew to less than 80 ms, even though no
    // record was free to start.
    EXPECT_LT(timer, 0.080L);
    for (const TBubbleRecord& b : pool) {
        EXPECT_EQ(b.BaseX, 5);  // none restarted
        EXPECT_GT(b.Y, 8.6L);   // every active one moved
    }
}

TEST_F(BubbleStream, TheFirstFreeRecordStartsNearTheStreamOnlyWhenTheTimerRunsOut) {
    pool[40].Active = 0;
    pool[57].Active = 0;
    long double timer = 0.020L;
    StepBubbleStream(random, pool, 100, timer, 2.0L, 1);
    // 0.020 - 0.013 leaves 0.007, so nothing starts although two records are free.
    EXPECT_NEAR(double(timer), 0.007, 1e-12);
    EXPECT_EQ(pool[40].Active, 0);

    StepBubbleStream(random, pool, 100, timer, 2.0L, 1);
    // Now the timer passes zero, and of the two free records the one with the lower index is
    // taken.
    ASSERT_EQ(pool[40].Active, 1);
    EXPECT_EQ(pool[57].Active, 0);
    // The start is spread by up to 0.09 to either side of the stream.
    EXPECT_GE(pool[40].BaseX, 2.0L - 0.09L);
    EXPECT_LE(pool[40].BaseX, 2.0L + 0.09L);
    EXPECT_GE(pool[40].SizeStep, 2);
    EXPECT_LE(pool[40].SizeStep, 4);
    EXPECT_GE(pool[40].RiseSpeed, 3);
    EXPECT_LE(pool[40].RiseSpeed, 5);
    // Started at 8.6 and moved once in the same frame.
    EXPECT_NEAR(double(pool[40].Y), 8.6 + pool[40].RiseSpeed * 0.01 / 3, 1e-9);
    EXPECT_GE(timer, 0);
}

TEST(Bubble, EndsAboveThirteen) {
    TBubbleRecord b;
    b.Active = 1;
    b.Y = 12.99L;
    b.RiseSpeed = 5;
    b.SizeStep = 2;
    // The step is 5 * 0.01 / 3, about 0.0167, which lifts 12.99 to 13.0067 and past the limit. The
    // alpha checked below shows that the ending bubble still goes through its fade for this step.
    AnimateBubble(b, 1);
    EXPECT_EQ(b.Active, 0);
    EXPECT_NEAR(double(b.Alpha), 0.015, 1e-12);
}

namespace {

// A display over a game with known numbers, each different so that its text can be found by value.
// FrameFactor 1 and a blink phase of 0 make the colours predictable.
class InGameDisplay : public OpenEngine {
protected:
    void SetUp() override {
        OpenEngine::SetUp();
        game = &program->Game;
        game->SetScore(12345);
        game->SetLives(3);
        game->SetMissiles(7);
        game->SetLevel(12);
        program->Clock.FrameFactor = 1;
        program->Clock.TimeBlinkPhase = 0;
        program->State.GameState = gsPlaying;
    }
    void TearDown() override {
        // Released here because members are otherwise destroyed after TearDown, when the base
        // class has already cleaned up.
        program.reset();
        OpenEngine::TearDown();
    }

    /// Prints the display once and renders it; the texts of that frame.
    std::vector<engine::PrintedText> Frame() {
        // Hides what the frame before printed; without it the old texts would be rendered along
        // with the new ones.
        iPrintsHide();
        program->Display.Print();
        iRender();
        return texts;
    }

    // Gives the first text that matches exactly, or null. The pointer leads into the vector passed
    // in, so the caller has to keep that vector in a variable.
    const engine::PrintedText* Find(const std::vector<engine::PrintedText>& all, const std::string& text) {
        for (const auto& t : all)
            if (t.text == text) return &t;
        return nullptr;
    }

    /// A program that was never started up: the display prints with font 0.
    std::unique_ptr<TProgram> program = std::make_unique<TProgram>();
    TGame* game = nullptr;
};

}  // namespace

TEST_F(InGameDisplay, NumbersArePlacedAndRightAligned) {
    game->LevelClock = 75;
    const auto all = Frame();
    // Score and missiles move left by 0.35 for each digit: 12345 starts at -9.2 - 1.75 = -10.95,
    // and 7 at -2.05 - 0.35 = -2.4.
    const struct {
        const char* text;
        float x, y;
    } expected[] = {
        {"12345", -9.2f - 0.35f * 5, 10.25f},
        {"3", -13.6f, 10.8f},
        {"7", -2.05f - 0.35f, 10.25f},
        {"12", 15.0f, 10.8f},
        {"01:15", -10.8f, 11.25f},
    };
    for (const auto& e : expected) {
        const engine::PrintedText* t = Find(all, e.text);
        ASSERT_NE(t, nullptr) << e.text;
        EXPECT_NEAR(t->position.x, e.x, 1e-5) << e.text;
        EXPECT_NEAR(t->position.y, e.y, 1e-5) << e.text;
        EXPECT_FLOAT_EQ(t->size.x, 0.5f);
        EXPECT_FLOAT_EQ(t->spacing, 0.1f);
        EXPECT_EQ(t->font, program->Assets.HudFont);
        EXPECT_EQ(t->color.g, 1.0f) << e.text;  // white: no blink above 10 s
    }
    EXPECT_EQ(all.size(), 6u);  // with ball 1's speed
    // 75 seconds show as 01:15, and the seconds part alone is noted.
    EXPECT_EQ(program->Clock.HudSeconds, 15);
}

TEST_F(InGameDisplay, ClockBelowTenBlinksRedEvenWhenPaused) {
    // The clock moves 0.4 to the left to make room for the minus sign, and at exactly 0 it already
    // stands there although no sign is printed.
    const struct {
        long double clock;
        const char* text;
        float x;
        int seconds;
    } cases[] = {{9.9L, "00:09", -10.8f, 9}, {0, "00:00", -11.2f, 0}, {-75.4L, "-01:15", -11.2f, 15}};
    program->State.GameState = gsPaused;
    for (const auto& c : cases) {
        game->LevelClock = c.clock;
        // Printing moves the phase on, so it is set back for each case.
        program->Clock.TimeBlinkPhase = 0;
        const auto all = Frame();
        const engine::PrintedText* time = Find(all, c.text);
        ASSERT_NE(time, nullptr) << c.text;
        EXPECT_NEAR(time->position.x, c.x, 1e-5);
        // One frame takes the phase from 0 to 0.1 before the colour is worked out: 1 - cos(0.1) is
        // about 0.005, close to pure red.
        const float fade = float(1 - std::fabs(std::cos(0.1L)));
        EXPECT_FLOAT_EQ(time->color.r, 1);
        EXPECT_FLOAT_EQ(time->color.g, fade);
        EXPECT_FLOAT_EQ(time->color.b, fade);
        EXPECT_EQ(program->Clock.HudSeconds, c.seconds);
        // The other numbers are dimmed while paused.
        const engine::PrintedText* score = Find(all, "12345");
        ASSERT_NE(score, nullptr);
        EXPECT_FLOAT_EQ(score->color.r, 0.5f);
    }
}

TEST_F(InGameDisplay, EachFrameShowsOneSetOfTexts) {
    program->State.GameState = gsPaused;
    game->LevelClock = 30;
    program->FrameStep();
    const size_t first = texts.size();
    program->FrameStep();
    program->FrameStep();
    // The count would grow with each step if texts of earlier frames stayed on.
    EXPECT_EQ(texts.size(), first);
    EXPECT_EQ(first, 6u);

    // Game over: nothing printed.
    game->GameOverFlag = 1;
    program->FrameStep();
    EXPECT_TRUE(texts.empty());
}
