// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Panels of the high-score menus: quads of "data\sprite.x" textured from "data\Forms.dat".
#pragma once

#include <cstdint>

#include "engine/engine.h"

/// The texture pack of every high-score menu panel.
extern const char* const kFormsPack;  ///< "data\Forms.dat"

/// A hidden quad with image `image` of the forms pack (texture id `imageNumber`) at `at`,
/// scaled (width, height, 0), with its render priority. `upright` turns it by (90, 0, 0) "xyz"
/// to face the game camera above the field. Engine start-up only (reads the pack).
iHandle MakeFormsPanel(uint16_t image, int32_t imageNumber, const TVec3& at, float width, float height,
                       int32_t priority, bool upright);
