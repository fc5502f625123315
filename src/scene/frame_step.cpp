// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The run phase of every frame: frame time, input, the animated menu background, the
// updates the state asks for, the in-game display, the replays' end of frame and the render.
#include "engine/engine.h"
#include "menus/dispatch.h"
#include "scene/program.h"
#include "state/frame_time.h"
#include "state/game_state.h"
#include "state/settings.h"

void TProgram::FrameStep() {
    Director.BeginFrame();
    Clock.Measure();

    // A start or quit confirmed on the monitor freezes the input until the monitor is up.
    if (!Menus.ExitMenu.Confirmed && !Menus.StartGameMenu.Confirmed) {
        KeyboardDispatch(Menus);
        PointerDispatch(Menus);
        ClickDispatch(Menus);
    }

    if (InMenuGroup(State.GameState)) {
        Background.Update();
        for (TMenu* menu : Menus.Menus()) menu->Update();
    }

    // The engine keeps printed lines until they are hidden; in a game nothing else clears
    // them, so the lines of the previous frame go before the level, the exit-game menu and
    // the display print this frame's.
    if (InInGameGroup(State.GameState)) iPrintsHide();

    if (InNameEntryGroup(State.GameState)) Scores.UpdateNameEntry();
    // In a window the bat follows the pointer's motion: the pointer is held in the window
    // while a game is in play and given back in every other state.
    // A replay's bat follows the replay's motion: the player's pointer stays free.
    iMouseCapture(State.GameState == gsPlaying && Saved.LiveSettings.Windowed != 0 && !Director.Playing() ? iTrue
                                                                                                          : iFalse);
    // In play a pad's left, right and A are the bat's keys as well; in the menus and the
    // dialogs only the arrows and Enter, so that A neither types into a name nor fires the
    // ball in the frame a dialog hands back to the game.
    if (State.GameState == gsPlaying)
        iPadKeysSet(Saved.LiveSettings.LeftKey, Saved.LiveSettings.RightKey, Saved.LiveSettings.FireKey);
    else
        iPadKeysSet(0, 0, 0);
    // A game started by the menus this frame plays from the next one, as a replay of it does.
    if (State.GameState == gsPlaying && !Director.GameStartsThisFrame() &&
        Game.UpdateLevel() == TLevelOutcome::GameEnded)
        FinishGame();
    if (InExitGameMenuGroup(State.GameState)) Scores.UpdateExitGameMenu();
    if (InInGameGroup(State.GameState) && !Game.IsGameOver()) Display.Print();
    if (Director.Playing() && InInGameGroup(State.GameState)) Director.PrintReplayLabel();
    if (!Director.Playing() && InInGameGroup(State.GameState)) LevelWatch.Print(Assets.HudFont);
    // A reload asks for its level start here, which the director's end of frame carries out.
    LevelWatch.Step(Clock.FrameUnits);

    Director.EndFrame();

    if (iKeyClick(TReplayDirector::kScreenshotKey)) SaveScreenshot();

    Scores.RunDownReplayMessage(Clock.FrameFactor * kFrameSeconds);
    // The main menu left alone plays the demo; the records table may have asked for a replay.
    Director.PlayWhatIsDue(State.GameState == gsMainMenu && !Director.Playing() && !Menus.StartGameMenu.Confirmed &&
                           !Menus.ExitMenu.Confirmed);
    iRender();
}
