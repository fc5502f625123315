// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// What every menu is made of: panels (textured quads placed in world units), the highlight
// fade of a button, the button sounds and the text colours.
#pragma once

#include <cstdint>

#include "engine/engine.h"
#include "state/settings.h"

/// Front-end panels lie in this plane, in front of the menu camera.
constexpr float kMonitorPlaneZ = 15;
/// Render priority of the front-end panels.
constexpr int32_t kPanelPriority = 2;

/// Text colours: normal menu text (169, 170, 248) / 255 and highlighted text (white).
constexpr TColor4 kMenuTextColor{0.6627451f, 0.6666667f, 0.9725490f, 1};
constexpr TColor4 kMenuHighlightColor{1, 1, 1, 1};
/// iPrintColorSet with the highlighted or the normal menu colour.
void SetMenuTextColor(bool highlighted);

/// A "data\sprite.x" quad (or the mesh file given) with image `image` of the texture pack
/// `pack` as texture `textureId`, at (x, y, z), scaled (width, height, 0), hidden, with the
/// given render priority. Engine start-up only (reads the pack and allocates). A bad pack
/// gives a quad without texture (the pack reader warns once).
iHandle MakePackPanel(const char* pack, uint16_t image, int32_t textureId, float x, float y, float width, float height,
                      const char* mesh = "data\\sprite.x");
/// The same with a picture file of its own (iTextureCreate); `picture` null: no texture yet.
iHandle MakeFilePanel(const char* mesh, const char* picture, float x, float y, float width, float height);

/// One frame of a highlight fade: a selected button's level rises by 0.05 f while below 1,
/// an unselected one falls by 0.05 f while above 0. Not clamped: the last step may carry the
/// level a little past 1 or below 0, where it stays until the selection changes.
long double StepFade(long double level, bool selected, long double f);
/// StepFade with the frame factor f, then the overlay's alpha := the level.
void FadeOverlay(iHandle overlay, long double& level, bool selected, long double f);

/// Sets the sound's volume from the sound-effects setting (setting / 300 + 0.66), then plays
/// it from the start. Every menu button sound goes through here.
void PlayButtonSound(const TSettings& settings, iHandle sound);
