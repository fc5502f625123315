// The game section of the playtest dump.
#include "game/game.h"
#include "playtest/dump_sections.h"
#include "scene/scene_objects.h"

namespace {

void DumpBanner(JsonOut& out, const char* key, const TBanner& banner) {
    out.BeginObject(key);
    out.Int("active", banner.Active);
    out.Int("growing", banner.Growing);
    out.Number("size", banner.Size);
    out.Number("phase", banner.Phase);
    out.Number("visibility", banner.Visibility);
    out.EndObject();
}

void DumpEffects(JsonOut& out, const TGame& game) {
    const TEffectCounts counts = game.ActiveEffects();
    out.BeginObject("effects_active");
    out.Int("enemy_bursts", counts.Bursts);
    out.Int("trail_puffs", counts.Puffs);
    out.Int("ambient_bubbles", counts.Bubbles);
    out.Int("debris_parts", counts.Debris);
    out.Int("hit_sparkles", counts.Sparkles);
    out.EndObject();
    out.Number("bat_trail_timer", game.BatTrailTimer);
    out.Number("bubble_spawn_countdown", game.BubbleSpawnCountdown);
    out.Number("bubble_wave_timer", game.BubbleWaveTimer);
}

void DumpBlocks(JsonOut& out, const TGame& game) {
    out.Int("block_pool_size", static_cast<long long>(game.BlockPool.size()));
    out.Int("contact_table_size", static_cast<long long>(game.ContactTableSize()));
    out.BeginArray("blocks");
    for (const TBlock* block : game.LevelBlocks) {
        out.BeginObject();
        out.Int("kind", block->Kind);
        out.Int("material", block->Material);
        out.Number("x", block->X);
        out.Number("y", block->Y);
        out.Number("z", block->Z);
        out.Int("in_use", block->InUse);
        out.Int("moving", block->Moving);
        out.EndObject();
    }
    out.EndArray();
    out.BeginArray("block_paths");
    for (const TBlockPath& path : game.BlockPaths) {
        out.BeginObject();
        out.Int("block_index", path.BlockIndex);
        out.Int("corner", path.Corner);
        out.Number("remaining", path.Remaining);
        out.Int("points", static_cast<long long>(path.Points.size()));
        out.EndObject();
    }
    out.EndArray();
}

}  // namespace

void DumpGameSection(JsonOut& out) {
    out.Bool("present", Game != nullptr);
    if (Game == nullptr) return;
    const TGame& game = *Game;
    out.Int("score", game.GetScore());
    out.Int("lives", game.GetLives());
    out.Int("level", game.GetLevel());
    out.Int("missiles", game.GetMissiles());
    out.Number("level_clock", game.LevelClock);
    out.Int("overtime_second", OvertimeSecond);
    out.Int("built", game.BuiltFlag);
    out.Int("game_over", game.GameOverFlag);
    out.Number("game_over_countdown", game.GameOverCountdown);
    out.Int("background_choice", game.BackgroundChoice);
    out.Int("auto_bat", game.AutoBatFlag);
    out.Int("help_wall", game.HelpWallFlag);
    out.Int("bat_entry", game.BatEntryFlag);
    DumpBanner(out, "level_banner", game.LevelBanner);
    DumpBanner(out, "completion_banner", game.CompletionBanner);
    DumpEffects(out, game);
    DumpBlocks(out, game);
}
