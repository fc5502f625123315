// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// TBall: one of the twenty balls. Dead (Alive clear), resting on the bat (Alive, not
// Launched) or in flight; its flight is the engine's physics through its links.
#pragma once

#include <cstdint>

#include "engine/engine.h"

constexpr int kBallCount = 20;
constexpr int kBallKinds = 4;

/// A ball's Kind, in the order the bonuses step it up and down.
enum TBallKind : uint8_t {
    baPlain = 1,        ///< damage 1
    baHeavy = 2,        ///< damage 3
    baPiercing = 3,     ///< damage 3, through every block that can break
    baUnstoppable = 4,  ///< damage 5, through every block
};

/// Damage a ball of `kind` does to a block or an enemy: 1, 3, 3, 5 (0 outside 1..4).
uint8_t BallDamage(uint8_t kind);
/// Speed a ball of speed level -4..4 leaves the bat with (levels beyond are clamped).
float LaunchSpeed(int32_t speedLevel);
/// True when a ball of `ballKind` passes through a block of `blockMaterial` (baUnstoppable
/// through every block, baPiercing through all but bmUnbreakable).
bool BallPassesThrough(uint8_t ballKind, uint8_t blockMaterial);

class TGame;

class TBall {
public:
    /// The game the object belongs to; TGame sets it when it makes or pools the object.
    TGame* Owner = nullptr;

    /// First creation (level scene build): trail, sounds, body and the four kind meshes on it,
    /// placed on the bat's present body, links with the bat, auto-bat, wall and help wall.
    /// The bat, the walls and the auto-bat must exist. The caller sets Number afterwards.
    void Build();
    /// Engine objects again after a reopening; Kind, position, flags and counters kept.
    void Rebuild();
    /// One frame of an alive ball (gsPlaying): trail, contacts (damage to blocks and enemies,
    /// the help wall, the sticky bat), the stored speed kept, the rescue of a broken body, the
    /// loss past |z| 267.
    void Update();
    /// Replaces the body and meshes (its position stopped being a number), with every link
    /// it had; the caller places it and gives it its velocity.
    void RecreateBody();

    iHandle Meshes[kBallKinds] = {};  ///< by kind - 1
    iHandle Body = 0;
    long double X = 0, Y = 0, Z = 0;
    uint8_t Kind = baPlain;    ///< TBallKind
    iHandle BatLinks[4] = {};  ///< with the bat body of size 1..4
    iHandle AutoBatLink = 0, WallLink = 0, HelpWallLink = 0;
    uint8_t Launched = 0;
    uint8_t Alive = 0;
    TVec3 Velocity{0, 0, 0};  ///< its x-z length is the speed the ball keeps
    int32_t Number = 0;       ///< 1..20
    uint8_t SpeedCheck = 0;
    int32_t SpeedLevel = 0;  ///< -4..4
    iHandle TrailParticles = 0, TrailEmitter = 0;
    iHandle BlockSound = 0, BatSound = 0, WallSound = 0;

    /// Mesh of the present Kind (0 outside 1..4).
    iHandle KindMesh() const { return Kind >= 1 && Kind <= kBallKinds ? Meshes[Kind - 1] : 0; }

private:
    /// Rescales the body's x-z velocity `v` to the stored speed when a contact asked for it
    /// or the speed drifted by more than 1 (squared units).
    void KeepSpeed(const TVec3& v);
    void MakeTrail();
    void MakeBodyAndMeshes();
    void MakeLinks();
};
