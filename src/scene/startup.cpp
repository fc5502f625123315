// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The program's start-up: the first run makes every engine object the program keeps for the
// whole run; each later run (after the engine was reopened) makes them again.
#include <cassert>
#include <cmath>

#include "platform/platform.h"
#include "scene/program.h"
#include "scores/server_config.h"
#include "state/game_state.h"
#include "state/music.h"
#include "state/packs.h"
#include "state/replay_store.h"

namespace {

constexpr const char* kLoadingPack = "data\\Loading.dat";

/// A quad of "data\sprite.x" with its own texture object.
iHandle MakeQuad(const char* picture) {
    const iHandle mesh = iMeshCreate("data\\sprite.x");
    iMeshTextureSet(mesh, iTextureCreate(picture));
    return mesh;
}

void MakeMenu(TMenu& menu, bool first) {
    if (first)
        menu.Init();
    else
        menu.Build();
}

void MakeBubbleRecord(TBubbleRecord& bubble) {
    bubble.Mesh = MakeQuad("data\\Bubble.png");
    iMeshLocationSet(bubble.Mesh, MakeVec3(0, 10, 3));
    bubble.BaseX = 0;
    bubble.Y = 10;
    iMeshScaleSet(bubble.Mesh, 0.1f, 0.1f, 0);
    bubble.Active = 0;
    iMeshRenderPrioritySet(bubble.Mesh, 10);
    iMeshHide(bubble.Mesh);
}

bool GameIsOn(uint8_t state) {
    switch (state) {
        case gsPlaying:
        case gsPaused:
        case gsExitGameMenu:
        case gsNameEntry:
        case gsNameEntryName:
        case gsNameEntryCountry:
        case gsAskSendResult:
        case gsSendingResult:
        case gsSendFailed: return true;
        default: return false;
    }
}

}  // namespace

TProgram::TProgram() {
    State.SetSteps(this);
    Scores.Replays = &Replays;
}

TProgram::~TProgram() { State.SetSteps(nullptr); }

void TProgram::MakeLoadingScreen() {
    Assets.LoadingBackdrop = iSpriteCreate("data\\sprite.x", Assets.Camera);
    iSpriteTextureSet(Assets.LoadingBackdrop, LoadPackedTexture(kLoadingPack, 10, kLoadingImageNumber));
    iSpriteScaleSet(Assets.LoadingBackdrop, MakeVec2(20, 15));
    iSpriteShow(Assets.LoadingBackdrop);

    Assets.LoadingIndicator = iSpriteCreate("data\\sprite.x", Assets.Camera);
    iSpriteScaleSet(Assets.LoadingIndicator, MakeVec2(11.4f, 1.3f));
    iSpriteLocationSet(Assets.LoadingIndicator, MakeVec2(0.2f, -6.6f));
    for (int k = 0; k < 10; ++k)
        Assets.LoadingFrames[k] = LoadPackedTexture(kLoadingPack, uint16_t(k), kLoadingImageNumber + 1 + k);

    ResetLoadingBar(Assets);
    iSpriteShow(Assets.LoadingIndicator);
    iRender();
}

void TProgram::MakeSounds() {
    Assets.RoundMoveSound = iSoundCreate("sound\\roundbtnmove.WAV", 0);
    Assets.RoundClickSound = iSoundCreate("sound\\roundbtnclk.wav", 0);
    Assets.DownMoveSound = iSoundCreate("sound\\downbtnmove.WAV", 0);
    Assets.DownClickSound = iSoundCreate("sound\\downbtnclk.wav", 0);
    Assets.MonitorMoveSound = iSoundCreate("sound\\monitorbtnmove.WAV", 0);
    Assets.MonitorClickSound = iSoundCreate("sound\\monitorbtnclk.wav", 0);
    Assets.MenuMusic = iSoundCreate("sound\\musmenu.wav", 0);
    Assets.GameMusic1 = iSoundCreate("sound\\musgame1.wav", 0);
    Assets.GameMusic2 = iSoundCreate("sound\\musgame2.wav", 0);
    Assets.GameMusic3 = iSoundCreate("sound\\musgame3.wav", 0);
}

