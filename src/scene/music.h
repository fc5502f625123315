// The volume rule and the background music.
#pragma once

#include "engine/engine.h"

/// setting / 300 + 0.66, in extended precision (0.66 at 0, 0.9933333 at 100).
float VolumeFor(int setting);
/// Sets the sound's volume by the rule with the sound-effects setting.
void SetEffectVolume(iHandle sound);
/// "1": menu music; "2": the game music of TGame's background choice; anything else stops.
void PlayMusic(const char* kind);
void StopMusic();
