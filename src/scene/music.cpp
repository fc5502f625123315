// The volume rule and the switching of the background music.
#include "scene/music.h"

#include <cstring>

#include "game/game.h"
#include "scene/scene_objects.h"
#include "state/settings.h"

float VolumeFor(int setting) {
    const long double volume = static_cast<long double>(setting) / 300.0L + 0.66L;
    return static_cast<float>(volume);
}

void SetEffectVolume(iHandle sound) { iSoundVolumeSet(sound, VolumeFor(LiveSettings.SoundVolume)); }

void StopMusic() {
    iSoundStop(MenuMusic, 0);
    iSoundStop(GameMusic1, 0);
    iSoundStop(GameMusic2, 0);
    iSoundStop(GameMusic3, 0);
}

namespace {

void StartMusic(iHandle music) {
    iSoundVolumeSet(music, VolumeFor(LiveSettings.MusicVolume));
    iSoundPlayNow(music, -1);
}

}  // namespace

void PlayMusic(const char* kind) {
    StopMusic();
    if (kind == nullptr) return;
    if (std::strcmp(kind, "1") == 0) {
        StartMusic(MenuMusic);
    } else if (std::strcmp(kind, "2") == 0) {
        // Before the start-up has made the game object there is no background yet.
        const int choice = Game != nullptr ? Game->BackgroundChoice : 0;
        const iHandle tracks[3] = {GameMusic1, GameMusic2, GameMusic3};
        if (choice >= 1 && choice <= 3) StartMusic(tracks[choice - 1]);
    }
}