void TProgram::MakeMenuBackground() {
    for (int i = 1; i <= 6; ++i) {
        const iHandle mesh = MakeQuad("data\\LeftBeam.png");
        iMeshLocationSet(mesh, MakeVec3(float(2 * i - 12), float(std::cos(2.0L * i) + 16.1L), 18));
        iMeshAlphaSet(mesh, 0);
        iMeshScaleSet(mesh, 8.5f, 10, 0);
        iMeshShow(mesh);
        Background.BeamsRow1[i - 1] = mesh;
    }
    for (int i = 1; i <= 6; ++i) {
        const iHandle mesh = MakeQuad("data\\LeftBeam.png");
        iMeshLocationSet(mesh, MakeVec3(float(2 * i), float(2 * std::sin(2.0L * i) + 16.8L), 18));
        iMeshAlphaSet(mesh, 0);
        iMeshScaleSet(mesh, 5.8333335f, 11.333333f, 0);
        iMeshShow(mesh);
        Background.BeamsRow2[i - 1] = mesh;
    }
    Background.BeamPhase = 0;

    for (TBubbleRecord& bubble : Menus.MainMenu.ChestBubbles) MakeBubbleRecord(bubble);
    for (TBubbleRecord& bubble : Background.LeftBubbles) MakeBubbleRecord(bubble);
    AdvanceLoadingBar(Assets);
    for (TBubbleRecord& bubble : Background.RightBubbles) MakeBubbleRecord(bubble);

    const iHandle glint = MakeQuad("data\\Blik.png");
    Assets.GlintQuad = glint;
    Menus.MainMenu.GlintFade = 0;
    iMeshAlphaSet(glint, 0);
    iMeshShow(glint);
    iMeshLocationSet(glint, MakeVec3(0, 10, 3));
    iMeshScaleSet(glint, 0.1f, 0.1f, 0);
}

