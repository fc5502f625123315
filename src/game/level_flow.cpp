// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The flow of a game: a new game, each level's start, serving again after a lost ball, and
// the per-frame level update.
#include <cmath>
#include <cstdio>
#include <vector>

#include "game/game.h"
#include "platform/platform.h"
#include "state/frame_time.h"
#include "state/game_state.h"
#include "state/music.h"
#include "state/random.h"
#include "state/settings.h"

namespace {

constexpr long double kPi = 3.141592653589793238462643383279L;

/// One frame of a banner. Returns false when it has ended (visibility no longer above 0).
bool RunBanner(TBanner& banner, long double zoom, long double pulse, long double phaseLimit, long double shrink,
               bool holdPulse, const char* text, long double x, iHandle font) {
    if (banner.Growing) {
        if (banner.Size < 1) {
            banner.Size += zoom;
            banner.Alpha += zoom;
        } else if (banner.Phase < phaseLimit) {
            banner.Alpha = 0.6L + 0.4L * std::cos(banner.Phase);
            banner.Phase += pulse;
        } else if (!holdPulse) {
            banner.Growing = 0;
        }
    } else {
        if (banner.Size > 0) {
            banner.Size -= shrink;
            banner.Alpha -= shrink;
        } else {
            banner.Visibility = -1;
        }
    }
    if (banner.Visibility > 0) {
        iPrintColorSet(1, 1, 0, float(banner.Alpha));
        iPrint(text, MakeVec2(float(x), 0), MakeVec2(float(banner.Size), float(banner.Size)), 0.2f, font);
        iPrintColorSet(1, 1, 1, 1);
        return true;
    }
    return false;
}

void StartBanner(TBanner& banner) {
    banner.Active = 1;
    banner.Growing = 1;
    banner.Size = 0;
    banner.Alpha = 0;
    banner.Phase = 0;
    banner.Visibility = 2.0L;
}

}  // namespace

void TGame::StartNewGame() {
    State.NotifyGameStarting();
    Effects.Clear();
    ShowLoadingScreen(Assets);
    iRender();
    switch (State.Difficulty) {
        case dfEasy: SetLives(5); break;
        case dfNormal: SetLives(3); break;
        case dfHard: SetLives(2); break;
        default: break;
    }
    SetLevel(0);
    SetScore(0);
    StartLevel();
    ShowLevelObjects();
    iCameraLocationSet(Assets.Camera, MakeVec3(0, 105, -200.5f));
    iCameraLookAt(Assets.Camera, MakeVec3(0, 0, -200), 1);
    iSimulationFrqSet(kGamePhysicsStep);
}

void TGame::StartLevel() {
    ResetLevelCounters();
    ShowLoadingScreen(Assets);
    ResetLoadingBar(Assets);
    iRender();
    ChooseBackground();
    PlaceBatForLevel();
    PlaceBallsForLevel();
    AdvanceLoadingBar(Assets);
    LoadLevel();
    AdvanceLoadingBar(Assets);
    TakeBackReleases();
    StartLevelClock();
    FinishLoading();
    ShowLevelObjects();
    iMeshHide(AutoBatMesh);
    iBodyDisable(AutoBatBody);
    RebuildLevelPhysics();
    PlayMusic(Saved.LiveSettings, Assets, "2", BackgroundChoice);

    // The loading pauses above are not frame time: the next frame is measured from here, or
    // its frame factor would be some 200 and the level banner would open ten times too big.
    Clock.Restart();
}

void TGame::ResetLevelCounters() {
    Effects.StartBubbleWave();
    SetLevel(GetLevel() + 1);
    HelpWallFlag = 0;
    for (iHandle mesh : HelpWallMeshes) iMeshHide(mesh);

    for (TBitaMissile& missile : Bat.Missiles) {
        iMeshHide(missile.Mesh);
        missile.Active = 0;
    }
    SetMissiles(0);
    GameOverFlag = 0;
    GameOverCountdown = 3.0L;
    AutoBatFlag = 0;
    BatEntryFlag = 0;
}

void TGame::ChooseBackground() {
    BackgroundChoice = uint8_t(Random(3) + 1);
    iMeshTextureSet(TerrainMesh, BackgroundTextures[BackgroundChoice - 1]);
}

