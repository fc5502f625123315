// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The volume rule and the switching of the background music.
#include "state/music.h"

#include <cstring>

#include "state/settings.h"

// Maps volume settings to engine volumes and switches the background music. PlayMusic stops all
// four tracks before starting at most one, so two never overlap through it. The scale has a floor:
// a setting of 0 gives 0.66, not silence, and 50 gives about 0.827.
float VolumeFor(int setting) {
    const long double volume = static_cast<long double>(setting) / 300.0L + 0.66L;
    return static_cast<float>(volume);
}

void SetEffectVolume(const TSettings& settings, iHandle sound) {
    iSoundVolumeSet(sound, VolumeFor(settings.SoundVolume));
}

void StopGameMusic(const TSharedAssets& assets) {
    iSoundStop(assets.GameMusic1, 0);
    iSoundStop(assets.GameMusic2, 0);
    iSoundStop(assets.GameMusic3, 0);
}

void StopMusic(const TSharedAssets& assets) {
    iSoundStop(assets.MenuMusic, 0);
    StopGameMusic(assets);
}

namespace {

void StartMusic(const TSettings& settings, iHandle music) {
    // Set before playing, so the track does not begin at an earlier volume.
    iSoundVolumeSet(music, VolumeFor(settings.MusicVolume));
    iSoundPlayNow(music, -1);
}

}  // namespace

void PlayMusic(const TSettings& settings, const TSharedAssets& assets, const char* kind, uint8_t background) {
    StopMusic(assets);
    // Tested after the stop, so null silences the music, and before strcmp, which must not receive
    // null.
    if (kind == nullptr) return;
    if (std::strcmp(kind, "1") == 0) {
        StartMusic(settings, assets.MenuMusic);
    } else if (std::strcmp(kind, "2") == 0) {
        const iHandle tracks[3] = {assets.GameMusic1, assets.GameMusic2, assets.GameMusic3};
        if (background >= 1 && background <= 3) StartMusic(settings, tracks[background - 1]);
    }
}
