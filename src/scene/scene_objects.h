// The scene's engine objects and the object instances it owns for the whole run, made by
// SceneStartUp (startup.cpp) and read across the program.
#pragma once

#include <array>
#include <cstdint>

#include "engine/engine.h"

class TMenu;
class TMainMenu;
class TExitMenu;
class TRecordsMenu;
class THelpMenu;
class TOptMenu;
class TRecordInputMenu;
class TStartGameMenu;
class TExitGameMenu;
class TGame;
class TConnThrd;
class THttpClient;

// ---- Start-up state -----------------------------------------------------------------------
extern uint8_t SceneBuilt;
extern iHandle Camera;
extern iHandle LoadingBackdrop;
extern iHandle LoadingIndicator;
extern iHandle LoadingFrames[10];
extern int32_t LoadingStep;
extern iHandle MenuBackdrop;
extern iHandle MenuFont;
extern iHandle HudFont;

extern iHandle RoundMoveSound, RoundClickSound, DownMoveSound, DownClickSound;
extern iHandle MonitorMoveSound, MonitorClickSound;
extern iHandle MenuMusic, GameMusic1, GameMusic2, GameMusic3;

extern iHandle TitleQuad;
extern iHandle MonitorMesh;
extern iHandle CursorSprite;
extern iHandle CursorMesh;

extern TVec3 LightDirection;
extern int32_t LightIntensity;
extern TColor4 LightColor;

// ---- Menu background (animated by the frame step) ------------------------------------------
struct TBeam {
    iHandle Mesh = 0;
};
extern TBeam BeamsRow1[6];
extern TBeam BeamsRow2[6];
extern long double BeamPhase;

struct TBubbleRecord {
    iHandle Mesh = 0;
    uint8_t Active = 0;
    long double BaseX = 0, Y = 0, Age = 0, Phase = 0;
    uint8_t Wobble = 0;
    uint8_t SizeStep = 2;
    long double Alpha = 0;
    uint8_t RiseSpeed = 3;
};
extern TBubbleRecord ChestBubbles[10];
extern TBubbleRecord LeftBubbles[100];
extern TBubbleRecord RightBubbles[100];
extern long double BubbleTimerLeft, BubbleTimerRight;

extern iHandle GlintQuad;
extern long double GlintFade;

// ---- Object instances -------------------------------------------------------------------
extern TMainMenu* MainMenu;
extern TExitMenu* ExitMenu;
extern TRecordsMenu* RecordsMenu;
extern THelpMenu* HelpMenu;
extern TOptMenu* OptMenu;
extern TRecordInputMenu* RecordInputMenu;
extern TStartGameMenu* StartGameMenu;
extern TExitGameMenu* ExitGameMenu;
extern TGame* Game;
extern THttpClient* HttpClient;
extern TConnThrd* ConnThrd;

/// The front-end menus in the order the frame step updates them: main, quit question, high
/// scores, help, start game, options. Null before the first scene start-up.
std::array<TMenu*, 6> FrontEndMenus();

// ---- Operations -------------------------------------------------------------------------
/// Runs in every initialise phase of the engine: the first time it creates everything,
/// later it rebuilds the engine objects of the existing objects.
void SceneStartUp();
/// LoadingStep += 1, the indicator shows frame LoadingStep - 1, one frame is rendered.
void AdvanceLoadingBar();
/// Shows the engine objects of the level in play.
void ShowLevelObjects();
/// Hides TGame's Congratulations, Game Over and Pause sprites.
void HideGameSprites();
/// Starts a bubble record (used by the frame step and the main menu's chest bubbles).
void StartBubble(TBubbleRecord& bubble);
