// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The main menu: wheel, arrows, link buttons, chest, and the monitor's travel.
#include "menus/internal/main_menu.h"

#include <cassert>
#include <cmath>
#include <initializer_list>

#include "game/game.h"
#include "menus/menus.h"
#include "state/frame_time.h"
#include "state/game_state.h"
#include "state/random.h"
#include "ui/panels.h"

namespace {

constexpr long double kTwoPi = 6.283185307179586476925286766559L;
constexpr long double kRestTolerance = 0.8L;
constexpr long double kFaceDegrees = 72;

/// A mesh of its own file with a JPEG texture, placed and scaled uniformly, hidden.
void MakeObject(iHandle& mesh, iHandle& texture, const char* meshFile, const char* picture, float x, float y, float z,
                float scale) {
    mesh = iMeshCreate(meshFile);
    texture = iTextureCreate(picture);
    iMeshTextureSet(mesh, texture);
    iMeshLocationSet(mesh, MakeVec3(x, y, z));
    iMeshScaleSet(mesh, scale, scale, scale);
}

/// A swing or bob phase: runs freely while `active`, else only finishes its cycle. True when
/// the phase moved (the object's pose is set again).
bool StepPhase(long double& phase, bool active, long double f) {
    if (active) {
        phase += 0.1L * f;
        if (phase > kTwoPi) phase = 0;
        return true;
    }
    if (phase < kTwoPi) {
        phase += 0.1L * f;
        return true;
    }
    return false;
}

long double NewLidTimer(TRandom& random) { return 2 + random(3000) / 1000.0L; }

}  // namespace

void TMainMenu::Init() {
    Item = WheelItem = miStartGame;
    WheelAngle = WheelTarget = 0;
    Build();
}

void TMainMenu::Build() {
    MakeObject(WheelMesh, WheelTexture, "data\\Krug_knop.x", "data\\Krug_knop.jpg", 0, 9.3f, 7.8f, 0.016f);
    // The wheel keeps its face across a reopening: the monitor may still show that face's
    // menu, and the two must agree.
    iMeshEulerOrientationSet(WheelMesh, float(WheelAngle), -3, 0, "yxz");
    MakeObject(WebSiteMesh, WebSiteTexture, "data\\More_knop.x", "data\\More_knop.jpg", 0.15f, 6.2f, 7.8f, 0.016f);
    iMeshEulerOrientationSet(WebSiteMesh, 0, 0, 0, "xyz");
    MakeObject(SubscribeMesh, SubscribeTexture, "data\\Sub_knop.x", "data\\Sub_knop.jpg", 2.82f, 6.58f, 7.8f, 0.016f);
    iMeshEulerOrientationSet(SubscribeMesh, 0, 0, 0, "xyz");
    MakeObject(TellAFriendMesh, TellAFriendTexture, "data\\Tell_knop.x", "data\\Tell_knop.jpg", -2.62f, 6.52f, 7.8f,
               0.016f);
    iMeshEulerOrientationSet(TellAFriendMesh, 0, 0, 0, "xyz");
    WebSiteLit = iTextureCreate("data\\More_knop_lit.jpg");
    SubscribeLit = iTextureCreate("data\\Sub_knop_lit.jpg");
    TellAFriendLit = iTextureCreate("data\\Tell_knop_lit.jpg");

    MakeObject(LeftArrowMesh, ArrowTexture, "data\\trg_knop.x", "data\\trg_knop.jpg", -0.5f, 7.7f, 7.8f, 0.016f);
    iMeshEulerOrientationSet(LeftArrowMesh, 0, 0, 0, "zyx");
    iMeshShow(LeftArrowMesh);
    RightArrowMesh = iMeshCreate("data\\trg_knop.x");
    iMeshTextureSet(RightArrowMesh, ArrowTexture);
    iMeshLocationSet(RightArrowMesh, MakeVec3(0.5f, 7.7f, 7.8f));
    iMeshScaleSet(RightArrowMesh, 0.016f, 0.016f, 0.016f);
    iMeshEulerOrientationSet(RightArrowMesh, 180, 0, 0, "zyx");
    iMeshShow(RightArrowMesh);

    MakeObject(ChestBaseMesh, ChestBaseTexture, "data\\Sund_dno.x", "data\\Sund_dno.jpg", 0.08f, 9.3f, 8.8f, 0.02f);
    MakeObject(ChestLidMesh, ChestLidTexture, "data\\Sund_kr.x", "data\\Sund_kr.jpg", -0.24f, 9.795f, 9.5f, 0.0197f);

    WheelBobPhase = 10;
    WebSitePhase = TellAFriendPhase = SubscribePhase = 10;
    WheelBob = 0;
    ArrowPhase = 0;
    LidAngle = -0.01L;
    LidOpening = 1;
    LidTimer = NewLidTimer(Fe.Random);
    iMeshEulerOrientationSet(ChestLidMesh, 25, float(LidAngle), -25, "yxy");
}

