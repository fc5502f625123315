// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Writing the synthesised sounds as WAV files.
#include "audio.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace audio {
namespace {

// Appends the lowest byte first, as WAV wants, whatever the byte order of the machine: 44100 is
// 0xAC44 and goes out as 44 AC 00 00.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool WriteWav(const std::string& path, const Clip& clip) {
    const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    std::vector<uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    // The RIFF size leaves out the tag and itself: 4 bytes for "WAVE", 24 for the format chunk and
    // 8 for the data chunk's header make 36, then come the samples.
    PutU32(bytes, 36 + dataBytes);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    PutU32(bytes, 16);
    PutU16(bytes, 1);  // PCM
    PutU16(bytes, 1);  // mono
    PutU32(bytes, static_cast<uint32_t>(clip.sampleRate));
    PutU32(bytes, static_cast<uint32_t>(clip.sampleRate) * 2);  // bytes per second
    PutU16(bytes, 2);                                           // block align
    PutU16(bytes, 16);                                          // bits per sample
    PutTag(bytes, "data");
    PutU32(bytes, dataBytes);
    for (int16_t s : clip.samples) PutU16(bytes, static_cast<uint16_t>(s));

    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The file is closed even after a short write, and a failing close counts as a failure, since
    // buffered bytes may reach the disk only then.
    return std::fclose(f) == 0 && ok;
}

}  // namespace audio

bool GenerateAudio(const std::string& outDir) {
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    bool ok = true;
    // A clip that cannot be written turns the result false, but the rest are still tried. A folder
    // that could not be made shows up here too, as files that fail to open.
    auto write = [&](const audio::Clip& clip) {
        const std::string path = outDir + "/" + clip.name;
        if (!audio::WriteWav(path, clip)) {
            std::fprintf(stderr, "audio: cannot write %s\n", path.c_str());
            ok = false;
        }
    };
    for (const audio::Clip& clip : audio::RenderEffects()) write(clip);
    for (int i = 0; i < audio::kMusicTrackCount; ++i) write(audio::RenderMusic(i));
    return ok;
}
