// The game section of the playtest dump.
#include "game/game.h"
#include "playtest/dump_sections.h"
#include "scene/scene_objects.h"

void DumpGameSection(JsonOut& out) {
    out.Bool("present", Game != nullptr);
    if (Game == nullptr) return;
    const TGame& game = *Game;
    out.Int("score", game.GetScore());
    out.Int("lives", game.GetLives());
    out.Int("level", game.GetLevel());
    out.Int("missiles", game.GetMissiles());
    out.Number("level_clock", game.LevelClock);
    out.Int("built", game.BuiltFlag);
    out.Int("game_over", game.GameOverFlag);
    out.Int("background_choice", game.BackgroundChoice);
}
