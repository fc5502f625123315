// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Sound without a device: files are checked as the mixer would load them, and a sound
// "plays" for as long as its file lasts on the platform clock, so that the game's checks
// of whether a sound still plays behave as with a device.
#include <vector>

#include "engine/internal/backend.h"
#include "engine/loaders/sound_loader.h"
#include "platform/log.h"
#include "platform/platform.h"

namespace engine {
namespace {

/// Seconds of sound in a checked WAVE file (one second when the format says nothing).
double WaveSeconds(const WaveInfo& info) {
    const double bytesPerSecond = double(info.sampleRate) * double(info.channels) * double(info.bitsPerSample) / 8.0;
    return bytesPerSecond > 0 ? double(info.dataBytes) / bytesPerSecond : 1.0;
}

class HeadlessSound : public SoundBackend {
public:
    bool Open() override { return true; }
    void Close() override { sounds_.clear(); }

    int Load(const std::string& path) override {
        // The same check as the mixer's loader, which also tells the length.
        WaveInfo info;
        std::string error;
        if (!CheckWaveFile(path, &info, &error)) {
            platform::LogWarning("cannot load sound %s: %s", path.c_str(), error.c_str());
            return -1;
        }
        Sound sound;
        sound.seconds = WaveSeconds(info);
        sounds_.push_back(sound);
        return int(sounds_.size() - 1);
    }

    void Play(int sound, int loop, bool restart) override {
        Sound* s = Find(sound);
        if (!s) return;
        if (!restart && IsPlaying(sound)) return;
        s->playing = true;
        s->looping = loop != 0;
        s->loops = loop;
        s->started = platform::PerformanceCounter();
    }
    void Stop(int sound) override {
        if (Sound* s = Find(sound)) s->playing = false;
    }
    void SetVolume(int sound, float volume) override {
        if (Sound* s = Find(sound)) s->volume = volume;
    }
    bool IsPlaying(int sound) const override {
        const Sound* s = Find(sound);
        if (!s || !s->playing) return false;
        if (s->loops < 0) return true;
        const int64_t frequency = platform::PerformanceFrequency();
        if (frequency <= 0) return false;
        const double elapsed = double(platform::PerformanceCounter() - s->started) / double(frequency);
        return elapsed < s->seconds * double(s->loops + 1);
    }

private:
    struct Sound {
        double seconds = 1.0;
        bool playing = false;
        bool looping = false;
        int loops = 0;  ///< -1 forever, else extra repeats
        int64_t started = 0;
        float volume = 1;
    };
    Sound* Find(int id) { return id >= 0 && size_t(id) < sounds_.size() ? &sounds_[size_t(id)] : nullptr; }
    const Sound* Find(int id) const { return id >= 0 && size_t(id) < sounds_.size() ? &sounds_[size_t(id)] : nullptr; }
    std::vector<Sound> sounds_;
};

}  // namespace

std::unique_ptr<SoundBackend> CreateHeadlessSound() { return std::make_unique<HeadlessSound>(); }

}  // namespace engine
