// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Score, lives, level number and missiles (masked), the level clock and the bonus indicators.
#include <cmath>

#include "game/game.h"
#include "state/frame_time.h"
#include "state/music.h"

int32_t TGame::GetScore() const { return Score.Get(); }
// A negative value is dropped whole rather than clamped: at a score of 5 the overtime penalty asks
// for -5, and the score stays 5.
void TGame::SetScore(int32_t value) {
    if (value < 0) return;  // a penalty never takes the score below 0
    Score.Set(value);
}
int32_t TGame::GetLives() const { return Lives.Get(); }
void TGame::SetLives(int32_t value) { Lives.Set(value); }
int32_t TGame::GetLevel() const { return Level.Get(); }
void TGame::SetLevel(int32_t value) { Level.Set(value); }
int32_t TGame::GetMissiles() const { return Missiles.Get(); }
void TGame::SetMissiles(int32_t value) { Missiles.Set(value); }

// Long double division keeps the fraction: level 1 gets 290, level 10 gets 263.
long double TGame::TimeLimit(int32_t level) {
    if (level == 0) return 260;  // no level yet: the division has nothing to divide by
    return 20.0L / level * 1.5L + 260;
}

void TGame::ClockStep(long double f, int32_t hudSeconds) {
    LevelClock -= f * kClockUnitsPerFrame;
    if (LevelClock > 0 && LevelClock < 10 && !iSoundPlaying(OutOfTimeSound)) {
        SetEffectVolume(Saved.LiveSettings, OutOfTimeSound);
        iSoundPlayNow(OutOfTimeSound, 0);
    }
    if (LevelClock < 0 && OvertimeSecond != hudSeconds) {
        OvertimeSecond = hudSeconds;
        SetScore(GetScore() - 10);
    }
}

void TGame::UpdateIndicators() {
    const TBall& ball1 = Balls[0];
    const bool lit[kIndicators] = {
        Bat.Size > bsStandard,   Bat.Size<bsStandard, ball1.SpeedLevel> 0,
        Bat.Variant == bvGun,    ball1.Kind > baPlain,
        Bat.Variant == bvSticky, AutoBatFlag != 0,
        HelpWallFlag != 0,
    };
    for (int i = 0; i < kIndicators; ++i) {
        iMeshShow(IndicatorMeshes[i]);
        iMeshAlphaSet(IndicatorMeshes[i], lit[i] ? 1.0f : 0.3f);
    }
}

int32_t TGame::Ball1SpeedLevel() const { return Balls[0].SpeedLevel; }
