// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// A player for the playtest harness: it reads the game as a person sees it and answers with
// the keys a person would press (the move keys held, the fire key tapped), through the same
// event path as the script. Deterministic: the same game gives the same keys.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

class TBall;
class TGame;

/// What is wrong in the field now (a ball or block whose place is not a number, a ball
/// outside the side walls while on the field, a block off the field), or empty.
std::string FieldFault(const TGame& game);

struct AutopilotStats {
    long long framesPlayed = 0;  ///< frames in play
    int levelsCompleted = 0;     ///< completion banners seen
    int gamesEnded = 0;          ///< games that ended and were started again
    std::string firstFault;      ///< the first FieldFault seen, if any
};

class Autopilot {
public:
    /// Looks at the game after a run phase and returns the events for the next frame.
    /// `restartLevel` is set above 0 when the game has ended and a new one should start there.
    void Step(TGame& game, int32_t window, std::vector<platform::Event>* out, int* restartLevel);
    const AutopilotStats& Stats() const { return stats_; }

private:
    /// Where on the bat (from its middle) the coming ball should be met.
    long double AimOffset(const TGame& game, const TBall& ball);
    void Hold(int32_t window, int32_t key, bool down, std::vector<platform::Event>* out);
    void Tap(int32_t window, int32_t key, std::vector<platform::Event>* out);
    /// Out of a game: the way back to a new one, and the level it should start at.
    void AfterGame(const TGame& game, int32_t window, std::vector<platform::Event>* out, int* restartLevel);
    /// In a game: the counts and the faults of the frame just run.
    void Watch(const TGame& game);
    /// With the bat in play: the fire key and which way to move.
    void Play(TGame& game, int32_t window, std::vector<platform::Event>* out, bool* wantLeft, bool* wantRight);
    /// Moves *target so that a ball held on the sticky bat is under the block nearest the
    /// bat; false when it is there already, there is none, or the carrying has gone on too long.
    bool CarryUnderBlock(const TGame& game, long double* target);

    bool leftHeld_ = false, rightHeld_ = false;
    int idleFrames_ = 0;    ///< frames spent outside play since the game left it
    int levelReached_ = 1;  ///< level of the game last played
    bool gameWon_ = false;
    bool completing_ = false;
    AutopilotStats stats_;
    int shotClock_ = 0;
    int carryFrames_ = 0;  ///< frames spent carrying a caught ball under a block
    int aimBall_ = 0;      ///< the ball being aimed
    bool aiming_ = false;
    long long aimTurn_ = 0;  ///< which standing block is aimed at
    std::vector<const class TBlock*> standing_;
};
