// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// What the changes of state bring with them, each in one place: the pause, the exit menu over
// the game, the resume, and the way back to the menus after a game (the music rule with each).
#include "engine/engine.h"
#include "scene/program.h"
#include "state/music.h"

namespace {

/// A game is on in these states (the field is built and the game camera looks at it).
bool GameIsOn(uint8_t state) { return InInGameGroup(state) || InNameEntryGroup(state) || InExitGameMenuGroup(state); }

}  // namespace

void TProgram::Entered(uint8_t state, uint8_t previous) {
    // The end of a game (its name entry, or back to the menus) ends its recording after this
    // frame, and a replayed game's end ends the replay instead of going on to the scores.
    const bool gameEnds =
        (InNameEntryGroup(state) && !InNameEntryGroup(previous)) || (GameIsOn(previous) && !GameIsOn(state));
    if (gameEnds && Director.Playing()) {
        Director.EndReplayAfterFrame();
        return;
    }
    if (gameEnds) Director.StopRecordingAfterFrame();
    switch (state) {
        case gsPaused:
            if (previous != gsPlaying) return;
            Game.ShowPauseSprite();
            Game.FreezePhysics();
            StopGameMusic(Assets);
            return;
        case gsExitGameMenu:
            if (previous != gsPlaying && previous != gsPaused) return;
            Scores.ShowExitGameMenu();  // hides the game's sprites, the pause sprite among them
            Game.FreezePhysics();
            StopGameMusic(Assets);
            return;
        case gsPlaying:
            if (previous != gsPaused && previous != gsExitGameMenu) return;
            Game.HidePauseSprite();
            Scores.HideExitGameMenu();
            Game.ResumePhysics();
            PlayMusic(Saved.LiveSettings, Assets, "2", Game.BackgroundChoice);
            return;
        case gsMainMenu:
            if (GameIsOn(previous)) ReturnToMenus(previous);
            return;
        default: return;
    }
}

void TProgram::ReturnToMenus(uint8_t previous) {
    Game.HideGameSprites();
    Scores.HideGameDialogs();
    MenuCameraView(Assets);
    if (Game.SceneBuilt()) Game.ResetGame();
    PlayMusic(Saved.LiveSettings, Assets, "1");
    HideMonitorMenus(Menus);

    // After the send question the wheel turns on to the records face (two faces from the
    // start-game face) and the monitor brings the table down; after a result was sent it
    // turns one face on. A new record stored without the question (no score server set) is
    // shown as after a "no". A link button gives the focus back to the wheel first.
    const bool storedUnasked = Scores.TakeStoredWithoutAsking() && InNameEntryGroup(previous);
    const bool askedToSend = previous == gsAskSendResult || previous == gsSendFailed || storedUnasked;
    if (!askedToSend && previous != gsSendingResult) return;
    TMainMenu& wheel = Menus.MainMenu;
    if (wheel.Item > miTellAFriend) wheel.Item = wheel.WheelItem;
    if (askedToSend)
        wheel.RotateNext2();
    else
        wheel.RotateNext();
    wheel.LowerMonitor();
}

void TProgram::FinishGame() {
    Game.HideGameOverSprite();
    if (Director.Playing()) {
        // A replay ends with its game: no high-score check of a game already played.
        Director.EndReplayAfterFrame();
        Game.CloseGameOver();
        return;
    }
    if (!Scores.OfferNameEntry(Game.GetScore())) State.SetGameState(gsMainMenu);
    iSpriteShow(Assets.CursorSprite);
    Game.CloseGameOver();
}

void TProgram::GameStarting() { Director.GameStarting(); }
