// TBall: one of the twenty balls. Dead (Alive clear), resting on the bat (Alive, not
// Launched) or in flight; its flight is the engine's physics through its links.
#pragma once

#include <cstdint>

#include "engine/engine.h"

constexpr int kBallCount = 20;
constexpr int kBallKinds = 4;

class TBall {
public:
    /// First creation (level scene build): trail, sounds, body and the four kind meshes on it,
    /// placed on the bat's present body, links with the bat, auto-bat, wall and help wall.
    /// The bat, the walls and the auto-bat must exist. The caller sets Number afterwards.
    void Build();
    /// Engine objects again after a reopening; Kind, position, flags and counters kept.
    void Rebuild();
    /// One frame of an alive ball (gsPlaying). Not written yet.
    void Update();
    /// Replaces a body whose position stopped being a number. Not written yet.
    void RecreateBody();

    iHandle Meshes[kBallKinds] = {};  ///< by kind - 1
    iHandle Body = 0;
    long double X = 0, Y = 0, Z = 0;
    uint8_t Kind = 1;  ///< 1..4
    iHandle BatLinks[4] = {};  ///< with the bat body of size 1..4
    iHandle AutoBatLink = 0, WallLink = 0, HelpWallLink = 0;
    uint8_t Launched = 0;
    uint8_t Alive = 0;
    TVec3 Velocity{0, 0, 0};  ///< its x-z length is the speed the ball keeps
    int32_t Number = 0;       ///< 1..20
    uint8_t SpeedCheck = 0;
    int32_t SpeedLevel = 0;   ///< -4..4
    iHandle TrailParticles = 0, TrailEmitter = 0;
    iHandle BlockSound = 0, BatSound = 0, WallSound = 0;

    /// Mesh of the present Kind (0 outside 1..4).
    iHandle KindMesh() const { return Kind >= 1 && Kind <= kBallKinds ? Meshes[Kind - 1] : 0; }

private:
    void MakeTrail();
    void MakeBodyAndMeshes();
    void MakeLinks();
};
