// Sound through SDL2_mixer: one mixer channel per sound, made as sounds are loaded, so that a
// sound's state is its channel's state (IsPlaying tells the truth, PlayNow restarts only it).
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/gl/gl_backends.h"
#include "engine/loaders/sound_loader.h"
#include "platform/log.h"

namespace engine {
namespace {

class MixerSound final : public SoundBackend {
public:
    ~MixerSound() override { Close(); }

    bool Open() override {
        Close();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            platform::LogWarning("Sound: no audio device (%s); playing silent", SDL_GetError());
            return false;
        }
        audioInit_ = true;
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            platform::LogWarning("Sound: the mixer cannot open the device (%s); playing silent",
                                 Mix_GetError());
            return false;
        }
        open_ = true;
        Mix_AllocateChannels(0);
        return true;
    }

    void Close() override {
        if (open_) {
            Mix_HaltChannel(-1);
            for (Sound& s : sounds_)
                if (s.chunk) Mix_FreeChunk(s.chunk);
            Mix_CloseAudio();
        }
        if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sounds_.clear();
        open_ = false;
        audioInit_ = false;
    }

    int Load(const std::string& path) override {
        WaveInfo info;
        std::string error;
        if (!CheckWaveFile(path, &info, &error)) {
            platform::LogWarning("Sound \"%s\" not loaded: %s", path.c_str(), error.c_str());
            return -1;
        }
        Sound sound;
        if (open_) {
            sound.chunk = Mix_LoadWAV(path.c_str());
            if (!sound.chunk) {
                platform::LogWarning("Sound \"%s\" not loaded: %s", path.c_str(), Mix_GetError());
                return -1;
            }
        }
        sounds_.push_back(sound);
        const int id = int(sounds_.size()) - 1;
        if (open_) {
            Mix_AllocateChannels(int(sounds_.size()));
            Mix_Volume(id, MIX_MAX_VOLUME);
        }
        return id;
    }

    void Play(int sound, int loop, bool restart) override {
        Sound* s = Find(sound);
        if (!s || !s->chunk) return;
        if (!restart && Mix_Playing(sound)) return;
        Mix_PlayChannel(sound, s->chunk, loop < 0 ? -1 : loop);
    }

    void Stop(int sound) override {
        Sound* s = Find(sound);
        if (s && s->chunk) Mix_HaltChannel(sound);
    }

    void SetVolume(int sound, float volume) override {
        Sound* s = Find(sound);
        if (!s || !s->chunk) return;
        const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
        Mix_Volume(sound, int(std::lround(v * MIX_MAX_VOLUME)));
    }

    bool IsPlaying(int sound) const override {
        const Sound* s = const_cast<MixerSound*>(this)->Find(sound);
        return s && s->chunk && Mix_Playing(sound) != 0;
    }

private:
    struct Sound {
        Mix_Chunk* chunk = nullptr;  ///< null while silent
    };
    Sound* Find(int sound) {
        if (sound < 0 || size_t(sound) >= sounds_.size()) return nullptr;
        return &sounds_[size_t(sound)];
    }

    std::vector<Sound> sounds_;
    bool open_ = false;
    bool audioInit_ = false;
};

}  // namespace

std::unique_ptr<SoundBackend> CreateMixerSound() { return std::make_unique<MixerSound>(); }

}  // namespace engine
