// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// TBonus: a falling token released by a breaking block; 51 of them, three of each kind.
#pragma once

#include <cstdint>

#include "engine/engine.h"

constexpr int kBonusKinds = 17;
constexpr int kBonusCount = 3 * kBonusKinds;

/// A bonus's Kind: what catching it does (TBita::ApplyBonus). Its texture is bonus slot
/// Kind of the bonus pack.
enum TBonusKind : int32_t {
    bnSplitBall = 1,
    bnBiggerBat = 2,
    bnSmallerBat = 3,
    bnFasterBalls = 4,
    bnSlowerBalls = 5,
    bnExtraLife = 6,
    bnLoseLife = 7,
    bnGun = 8,
    bnBallUp = 9,
    bnBallDown = 10,
    bnStickyBat = 11,
    bnMoreTime = 12,
    bnLessTime = 13,
    bnSmallScore = 14,
    bnBigScore = 15,
    bnAutoBat = 16,
    bnHelpWall = 17,
};

class TGame;

class TBonus {
public:
    /// The game the object belongs to; TGame sets it when it makes or pools the object.
    TGame* Owner = nullptr;

    /// Body, mesh textured with the kind's bonus slot, inactive. The bonus textures must exist.
    void Build(int32_t kind);
    /// Engine objects again after a reopening; Kind and Active kept (a falling bonus falls on).
    void Rebuild();
    /// One frame of an active bonus (gsPlaying): the fall, the spin, the catch by any of the
    /// four bat bodies (the bat's ApplyBonus), the miss below z -260. Nothing while the bat
    /// explodes.
    void Update();

    iHandle Mesh = 0;
    iHandle Body = 0;
    iHandle BatLinks[4] = {};    ///< with the bat body of size 1..4, made at release
    int32_t Kind = bnSplitBall;  ///< TBonusKind
    long double Spin = 0;        ///< degrees
    uint8_t Active = 0;

private:
    void MakeEngineObjects();
    void DropBatLinks();
};