void TMainMenu::Show() {
    for (iHandle mesh : {WheelMesh, LeftArrowMesh, RightArrowMesh, WebSiteMesh, SubscribeMesh, TellAFriendMesh,
                         ChestBaseMesh, ChestLidMesh})
        iMeshShow(mesh);
}

void TMainMenu::Hide() {
    for (iHandle mesh : {WheelMesh, LeftArrowMesh, RightArrowMesh, WebSiteMesh, SubscribeMesh, TellAFriendMesh,
                         ChestBaseMesh, ChestLidMesh})
        iMeshHide(mesh);
}

// ---- Wheel and monitor operations -----------------------------------------------------------

bool TMainMenu::WheelAtRest() const { return std::fabs(WheelAngle - WheelTarget) < kRestTolerance; }

bool TMainMenu::MonitorReady() const { return WheelAtRest() && MonitorY < kMonitorBottom; }

bool TMainMenu::RecordsFaceOn() const { return Item == miRecords || WheelItem == miRecords; }

void TMainMenu::Step(bool forward) {
    if (forward) {
        if (Item >= miOptions) {
            Item = WheelItem = miStartGame;
            WheelTarget = 0;
            WheelAngle -= 360;
        } else {
            Item = uint8_t(Item + 1);
            WheelItem = Item;
            WheelTarget = (Item - 1) * kFaceDegrees;
        }
    } else {
        if (Item <= miStartGame) {
            Item = WheelItem = miOptions;
            WheelTarget = 4 * kFaceDegrees;
            WheelAngle += 360;
        } else {
            Item = uint8_t(Item - 1);
            WheelItem = Item;
            WheelTarget = (Item - 1) * kFaceDegrees;
        }
    }
}

void TMainMenu::RotateNext() {
    if (WheelAtRest()) Step(true);
}

void TMainMenu::RotatePrev() {
    if (WheelAtRest()) Step(false);
}

void TMainMenu::RotateNext2() {
    if (!WheelAtRest()) return;
    Step(true);
    Step(true);
}

void TMainMenu::RotatePrev2() {
    if (!WheelAtRest()) return;
    Step(false);
    Step(false);
}

void TMainMenu::LowerMonitor() {
    if (MonitorY > kMonitorTop) {
        MonitorY = 22.89L;
        MonitorRising = 0;
    }
}

void TMainMenu::RaiseMonitor() {
    MonitorY = 15.31L;
    MonitorRising = 1;
    Fe.State.SetGameState(gsMainMenu);
}

void TMainMenu::ShowFaceMenu(uint8_t item, bool focus) {
    switch (item) {
        case miStartGame:
            Fe.StartGameMenu.Show();
            if (focus || Fe.StartGameMenu.SelectedItem != 0) Fe.State.SetGameState(gsStartGameMenu);
            break;
        case miHelp:
            Fe.HelpMenu.Show();
            if (focus || Fe.HelpMenu.SelectedItem != 0) Fe.State.SetGameState(gsHelpMenu);
            break;
        case miRecords:
            Fe.Scores.ShowRecords();
            if (focus || Fe.Scores.RecordsChoice() != 0) Fe.State.SetGameState(gsRecordsMenu);
            break;
        case miExit:
            Fe.ExitMenu.Show();
            if (focus || Fe.ExitMenu.SelectedItem != 0) Fe.State.SetGameState(gsExitConfirm);
            break;
        case miOptions:
            Fe.OptMenu.Show();
            if (focus || Fe.OptMenu.SelectedItem != 0) Fe.State.SetGameState(gsOptionsMenu);
            break;
        default: break;  // a link button: nothing comes down with the monitor
    }
}

