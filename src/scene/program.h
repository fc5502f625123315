// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The program above the engine: it owns the shared engine objects, the frame clock, the game,
// the high scores, the front-end menus, the replay director, the menu background and the
// in-game display and the level watch, and carries out the steps that changes of state bring with them. One lives for the whole run (the main loop's
// caller makes it); it can be made again after the last one was destroyed.
#pragma once

#include <cstdint>

#include "engine/engine.h"
#include "game/game.h"
#include "internal/in_game_display.h"
#include "internal/level_watch.h"
#include "internal/menu_background.h"
#include "menus/menus.h"
#include "scene/replay_director.h"
#include "scores/scores.h"
#include "state/frame_clock.h"
#include "state/game_state.h"
#include "state/random.h"
#include "state/settings.h"
#include "state/shared_assets.h"
#include "state/shell_flags.h"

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
    /// in-game display, the replays' end of frame, render.
    void FrameStep();
    /// The front end takes over from a game whose game-over countdown ran out: the high-score
    /// check of the difficulty's table, then the name entry (an entry beaten) or the main menu
    /// with its music (the game reset).
    void FinishGame();

    /// The steps of the changes of state: the pause, the exit menu over the game, the resume,
    /// and the way back to the menus after a game.
    void Entered(uint8_t state, uint8_t previous) override;
    /// A new game is starting: the director seeds it (a new seed, or the replay's).
    void GameStarting() override;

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
    /// The recording and playback of games, the demo, the level jumps.
    TReplayDirector Director{Assets, Clock, Random, State, Saved, Shell, Game, Scores};
    TMenuBackground Background{Assets, Clock, Random, Menus.MainMenu};
    TInGameDisplay Display{Assets, Clock, State, Game};
    /// --watch: the level source reloaded while a game plays; idle until Watch is called.
    TLevelWatch LevelWatch{State, Game, Director};

private:
    // The steps of StartUp, in their order; each runs on every start-up unless it says.
    /// The score server's settings, the site's address, the replays a broken save left:
    /// the first start-up only.
    void ReadFilesOnce();
    void MakeCamera();
    void MakeLoadingScreen();
    void MakeFonts();
    /// Every menu, made (the first time) or built again, with the loading bar's steps.
    void MakeMenus(bool first);
    void MakeSounds();
    /// The main menu's monitor, where the main menu has it (parked at the top the first time).
    void MakeMonitor(bool first);
    void MakeCursor();
    /// The main menu and the cursor shown; the main menu's state the first time, otherwise the
    /// level scene rebuilt and the dialogs over it shown again as the state has them.
    void ShowWhatTheStateShows(bool first);
    /// The music the state plays; after a reopening into a game, the game camera too.
    void StartMusic(bool first);
    /// Back to the menus after a game, left from `previous`.
    void ReturnToMenus(uint8_t previous);

    /// Print Screen: the next picture saved as a PNG in the player's folder, with a log line.
    void SaveScreenshot();
};
