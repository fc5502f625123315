// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The program above the engine: it owns the shared engine objects, the frame clock, the game,
// the high scores, the front-end menus and the menu background, and carries out the steps
// that changes of state bring with them. One lives for the whole run (the main loop's
// caller makes it); it can be made again after the last one was destroyed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/game.h"
#include "menus/menus.h"
#include "scores/scores.h"
#include "state/frame_clock.h"
#include "state/game_state.h"
#include "state/random.h"
#include "state/replay_deck.h"
#include "state/settings.h"
#include "state/shared_assets.h"
#include "state/shell_flags.h"
#include "ui/bubbles.h"

/// The animated background of the menus: light beams, the two side streams of bubbles, the
/// backdrop, the title and the light.
struct TMenuBackground {
    iHandle Backdrop = 0;
    iHandle Title = 0;
    iHandle BeamsRow1[6] = {};
    iHandle BeamsRow2[6] = {};
    long double BeamPhase = 0;
    TBubbleRecord LeftBubbles[100];
    TBubbleRecord RightBubbles[100];
    long double BubbleTimerLeft = 0, BubbleTimerRight = 0;
    TVec3 LightDirection{-1, -1, 1};
    int32_t LightIntensity = 100;
    TColor4 LightColor{1, 1, 1, 0.3f};
};

class TProgram : public TStateSteps {
public:
    /// Installs the program's state steps. Nothing touches the engine until StartUp.
    TProgram();
    /// Takes the state steps away and ends a sending in progress. The engine objects belong to
    /// the engine and go with it.
    ~TProgram() override;
    TProgram(const TProgram&) = delete;
    TProgram& operator=(const TProgram&) = delete;

    /// Runs in every initialise phase of the engine: the first time it makes every engine
    /// object, later it makes them again for the existing objects (state kept).
    void StartUp();
    /// One run phase: frame time, input, menu background, the updates the state asks for, the
    /// in-game display, render.
    void FrameStep();
    /// The front end takes over from a game whose game-over countdown ran out: the high-score
    /// check of the difficulty's table, then the name entry (an entry beaten) or the main menu
    /// with its music (the game reset).
    void FinishGame();
    /// The score, lives, missiles, speed, level and clock of the game in play.
    void PrintInGameDisplay();
    /// The sign of a lost life, while it lasts: the lives in red and "-1 LIFE" by the bat.
    void PrintLifeSign();
    /// A new game on `difficulty` (0..2) moved on to `level` the way a completed level moves
    /// on, the level scene built first if needed: for trying levels. A level past the last
    /// one of the file starts the last one.
    void StartAtLevel(int level, uint8_t difficulty);
    /// StartAtLevel at the end of the next frame step (the program's --level).
    void RequestStartLevel(int level, uint8_t difficulty) {
        requestedLevel_ = level;
        requestedDifficulty_ = difficulty;
    }

    /// The steps of the changes of state: the pause, the exit menu over the game, the resume,
    /// and the way back to the menus after a game.
    void Entered(uint8_t state, uint8_t previous) override;
    /// A new game is starting: its seed (a new one, or the replay's), its recording.
    void GameStarting() override;

    // ---- Replays (scene/replay_steps.cpp) ------------------------------------------------
    /// What the main loop does with an event it took.
    enum class TEventRoute : uint8_t { Everywhere, WindowOnly, Nowhere };
    /// An event as the main loop takes it, before the engine sees it. A game in play records
    /// its input; while a replay plays, live input goes nowhere and a key, click or pad
    /// button ends the replay.
    TEventRoute TakeEvent(const platform::Event& event);
    /// Plays a replay file's bytes from where the program is now (a menu); on a refusal
    /// nothing changes but the message on the monitor and a line in the log. At the end of a
    /// frame step or between frames.
    TReplayRefusal PlayReplay(const std::vector<uint8_t>& file, bool attract);
    /// The replay in play ends: the program is back where it was when the replay began, with
    /// the menus' music and camera.
    void EndReplay();
    /// The engine closes to be opened again on a new window (the minimise key or the focus lost
    /// in full screen): a game being recorded notes it as the next frame's first event.
    void EngineClosing();
    /// The engine was opened (again): what a replay held back of its frame when it asked for
    /// the reopening goes to the new engine now, as it went in the recorded game.
    void EngineOpened();
    /// Set by a replay whose game had the engine opened again here: the main loop opens it
    /// again at once, without the minimised wait. The main loop clears it.
    bool ReplayAsksReopening = false;

