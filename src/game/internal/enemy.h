// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// TEnemy: a monster released by a breaking block; nine of them, three of each kind.
#pragma once

#include <cstdint>

#include "engine/engine.h"

constexpr int kEnemyKinds = 3;
constexpr int kEnemyCount = 3 * kEnemyKinds;

class TGame;

class TEnemy {
public:
    /// The game the object belongs to; TGame sets it when it makes or pools the object.
    TGame* Owner = nullptr;

    /// Sounds, body (disabled), skinned mesh, links with the 20 balls; inactive. The balls
    /// must exist. The caller sets Number afterwards.
    void Build(int32_t kind);
    /// Engine objects again after a reopening; Kind, Active, Y and the rest kept.
    void Rebuild();
    /// One frame of an active enemy (gsPlaying): held at its height and upright, turned back
    /// at |x| 65 and at 30 from z -200 when moving outward and no ball touches it.
    void Update();
    /// A hit of `damage` (1 missile; 1, 3, 3, 5 by ball kind): dies when its hit points would
    /// fall to 1 or below (sound, burst, score by kind).
    void Hit(uint8_t damage);

    int32_t Kind = 1;  ///< 1..3
    iHandle Body = 0;
    iHandle SkinMesh = 0;
    uint8_t Active = 0;
    TVec3 Velocity{0, 0, 0};
    long double X = 0, Y = 0, Z = 0;
    int32_t HitPoints = 0;
    iHandle HitSound = 0, DeathSound = 0;
    int32_t Number = 0;          ///< list position 0..8; its burst is Number + 1
    iHandle BallLinks[21] = {};  ///< by ball Number 1..20; [0] unused

private:
    void MakeEngineObjects();
    bool TouchedByBall() const;
};
