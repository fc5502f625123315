// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// TBita: the player's bat. Four bodies (one per size, only the present size's enabled) and
// 4 x 3 x 11 part meshes carried by them; ten missiles; the explosion's sparks and fragments.
#pragma once

#include <cstdint>

#include "bita_missile.h"
#include "engine/engine.h"

constexpr int kBatSizes = 4;
constexpr int kBatVariants = 3;
constexpr int kBatParts = 11;
constexpr int kBatMissiles = 10;
constexpr int kBatSparks = 5;
constexpr int kBatFragments = 12;

/// A bat's Size.
enum TBatSize : uint8_t {
    bsSmall = 1,
    bsStandard = 2,
    bsBig = 3,
    bsDoubleBig = 4,
};

/// A bat's Variant.
enum TBatVariant : uint8_t {
    bvPlain = 0,
    bvGun = 1,
    bvSticky = 2,
};

/// Which way the pointer moved the bat this frame (MouseDirection).
enum TMouseDirection : uint8_t {
    mdNone = 0,
    mdLeft = 1,
    mdRight = 2,
};

struct TBatSpark {
    iHandle ParticlesA = 0, EmitterA = 0, ParticlesB = 0, EmitterB = 0;
};

struct TBatFragment {
    iHandle Mesh = 0;
    long double StartX = 0, StartZ = 0;
    long double Direction = 0;  ///< radians
    long double Alpha = 0;      ///< 1 = opaque
    long double Distance = 0;   ///< the explosion ends above 1
    uint8_t Visible = 0;
    long double Spin = 0;  ///< degrees
};

class TGame;

class TBita {
public:
    /// The game the object belongs to; TGame sets it when it makes or pools the object.
    TGame* Owner = nullptr;

    /// First creation (level scene build). Engine open.
    void Build();
    /// Engine objects again after a reopening; Size, Variant, position and missiles kept.
    void Rebuild();
    /// One frame of control, firing and explosion (gsPlaying), after the balls' updates.
    void Update();
    /// Effect of a caught bonus of `kind` (1..17; others only play the bonus sound).
    void ApplyBonus(int32_t kind);
    /// Hide / show the 11 part meshes of the present Size and Variant.
    void HideMeshes();
    void ShowMeshes();

    /// Body of the present Size (0 before Build).
    iHandle PresentBody() const { return Size >= 1 && Size <= kBatSizes ? Bodies[Size - 1] : 0; }

    /// [size 1..4][variant 0..2][part 0..10], stored 0-based by size - 1.
    iHandle Parts[kBatSizes][kBatVariants][kBatParts] = {};
    iHandle Bodies[kBatSizes] = {};  ///< by size - 1
    TBitaMissile Missiles[kBatMissiles];
    uint8_t Size = bsStandard;  ///< TBatSize
    uint8_t Variant = bvPlain;  ///< TBatVariant
    long double X = 0, Y = 0, Z = -250;
    uint8_t Exploding = 0;
    TBatSpark Sparks[kBatSparks];
    TBatFragment Fragments[kBatFragments];
    iHandle ExplodeSound = 0, ExtraLifeSound = 0, BonusSound = 0, ShotSound = 0;
    uint8_t MouseDirection = mdNone;  ///< TMouseDirection

private:
    void MakeEngineObjects(bool first);
    void StartExplosion();
    /// One frame of the explosion; at its end the game serves again and a life is lost.
    void RunExplosion(long double f);
    /// The gun's shot from the muzzles of the present size.
    void Fire();
    /// All four bodies at (X, Y, Z).
    void PlaceBodies();
    /// Moves the bat and the balls resting on it by dx, leaving a trail puff now and then.
    void Step(long double dx, bool rightward);
    void ChangeSize(int step);
    void ChangeVariant(uint8_t variant);
};

/// Shape file and part-mesh file numbers (variants 0..2) of a bat size 1..4.
const char* BatBodyFile(int size);
int BatMeshNumber(int size, int variant);
