// The scene start-up: the first run creates every object the program keeps for the whole
// run; each later run (after the engine was reopened) makes their engine objects again.
#include <cassert>
#include <cmath>

#include "game/game.h"
#include "menus/menus.h"
#include "platform/platform.h"
#include "scene/frame_step.h"
#include "state/game_state.h"
#include "scene/music.h"
#include "state/packs.h"
#include "scene/scene_objects.h"
#include "scores/scores.h"

uint8_t SceneBuilt = 0;
iHandle Camera = 0;
iHandle LoadingBackdrop = 0;
iHandle LoadingIndicator = 0;
iHandle LoadingFrames[10] = {};
int32_t LoadingStep = 1;
iHandle MenuBackdrop = 0;
iHandle MenuFont = 0;
iHandle HudFont = 0;

iHandle RoundMoveSound = 0, RoundClickSound = 0, DownMoveSound = 0, DownClickSound = 0;
iHandle MonitorMoveSound = 0, MonitorClickSound = 0;
iHandle MenuMusic = 0, GameMusic1 = 0, GameMusic2 = 0, GameMusic3 = 0;

iHandle TitleQuad = 0;
iHandle MonitorMesh = 0;
iHandle CursorSprite = 0;
iHandle CursorMesh = 0;

TVec3 LightDirection{-1, -1, 1};
int32_t LightIntensity = 100;
TColor4 LightColor{1, 1, 1, 0.3f};

TBeam BeamsRow1[6];
TBeam BeamsRow2[6];
long double BeamPhase = 0;

TBubbleRecord ChestBubbles[10];
TBubbleRecord LeftBubbles[100];
TBubbleRecord RightBubbles[100];
long double BubbleTimerLeft = 0, BubbleTimerRight = 0;

iHandle GlintQuad = 0;
long double GlintFade = 0;

TMainMenu* MainMenu = nullptr;
TExitMenu* ExitMenu = nullptr;
TRecordsMenu* RecordsMenu = nullptr;
THelpMenu* HelpMenu = nullptr;
TOptMenu* OptMenu = nullptr;
TRecordInputMenu* RecordInputMenu = nullptr;
TStartGameMenu* StartGameMenu = nullptr;
TExitGameMenu* ExitGameMenu = nullptr;
TGame* Game = nullptr;
THttpClient* HttpClient = nullptr;
TConnThrd* ConnThrd = nullptr;

