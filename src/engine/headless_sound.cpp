// Sound without a device: files are checked as the mixer would load them, and a sound
// "plays" for as long as its file lasts (RIFF WAVE length; one second for other files)
// on the platform clock, so that the game's "is it still playing" checks behave.
#include <cstring>
#include <vector>

#include "engine/backend.h"
#include "engine/loaders/validate.h"
#include "platform/log.h"
#include "platform/platform.h"

namespace engine {
namespace {

uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

/// Length of a RIFF WAVE file in seconds, or 1 when it cannot be told.
double WaveSeconds(const std::vector<uint8_t>& file) {
    if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 ||
        std::memcmp(file.data() + 8, "WAVE", 4) != 0)
        return 1.0;
    uint32_t byteRate = 0;
    size_t pos = 12;
    while (pos + 8 <= file.size()) {
        const uint8_t* chunk = file.data() + pos;
        const uint32_t size = Le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && pos + 8 + 16 <= file.size()) {
            byteRate = Le32(chunk + 8 + 8);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (byteRate == 0) return 1.0;
            size_t available = file.size() - pos - 8;
            return double(size < available ? size : available) / double(byteRate);
        }
        pos += 8 + size_t(size) + (size & 1);
    }
    return 1.0;
}

class HeadlessSound : public SoundBackend {
public:
    bool Open() override { return true; }
    void Close() override { sounds_.clear(); }

    int Load(const std::string& path) override {
        if (!ValidateSoundFile(path)) {
            platform::LogWarning("cannot load sound %s", path.c_str());
            return -1;
        }
        std::vector<uint8_t> file;
        Sound sound;
        if (platform::ReadFile(path, &file)) sound.seconds = WaveSeconds(file);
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
    const Sound* Find(int id) const {
        return id >= 0 && size_t(id) < sounds_.size() ? &sounds_[size_t(id)] : nullptr;
    }
    std::vector<Sound> sounds_;
};

}  // namespace

std::unique_ptr<SoundBackend> CreateHeadlessSound() { return std::make_unique<HeadlessSound>(); }

}  // namespace engine
