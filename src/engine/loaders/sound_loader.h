// RIFF WAVE checks: the header and format a sound backend needs before it plays the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

struct WaveInfo {
    int format = 0;  ///< WAVE format tag (1 = PCM)
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    uint32_t dataBytes = 0;
};

bool ParseWave(const uint8_t* data, size_t size, WaveInfo* out, std::string* error);
/// Largest sound file read: about 25 minutes of 44.1 kHz stereo; a bigger one is refused.
constexpr uint64_t kMaxSoundFileBytes = uint64_t(256) << 20;
bool CheckWaveFile(const std::string& path, WaveInfo* out, std::string* error);

}  // namespace engine