void TMainMenu::ShowAfterReopening() {
    // The start-up keeps the monitor where it was, so a descent or a rise (a confirmed start
    // or quit among them) goes on to its arrival. Only a monitor that is down shows a menu.
    if (MonitorY >= kMonitorBottom) {
        Fe.State.SetGameState(gsMainMenu);
        return;
    }
    switch (Fe.State.GameState) {
        case gsStartGameMenu: Fe.StartGameMenu.Show(); break;
        case gsHelpMenu: Fe.HelpMenu.Show(); break;
        case gsRecordsMenu: Fe.Scores.ShowRecords(); break;
        case gsExitConfirm:
        case gsClearRecordsConfirm: Fe.ExitMenu.Show(); break;
        case gsOptionsMenu:
        case gsBindMinimizeKey:
        case gsBindLeftKey:
        case gsBindRightKey:
        case gsBindFireKey: Fe.OptMenu.Show(); break;
        default:
            // The focus on the wheel: its face's menu, as when the wheel stops (a turning wheel
            // shows it on arrival).
            Fe.State.SetGameState(gsMainMenu);
            if (WheelAtRest()) ShowFaceMenu(Item < miTellAFriend ? Item : WheelItem, false);
            break;
    }
}

// ---- Per frame ------------------------------------------------------------------------------

void TMainMenu::StepGlint(long double f) {
    if (LidAngle > 20) {
        GlintTimer -= kFrameSeconds * f;
        if (GlintFade > 0) {
            if (GlintTimer > 0) {
                if (GlintFade < 1) GlintFade += 0.1L * f;
            } else if (GlintFade > 0) {
                GlintFade -= 0.1L * f;
            }
            iMeshAlphaSet(Fe.Assets.GlintQuad, float(GlintFade));
        }
        if (GlintFade <= 0) {
            const int32_t s1 = Fe.Random.Sign();
            const long double x = s1 * Fe.Random(10) / 100.0L;
            const int32_t s2 = Fe.Random.Sign();
            const long double y = 9.95L + s2 * Fe.Random(4) / 100.0L;
            iMeshLocationSet(Fe.Assets.GlintQuad, MakeVec3(float(x), float(y), 3));
            GlintFade = 0.01L;
            GlintTimer = 0.2L;
        }
    } else if (GlintFade > 0) {
        GlintFade = 0;
        iMeshAlphaSet(Fe.Assets.GlintQuad, 0);
    }
}

void TMainMenu::StartChestBurst() {
    for (TBubbleRecord& bubble : ChestBubbles) {
        if (bubble.Active) continue;
        const int32_t s = Fe.Random.Sign();
        bubble.BaseX = s * Fe.Random(20) / 100.0L;
        const int32_t s2 = Fe.Random.Sign();
        bubble.Y = 10 + s2 * Fe.Random(10) / 100.0L;
        bubble.SizeStep = uint8_t(2 + Fe.Random(3));
        const float scale = float(0.1L / bubble.SizeStep);
        iMeshScaleSet(bubble.Mesh, scale, scale, 0);
        bubble.Wobble = uint8_t(Fe.Random(4));
        bubble.Active = 1;
        bubble.Alpha = bubble.Phase = bubble.Age = 0;
        bubble.RiseSpeed = uint8_t(3 + Fe.Random(3));
        // Placed at once so it does not flash where it last rose out of sight.
        iMeshLocationSet(bubble.Mesh, MakeVec3(float(bubble.BaseX), float(bubble.Y), 3));
        iMeshAlphaSet(bubble.Mesh, 0);
        iMeshShow(bubble.Mesh);
    }
}

void TMainMenu::StepLid(long double f) {
    if (LidAngle > 0 && LidAngle < 110) {
        LidAngle += LidOpening ? 0.5L * f : -1.5L * f;
        return;
    }
    if (LidTimer > 0) LidTimer -= kFrameSeconds * f;
    // At or past 0 the lid moves on (a timer of exactly 0 would otherwise hold it for good).
    if (LidTimer > 0) return;
    if (LidAngle >= 0) {
        LidAngle = 109.99L;
        GlintFade = 0;
        iMeshAlphaSet(Fe.Assets.GlintQuad, 0);
        LidOpening = 0;
        LidTimer = NewLidTimer(Fe.Random);
    } else {
        LidAngle = 0.01L;
        LidOpening = 1;
        LidTimer = 5;
        Fe.Random(2);  // drawn and not used, so the sequence keeps its order
        StartChestBurst();
    }
}

