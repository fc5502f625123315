// The run phase of every frame: frame time, input, the animated menu background, the
// updates the state asks for, the in-game display and the render.
#include "scene/frame_step.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/engine.h"
#include "game/game.h"
#include "menus/dispatch.h"
#include "menus/menus.h"
#include "platform/platform.h"
#include "state/game_state.h"
#include "state/random.h"
#include "scene/scene_objects.h"
#include "state/settings.h"
#include "scores/scores.h"
#include "state/frame_time.h"

long double PerfPeriod = 0;
int64_t PerfLast = 0, PerfNow = 0;
uint32_t TickLast = 0, TickNow = 0;
long double FrameFactor = 1;
long double TimeBlinkPhase = 0;
int32_t HudSeconds = 0;

namespace {

constexpr long double kTwoPi = 6.283185307179586476925286766559L;

// ---- Menu background --------------------------------------------------------------------

void StepLightBeams() {
    BeamPhase += FrameFactor * 0.025L;
    if (BeamPhase > kTwoPi) BeamPhase = 0;
    for (int i = 1; i <= 6; ++i) {
        const long double a = i <= 3 ? 0.35L : 0.2L;
        const long double alpha1 = std::sin(BeamPhase - (i - 1) * 1.2L) * a + a;
        const long double y1 = 15.1L + std::cos(2.0L * i) / 2 + std::cos(0.4L * i + BeamPhase) / 4;
        const iHandle mesh1 = BeamsRow1[i - 1].Mesh;
        iMeshAlphaSet(mesh1, float(alpha1));
        iMeshLocationSet(mesh1, MakeVec3(float(3 * i - 12), float(y1), 18));

        const long double b = i < 3 ? 0.2L : 0.35L;
        const long double alpha2 = std::sin(BeamPhase - (i - 1) * 1.2L + 7.2L) * b + b;
        const long double y2 = 15.8L + std::sin(2.0L * i) + std::cos(0.4L * i + BeamPhase) / 4;
        const iHandle mesh2 = BeamsRow2[i - 1].Mesh;
        iMeshAlphaSet(mesh2, float(alpha2));
        iMeshLocationSet(mesh2, MakeVec3(float(3 * i), float(y2), 18));
    }
}

void StepChestBubbles() {
    for (TBubbleRecord& bubble : ChestBubbles)
        if (bubble.Active) AnimateBubble(bubble);
}

void UpdateMenus() {
    for (TMenu* menu : FrontEndMenus())
        if (menu) menu->Update();
}

bool ConfirmedChoiceAnimating() {
    return (ExitMenu && ExitMenu->Confirmed) || (StartGameMenu && StartGameMenu->Confirmed);
}

// ---- In-game display ----------------------------------------------------------------------

const TVec2 kHudSize{0.5f, 0.5f};
constexpr float kHudSpacing = 0.1f;

void PrintAt(const char* text, long double x, long double y) {
    iPrint(text, MakeVec2(float(x), float(y)), kHudSize, kHudSpacing, HudFont);
}

void PrintRightAligned(const char* text, long double base, long double y) {
    int length = 0;
    while (text[length] != 0) ++length;
    PrintAt(text, base - 0.35L * length, y);
}

void PrintNumber(int32_t value, long double x, long double y, bool rightAligned) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", int(value));
    if (rightAligned)
        PrintRightAligned(text, x, y);
    else
        PrintAt(text, x, y);
}

}  // namespace

// ---- Frame time ---------------------------------------------------------------------------

long double MeasureFrameTime() {
    PerfNow = platform::PerformanceCounter();
    TickNow = platform::TickCount();
    long double dt = static_cast<long double>(PerfNow - PerfLast) * PerfPeriod;
    PerfLast = PerfNow;
    if (std::fabs(dt) > 1.0L || std::fabs(dt) < 0.000001L) {
        // Unsigned difference: right across the tick count's wrap-around.
        const uint32_t ticks = TickNow - TickLast;
        dt = static_cast<long double>(ticks) / 1000.0L;
    }
    TickLast = TickNow;
    FrameFactor = dt / kFrameSeconds;
    return dt;
}

// ---- Bubbles ------------------------------------------------------------------------------

void StartBubble(TBubbleRecord& bubble) {
    bubble.Y = 8.6L;
    bubble.SizeStep = uint8_t(Random(3) + 2);
    const float scale = float(0.1L / bubble.SizeStep);
    iMeshScaleSet(bubble.Mesh, scale, scale, 0);
    bubble.Wobble = uint8_t(Random(4));
    bubble.Active = 1;
    bubble.Alpha = 0;
    bubble.Phase = 0;
    bubble.Age = 0;
    bubble.RiseSpeed = uint8_t(Random(3) + 3);
    iMeshShow(bubble.Mesh);
}

