// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "playtest/autopilot.h"
#include "playtest/key_events.h"

#include <cmath>

#include "assetgen/bat_bend.h"

#include "game/game.h"
#include "state/game_state.h"
#include "state/settings.h"

namespace {

constexpr long double kFieldHalfWidth = 77 - 1.5L;  ///< the ball's centre between the side walls
constexpr int32_t kEsc = 1;
constexpr long double kPi = 3.141592653589793238462643383279L;

/// x where a ball at (x, z) moving (vx, vz) crosses z = line, bouncing off the side walls.
long double ArrivalX(long double x, long double z, long double vx, long double vz, long double line) {
    const long double t = (z - line) / -vz;
    long double at = x + vx * t;
    const long double span = 2 * kFieldHalfWidth;
    // Fold into the field as the walls would reflect it.
    at = std::fmod(at + kFieldHalfWidth, 2 * span);
    if (at < 0) at += 2 * span;
    if (at > span) at = 2 * span - at;
    return at - kFieldHalfWidth;
}

/// Bonuses worth going for when no ball needs the bat.
bool Wanted(int32_t kind) { return kind != 3 && kind != 5 && kind != 7 && kind != 10 && kind != 13; }

bool Finite(const TVec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// Whether the bat is in play: no banner, no explosion, not entering, the game not over.
bool InPlay(const TGame& game) {
    const TBita& bat = game.Bat;
    const bool inPlay = !game.GameOverFlag && !bat.Exploding && !game.LevelBanner.Active &&
                        !game.CompletionBanner.Active && !game.BatEntryFlag;
    return inPlay;
}

/// The ball the bat should meet next and where, and whether a ball waits on the bat.
struct Incoming {
    const TBall* next = nullptr;  ///< the launched ball that reaches the bat's line soonest
    long double target = 0;       ///< where it crosses that line; the bat's x without one
    bool resting = false;         ///< a ball not launched yet
};

Incoming FindIncoming(const TGame& game, long double line) {
    const TBita& bat = game.Bat;
    const TBall* next = nullptr;
    long double soonest = 1e30L, target = bat.X;
    bool resting = false;
    for (const TBall& ball : game.Balls) {
        if (!ball.Alive) continue;
        if (!ball.Launched) {
            resting = true;
            continue;
        }
        TVec3 p{0, 0, 0}, v{0, 0, 0};
        iBodyLocation(ball.Body, &p);
        iBodyVelocity(ball.Body, &v);
        if (!(v.z < -0.5f) || p.z < line) continue;
        const long double t = (p.z - line) / -v.z;
        if (t < soonest) {
            soonest = t;
            next = &ball;
            target = ArrivalX(p.x, p.z, v.x, v.z, line);
        }
    }
    return {next, target, resting};
}

/// No ball on its way down: the x of a good bonus to fetch, else of the lowest ball to wait
/// under; `target` when there is neither.
long double WaitingPlace(const TGame& game, long double line, long double target) {
    long double lowest = 1e30L;
    bool bonus = false;
    for (const TBonus& each : game.Bonuses) {
        if (!each.Active || !Wanted(each.Kind)) continue;
        TVec3 p{0, 0, 0};
        iBodyLocation(each.Body, &p);
        if (p.z < lowest && p.z > line) {
            lowest = p.z;
            target = p.x;
            bonus = true;
        }
    }
    if (!bonus) {
        for (const TBall& ball : game.Balls) {
            if (!ball.Alive) continue;
            TVec3 p{0, 0, 0};
            iBodyLocation(ball.Body, &p);
            if (p.z < lowest) {
                lowest = p.z;
                target = p.x;
            }
        }
    }
    return target;
}

}  // namespace

std::string FieldFault(const TGame& game) {
    for (const TBall& ball : game.Balls) {
        if (!ball.Alive) continue;
        TVec3 p{0, 0, 0}, v{0, 0, 0};
        iBodyLocation(ball.Body, &p);
        iBodyVelocity(ball.Body, &v);
        if (!Finite(p) || !Finite(v) || !std::isfinite(double(ball.X)) || !std::isfinite(double(ball.Z)))
            return "ball " + std::to_string(ball.Number) + " is not a number";
        // Inside the side walls (inner faces at |x| 77, ball radius 1.5, a little give) while
        // it is on the field; a ball past the loss line is out of the walls' reach.
        if (std::fabs(p.x) > 77 && std::fabs(p.z) <= 267)
            return "ball " + std::to_string(ball.Number) + " outside the walls at " + std::to_string(p.x) + ", " +
                   std::to_string(p.z);
    }
    for (const TBlock* block : game.LevelBlocks) {
        if (!block->InUse) continue;
        if (!std::isfinite(double(block->X)) || !std::isfinite(double(block->Z))) return "block not a number";
        if (std::fabs(block->X) > 77 || block->Z > -148 || block->Z < -262)
            return "block outside the field at " + std::to_string(double(block->X)) + ", " +
                   std::to_string(double(block->Z));
    }
    return "";
}

long double Autopilot::AimOffset(const TGame& game, const TBall& ball) {
    const TBita& bat = game.Bat;
    TVec3 p{0, 0, 0}, v{0, 0, 0};
    iBodyLocation(ball.Body, &p);
    iBodyVelocity(ball.Body, &v);

    // A new return: aim at another of the blocks still standing, in a scrambled order.
    if (ball.Number != aimBall_ || !aiming_) {
        ++aimTurn_;
        aimBall_ = ball.Number;
        aiming_ = true;
    }
    std::vector<const TBlock*>& standing = standing_;
    standing.clear();
    for (const TBlock* block : game.LevelBlocks)
        if (block->InUse && block->Material <= 7) standing.push_back(block);
    if (standing.empty()) return 0;
    const TBlock* lowest = standing[size_t(aimTurn_) % standing.size()];
    if (aimTurn_ % 2 == 0)
        for (const TBlock* block : standing)
            if (block->Z < lowest->Z) lowest = block;
    const TBlock& target = *standing[size_t(aimTurn_ * 7919) % standing.size()];

    // The way out that reaches the block, at most 60 degrees from straight up the field, and
    // the slope of the bat that turns the coming ball that way.
    const long double line = bat.Z + 3.3L;
    const long double x = ArrivalX(p.x, p.z, v.x, v.z, line);
    long double out = std::atan2(target.X - x, target.Z - line);
    const long double limit = 60 * kPi / 180;
    out = std::fmax(-limit, std::fmin(limit, out));
    const long double in = std::atan2(-static_cast<long double>(v.x), -static_cast<long double>(v.z));
    const long double slope = (out + in) / 2;
    if (std::fabs(slope) < 2 * kPi / 180) return 0;

    // Where on the bat's curve the surface has that slope (the bend the bat is built with).
    const ag::field::BatBend bend = ag::field::BatBendOf(bat.Size);
    const long double along = bend.OffsetForNormal(float(std::fmin(std::fabs(slope), 75 * kPi / 180)), 1.5f);
    // The ball meets the bat at +along when it should go right of where it came from.
    return slope > 0 ? -along : along;
}

void Autopilot::Hold(int32_t window, int32_t key, bool down, std::vector<platform::Event>* out) {
    PushKey(window, key, down, out);
}

void Autopilot::Tap(int32_t window, int32_t key, std::vector<platform::Event>* out) { PushKeyTap(window, key, out); }

void Autopilot::AfterGame(const TGame& game, int32_t window, std::vector<platform::Event>* out, int* restartLevel) {
    // The game is over: leave the name entry and the questions, then start again.
    ++idleFrames_;
    if (game.State.GameState == gsMainMenu) {
        if (idleFrames_ > 10) {
            *restartLevel = gameWon_ ? 1 : levelReached_;
            ++stats_.gamesEnded;
            gameWon_ = false;
            idleFrames_ = 0;
        }
    } else if (idleFrames_ % 30 == 0) {
        Tap(window, kEsc, out);
    }
}

void Autopilot::Watch(const TGame& game) {
    idleFrames_ = 0;
    ++stats_.framesPlayed;
    if (game.CompletionBanner.Active && !completing_) ++stats_.levelsCompleted;
    completing_ = game.CompletionBanner.Active != 0;
    if (stats_.firstFault.empty()) stats_.firstFault = FieldFault(game);
    levelReached_ = game.GetLevel();
    if (game.GameOverFlag) {
        bool cleared = true;
        for (const TBlock* block : game.LevelBlocks) cleared = cleared && !(block->InUse && block->Material <= 7);
        gameWon_ = cleared && game.IsLastLevel();
    }
}

bool Autopilot::CarryUnderBlock(const TGame& game, long double* target) {
    const TBita& bat = game.Bat;
    bool carrying = false;
    const TBlock* under = nullptr;
    for (const TBlock* block : game.LevelBlocks)
        if (block->InUse && block->Material <= 7 &&
            (!under || std::fabs(block->X - bat.X) < std::fabs(under->X - bat.X)))
            under = block;
    for (const TBall& ball : game.Balls)
        if (under && ball.Alive && !ball.Launched) {
            *target = under->X - (ball.X - bat.X);
            carrying = std::fabs(*target - bat.X) > 0.75L && ++carryFrames_ < 300;
            break;
        }
    return carrying;
}

void Autopilot::Play(TGame& game, int32_t window, std::vector<platform::Event>* out, bool* wantLeft, bool* wantRight) {
    const TBita& bat = game.Bat;
    const long double line = bat.Z + 3.3L;
    const Incoming incoming = FindIncoming(game, line);
    const TBall* next = incoming.next;
    long double target = incoming.target;
    const bool resting = incoming.resting;
    // With the gun, a shot every eighth frame.
    const bool shoot = bat.Variant == 1 && game.GetMissiles() > 0 && ++shotClock_ % 8 == 0;
    // A ball the sticky bat caught leaves straight up: first carry it under a block.
    const bool carrying = resting && bat.Variant == 2 && next == nullptr && CarryUnderBlock(game, &target);
    if (!carrying) carryFrames_ = 0;
    if ((resting && !carrying) || shoot) Tap(window, game.Saved.LiveSettings.FireKey, out);
    if (!resting && next == nullptr) target = WaitingPlace(game, line, target);
    if (next)
        target += AimOffset(game, *next);
    else if (!carrying)
        aiming_ = false;
    const long double diff = target - bat.X;
    *wantLeft = diff < -0.75L;
    *wantRight = diff > 0.75L;
}

void Autopilot::Step(TGame& game, int32_t window, std::vector<platform::Event>* out, int* restartLevel) {
    *restartLevel = 0;
    const int32_t leftKey = game.Saved.LiveSettings.LeftKey, rightKey = game.Saved.LiveSettings.RightKey;
    bool wantLeft = false, wantRight = false;

    if (!InInGameGroup(game.State.GameState)) {
        AfterGame(game, window, out, restartLevel);
    } else if (game.State.GameState == gsPlaying) {
        Watch(game);
        if (InPlay(game)) Play(game, window, out, &wantLeft, &wantRight);
    }
    if (wantLeft != leftHeld_) Hold(window, leftKey, wantLeft, out);
    if (wantRight != rightHeld_) Hold(window, rightKey, wantRight, out);
    leftHeld_ = wantLeft;
    rightHeld_ = wantRight;
}
