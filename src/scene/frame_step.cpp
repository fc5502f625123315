// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The run phase of every frame: frame time, input, the animated menu background, the
// updates the state asks for, the in-game display and the render.
#include <cmath>
#include <cstdio>

#include "engine/engine.h"
#include "menus/dispatch.h"
#include "scene/program.h"
#include "state/frame_time.h"
#include "state/game_state.h"
#include "state/settings.h"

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

// ---- In-game display ----------------------------------------------------------------------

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

void TProgram::StepLightBeams() {
    TMenuBackground& b = Background;
    b.BeamPhase += Clock.FrameFactor * 0.025L;
    if (b.BeamPhase > kTwoPi) b.BeamPhase = 0;
    for (int i = 1; i <= 6; ++i) {
        const long double a = i <= 3 ? 0.35L : 0.2L;
        const long double alpha1 = std::sin(b.BeamPhase - (i - 1) * 1.2L) * a + a;
        const long double y1 = 15.1L + std::cos(2.0L * i) / 2 + std::cos(0.4L * i + b.BeamPhase) / 4;
        iMeshAlphaSet(b.BeamsRow1[i - 1], float(alpha1));
        iMeshLocationSet(b.BeamsRow1[i - 1], MakeVec3(float(3 * i - 12), float(y1), 18));

        const long double c = i < 3 ? 0.2L : 0.35L;
        const long double alpha2 = std::sin(b.BeamPhase - (i - 1) * 1.2L + 7.2L) * c + c;
        const long double y2 = 15.8L + std::sin(2.0L * i) + std::cos(0.4L * i + b.BeamPhase) / 4;
        iMeshAlphaSet(b.BeamsRow2[i - 1], float(alpha2));
        iMeshLocationSet(b.BeamsRow2[i - 1], MakeVec3(float(3 * i), float(y2), 18));
    }
}

void TProgram::PrintLifeSign() {
    // A life lost (a ball missed, or the bonus that takes one caught) is more than a digit
    // changing at the screen's edge: the lives blink red and "-1 LIFE" rises from the bat
    // and fades, over the seconds of play the sign lasts.
    const long double left = Game.LifeSignSeconds;
    const long double done = 1 - left / kLifeSignSeconds;
    const float blink = float(0.5L + 0.5L * std::cos(done * 6 * kTwoPi / 2));
    iPrintColorSet(1, blink * 0.6f, blink * 0.5f, 1);
    PrintNumber(Game.GetLives(), -13.6L, 10.8L, false, Assets.HudFont);
    // The bat at world x, depth 105 below the game camera: X = x / 5.052 on the screen.
    iPrintColorSet(1, 0.35f, 0.25f, float(left / kLifeSignSeconds));
    PrintAt(kLifeSignText, Game.Bat.X / 5.052L - 0.35L * 7 / 2, -8.3L + 2 * done, Assets.HudFont);
    if (State.GameState == gsPlaying) Game.LifeSignSeconds -= Clock.FrameFactor * kFrameSeconds;
    iPrintColorSet(1, 1, 1, 1);
    if (State.GameState == gsPaused) iPrintColorSet(0.5f, 0.5f, 0.5f, 1);
}

void TProgram::PrintInGameDisplay() {
    const iHandle font = Assets.HudFont;
    if (State.GameState == gsPaused)
        iPrintColorSet(0.5f, 0.5f, 0.5f, 1);
    else
        iPrintColorSet(1, 1, 1, 1);

    PrintNumber(Game.GetScore(), -9.2L, 10.25L, true, font);
    if (Game.LifeSignSeconds > 0) {
        PrintLifeSign();
    } else {
        PrintNumber(Game.GetLives(), -13.6L, 10.8L, false, font);
    }
    PrintNumber(Game.GetMissiles(), -2.05L, 10.25L, true, font);
    PrintNumber(Game.Ball1SpeedLevel() * 50, -2.05L, 11.25L, true, font);
    PrintNumber(Game.GetLevel(), 15, 10.8L, false, font);

    const long double clock = Game.LevelClock;
    if (clock < 10) {
        Clock.TimeBlinkPhase += Clock.FrameFactor * 0.1L;
        if (Clock.TimeBlinkPhase > kTwoPi) Clock.TimeBlinkPhase = 0;
        const float fade = float(1 - std::fabs(std::cos(Clock.TimeBlinkPhase)));
        iPrintColorSet(1, fade, fade, 1);
    }
    char text[32];
    FormatClock(clock, text, sizeof text);
    const long double magnitude = std::isfinite(clock) ? std::fabs(clock) : 0;
    Clock.HudSeconds = int32_t(static_cast<long long>(magnitude < 9.0e15L ? magnitude : 0) % 60);
    PrintAt(text, clock > 0 ? -10.8L : -11.2L, 11.25L, font);

    iPrintColorSet(1, 1, 1, 1);
}