void TProgram::StartUp() {
    iRenderingDisable();
    iPhysicsAccuracySet(5.0f);
    Clock.Start();

    const bool first = SceneBuilt == 0;
    if (first) Scores.Server = LoadServerConfig(kServerConfigPath);  // once per program
    if (first) Menus.ReadSiteAddress();                              // "data\site.cfg"
    // Replays left by a save that did not finish (their entries' are kept).
    if (first) PruneReplays(Saved.Records);

    iEscEnable(iTrue);

    Assets.Camera = iCameraCreate(0, 0, 1, 1);
    iCameraEulerOrientationSet(Assets.Camera, 0, 0, 0, "xyz");
    MenuCameraView(Assets);

    MakeLoadingScreen();

    iTextureMipLevelsSet(1);
    const iHandle backdrop = iMeshCreate("data\\sprite.x");
    Background.Backdrop = backdrop;
    iMeshTextureSet(backdrop, iTextureCreate("data\\MenuZadnik.jpg"));
    iMeshLocationSet(backdrop, MakeVec3(0, 10, 20));
    iMeshShow(backdrop);
    iMeshScaleSet(backdrop, 19.36f, 14.52f, 0);
    if (first) iMeshRenderPrioritySet(backdrop, 0);
    AdvanceLoadingBar(Assets);

    iTextureMipLevelsSet(0);
    Assets.MenuFont = iFontCreate("data\\_fontw\\Orange LET.wid", Assets.Camera);
    Assets.RecordsFont = iFontCreate("data\\_fontw\\Records.wid", Assets.Camera);
    Assets.HudFont = iFontCreate("data\\_fontg\\University Roman LET.wid", Assets.Camera);
    iTextureMipLevelsSet(1);
    AdvanceLoadingBar(Assets);

    MakeMenu(Menus.MainMenu, first);
    MakeMenu(Menus.ExitMenu, first);
    AdvanceLoadingBar(Assets);
    MakeMenu(Scores.RecordsMenu, first);
    MakeMenu(Menus.HelpMenu, first);
    MakeMenu(Menus.OptMenu, first);
    MakeMenu(Scores.RecordInputMenu, first);
    AdvanceLoadingBar(Assets);
    MakeMenu(Menus.StartGameMenu, first);
    MakeMenu(Scores.ExitGameMenu, first);
    AdvanceLoadingBar(Assets);

    MakeSounds();

    const iHandle title = MakeQuad("data\\Title.png");
    Background.Title = title;
    iMeshLocationSet(title, MakeVec3(-1.02f, 10.78f, 2));
    iMeshScaleSet(title, 0.6666667f, 0.5f, 0);
    iMeshRenderPrioritySet(title, 20);
    iMeshShow(title);
    AdvanceLoadingBar(Assets);

    const iHandle monitor = iMeshCreate("data\\Monit.x");
    Assets.MonitorMesh = monitor;
    iMeshTextureSet(monitor, iTextureCreate("data\\Monit.jpg"));
    TMainMenu& mainMenu = Menus.MainMenu;
    if (first) {
        mainMenu.MonitorY = 22.91L;
        mainMenu.MonitorRising = 0;
    }
    // Later runs keep the monitor where it was: parked again at the top, a rise after a
    // confirmed start or quit would never arrive and the frozen input would stay frozen.
    iMeshLocationSet(monitor, MakeVec3(0, float(mainMenu.MonitorY), 15.6f));
    iMeshScaleSet(monitor, 0.03f, 0.03f, 0.018f);
    iMeshShow(monitor);
    iMeshRenderPrioritySet(monitor, 0);
    AdvanceLoadingBar(Assets);

    Assets.CursorSprite = iSpriteCreate("data\\sprite.x", Assets.Camera);
    iSpriteTextureSwap(Assets.CursorSprite, iTextureCreate("data\\cursor.png"));
    Assets.CursorMesh = iMeshCreate("data\\Kursor.x");
    iMeshLocationSet(Assets.CursorMesh, MakeVec3(0, 10, 2));
    iMeshScaleSet(Assets.CursorMesh, 0.012f, 0.012f, 0.012f);

    Background.LightDirection = MakeVec3(-1, -1, 1);
    Background.LightIntensity = 100;
    const float light = float(Background.LightIntensity / 100.0L);
    Background.LightColor = MakeColor4(light, light, light, 0.3f);
    iLightDirectionalSet(Background.LightDirection, Background.LightColor);

    iMouseResolutionSet(800);

    mainMenu.Show();
    if (!first && InMenuGroup(State.GameState)) mainMenu.ShowAfterReopening();
    iSpriteShow(Assets.CursorSprite);
    iMeshShow(Assets.CursorMesh);

    if (first) State.SetGameState(gsMainMenu);
    AdvanceLoadingBar(Assets);

    if (!first && Game.SceneBuilt()) {
        Game.RebuildLevelScene();
        Game.ShowLevelObjects();
    }
    // The panels over the field were made hidden again; the state still expects them.
    if (!first && InExitGameMenuGroup(State.GameState)) Scores.ExitGameMenu.Show();
    if (!first && InNameEntryGroup(State.GameState)) Scores.RecordInputMenu.Show();

    MakeMenuBackground();

    if (first) SceneBuilt = 1;

    HideLoadingScreen(Assets);
    platform::ReturnFreeMemory();

    if (first) {
        PlayMusic(Saved.LiveSettings, Assets, "1");
    } else if (GameIsOn(State.GameState)) {
        iCameraLocationSet(Assets.Camera, MakeVec3(0, 105, -200.5f));
        iCameraLookAt(Assets.Camera, MakeVec3(0, 0, -200), 1);
        PlayMusic(Saved.LiveSettings, Assets, "2", Game.BackgroundChoice);
    } else {
        PlayMusic(Saved.LiveSettings, Assets, "1");
    }
}
