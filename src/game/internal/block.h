// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// TBlock: one brick. Blocks live in TGame's block pool for the whole scene and are placed by
// the level reader; balls bounce on them through links the block keeps with each ball.
#pragma once

#include <cstdint>

#include "engine/engine.h"

class TBall;

constexpr int kBlockKinds = 3;
constexpr int kBlockMaterials = 8;

/// A block's Kind (its shape); the level file stores it as a 32-bit number.
enum TBlockKind : uint8_t {
    bkCube = 1,
    bkTriangle = 2,
    bkCircle = 3,
};

/// A block's Material, 1..8 (the level file stores it as a 32-bit number). A hit breaks the
/// brittle ones, turns a hard one into the material two below it, and never breaks the last.
enum TBlockMaterial : uint8_t {
    bmFirstBrittle = 1,
    bmLastBrittle = 3,
    bmFirstHard = 4,
    bmLastHard = 7,
    bmUnbreakable = 8,
};

class TGame;

class TBlock {
public:
    /// The game the object belongs to; TGame sets it when it makes or pools the object.
    TGame* Owner = nullptr;

    /// First creation (TakePooledBlock): body and mesh of the kind, texture of the material,
    /// links with the 20 balls and the wall. The body is left disabled; the level reader
    /// places and enables it. The balls and the wall must exist.
    void Build(uint8_t kind, uint8_t material);
    /// Engine objects again after a reopening; Kind, Material, position and flags kept.
    void Rebuild();
    /// One frame of an in-use block (gsPlaying): held flat and at its height, its wall link by
    /// zone, its links with the balls in flight within 8 units, pushed back from the bat line.
    void Update();
    /// A hit of `damage` (1 missile; 1, 3, 3, 5 by ball kind): fragments, sparkles, score, the
    /// material steps and breaking, and what a broken block releases. Nothing during Cooldown.
    void Hit(uint8_t damage);
    /// A new link between `ball` and this block: restitution 1, feedback on, the collision
    /// response the ball's kind has against this block's material.
    iHandle MakeBallLink(const TBall& ball) const;
    /// Destroys the engine objects (the pool never frees blocks while the scene lives).
    void Destroy();
    /// The damping a placed block plays with: its material's, or its kind's for the materials
    /// without one, never what the block's last level left on its body.
    void SetPlacedDamping();

    iHandle Mesh = 0;
    iHandle Body = 0;
    long double X = 0, Y = 0, Z = -200;
    iHandle BallLinks[21] = {};  ///< by ball Number 1..20; [0] unused
    iHandle WallLink = 0;
    uint8_t Kind = bkCube;              ///< TBlockKind
    uint8_t Material = bmFirstBrittle;  ///< TBlockMaterial
    uint8_t InUse = 0;
    int32_t Cooldown = 0;  ///< frames during which Hit does nothing
    uint8_t Moving = 0;    ///< follows a block path
    /// The body's damping (a, b, c, d): its kind's, then its placing's; a body made again
    /// after a reopening gets it back.
    float Damping[4] = {};

private:
    void MakeEngineObjects(bool first);
    void MakeWallLink();
    /// A bonus (chance 1/6) or, when broken by the first damage pass, maybe an enemy.
    void Release(bool firstPass);
};
