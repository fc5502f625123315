// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The in-game display's texts, their places and colours, the clock's blink.
#include "internal/in_game_display.h"

#include <cmath>
#include <cstdio>

#include "engine/engine.h"
#include "state/frame_time.h"

namespace {

constexpr long double kTwoPi = 6.283185307179586476925286766559L;

const TVec2 kHudSize{0.5f, 0.5f};
constexpr float kHudSpacing = 0.1f;
constexpr const char* kLifeSignText = "-1 LIFE";

void PrintAt(const char* text, long double x, long double y, iHandle font) {
    iPrint(text, MakeVec2(float(x), float(y)), kHudSize, kHudSpacing, font);
}

void PrintNumber(int32_t value, long double x, long double y, bool rightAligned, iHandle font) {
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%d", int(value));
    PrintAt(text, rightAligned ? x - 0.35L * length : x, y, font);
}

}  // namespace

void FormatClock(long double clock, char* out, int size) {
    if (size <= 0) return;
    if (!std::isfinite(clock)) clock = 0;
    long double magnitude = std::fabs(clock);
    if (magnitude > 9.0e15L) magnitude = 9.0e15L;
    const long long t = static_cast<long long>(magnitude);
    const long long minutes = t / 60;
    const long long seconds = t % 60;
    std::snprintf(out, size_t(size), "%s%s%lld:%s%lld", clock < 0 ? "-" : "", minutes < 10 ? "0" : "", minutes,
                  seconds < 10 ? "0" : "", seconds);
}

int32_t ClockSecondsShown(long double clock) {
    const long double magnitude = std::isfinite(clock) ? std::fabs(clock) : 0;
    return int32_t(static_cast<long long>(magnitude < 9.0e15L ? magnitude : 0) % 60);
}

TInGameDisplay::TInGameDisplay(TSharedAssets& assets, TFrameClock& clock, TProgramState& state, TGame& game)
    : assets_(assets), clock_(clock), state_(state), game_(game) {}

void TInGameDisplay::PrintLifeSign() {
    // A life lost (a ball missed, or the bonus that takes one caught) is more than a digit
    // changing at the screen's edge: the lives blink red and "-1 LIFE" rises from the bat
    // and fades, over the seconds of play the sign lasts.
    const long double left = game_.LifeSignLeft();
    const long double done = 1 - left / kLifeSignSeconds;
    const float blink = float(0.5L + 0.5L * std::cos(done * 6 * kTwoPi / 2));
    iPrintColorSet(1, blink * 0.6f, blink * 0.5f, 1);
    PrintNumber(game_.GetLives(), -13.6L, 10.8L, false, assets_.HudFont);
    // The bat at world x, depth 105 below the game camera: X = x / 5.052 on the screen.
    iPrintColorSet(1, 0.35f, 0.25f, float(left / kLifeSignSeconds));
    PrintAt(kLifeSignText, game_.BatX() / 5.052L - 0.35L * 7 / 2, -8.3L + 2 * done, assets_.HudFont);
    if (state_.GameState == gsPlaying) game_.RunDownLifeSign(clock_.FrameFactor * kFrameSeconds);
    iPrintColorSet(1, 1, 1, 1);
    if (state_.GameState == gsPaused) iPrintColorSet(0.5f, 0.5f, 0.5f, 1);
}

void TInGameDisplay::Print() {
    const iHandle font = assets_.HudFont;
    if (state_.GameState == gsPaused)
        iPrintColorSet(0.5f, 0.5f, 0.5f, 1);
    else
        iPrintColorSet(1, 1, 1, 1);

    PrintNumber(game_.GetScore(), -9.2L, 10.25L, true, font);
    if (game_.LifeSignLeft() > 0) {
        PrintLifeSign();
    } else {
        PrintNumber(game_.GetLives(), -13.6L, 10.8L, false, font);
    }
    PrintNumber(game_.GetMissiles(), -2.05L, 10.25L, true, font);
    PrintNumber(game_.Ball1SpeedLevel() * 50, -2.05L, 11.25L, true, font);
    PrintNumber(game_.GetLevel(), 15, 10.8L, false, font);

    const long double clock = game_.GetLevelClock();
    if (clock < 10) {
        clock_.TimeBlinkPhase += clock_.FrameFactor * 0.1L;
        if (clock_.TimeBlinkPhase > kTwoPi) clock_.TimeBlinkPhase = 0;
        const float fade = float(1 - std::fabs(std::cos(clock_.TimeBlinkPhase)));
        iPrintColorSet(1, fade, fade, 1);
    }
    char text[32];
    FormatClock(clock, text, sizeof text);
    clock_.HudSeconds = ClockSecondsShown(clock);
    PrintAt(text, clock > 0 ? -10.8L : -11.2L, 11.25L, font);

    iPrintColorSet(1, 1, 1, 1);
}
