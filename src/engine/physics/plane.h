// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The playing plane as the solver sees it.
//
// World x maps to solver x and world z to solver y, both scaled by kMetresPerUnit: a power
// of two, so the conversions are exact and a location read back and set again does not
// drift. At this scale a 3-unit ball is 0.375 m, a 6-8 unit block 0.75-1 m, a 40-unit bat
// 5 m and the 160 x 120 field 20 x 15 m; a ball at 185 units per second moves 0.31 m in a
// step of 1/75 s, well under the solver's cap of 2 m a step.
//
// Turns: a world turn of t degrees about y takes +z toward +x (a shape point (x, z) goes to
// (x cos t + z sin t, -x sin t + z cos t)), which is a solver angle of -t in radians.
#pragma once

#include <box2d/box2d.h>

#include <cmath>

namespace engine::physics {

inline constexpr float kMetresPerUnit = 0.125f;
inline constexpr float kUnitsPerMetre = 8.0f;
inline constexpr float kRadiansPerDegree = 3.14159265358979323846f / 180.0f;

inline b2Vec2 ToSolver(float x, float z) { return b2Vec2(x * kMetresPerUnit, z * kMetresPerUnit); }
inline float ToWorld(float metres) { return metres * kUnitsPerMetre; }
/// World turn about y (degrees) to solver angle (radians) and back.
inline float TurnToAngle(float degrees) { return -degrees * kRadiansPerDegree; }
inline float AngleToTurn(float radians) { return -radians / kRadiansPerDegree; }

inline bool Finite(float v) { return std::isfinite(v); }
/// Locations, velocities and turns beyond this (units, units per second, degrees) are as
/// unusable as NaN: the solver's bounding boxes and squared distances would overflow.
inline constexpr float kLargestValue = 1e6f;
inline bool Usable(float v) { return std::isfinite(v) && std::fabs(v) <= kLargestValue; }

}  // namespace engine::physics
