// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// A RIFF WAVE file read a piece at a time and converted to the mixer's format as it plays, for
// long sounds (music) that would take megabytes converted whole. Its output is the same
// samples as the file converted whole with SDL_ConvertAudio, what Mix_LoadWAV holds; looping
// plays that converted whole again from its first sample.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <string>

namespace engine {

class WaveStream {
public:
    WaveStream() = default;
    WaveStream(const WaveStream&) = delete;
    WaveStream& operator=(const WaveStream&) = delete;
    ~WaveStream() { Close(); }

    /// Opens a PCM WAVE file (8, 16 or 32-bit integer, or 32-bit float) for output in `format`,
    /// `channels`, `rate`. False with *error when the file cannot be streamed.
    bool Open(const std::string& path, SDL_AudioFormat format, int channels, int rate, std::string* error);
    void Close();
    /// Back to the first sample.
    void Rewind();
    /// Fills `bytes` bytes of `out`. At the end of the file: from the start again when
    /// `loop`, else silence. Returns the bytes of sound written (the rest is silence).
    /// Audio thread (or with the audio locked).
    int Read(uint8_t* out, int bytes, bool loop);
    /// Bytes the whole file makes once converted.
    uint64_t ConvertedBytes() const { return convertedBytes_; }

private:
    /// Puts the next piece of the file into the converter; false at the end of the data.
    bool Feed();

    SDL_RWops* file_ = nullptr;
    SDL_AudioStream* converter_ = nullptr;
    int64_t dataStart_ = 0;
    uint32_t dataBytes_ = 0, dataRead_ = 0;
    int frameBytes_ = 0;
    bool flushed_ = false;
    uint64_t convertedBytes_ = 0;  ///< one pass of the file, converted
    uint64_t produced_ = 0;        ///< of this pass
    uint8_t piece_[8192];
};

}  // namespace engine
