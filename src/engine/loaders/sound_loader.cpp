// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "engine/loaders/sound_loader.h"

#include <cstring>
#include <vector>

#include "engine/loaders/file_bytes.h"

namespace engine {

// Walks the chunks of a RIFF WAVE image in memory, copying format fields and the usable sample
// byte count into *out, and judges them only after the walk. The format and data chunks may come
// in either order, and other chunks are stepped over. CheckWaveFile reads a file into memory and
// hands it to this parser. Fields are written as they are found, so *out may be partly filled when
// the answer is false.
bool ParseWave(const uint8_t* data, size_t size, WaveInfo* out, std::string* error) {
    ByteReader r(data, size);
    const uint8_t *riff, *wave;
    uint32_t riffSize;
    if (!r.Bytes(4, &riff) || !r.U32(&riffSize) || !r.Bytes(4, &wave) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(wave, "WAVE", 4) != 0) {
        *error = "not a RIFF WAVE file";
        return false;
    }
    bool haveFormat = false, haveData = false;
    // Eight bytes are one chunk header, so the two reads below cannot run short; a shorter tail
    // ends the walk.
    while (r.Remaining() >= 8 && !(haveFormat && haveData)) {
        const uint8_t* id;
        uint32_t chunkSize;
        r.Bytes(4, &id);
        r.U32(&chunkSize);
        if (std::memcmp(id, "fmt ", 4) == 0) {
            uint16_t tag, channels, align, bits;
            uint32_t rate, byteRate;
            if (chunkSize < 16 || !r.U16(&tag) || !r.U16(&channels) || !r.U32(&rate) || !r.U32(&byteRate) ||
                !r.U16(&align) || !r.U16(&bits)) {
                *error = "format chunk is cut short";
                return false;
            }
            out->format = tag;
            out->channels = channels;
            // A rate too large for int turns negative (0xFFFFFFFF becomes -1) and fails the range
            // check below.
            out->sampleRate = int(rate);
            out->bitsPerSample = bits;
            haveFormat = true;
            // Sixteen bytes are already read, and odd chunks carry a pad byte: size 18 skips 2,
            // size 17 skips 1 + 1.
            if (!r.Skip(chunkSize - 16 + (chunkSize & 1))) break;
        } else if (std::memcmp(id, "data", 4) == 0) {
            // A data chunk that claims more than the file holds is played as far as it goes.
            out->dataBytes = uint32_t(std::min<size_t>(chunkSize, r.Remaining()));
            haveData = true;
            if (!r.Skip(std::min<size_t>(chunkSize + (chunkSize & 1), r.Remaining()))) break;
        } else if (!r.Skip(std::min<size_t>(size_t(chunkSize) + (chunkSize & 1), r.Remaining()))) {
            break;
        }
    }
    if (!haveFormat) {
        *error = "no format chunk";
        return false;
    }
    if (!haveData) {
        *error = "no data chunk";
        return false;
    }
    static const int kFormats[] = {1, 2, 3, 6, 7, 0x11, 0xFFFE};
    bool known = false;
    for (int f : kFormats) known = known || f == out->format;
    if (!known) {
        *error = "unsupported WAVE format " + std::to_string(out->format);
        return false;
    }
    if (out->channels < 1 || out->channels > 8 || out->sampleRate < 1000 || out->sampleRate > 384000 ||
        out->bitsPerSample == 0 || out->bitsPerSample > 64) {
        *error = "WAVE format values out of range";
        return false;
    }
    return true;
}

// When reading fails, *out stays untouched.
bool CheckWaveFile(const std::string& path, WaveInfo* out, std::string* error) {
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path, kMaxSoundFileBytes, &bytes, error)) return false;
    return ParseWave(bytes.data(), bytes.size(), out, error);
}

}  // namespace engine