void TGame::PlaceBatForLevel() {
    // A bat that burst as the last game or level was left: its fragments go with it.
    Bat.Exploding = 0;
    for (TBatFragment& fragment : Bat.Fragments) {
        iMeshHide(fragment.Mesh);
        fragment.Visible = 0;
    }
    Bat.X = 0;
    Bat.Y = 0;
    Bat.Z = -250;
    // In a window a pointer's direction holds until a frame without sideways motion: one the
    // last game or level left set would move the bat in this one's first frame of play.
    Bat.MouseDirection = mdNone;
    // Placed at rest and straight: a bat body still moving or turned as the last level or game
    // left it would carry that into this one (a turn of a hair pushes the ball resting on it
    // aside, and a replay recorded after other games would not play the same in a fresh
    // program).
    for (iHandle body : Bat.Bodies) {
        iBodyLocationSet(body, MakeVec3(0, 0, -250), iTrue);
        iBodyEulerOrientationSet(body, 0, 0, 0, "xyz", iTrue);
        iBodyPhysicsReset(body);
    }
    iBodyDisable(Bat.PresentBody());
    iBodyEnable(Bat.Bodies[bsStandard - 1]);
    Bat.HideMeshes();
    Bat.Size = bsStandard;
    Bat.Variant = bvPlain;
    Bat.ShowMeshes();
}

void TGame::PlaceBallsForLevel() {
    for (int i = 1; i < kBallCount; ++i) {
        TBall& ball = Balls[i];
        ball.Alive = 0;
        ball.Launched = 0;
        iMeshHide(ball.KindMesh());
        ball.Kind = baPlain;
        iBodyVelocitySet(ball.Body, MakeVec3(0, 0, 0));
        ball.SpeedLevel = 0;
        ball.Velocity = MakeVec3(0, 0, 0);
        iBodyDisable(ball.Body);
    }
    TBall& first = Balls[0];
    iBodyEnable(first.Body);
    first.Alive = 1;
    first.Launched = 0;
    iMeshHide(first.KindMesh());
    first.Kind = baPlain;
    TVec3 p{0, 0, 0};
    iBodyLocation(Bat.PresentBody(), &p);
    p.z += 3.33f;
    iBodyLocationSet(first.Body, p, iTrue);
    first.X = p.x;
    first.Y = p.y;
    first.Z = p.z;
    iBodyVelocitySet(first.Body, MakeVec3(0, 0, 0));
    first.SpeedLevel = 0;
    first.Velocity = MakeVec3(0, 0, 0);
}

void TGame::TakeBackReleases() {
    for (TBonus& bonus : Bonuses) {
        bonus.Active = 0;
        iBodyPhysicsReset(bonus.Body);
        iBodyDisable(bonus.Body);
        iMeshHide(bonus.Mesh);
    }
    for (TEnemy& enemy : Enemies) {
        enemy.Active = 0;
        iBodyPhysicsReset(enemy.Body);
        iBodyDisable(enemy.Body);
        iSkinMeshHide(enemy.SkinMesh);
    }
}

void TGame::StartLevelClock() {
    LevelClock = TimeLimit(GetLevel());
    CompletionBanner.Active = 0;
    CompletionBanner.Visibility = -1;
    StartBanner(LevelBanner);
    OvertimeSecond = 0;
    LifeSignSeconds = 0;
}

void TGame::FinishLoading() {
    for (int i = 0; i < 5; ++i) {
        platform::SleepMs(500);
        AdvanceLoadingBar(Assets);
    }
    HideLoadingScreen(Assets);
}

void TGame::RebuildLevelPhysics() {
    // The level's physics made anew, its blocks in file order: a level plays the same
    // whatever was played before it (a replay depends on it).
    std::vector<iHandle> blockBodies;
    blockBodies.reserve(LevelBlocks.size());
    for (const TBlock* block : LevelBlocks) blockBodies.push_back(block->Body);
    iPhysicsRebuild(blockBodies.data(), int32_t(blockBodies.size()));
}

void TGame::CloseGameOver() {
    GameOverFlag = 0;
    GameOverCountdown = 3.0L;
}

TLevelOutcome TGame::UpdateLevel() {
    const long double f = Clock.FrameFactor;

    Effects.UpdatePartOne(f);
    HoldBatBodies();
    UpdateIndicators();

    if (GameOverFlag) {
        GameOverCountdown -= f * kFrameSeconds;
        // When the countdown runs out the front end takes over (the high-score check).
        return GameOverCountdown >= 0 ? TLevelOutcome::None : TLevelOutcome::GameEnded;
    }

    Effects.UpdatePartTwo(f);

    if (LevelBanner.Active)
        RunLevelBanner(f);
    else if (CompletionBanner.Active)
        RunCompletionBanner();
    else if (BatEntryFlag)
        RunBatEntry(f);
    else
        PlayFrame(f);
    return TLevelOutcome::None;
}

