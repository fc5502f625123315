// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// What the renderer knows of the shapes it draws, for layout checks (tests, the playtest
// dump): where a printed line's letters fall, which part of a picture is not see-through, the
// size of the picture the frames are drawn to. Main thread only; valid until the next call.
#pragma once

#include "world_state.h"

namespace engine {

/// Pixels of the picture the frames are drawn to (the window's drawable, the full-screen
/// mode); false while no renderer is open.
bool PictureSize(int* width, int* height);
/// The box a printed line's letters cover, screen-plane units (x0, y0 bottom, x1, y1 top).
/// Headless, without the font's letters, an estimate from its advance. False when the line
/// draws nothing.
bool PrintedTextBox(const PrintedText& text, float box[4]);
/// The at least half opaque part of a texture, uv (u0, v0, u1, v1; v 0 at the top). False
/// when unknown (headless, no picture): take the whole of it.
bool TextureInkBox(iHandle texture, float box[4]);
/// The same as 16 x 16 cells across and down the picture (bit x of row y: cell x, y holds
/// opaque pixels). False when unknown.
bool TextureInkCells(iHandle texture, uint16_t cells[16]);

}  // namespace engine