void TMainMenu::StepMonitor(long double f) {
    if (MonitorY > kMonitorBottom && MonitorY < kMonitorTop) {
        MonitorY += MonitorRising ? 0.1L * f : -0.1L * f;
        if (MonitorY < kMonitorBottom && WheelAtRest()) ShowFaceMenu(Item, true);
        if (MonitorY > kMonitorTop) {
            if (Fe.ExitMenu.Confirmed) iExit();
            if (Fe.StartGameMenu.Confirmed) {
                Fe.StartGameMenu.Confirmed = 0;
                {
                    if (!Fe.Game.SceneBuilt()) Fe.Game.BuildLevelScene();
                    // Nothing of the last game's dialogs stays up into the new one.
                    Fe.Scores.HideGameDialogs();
                    Fe.Game.StartNewGame();
                }
                Fe.State.SetGameState(gsPlaying);
            }
        }
    }
    iMeshLocationSet(Fe.Assets.MonitorMesh, MakeVec3(0, float(MonitorY), 15.6f));
}

void TMainMenu::StepWheel(long double f) {
    // The wheel moves until it is at rest, by the one test MonitorReady and the wheel steps
    // use: exactly 0.8 away it would otherwise neither move nor be at rest, and stay so.
    if (WheelAtRest()) return;
    const long double step = 0.5L * f;
    // A step longer than the distance left lands on the target: on slow frames the wheel
    // would otherwise swing across its target for good.
    for (int i = 0; i < 2 && !WheelAtRest(); ++i) {
        const long double left = WheelTarget - WheelAngle;
        if (std::fabs(left) <= step)
            WheelAngle = WheelTarget;
        else
            WheelAngle += left > 0 ? step : -step;
    }
    iMeshEulerOrientationSet(WheelMesh, float(WheelAngle), -3, 0, "yxz");
    if (WheelAtRest() && MonitorY < kMonitorBottom) ShowFaceMenu(Item < miTellAFriend ? Item : WheelItem, false);
}

void TMainMenu::StepSwings(long double f) {
    const bool onWheel = Item >= miStartGame && Item <= miOptions;
    if (StepPhase(ArrowPhase, onWheel && Fe.State.GameState == gsMainMenu, f)) {
        const long double swing = 10 + 20 * std::sin(ArrowPhase);
        const long double other = 10 + 20 * std::sin(ArrowPhase + kTwoPi / 2);
        iMeshEulerOrientationSet(LeftArrowMesh, 0, 0, float(swing), "zyx");
        iMeshEulerOrientationSet(RightArrowMesh, 180, 0, float(other), "zyx");
    }
    struct Link {
        long double& phase;
        iHandle mesh, texture, lit;
        uint8_t item;
    };
    const Link links[3] = {{TellAFriendPhase, TellAFriendMesh, TellAFriendTexture, TellAFriendLit, miTellAFriend},
                           {WebSitePhase, WebSiteMesh, WebSiteTexture, WebSiteLit, miWebSite},
                           {SubscribePhase, SubscribeMesh, SubscribeTexture, SubscribeLit, miSubscribe}};
    // A swing alone hardly shows which link has the focus: it also lights up.
    for (const Link& link : links) iMeshTextureSet(link.mesh, Item == link.item ? link.lit : link.texture);
    for (const Link& link : links)
        if (StepPhase(link.phase, Item == link.item, f))
            iMeshEulerOrientationSet(link.mesh, 0, 0, float(5 * std::sin(link.phase)), "zyx");
    if (StepPhase(WheelBobPhase, WheelBob != 0, f))
        iMeshLocationSet(WheelMesh, MakeVec3(0, float(9.3L + 0.05L * std::sin(WheelBobPhase)), 7.8f));
}

void TMainMenu::Update() {
    const long double f = Fe.Clock.FrameFactor;
    StepGlint(f);
    StepLid(f);
    iMeshEulerOrientationSet(ChestLidMesh, 25, float(LidAngle), -25, "yxy");
    StepMonitor(f);
    StepWheel(f);
    StepSwings(f);
}