void TGame::HoldBatBodies() {
    for (iHandle body : Bat.Bodies) {
        iBodyEulerOrientationSet(body, 0, 0, 0, "xyz", iTrue);
        iBodyLocationSet(body, MakeVec3(float(Bat.X), float(Bat.Y), float(Bat.Z)), iTrue);
    }
}

void TGame::RunLevelBanner(long double f) {
    char text[32];
    std::snprintf(text, sizeof text, "LEVEL %d", GetLevel());
    if (!RunBanner(LevelBanner, 0.05L * f, 0.1L * f, 4 * kPi, 0.05L, false, text, (1 - LevelBanner.Size) * 3 - 3,
                   Assets.MenuFont))
        LevelBanner.Active = 0;
}

void TGame::RunCompletionBanner() {
    const bool hold = LevelClock >= 1;
    if (RunBanner(CompletionBanner, 0.05L, 0.1L, 8 * kPi, 0.05L, hold, "LEVEL COMPLETE!",
                  (1 - CompletionBanner.Size) * 5 - 8, Assets.MenuFont)) {
        if (LevelClock > 1) {
            LevelClock -= 0.25L;
            SetScore(GetScore() + 1);
        }
        return;
    }
    CompletionBanner.Active = 0;
    if (IsLastLevel()) {
        iSpriteShow(CongratulationsSprite);
        GameOverFlag = 1;
    } else {
        HideGameSprites();
        ShowLoadingScreen(Assets);
        iRender();
        ClearLevel();
        StartLevel();
    }
}

void TGame::RunBatEntry(long double f) {
    Bat.Z += 0.5L * f;
    Bat.Y = 0;
    iBodyLocationSet(Bat.PresentBody(), MakeVec3(float(Bat.X), 0, float(Bat.Z)), iTrue);
    TBall& first = Balls[0];
    first.Z += 0.5L * f;
    iBodyLocationSet(first.Body, MakeVec3(float(first.X), 0, float(first.Z)), iTrue);
    if (Bat.Z > -250) {
        BatEntryFlag = 0;
        Bat.Z = -250;
        iBodyLocationSet(Bat.PresentBody(), MakeVec3(float(Bat.X), 0, float(Bat.Z)), iTrue);
    }
}

void TGame::PlayFrame(long double f) {
    ClockStep(f, Clock.HudSeconds);
    CheckLevelComplete();
    MoveBlocksOnPaths(f);
    if (AutoBatFlag) DriveAutoBat(f);
    UpdateGameObjects();
    KeepBlockContacts();
}

void TGame::CheckLevelComplete() {
    bool complete = true;
    for (const TBlock* block : LevelBlocks)
        if (block->InUse && block->Material <= bmLastHard) complete = false;
    if (complete && !CompletionBanner.Active) {
        StartBanner(CompletionBanner);
        iSoundPlay(LevelCompleteSound, 0);
    }
}

void TGame::MoveBlocksOnPaths(long double f) {
    for (TBlockPath& path : BlockPaths) {
        if (path.BlockIndex < 0 || size_t(path.BlockIndex) >= LevelBlocks.size() || path.Points.empty()) continue;
        path.Remaining -= f * kClockUnitsPerFrame;
        const size_t last = path.Points.size() - 1;
        const size_t i = size_t(path.Corner) <= last ? size_t(path.Corner) : 0;
        const TPathPoint& a = path.Points[i];
        const TPathPoint& b = path.Points[i == last ? 0 : i + 1];
        const long double share = (a.Duration - path.Remaining) / a.Duration;
        iBodyLocationSet(LevelBlocks[size_t(path.BlockIndex)]->Body,
                         MakeVec3(float(a.X + (b.X - a.X) * share), 0, float(a.Z + (b.Z - a.Z) * share - 200)), iTrue);
        if (path.Remaining < 0) {
            path.Corner = int32_t(i == last ? 0 : i + 1);
            path.Remaining += path.Points[size_t(path.Corner)].Duration;
        }
    }
}

void TGame::UpdateGameObjects() {
    for (TBall& ball : Balls)
        if (ball.Alive) ball.Update();
    Bat.Update();
    for (TBitaMissile& missile : Bat.Missiles) missile.Update();
    for (TBlock* block : LevelBlocks)
        if (block->InUse) block->Update();
    for (TEnemy& enemy : Enemies)
        if (enemy.Active) enemy.Update();
    for (TBonus& bonus : Bonuses)
        if (bonus.Active) bonus.Update();
}

