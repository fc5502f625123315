// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The game section of the playtest dump.
#include "game/game.h"
#include "playtest/dump_sections.h"
#include "scene/program.h"

namespace {

// Writes the state of a game as JSON, with all helpers appending to the same JsonOut in call
// order. DumpGameSection puts the plain values first, then the banners, effects, moving objects
// and blocks. Each helper closes what it opens, which keeps the nesting balanced, and some add
// keys straight to the object their caller has open. The game is taken by const reference and only
// read.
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
    const TEffectCounts counts = game.Effects.ActiveCounts();
    out.BeginObject("effects_active");
    out.Int("enemy_bursts", counts.Bursts);
    out.Int("trail_puffs", counts.Puffs);
    out.Int("ambient_bubbles", counts.Bubbles);
    out.Int("debris_parts", counts.Debris);
    out.Int("hit_sparkles", counts.Sparkles);
    out.EndObject();
    // The timers come after EndObject, so they are siblings of "effects_active" and not members of
    // it.
    out.Number("bat_trail_timer", game.Effects.BatTrailTimer);
    out.Number("bubble_spawn_countdown", game.Effects.BubbleSpawnCountdown);
    out.Number("bubble_wave_timer", game.Effects.BubbleWaveTimer);
}

void DumpBlocks(JsonOut& out, const TGame& game) {
    // This is the size of the pool, while the "blocks" array below walks LevelBlocks; the two
    // numbers need not match.
    out.Int("block_pool_size", static_cast<long long>(game.BlockPool.size()));
    out.Int("contact_table_size", static_cast<long long>(game.ContactTableSize()));
    out.BeginArray("blocks");
    // Blocks out of use are written too, so a reader has to look at "in_use" before counting or
    // placing them.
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
        // Only the number of points is written, not their coordinates.
        out.Int("points", static_cast<long long>(path.Points.size()));
        out.EndObject();
    }
    out.EndArray();
}

// Adds three keys to the object that is open, so it must be called between BeginObject and
// EndObject, not directly inside an array. The long double parameters take float, double and long
// double coordinates without rounding.
void Position(JsonOut& out, long double x, long double y, long double z) {
    out.Number("x", x);
    out.Number("y", y);
    out.Number("z", z);
}

void BodyState(JsonOut& out, iHandle body) {
    // Starting from zero gives the output defined values even if a call leaves its vector
    // unwritten.
    TVec3 p{0, 0, 0}, v{0, 0, 0};
    iBodyLocation(body, &p);
    iBodyVelocity(body, &v);
    out.BeginObject("body");
    Position(out, p.x, p.y, p.z);
    out.Number("vx", v.x);
    out.Number("vy", v.y);
    out.Number("vz", v.z);
    out.EndObject();
}

void DumpObjects(JsonOut& out, const TGame& game) {
    const TBita& bat = game.Bat;
    out.BeginObject("bat");
    Position(out, bat.X, bat.Y, bat.Z);
    out.Int("size", bat.Size);
    out.Int("variant", bat.Variant);
    out.Int("exploding", bat.Exploding);
    out.Int("mouse_direction", bat.MouseDirection);
    out.EndObject();

    out.BeginArray("balls");
    // Dead balls are listed as well; "alive" tells them apart, and the array has one entry for
    // each element of Balls. The bonuses, enemies and missiles below are treated the same way with
    // "active".
    for (const TBall& ball : game.Balls) {
        out.BeginObject();
        out.Int("number", ball.Number);
        out.Int("alive", ball.Alive);
        out.Int("launched", ball.Launched);
        out.Int("kind", ball.Kind);
        out.Int("speed_level", ball.SpeedLevel);
        Position(out, ball.X, ball.Y, ball.Z);
        // Only the x and z parts of the game's own velocity are written; a "vy" appears just in
        // the nested body.
        out.Number("vx", ball.Velocity.x);
        out.Number("vz", ball.Velocity.z);
        // The ball's place is therefore written twice: the outer x, y and z come from the game's
        // fields, the inner ones from the physics body. They are separate readings and can differ.
        BodyState(out, ball.Body);
        out.EndObject();
    }
    out.EndArray();

    out.BeginArray("bonuses");
    for (const TBonus& bonus : game.Bonuses) {
        out.BeginObject();
        out.Int("kind", bonus.Kind);
        out.Int("active", bonus.Active);
        out.Number("spin", bonus.Spin);
        BodyState(out, bonus.Body);
        out.EndObject();
    }
    out.EndArray();

    out.BeginArray("enemies");
    for (const TEnemy& enemy : game.Enemies) {
        out.BeginObject();
        out.Int("kind", enemy.Kind);
        out.Int("active", enemy.Active);
        out.Int("hit_points", enemy.HitPoints);
        Position(out, enemy.X, enemy.Y, enemy.Z);
        out.Number("vx", enemy.Velocity.x);
        out.Number("vz", enemy.Velocity.z);
        out.EndObject();
    }
    out.EndArray();

    out.BeginArray("missiles");
    // The missiles belong to the bat, but its object is already closed, so they form an array
    // beside it.
    for (const TBitaMissile& missile : bat.Missiles) {
        out.BeginObject();
        out.Int("active", missile.Active);
        Position(out, missile.X, missile.Y, missile.Z);
        out.EndObject();
    }
    out.EndArray();

    // Despite the key, these values come from the game's fields and not from BodyState; whether
    // the auto bat is on is written separately as "auto_bat".
    out.BeginObject("auto_bat_body");
    out.Number("x", game.AutoBatX);
    out.Number("z", game.AutoBatZ);
    out.Number("timer", game.AutoBatTimer);
    out.EndObject();
}

}  // namespace

void DumpGameSection(JsonOut& out, const TProgram& program) {
    // No object is opened here: the keys go into the one the caller has open.
    out.Bool("present", true);
    const TGame& game = program.Game;
    out.Int("score", game.GetScore());
    out.Int("lives", game.GetLives());
    out.Int("level", game.GetLevel());
    out.Int("missiles", game.GetMissiles());
    out.Number("level_clock", game.LevelClock);
    out.Int("overtime_second", game.OvertimeSecond);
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
    DumpObjects(out, game);
    DumpBlocks(out, game);
}
