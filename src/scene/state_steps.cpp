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
    if (gameEnds && Replays.Playing) {
        endReplay_ = true;
        return;
    }
    if (gameEnds && Replays.Recording()) stopRecording_ = true;
    switch (state) {
        case gsPaused:
            if (previous != gsPlaying) return;
            iSpriteShow(Game.PauseSprite);
            Game.FreezePhysics();
            StopGameMusic(Assets);
            return;
        case gsExitGameMenu:
            if (previous != gsPlaying && previous != gsPaused) return;
            Scores.ExitGameMenu.Show();  // hides the game's sprites, the pause sprite among them
            Game.FreezePhysics();
            StopGameMusic(Assets);
            return;
        case gsPlaying:
            if (previous != gsPaused && previous != gsExitGameMenu) return;
            iSpriteHide(Game.PauseSprite);
            Scores.ExitGameMenu.Hide();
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
    const bool storedUnasked = InNameEntryGroup(previous) && Scores.StoredWithoutAsking;
    Scores.StoredWithoutAsking = false;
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
    iSpriteHide(Game.GameOverSprite);
    if (Replays.Playing) {
        // A replay ends with its game: no high-score check of a game already played.
        endReplay_ = true;
        Game.CloseGameOver();
        return;
    }
    if (!Scores.OfferNameEntry(Game.GetScore())) State.SetGameState(gsMainMenu);
    iSpriteShow(Assets.CursorSprite);
    Game.CloseGameOver();
}

void TProgram::StartAtLevel(int level, uint8_t difficulty) {
    const int32_t count = Game.ReadLevelCount();
    if (count > 0 && level > count) level = count;
    State.Difficulty = difficulty <= dfHard ? difficulty : uint8_t(dfNormal);
    if (!Game.SceneBuilt()) Game.BuildLevelScene();
    // A jump from a game in play leaves its level first: its blocks would otherwise stay in
    // the new level beside the new ones, drawn and struck twice.
    Game.ClearLevel();
    Scores.HideGameDialogs();
    startLevel_ = level > 1 ? level : 1;
    Game.StartNewGame();
    if (level > 1) {
        Game.HideGameSprites();
        Game.ClearLevel();
        Game.SetLevel(level - 1);
        Game.StartLevel();
    }
    State.GameState = gsPlaying;
    BeginGameFrames();
    startLevel_ = 1;
}