void TGame::ServeAgain() {
    // The auto-bat goes with its body: hidden but left in the physics, it went on turning
    // balls back until the level ended.
    AutoBatFlag = 0;
    iMeshHide(AutoBatMesh);
    iBodyDisable(AutoBatBody);

    // The standard bat's body takes over from whichever size exploded (the other sizes'
    // bodies must take no part in the physics).
    iBodyDisable(Bat.PresentBody());
    Bat.Size = bsStandard;
    Bat.Variant = bvPlain;
    Bat.X = 0;
    Bat.Y = 0;
    Bat.Z = -270;
    iBodyEnable(Bat.PresentBody());
    iBodyLocationSet(Bat.PresentBody(), MakeVec3(0, 0, -270), iTrue);
    Bat.Exploding = 0;
    BatEntryFlag = 1;
    for (int part = 0; part <= 3; ++part) iMeshShow(Bat.Parts[bsStandard - 1][bvPlain][part]);

    TBall& first = Balls[0];
    first.Alive = 1;
    first.Launched = 0;
    first.Velocity = MakeVec3(0, 0, 0);
    first.X = Bat.X;
    first.Y = 0;
    first.Z = Bat.Z + 3.33L;
    first.SpeedLevel = 0;
    iBodyLocationSet(first.Body, MakeVec3(float(first.X), 0, float(first.Z)), iTrue);
    iBodyPhysicsReset(first.Body);
    for (int i = 1; i < kBallCount; ++i) {
        TBall& ball = Balls[i];
        ball.Alive = 0;
        ball.Launched = 0;
        ball.SpeedLevel = 0;
        ball.Velocity = MakeVec3(0, 0, 0);
        iBodyPhysicsReset(ball.Body);
    }
}

void TGame::LoseLife() {
    if (GetLives() > 1) {
        SetLives(GetLives() - 1);
        LifeSignSeconds = kLifeSignSeconds;
        return;
    }
    iSpriteShow(GameOverSprite);
    GameOverFlag = 1;
    SetEffectVolume(Saved.LiveSettings, GameOverSound);
    iSoundPlay(GameOverSound, 0);
}

void TGame::DriveAutoBat(long double f) {
    for (const TBall& ball : Balls) {
        // A non-zero result for the ball's link leaves that ball out this frame. Each remaining
        // live ball moves the auto-bat in turn, so several can pull it against each other.
        if (!ball.Alive || iBodyBodyFeedback(ball.AutoBatLink, -1, -1, 0, 0, 0, 0, 0, 0) != 0) continue;
        // No move within 8 units of the ball, so the auto-bat does not jitter: for a ball at 20,
        // 10 becomes 10.8 at f = 1, and 12 stays.
        if (AutoBatX < ball.X - 8)
            AutoBatX += 0.8L * f;
        else if (AutoBatX > ball.X + 8)
            AutoBatX -= 0.8L * f;
        iBodyEulerOrientationSet(AutoBatBody, 0, 0, 0, "xyz", iTrue);
        iBodyLocationSet(AutoBatBody, MakeVec3(float(AutoBatX), 0, float(AutoBatZ)), iTrue);
    }
    AutoBatTimer -= f * kFrameSeconds;
    if (AutoBatTimer < 0) {
        AutoBatFlag = 0;
        iBodyDisable(AutoBatBody);
        iMeshHide(AutoBatMesh);
    }
}

void TGame::KeepBlockContacts() {
    // Nearby blocks that are being pushed meet each other; resting or path-following ones do
    // not, which spares the solver thousands of idle pairs.
    const size_t n = LevelBlocks.size() < BlockContactSize ? LevelBlocks.size() : BlockContactSize;
    for (size_t l = 0; l < n; ++l) iBodyVelocity(LevelBlocks[l]->Body, &BlockVelocities[l]);
    for (size_t l = 1; l < n; ++l) {
        const TBlock& a = *LevelBlocks[l];
        const TVec3& va = BlockVelocities[l];
        const bool aMoves = std::fabs(va.x) >= 0.1f || std::fabs(va.z) >= 0.1f;
        for (size_t m = 0; m < l; ++m) {
            const TBlock& b = *LevelBlocks[m];
            const TVec3& vb = BlockVelocities[m];
            const bool pair = std::fabs(a.X - b.X) <= 8 && std::fabs(a.Z - b.Z) <= 8 &&
                              (aMoves || std::fabs(vb.x) >= 0.1f || std::fabs(vb.z) >= 0.1f) && a.InUse && b.InUse &&
                              !a.Moving && !b.Moving;
            iHandle& cell = ContactAt(l, m);
            if (pair) {
                if (cell != 0)
                    iBodyBodyEnable(cell, iTrue);
                else
                    cell = iBodyBodyCreate(a.Body, b.Body);
            } else if (cell != 0) {
                iBodyBodyDestroy(cell);
                cell = 0;
            }
        }
    }
}
