// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "engine/gl/wave_stream.h"

#include <cstring>

namespace engine {
namespace {

// Plays a WAVE file by pulling it through an SDL audio stream in small pieces. Open walks the RIFF
// chunks, creates the converter and works out how many bytes one converted pass gives. Read takes
// converted bytes and calls Feed for more file data whenever the converter has none ready.
// dataRead_ counts file bytes used and produced_ converted bytes handed out in the current pass;
// Rewind resets both.
uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

}  // namespace

bool WaveStream::Open(const std::string& path, SDL_AudioFormat format, int channels, int rate, std::string* error) {
    Close();
    file_ = SDL_RWFromFile(path.c_str(), "rb");
    if (!file_) {
        *error = "cannot read the file";
        return false;
    }
    const int64_t size = SDL_RWsize(file_);
    uint8_t header[12];
    if (SDL_RWread(file_, header, 1, 12) != 12 || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "WAVE", 4) != 0) {
        *error = "not a RIFF WAVE file";
        Close();
        return false;
    }
    int tag = 0, fileChannels = 0, bits = 0, fileRate = 0;
    bool haveFormat = false;
    // The format chunk has to come before the data chunk: data met first is skipped like an
    // unknown chunk.
    for (;;) {
        uint8_t chunk[8];
        if (SDL_RWread(file_, chunk, 1, 8) != 8) break;
        const uint32_t chunkSize = Le32(chunk + 4);
        const int64_t body = SDL_RWtell(file_);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && chunkSize >= 16) {
            uint8_t fmt[16];
            if (SDL_RWread(file_, fmt, 1, 16) != 16) break;
            tag = Le16(fmt);
            fileChannels = Le16(fmt + 2);
            fileRate = int(Le32(fmt + 4));
            bits = Le16(fmt + 14);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0 && haveFormat) {
            dataStart_ = body;
            // A data chunk that claims more than the file holds is played as far as it goes.
            dataBytes_ = uint32_t(std::min<int64_t>(chunkSize, size - body));
            break;
        }
        // Seeking from body, not from the current position, also passes over the rest of a format
        // chunk longer than 16 bytes. Chunks are padded to even length, so a size of 5 moves 6
        // bytes.
        if (SDL_RWseek(file_, body + chunkSize + (chunkSize & 1), RW_SEEK_SET) < 0) break;
    }
    SDL_AudioFormat source = 0;
    if (tag == 1 && bits == 8) source = AUDIO_U8;
    if (tag == 1 && bits == 16) source = AUDIO_S16LSB;
    if (tag == 1 && bits == 32) source = AUDIO_S32LSB;
    if (tag == 3 && bits == 32) source = AUDIO_F32LSB;
    // A dataStart_ of 0 means no data chunk was found, since a real one lies past the 12-byte
    // header.
    if (dataStart_ == 0 || source == 0 || fileChannels < 1 || fileChannels > 8 || fileRate < 1000) {
        *error = "not a plain PCM WAVE file";
        Close();
        return false;
    }
    frameBytes_ = fileChannels * bits / 8;
    // Drops a cut-off last frame: with 4-byte frames, 1003 bytes become 1000.
    dataBytes_ -= dataBytes_ % uint32_t(frameBytes_);
    converter_ = SDL_NewAudioStream(source, uint8_t(fileChannels), fileRate, format, uint8_t(channels), rate);
    if (!converter_) {
        *error = SDL_GetError();
        Close();
        return false;
    }
    const uint64_t frames = dataBytes_ / uint32_t(frameBytes_);
    // Multiplying before dividing keeps the rate ratio exact until the final rounding down to
    // whole frames. 1000 frames at 22050 Hz become 2000 at 44100 Hz, or 8000 bytes in 16-bit
    // stereo.
    convertedBytes_ =
        frames * uint64_t(rate) / uint64_t(fileRate) * uint64_t(channels) * (SDL_AUDIO_BITSIZE(format) / 8);
    Rewind();
    return true;
}

void WaveStream::Close() {
    if (converter_) SDL_FreeAudioStream(converter_);
    if (file_) SDL_RWclose(file_);
    converter_ = nullptr;
    file_ = nullptr;
    dataStart_ = 0;
    dataBytes_ = dataRead_ = 0;
}

void WaveStream::Rewind() {
    if (!converter_) return;
    // Samples still buffered from the last pass would otherwise sound before the first new ones.
    SDL_AudioStreamClear(converter_);
    SDL_RWseek(file_, dataStart_, RW_SEEK_SET);
    dataRead_ = 0;
    produced_ = 0;
    flushed_ = false;
}

bool WaveStream::Feed() {
    if (dataRead_ >= dataBytes_) return false;
    uint32_t want = std::min<uint32_t>(sizeof piece_, dataBytes_ - dataRead_);
    // The converter is fed whole frames only: with 6-byte frames a full piece is 8190 bytes, not
    // 8192.
    want -= want % uint32_t(frameBytes_);
    const size_t got = SDL_RWread(file_, piece_, 1, want);
    const uint32_t whole = uint32_t(got) - uint32_t(got) % uint32_t(frameBytes_);
    if (whole == 0) {
        dataRead_ = dataBytes_;  // the file ended early: what was read is all there is
        return false;
    }
    dataRead_ += whole;
    SDL_AudioStreamPut(converter_, piece_, int(whole));
    return true;
}

int WaveStream::Read(uint8_t* out, int bytes, bool loop) {
    if (!converter_) {
        std::memset(out, 0, size_t(bytes));
        return 0;
    }
    int done = 0;
    // Set by a rewind and cleared by the next bytes received, so a pass that yields nothing ends
    // the call instead of looping forever.
    bool restarted = false;
    while (done < bytes) {
        const uint64_t left = convertedBytes_ - produced_;
        // Becomes 0 once the pass has given convertedBytes_, which skips feeding and flushing and
        // goes straight to the loop decision.
        const int want = int(std::min<uint64_t>(uint64_t(bytes - done), left));
        const int got = want > 0 ? SDL_AudioStreamGet(converter_, out + done, want) : 0;
        if (got > 0) {
            done += got;
            produced_ += uint64_t(got);
            restarted = false;
            continue;
        }
        if (want > 0 && Feed()) continue;
        if (want > 0 && !flushed_) {
            // The converter holds the last samples back until it is told the data has
            // ended. One frame of silence first: a flush with no partial piece pending
            // would drop the resampler's tail, and silence is what it pads with anyway.
            std::memset(piece_, 0, size_t(frameBytes_));
            SDL_AudioStreamPut(converter_, piece_, frameBytes_);
            SDL_AudioStreamFlush(converter_);
            // Flushing happens once per pass; if the converter then runs dry early, the pass ends
            // there.
            flushed_ = true;
            continue;
        }
        if (!loop || restarted) break;  // an empty file loops to nothing
        Rewind();
        restarted = true;
    }
    std::memset(out + done, 0, size_t(bytes - done));
    return done;
}

}  // namespace engine
