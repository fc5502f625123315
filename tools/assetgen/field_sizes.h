// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Sizes of the playing field and its objects, in world units (docs/assets.md explains them).
#pragma once

namespace ag::field {

constexpr float kWallInnerX = 77;  ///< inner faces of the side walls (|x|)
constexpr float kWallThick = 5;
constexpr float kTopInnerZ = 52;     ///< top wall's inner face, relative to the field centre (world z -148)
constexpr float kWallBottomZ = -75;  ///< the side walls run down past the bat line and the loss line
constexpr float kWallHeight = 6;
constexpr float kHelpWallHalfDepth = 1.2f;  ///< help wall across the field at world z -255
constexpr float kBlockHalf = 3.4f;          ///< blocks fit 7 x 7 squares (the level checker's rule)
constexpr float kBlockHeight = 3.5f;
constexpr float kBallRadius = 1.5f;
constexpr float kBatHalfDepth = 1.8f;  ///< so a ball resting 3.33 in front of the bat's centre touches it
constexpr float kBatHalfWidth[5] = {0, 7, 12, 16, 20};  ///< by bat size 1..4
constexpr float kBonusRadius = 1.8f, kBonusLength = 4.0f;
constexpr float kMonsterRadius[4] = {0, 3.6f, 4.2f, 4.0f};

}  // namespace ag::field