// ---- The frame ----------------------------------------------------------------------------

void TProgram::FrameStep() {
    if (replayOver_) EndReplay();
    if (pauseAsked_) {
        pauseAsked_ = false;
        if (State.GameState == gsPlaying) State.SetGameState(gsPaused);
    }
    Clock.Measure();
    const long double f = Clock.FrameFactor;

    // A start or quit confirmed on the monitor freezes the input until the monitor is up.
    if (!Menus.ExitMenu.Confirmed && !Menus.StartGameMenu.Confirmed) {
        KeyboardDispatch(Menus);
        PointerDispatch(Menus);
        ClickDispatch(Menus);
    }

    if (InMenuGroup(State.GameState)) {
        StepLightBeams();
        for (TBubbleRecord& bubble : Menus.MainMenu.ChestBubbles)
            if (bubble.Active) AnimateBubble(bubble, f);
        StepBubbleStream(Random, Background.LeftBubbles, 100, Background.BubbleTimerLeft, -1.8L, f);
        StepBubbleStream(Random, Background.RightBubbles, 100, Background.BubbleTimerRight, 2.0L, f);
        for (TMenu* menu : Menus.Menus()) menu->Update();
    }

    // The engine keeps printed lines until they are hidden; in a game nothing else clears
    // them, so the lines of the previous frame go before the level, the exit-game menu and
    // the display print this frame's.
    if (InInGameGroup(State.GameState)) iPrintsHide();

    if (InNameEntryGroup(State.GameState)) Scores.RecordInputMenu.Update();
    // In a window the bat follows the pointer's motion: the pointer is held in the window
    // while a game is in play and given back in every other state.
    // A replay's bat follows the replay's motion: the player's pointer stays free.
    iMouseCapture(State.GameState == gsPlaying && Saved.LiveSettings.Windowed != 0 && !Replays.Playing ? iTrue
                                                                                                       : iFalse);
    // In play a pad's left, right and A are the bat's keys as well; in the menus and the
    // dialogs only the arrows and Enter, so that A neither types into a name nor fires the
    // ball in the frame a dialog hands back to the game.
    if (State.GameState == gsPlaying)
        iPadKeysSet(Saved.LiveSettings.LeftKey, Saved.LiveSettings.RightKey, Saved.LiveSettings.FireKey);
    else
        iPadKeysSet(0, 0, 0);
    // A game started by the menus this frame plays from the next one, as a replay of it does.
    if (State.GameState == gsPlaying && !gameStarting_ && Game.UpdateLevel() == TLevelOutcome::GameEnded) FinishGame();
    if (InExitGameMenuGroup(State.GameState)) Scores.ExitGameMenu.Update();
    if (InInGameGroup(State.GameState) && !Game.GameOverFlag) PrintInGameDisplay();
    if (Replays.Playing && InInGameGroup(State.GameState)) PrintReplayLabel();

    EndFrameReplays();
    if (requestedLevel_ > 0) {
        StartAtLevel(requestedLevel_, requestedDifficulty_);
        requestedLevel_ = 0;
    }
    if (gameStarting_) BeginGameFrames();

    if (iKeyClick(kScreenshotKey)) SaveScreenshot();

    // The main menu left alone plays the demo; the records table may have asked for a replay.
    if (State.GameState == gsMainMenu && !Replays.Playing && !Menus.StartGameMenu.Confirmed &&
        !Menus.ExitMenu.Confirmed)
        IdleUnits += Clock.FrameUnits;
    else
        IdleUnits = 0;
    if (Scores.ReplayMessageSeconds > 0) Scores.ReplayMessageSeconds -= Clock.FrameFactor * kFrameSeconds;
    if (Scores.WatchTable >= 0)
        WatchRequested();
    else if (IdleUnits >= kAttractIdleUnits)
        StartAttract();
    iRender();
}
