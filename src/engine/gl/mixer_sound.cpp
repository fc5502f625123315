// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Sound through SDL2_mixer: one mixer channel per sound, made as sounds are loaded, so that a
// sound's state is its channel's state (IsPlaying tells the truth, PlayNow restarts only it).
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/gl/gl_backends.h"
#include "engine/gl/wave_stream.h"
#include "engine/loaders/sound_loader.h"
#include "platform/log.h"

namespace engine {
namespace {

constexpr int kRate = 44100, kChannels = 2;
constexpr SDL_AudioFormat kFormat = AUDIO_S16SYS;
/// Frames of the silent chunk a streamed sound's channel plays; its effect writes the sound.
constexpr int kCarrierFrames = 1024;

class MixerSound final : public SoundBackend {
public:
    explicit MixerSound(size_t streamFrom) : streamFrom_(streamFrom) {}
    ~MixerSound() override { Close(); }

    bool Open() override {
        Close();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            platform::LogWarning("Sound: no audio device (%s); playing silent", SDL_GetError());
            return false;
        }
        audioInit_ = true;
        if (Mix_OpenAudio(kRate, kFormat, kChannels, 1024) != 0) {
            platform::LogWarning("Sound: the mixer cannot open the device (%s); playing silent", Mix_GetError());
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
                if (s.ownsChunk) Mix_FreeChunk(s.chunk);
            Mix_CloseAudio();
        }
        carrier_.clear();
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
        if (open_ && ConvertedSize(info) >= streamFrom_) {
            // Long sounds (the music) are read and converted as they play.
            auto stream = std::make_unique<Voice>();
            if (stream->wave.Open(path, kFormat, kChannels, kRate, &error)) {
                sound.stream = std::move(stream);
                sound.chunk = Carrier();
            }
        }
        if (open_ && !sound.chunk) {
            Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
            if (!chunk) {
                platform::LogWarning("Sound \"%s\" not loaded: %s", path.c_str(), Mix_GetError());
                return -1;
            }
            FitToSamples(chunk);
            sound.chunk = SameChunkHeld(path, chunk);
            sound.ownsChunk = sound.chunk == chunk;
            if (!sound.ownsChunk) Mix_FreeChunk(chunk);
            sound.path = path;
        }
        sounds_.push_back(std::move(sound));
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
        if (!s->stream) {
            Mix_PlayChannel(sound, s->chunk, loop < 0 ? -1 : loop);
            return;
        }
        // The channel plays silence, as long as the sound lasts or for ever, and the effect
        // puts the sound in its place. Halting first stops the mixer thread reading the
        // stream (and drops the old effect); an effect registered on a halted channel
        // stays with the start that follows.
        Mix_HaltChannel(sound);
        s->stream->wave.Rewind();
        s->stream->looping = loop != 0;
        const uint64_t carrierBytes = uint64_t(kCarrierFrames) * kChannels * 2;
        const uint64_t once = (s->stream->wave.ConvertedBytes() + carrierBytes - 1) / carrierBytes;
        const int loops = loop < 0 ? -1 : int(std::min<uint64_t>(once * uint64_t(loop + 1), INT32_MAX) - 1);
        Mix_RegisterEffect(sound, &MixerSound::StreamEffect, nullptr, s->stream.get());
        Mix_PlayChannel(sound, s->chunk, loops);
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
    /// A streamed sound, where the mixer thread reaches it (it stays put while sounds_ grows).
    struct Voice {
        WaveStream wave;
        bool looping = false;  ///< plays again from its start at its end; set with the audio locked
    };
    struct Sound {
        Mix_Chunk* chunk = nullptr;  ///< null while silent; a streamed sound's is the carrier
        /// False when the chunk is the carrier or another sound's (freed once, by its owner).
        bool ownsChunk = false;
        std::string path;  ///< of a whole sound, to find it again
        std::unique_ptr<Voice> stream;
    };

    /// The mixer converts into a buffer sized for its worst case (twice the converted
    /// samples for the game's mono files) and keeps it: the rest is given back.
    static void FitToSamples(Mix_Chunk* chunk) {
        if (!chunk->allocated || chunk->alen == 0) return;
        if (void* fit = SDL_realloc(chunk->abuf, chunk->alen)) chunk->abuf = static_cast<Uint8*>(fit);
    }

    /// A chunk already held for the same file with the same samples, else `loaded`. The game
    /// makes one sound per ball and per enemy from a few files (about 9 MiB in a level): they
    /// share their samples, which the mixer only reads, and keep their own channels, so each
    /// still plays, stops and takes its volume alone.
    Mix_Chunk* SameChunkHeld(const std::string& path, Mix_Chunk* loaded) const {
        for (const Sound& s : sounds_) {
            if (!s.ownsChunk || s.path != path || s.chunk->alen != loaded->alen) continue;
            if (std::memcmp(s.chunk->abuf, loaded->abuf, loaded->alen) == 0) return s.chunk;
        }
        return loaded;
    }

    /// Bytes the sound takes converted to the mixer's format.
    static size_t ConvertedSize(const WaveInfo& info) {
        const int frameBytes = std::max(1, info.channels * info.bitsPerSample / 8);
        const double frames = double(info.dataBytes / uint32_t(frameBytes)) * kRate / info.sampleRate;
        return size_t(frames * kChannels * 2);
    }

    /// The silent chunk every streamed sound's channel plays.
    Mix_Chunk* Carrier() {
        if (carrier_.empty()) {
            carrier_.assign(size_t(kCarrierFrames) * kChannels * 2, 0);
            carrierChunk_.allocated = 0;
            carrierChunk_.abuf = carrier_.data();
            carrierChunk_.alen = Uint32(carrier_.size());
            carrierChunk_.volume = MIX_MAX_VOLUME;
        }
        return &carrierChunk_;
    }

    /// Mixer thread: the channel's silence becomes the next piece of the sound.
    static void StreamEffect(int, void* buffer, int bytes, void* user) {
        Voice* voice = static_cast<Voice*>(user);
        voice->wave.Read(static_cast<uint8_t*>(buffer), bytes, voice->looping);
    }

    Sound* Find(int sound) {
        if (sound < 0 || size_t(sound) >= sounds_.size()) return nullptr;
        return &sounds_[size_t(sound)];
    }

    size_t streamFrom_;
    std::vector<Sound> sounds_;
    std::vector<uint8_t> carrier_;
    Mix_Chunk carrierChunk_{};
    bool open_ = false;
    bool audioInit_ = false;
};

}  // namespace

std::unique_ptr<SoundBackend> CreateMixerSound(size_t streamFrom) { return std::make_unique<MixerSound>(streamFrom); }

}  // namespace engine