void AnimateBubble(TBubbleRecord& bubble) {
    const long double f = FrameFactor;
    bubble.Age += f * 0.1L;
    bubble.Phase += f * 0.1L;
    if (bubble.Phase > kTwoPi) bubble.Phase = 0;
    bubble.Y += bubble.RiseSpeed * 0.01L * f / 3;

    long double x = bubble.BaseX;
    switch (bubble.Wobble) {
        case 0: x = bubble.BaseX + std::sin(bubble.Phase) * 0.025L + bubble.Age / 80; break;
        case 1: x = bubble.BaseX + std::cos(bubble.Phase) * 0.025L - bubble.Age / 80; break;
        case 2: x = bubble.BaseX + std::sin(bubble.Phase + 0.75L) * 0.05L; break;
        default: x = bubble.BaseX + std::cos(bubble.Phase + 0.75L) * 0.05L; break;
    }
    iMeshLocationSet(bubble.Mesh, MakeVec3(float(x), float(bubble.Y), 3));

    if (bubble.Alpha < 1) {
        bubble.Alpha += f * 0.015L;
        iMeshAlphaSet(bubble.Mesh, float(bubble.Alpha));
    }
    const long double step = bubble.SizeStep != 0 ? bubble.SizeStep : 2;
    const float scale = float(0.1L / step * (bubble.Age / 30 + 1));
    iMeshScaleSet(bubble.Mesh, scale, scale, 0);

    if (bubble.Y > 13) {
        bubble.Active = 0;
        iMeshHide(bubble.Mesh);
    }
}

void StepBubbleStream(TBubbleRecord* pool, int count, long double& timer, long double baseX) {
    timer -= FrameFactor * kFrameSeconds;
    if (timer < 0) {
        for (int i = 0; i < count; ++i) {
            if (pool[i].Active) continue;
            const int32_t sign = RandomSign();
            pool[i].BaseX = sign * Random(10) / 100.0L + baseX;
            StartBubble(pool[i]);
            break;
        }
        timer = Random(80) / 1000.0L;
    }
    for (int i = 0; i < count; ++i)
        if (pool[i].Active) AnimateBubble(pool[i]);
}

// ---- In-game display ----------------------------------------------------------------------

void FormatClock(long double clock, char* out, int size) {
    if (size <= 0) return;
    if (!std::isfinite(clock)) clock = 0;
    long double magnitude = std::fabs(clock);
    if (magnitude > 9.0e15L) magnitude = 9.0e15L;
    const long long t = static_cast<long long>(magnitude);
    const long long minutes = t / 60;
    const long long seconds = t % 60;
    std::snprintf(out, size_t(size), "%s%s%lld:%s%lld", clock < 0 ? "-" : "", minutes < 10 ? "0" : "",
                  minutes, seconds < 10 ? "0" : "", seconds);
}

void PrintInGameDisplay() {
    if (Game == nullptr) return;
    if (GameState == gsPaused)
        iPrintColorSet(0.5f, 0.5f, 0.5f, 1);
    else
        iPrintColorSet(1, 1, 1, 1);

    PrintNumber(Game->GetScore(), -9.2L, 10.25L, true);
    PrintNumber(Game->GetLives(), -13.6L, 10.8L, false);
    PrintNumber(Game->GetMissiles(), -2.05L, 10.25L, true);
    PrintNumber(Game->Ball1SpeedLevel() * 50, -2.05L, 11.25L, true);
    PrintNumber(Game->GetLevel(), 15, 10.8L, false);

    const long double clock = Game->LevelClock;
    if (clock < 10) {
        TimeBlinkPhase += FrameFactor * 0.1L;
        if (TimeBlinkPhase > kTwoPi) TimeBlinkPhase = 0;
        const float fade = float(1 - std::fabs(std::cos(TimeBlinkPhase)));
        iPrintColorSet(1, fade, fade, 1);
    }
    char text[32];
    FormatClock(clock, text, sizeof text);
    const long double magnitude = std::isfinite(clock) ? std::fabs(clock) : 0;
    HudSeconds = int32_t(static_cast<long long>(magnitude < 9.0e15L ? magnitude : 0) % 60);
    PrintAt(text, clock > 0 ? -10.8L : -11.2L, 11.25L);

    iPrintColorSet(1, 1, 1, 1);
}

// ---- The frame ----------------------------------------------------------------------------

void FrameStep() {
    MeasureFrameTime();

    if (!ConfirmedChoiceAnimating()) {
        KeyboardDispatch();
        PointerDispatch();
        ClickDispatch();
    }

    if (InMenuGroup(GameState)) {
        StepLightBeams();
        StepChestBubbles();
        StepBubbleStream(LeftBubbles, 100, BubbleTimerLeft, -1.8L);
        StepBubbleStream(RightBubbles, 100, BubbleTimerRight, 2.0L);
        UpdateMenus();
    }

    // The engine keeps printed lines until they are hidden; in a game nothing else clears
    // them, so the lines of the previous frame go before the level, the exit-game menu and
    // the display print this frame's.
    if (InInGameGroup(GameState)) iPrintsHide();

    if (InNameEntryGroup(GameState) && RecordInputMenu) RecordInputMenu->Update();
    // In a window the bat follows the pointer's motion: the pointer is held in the window
    // while a game is in play and given back in every other state.
    iMouseCapture(GameState == gsPlaying && LiveSettings.Windowed != 0 ? iTrue : iFalse);
    if (GameState == gsPlaying && Game && Game->UpdateLevel() == TLevelOutcome::GameEnded) FinishGame(*Game);
    if (InExitGameMenuGroup(GameState) && ExitGameMenu) ExitGameMenu->Update();
    if (InInGameGroup(GameState) && Game && !Game->GameOverFlag) PrintInGameDisplay();

    iRender();
}