namespace {

constexpr const char* kLoadingPack = "data\\Loading.dat";
constexpr int32_t kLoadingImageNumber = 1004161;

/// A quad of "data\sprite.x" with its own texture object.
iHandle MakeQuad(const char* picture) {
    const iHandle mesh = iMeshCreate("data\\sprite.x");
    iMeshTextureSet(mesh, iTextureCreate(picture));
    return mesh;
}

void MakeLoadingScreen() {
    LoadingBackdrop = iSpriteCreate("data\\sprite.x", Camera);
    iSpriteTextureSet(LoadingBackdrop, LoadPackedTexture(kLoadingPack, 10, kLoadingImageNumber));
    iSpriteScaleSet(LoadingBackdrop, MakeVec2(20, 15));
    iSpriteShow(LoadingBackdrop);

    LoadingIndicator = iSpriteCreate("data\\sprite.x", Camera);
    iSpriteScaleSet(LoadingIndicator, MakeVec2(11.4f, 1.3f));
    iSpriteLocationSet(LoadingIndicator, MakeVec2(0.2f, -6.6f));
    for (int k = 0; k < 10; ++k)
        LoadingFrames[k] = LoadPackedTexture(kLoadingPack, uint16_t(k), kLoadingImageNumber + 1 + k);

    LoadingStep = 1;
    iSpriteTextureSet(LoadingIndicator, LoadingFrames[0]);
    iSpriteShow(LoadingIndicator);
    iRender();
}

template <class TConcreteMenu>
void MakeMenu(TConcreteMenu*& menu, bool first) {
    if (first) {
        menu = new TConcreteMenu();
        menu->Init();
    } else {
        menu->Build();
    }
}

void MakeSounds() {
    RoundMoveSound = iSoundCreate("sound\\roundbtnmove.WAV", 0);
    RoundClickSound = iSoundCreate("sound\\roundbtnclk.wav", 0);
    DownMoveSound = iSoundCreate("sound\\downbtnmove.WAV", 0);
    DownClickSound = iSoundCreate("sound\\downbtnclk.wav", 0);
    MonitorMoveSound = iSoundCreate("sound\\monitorbtnmove.WAV", 0);
    MonitorClickSound = iSoundCreate("sound\\monitorbtnclk.wav", 0);
    MenuMusic = iSoundCreate("sound\\musmenu.wav", 0);
    GameMusic1 = iSoundCreate("sound\\musgame1.wav", 0);
    GameMusic2 = iSoundCreate("sound\\musgame2.wav", 0);
    GameMusic3 = iSoundCreate("sound\\musgame3.wav", 0);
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

void MakeMenuBackground() {
    for (int i = 1; i <= 6; ++i) {
        const iHandle mesh = MakeQuad("data\\LeftBeam.png");
        iMeshLocationSet(mesh, MakeVec3(float(2 * i - 12), float(std::cos(2.0L * i) + 16.1L), 18));
        iMeshAlphaSet(mesh, 0);
        iMeshScaleSet(mesh, 8.5f, 10, 0);
        iMeshShow(mesh);
        BeamsRow1[i - 1].Mesh = mesh;
    }
    for (int i = 1; i <= 6; ++i) {
        const iHandle mesh = MakeQuad("data\\LeftBeam.png");
        iMeshLocationSet(mesh, MakeVec3(float(2 * i), float(2 * std::sin(2.0L * i) + 16.8L), 18));
        iMeshAlphaSet(mesh, 0);
        iMeshScaleSet(mesh, 5.8333335f, 11.333333f, 0);
        iMeshShow(mesh);
        BeamsRow2[i - 1].Mesh = mesh;
    }
    BeamPhase = 0;

    for (TBubbleRecord& bubble : ChestBubbles) MakeBubbleRecord(bubble);
    for (TBubbleRecord& bubble : LeftBubbles) MakeBubbleRecord(bubble);
    AdvanceLoadingBar();
    for (TBubbleRecord& bubble : RightBubbles) MakeBubbleRecord(bubble);

    GlintQuad = MakeQuad("data\\Blik.png");
    GlintFade = 0;
    iMeshAlphaSet(GlintQuad, 0);
    iMeshShow(GlintQuad);
    iMeshLocationSet(GlintQuad, MakeVec3(0, 10, 3));
    iMeshScaleSet(GlintQuad, 0.1f, 0.1f, 0);
}

bool GameIsOn(uint8_t state) {
    switch (state) {
        case gsPlaying: case gsPaused: case gsExitGameMenu: case gsNameEntry: case gsNameEntryName:
        case gsNameEntryCountry: case gsAskSendResult: case gsSendingResult: case gsSendFailed:
            return true;
        default:
            return false;
    }
}

}  // namespace

void AdvanceLoadingBar() {
    LoadingStep += 1;
    int frame = LoadingStep - 1;
    assert(frame >= 0 && frame < 10 && "the loading bar has ten frames");
    if (frame < 0) frame = 0;
    if (frame > 9) frame = 9;
    iSpriteTextureSet(LoadingIndicator, LoadingFrames[frame]);
    iRender();
}

void SceneStartUp() {
    iRenderingDisable();
    iPhysicsAccuracySet(5.0f);
    TickLast = platform::TickCount();
    PerfPeriod = 1.0L / platform::PerformanceFrequency();
    PerfLast = platform::PerformanceCounter();

    const bool first = SceneBuilt == 0;
    if (first) {
        // The submission thread is only an object here; it is started when a result is sent.
        HttpClient = new THttpClient();
        ConnThrd = new TConnThrd(HttpClient);
    }

    iEscEnable(iTrue);

    Camera = iCameraCreate(0, 0, 1, 1);
    iCameraEulerOrientationSet(Camera, 0, 0, 0, "xyz");
    iCameraLocationSet(Camera, MakeVec3(0, 10, 0));
    iCameraLookAt(Camera, MakeVec3(0, 10, 10), 1);

    MakeLoadingScreen();

    iTextureMipLevelsSet(1);
    MenuBackdrop = iMeshCreate("data\\sprite.x");
    iMeshTextureSet(MenuBackdrop, iTextureCreate("data\\MenuZadnik.jpg"));
    iMeshLocationSet(MenuBackdrop, MakeVec3(0, 10, 20));
    iMeshShow(MenuBackdrop);
    iMeshScaleSet(MenuBackdrop, 19.36f, 14.52f, 0);
    if (first) iMeshRenderPrioritySet(MenuBackdrop, 0);
    AdvanceLoadingBar();

    iTextureMipLevelsSet(0);
    MenuFont = iFontCreate("data\\_fontw\\Orange LET.wid", Camera);
    HudFont = iFontCreate("data\\_fontg\\University Roman LET.wid", Camera);
    iTextureMipLevelsSet(1);
    AdvanceLoadingBar();

    MakeMenu(MainMenu, first);
    MakeMenu(ExitMenu, first);
    AdvanceLoadingBar();
    MakeMenu(RecordsMenu, first);
    MakeMenu(HelpMenu, first);
    MakeMenu(OptMenu, first);
    MakeMenu(RecordInputMenu, first);
    AdvanceLoadingBar();
    MakeMenu(StartGameMenu, first);
    MakeMenu(ExitGameMenu, first);
    AdvanceLoadingBar();

    MakeSounds();

    TitleQuad = MakeQuad("data\\Title.png");
    iMeshLocationSet(TitleQuad, MakeVec3(-1.02f, 10.78f, 2));
    iMeshScaleSet(TitleQuad, 0.6666667f, 0.5f, 0);
    iMeshRenderPrioritySet(TitleQuad, 20);
    iMeshShow(TitleQuad);
    AdvanceLoadingBar();

    MonitorMesh = iMeshCreate("data\\Monit.x");
    iMeshTextureSet(MonitorMesh, iTextureCreate("data\\Monit.jpg"));
    if (first) {
        MainMenu->MonitorY = 22.91L;
        MainMenu->MonitorRising = 0;
    }
    // Later runs keep the monitor where it was: parked again at the top, a rise after a
    // confirmed start or quit would never arrive and the frozen input would stay frozen.
    iMeshLocationSet(MonitorMesh, MakeVec3(0, float(MainMenu->MonitorY), 15.6f));
    iMeshScaleSet(MonitorMesh, 0.03f, 0.03f, 0.018f);
    iMeshShow(MonitorMesh);
    iMeshRenderPrioritySet(MonitorMesh, 0);
    AdvanceLoadingBar();

    CursorSprite = iSpriteCreate("data\\sprite.x", Camera);
    iSpriteTextureSwap(CursorSprite, iTextureCreate("data\\cursor.png"));
    CursorMesh = iMeshCreate("data\\Kursor.x");
    iMeshLocationSet(CursorMesh, MakeVec3(0, 10, 2));
    iMeshScaleSet(CursorMesh, 0.012f, 0.012f, 0.012f);

    LightDirection = MakeVec3(-1, -1, 1);
    LightIntensity = 100;
    const float light = float(LightIntensity / 100.0L);
    LightColor = MakeColor4(light, light, light, 0.3f);
    iLightDirectionalSet(LightDirection, LightColor);

    iMouseResolutionSet(800);

    MainMenu->Show();
    if (!first && InMenuGroup(GameState)) MainMenu->ShowAfterReopening();
    iSpriteShow(CursorSprite);
    iMeshShow(CursorMesh);

    if (first) SetGameState(gsMainMenu);
    AdvanceLoadingBar();

    if (first) {
        Game = new TGame();
        Game->BuiltFlag = 0;
    } else if (Game->BuiltFlag) {
        Game->RebuildLevelScene();
        ShowLevelObjects();
    }
    // The panels over the field were made hidden again; the state still expects them.
    if (!first && InExitGameMenuGroup(GameState)) ExitGameMenu->Show();
    if (!first && InNameEntryGroup(GameState)) RecordInputMenu->Show();

    MakeMenuBackground();

    if (first) SceneBuilt = 1;

    iSpriteHide(LoadingBackdrop);
    iSpriteHide(LoadingIndicator);
    LoadingStep = 1;
    iSpriteTextureSet(LoadingIndicator, LoadingFrames[0]);

    if (first) {
        PlayMusic("1");
    } else if (GameIsOn(GameState)) {
        iCameraLocationSet(Camera, MakeVec3(0, 105, -200.5f));
        iCameraLookAt(Camera, MakeVec3(0, 0, -200), 1);
        PlayMusic("2");
    } else {
        PlayMusic("1");
    }
}

void ShowLevelObjects() {
    TGame& game = *Game;
    if (GameState == gsPaused) iSpriteShow(game.PauseSprite);
    iMeshShow(game.TerrainMesh);
    if (game.BackgroundChoice >= 1 && game.BackgroundChoice <= 3) iMeshShow(game.WallMeshes[game.BackgroundChoice - 1]);
    iMeshShow(game.GamePanel);
    game.Bat.ShowMeshes();
    for (const TBall& ball : game.Balls)
        if (ball.Alive) iMeshShow(ball.KindMesh());
    for (const TBlock* block : game.LevelBlocks)
        if (block->InUse) iMeshShow(block->Mesh);
    for (const TBonus& bonus : game.Bonuses)
        if (bonus.Active) iMeshShow(bonus.Mesh);
    for (const TEnemy& enemy : game.Enemies)
        if (enemy.Active) iSkinMeshShow(enemy.SkinMesh);
}

void HideGameSprites() {
    if (!Game) return;
    iSpriteHide(Game->CongratulationsSprite);
    iSpriteHide(Game->GameOverSprite);
    iSpriteHide(Game->PauseSprite);
}

std::array<TMenu*, 6> FrontEndMenus() {
    return {MainMenu, ExitMenu, RecordsMenu, HelpMenu, StartGameMenu, OptMenu};
}
