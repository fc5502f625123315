// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The volume rule and the background music.
#pragma once

#include <cstdint>

#include "engine/engine.h"
#include "state/settings.h"
#include "state/shared_assets.h"

/// setting / 300 + 0.66, in extended precision (0.66 at 0, 0.9933333 at 100).
float VolumeFor(int setting);
/// Sets the sound's volume by the rule with the sound-effects setting.
void SetEffectVolume(const TSettings& settings, iHandle sound);
/// "1": the menu music; "2": the game music of `background` (1..3; none for another value);
/// anything else only stops. Whatever played before stops first.
void PlayMusic(const TSettings& settings, const TSharedAssets& assets, const char* kind, uint8_t background = 0);
void StopMusic(const TSharedAssets& assets);
/// Stops the three game tracks and leaves the menu music alone.
void StopGameMusic(const TSharedAssets& assets);
