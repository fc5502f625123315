// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The program's start-up: the first run makes every engine object the program keeps for the
// whole run; each later run (after the engine was reopened) makes them again.
#include <cassert>

#include "platform/platform.h"
#include "scene/program.h"
#include "scores/server_config.h"
#include "state/game_state.h"
#include "state/music.h"
#include "state/packs.h"
#include "state/replay_store.h"

namespace {

constexpr const char* kLoadingPack = "data\\Loading.dat";

// A menu object outlives the engine, so Init runs once in the program's life and Build at each
// reopening. Whatever a menu needs from the engine has to come back through Build alone.
void MakeMenu(TMenu& menu, bool first) {
    if (first)
        menu.Init();
    else
        menu.Build();
}

// The states in which a reopened engine gets the game's camera and music from StartMusic. The
// questions and name entry shown over a game count too; a state left out of the list gets the
// menus' music.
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

// State calls the program's steps through this pointer, and Scores works on the director's own
// replay deck, not on a second one.
TProgram::TProgram() {
    State.SetSteps(this);
    Scores.Replays = &Director.Replays;
}

// State must not keep a pointer to a program that is going away.
TProgram::~TProgram() { State.SetSteps(nullptr); }

void TProgram::MakeLoadingScreen() {
    Assets.LoadingBackdrop = iSpriteCreate("data\\sprite.x", Assets.Camera);
    iSpriteTextureSet(Assets.LoadingBackdrop, LoadPackedTexture(kLoadingPack, 10, kLoadingImageNumber));
    iSpriteScaleSet(Assets.LoadingBackdrop, MakeVec2(20, 15));
    iSpriteShow(Assets.LoadingBackdrop);

    Assets.LoadingIndicator = iSpriteCreate("data\\sprite.x", Assets.Camera);
    iSpriteScaleSet(Assets.LoadingIndicator, MakeVec2(11.4f, 1.3f));
    iSpriteLocationSet(Assets.LoadingIndicator, MakeVec2(0.2f, -6.6f));
    // The backdrop took pack number 10 and kLoadingImageNumber itself; the frames take 0 to 9 and
    // the ten image numbers after it, so k = 9 loads kLoadingImageNumber + 10. The start-up steps
    // here call AdvanceLoadingBar eight times a run, which fits these ten frames.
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

// StartUp calls this only while SceneBuilt is 0, so a reopened engine keeps the configuration read
// first. The record tables must be loaded by now: PruneReplays decides from them which replays
// stay.
void TProgram::ReadFilesOnce() {
    Scores.Server = LoadServerConfig(kServerConfigPath);
    Menus.ReadSiteAddress();  // "data\site.cfg"
    // Replays left by a save that did not finish (their entries' are kept).
    PruneReplays(Saved.Records, Saved.RecordFiles());
}

// Comes before the sprites and fonts, which are created on Assets.Camera.
void TProgram::MakeCamera() {
    Assets.Camera = iCameraCreate(0, 0, 1, 1);
    iCameraEulerOrientationSet(Assets.Camera, 0, 0, 0, "xyz");
    MenuCameraView(Assets);
}

void TProgram::MakeFonts() {
    // The setting holds for every texture made after it, so it is changed for the fonts alone and
    // put back to 1 before the menus, monitor and cursor load theirs.
    iTextureMipLevelsSet(0);
    Assets.MenuFont = iFontCreate("data\\_fontw\\Orange LET.wid", Assets.Camera);
    Assets.RecordsFont = iFontCreate("data\\_fontw\\Records.wid", Assets.Camera);
    Assets.HudFont = iFontCreate("data\\_fontg\\University Roman LET.wid", Assets.Camera);
    iTextureMipLevelsSet(1);
    AdvanceLoadingBar(Assets);
}

void TProgram::MakeMenus(bool first) {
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
}

void TProgram::MakeMonitor(bool first) {
    const iHandle monitor = iMeshCreate("data\\Monit.x");
    Assets.MonitorMesh = monitor;
    iMeshTextureSet(monitor, iTextureCreate("data\\Monit.jpg"));
    TMainMenu& mainMenu = Menus.MainMenu;
    // The height is kept in the menu object, not in the mesh, so it survives the engine: the first
    // run starts at 22.91, while a reopening with the monitor at 10 puts the new mesh at 10.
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
}

void TProgram::MakeCursor() {
    Assets.CursorSprite = iSpriteCreate("data\\sprite.x", Assets.Camera);
    iSpriteTextureSwap(Assets.CursorSprite, iTextureCreate("data\\cursor.png"));
    Assets.CursorMesh = iMeshCreate("data\\Kursor.x");
    iMeshLocationSet(Assets.CursorMesh, MakeVec3(0, 10, 2));
    iMeshScaleSet(Assets.CursorMesh, 0.012f, 0.012f, 0.012f);
}

// On later runs the state is left alone and the new engine objects are made to match it; only the
// first run sets a state.
void TProgram::ShowWhatTheStateShows(bool first) {
    TMainMenu& mainMenu = Menus.MainMenu;
    mainMenu.Show();
    if (!first && InMenuGroup(State.GameState)) mainMenu.ShowAfterReopening();
    iSpriteShow(Assets.CursorSprite);
    iMeshShow(Assets.CursorMesh);

    if (first) State.SetGameState(gsMainMenu);
    AdvanceLoadingBar(Assets);

    // This asks whether a level scene exists, which is not the program's own SceneBuilt flag. The
    // scene is rebuilt before its objects can be shown.
    if (!first && Game.SceneBuilt()) {
        Game.RebuildLevelScene();
        Game.ShowLevelObjects();
    }
    // The panels over the field were made hidden again; the state still expects them.
    if (!first && InExitGameMenuGroup(State.GameState)) Scores.ShowExitGameMenu();
    if (!first && InNameEntryGroup(State.GameState)) Scores.ShowNameEntry();
}

void TProgram::StartMusic(bool first) {
    if (first) {
        PlayMusic(Saved.LiveSettings, Assets, "1");
    } else if (GameIsOn(State.GameState)) {
        // MakeCamera left the menus' view, so a game in progress needs its own again: 105 above
        // the field, half a unit off the point it looks at, almost straight down.
        iCameraLocationSet(Assets.Camera, MakeVec3(0, 105, -200.5f));
        iCameraLookAt(Assets.Camera, MakeVec3(0, 0, -200), 1);
        PlayMusic(Saved.LiveSettings, Assets, "2", Game.BackgroundChoice);
    } else {
        PlayMusic(Saved.LiveSettings, Assets, "1");
    }
}

// Runs at every opening of the engine. The camera comes first, then the loading screen, so that
// the slower steps can move its bar; the sounds must exist before StartMusic.
void TProgram::StartUp() {
    iRenderingDisable();
    iPhysicsAccuracySet(5.0f);
    Clock.Start();
    // Taken once, before SceneBuilt changes below, so that StartMusic at the end still sees a
    // first run as one.
    const bool first = SceneBuilt == 0;
    if (first) ReadFilesOnce();
    iEscEnable(iTrue);

    MakeCamera();
    MakeLoadingScreen();
    iTextureMipLevelsSet(1);
    Background.BuildBackdrop(first);
    AdvanceLoadingBar(Assets);
    MakeFonts();
    MakeMenus(first);
    MakeSounds();
    Background.BuildTitle();
    AdvanceLoadingBar(Assets);
    MakeMonitor(first);
    MakeCursor();
    Background.LightUp();
    iMouseResolutionSet(800);

    ShowWhatTheStateShows(first);
    Background.BuildBeamsAndBubbles();
    if (first) SceneBuilt = 1;

    HideLoadingScreen(Assets);
    platform::ReturnFreeMemory();
    StartMusic(first);
}
