// The way out of a game that has ended: the front end's part, after the game's own
// countdown.
#include "engine/engine.h"
#include "game/game.h"
#include "scene/frame_step.h"
#include "scene/music.h"
#include "scene/scene_objects.h"
#include "scores/scores.h"
#include "state/game_state.h"

void FinishGame(TGame& game) {
    iSpriteHide(game.GameOverSprite);
    if (!OfferNameEntry(game.GetScore())) {
        HideGameSprites();
        iCameraLocationSet(Camera, MakeVec3(0, 10, 0));
        iCameraLookAt(Camera, MakeVec3(0, 10, 10), 1);
        game.ResetGame();
        SetGameState(gsMainMenu);
        StopMusic();
        PlayMusic("1");
    }
    iSpriteShow(CursorSprite);
    game.CloseGameOver();
}