    /// Print Screen (SysRq): a screenshot in every state, a replay's too. It is no part of a
    /// game's input: a replay neither keeps it nor ends on it.
    static constexpr int32_t kScreenshotKey = 183;

    /// Seconds of main menu without input after which the demo plays.
    static constexpr uint32_t kAttractIdleUnits = 60 * 10000;

    TReplayDeck Replays;
    /// Frame time (0.1 ms) spent in the main menu without input.
    uint64_t IdleUnits = 0;

    /// Set once the first start-up is done.
    uint8_t SceneBuilt = 0;
    TSharedAssets Assets;
    TFrameClock Clock;
    /// What the program does (GameState, Difficulty, the click of the frame); its changes run
    /// this program's steps.
    TProgramState State;
    /// The settings and the high scores, loaded before the first engine opening.
    TSavedData Saved;
    /// The main loop's flags, kept across engine reopenings.
    TShellFlags Shell;
    /// The one generator of the program: the menus' and the game's draws.
    TRandom Random;
    TGame Game{Assets, Clock, Random, State, Saved};
    TScores Scores{Assets, Clock, Game};
    TFrontEnd Menus{Assets, Clock, Random, Shell, Game, Scores};
    TMenuBackground Background;

private:
    void MakeLoadingScreen();
    void MakeSounds();
    void MakeMenuBackground();
    void StepLightBeams();
    /// Back to the menus after a game, left from `previous`.
    void ReturnToMenus(uint8_t previous);

    /// The first frame of a new game's frames: the second seed, no key held, the pointer
    /// where it is as the replay's first event, the recording. Right after the frame step (or
    /// the level jump) that started the game.
    void BeginGameFrames();
    /// After the frame's work: the frame recorded, the replay's next frame fed, its end, the
    /// main menu's idle time and the demo, a replay asked for from the records table.
    void EndFrameReplays();
    void FeedReplayFrame();
    /// The next `events` events of the replay's frame to the engine.
    void FeedReplayEvents(int32_t events);
    void StartAttract();
    void WatchRequested();
    void PrintReplayLabel();
    /// Print Screen: the next picture saved as a PNG in the player's folder, with a log line.
    void SaveScreenshot();
    TReplayRefusal RefuseReplay(TReplayRefusal refusal, const std::string& what);

    int requestedLevel_ = 0;  ///< RequestStartLevel's level, 0 when none
    uint8_t requestedDifficulty_ = dfNormal;

    bool gameStarting_ = false;  ///< GameStarting ran, BeginGameFrames not yet
    uint64_t gameSeed_ = 0;
    int startLevel_ = 1;            ///< the level the starting game begins on
    bool stopRecording_ = false;    ///< the game ended this frame: its last frame, then stop
    bool endReplay_ = false;        ///< the replayed game ended this frame
    bool replayOver_ = false;       ///< the replay's last frame was played
    int32_t replayEventsHeld_ = 0;  ///< events of the frame left to feed after the reopening
    /// The player went away (the focus lost, the pad pulled out): a game in play pauses at the
    /// start of the next frame step, recorded or replayed alike.
    bool pauseAsked_ = false;
    uint8_t stateBeforeReplay_ = 0;
    uint8_t difficultyBeforeReplay_ = 0;
    TSettings settingsBeforeReplay_;
};

/// "mm:ss" with a leading "-" for a negative clock, as the in-game display prints it.
/// `out` holds at least 16 characters.
void FormatClock(long double clock, char* out, int size);
