// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The game's sounds and music, synthesised from code at build time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace audio {

/// One mono 16-bit PCM sound, ready to be written as a WAV file.
struct Clip {
    std::string name;              ///< file name inside the sound folder, as the game spells it
    int sampleRate = 22050;        ///< Hz
    std::vector<int16_t> samples;  ///< mono
};

/// Every sound effect of the game (bat, blocks, walls, bonuses, enemies, level events, menu
/// buttons). Deterministic: the same samples on every run.
std::vector<Clip> RenderEffects();

/// Number of music tracks: the menu music, then the music of game backgrounds 1 to 3.
constexpr int kMusicTrackCount = 4;
/// Music track `index` (0 = menu, 1..3 = game backgrounds), 22050 Hz mono, at least 60 s,
/// made to loop without a seam: the sample after the last one is the first one.
Clip RenderMusic(int index);

/// Writes a clip as a RIFF WAVE file (PCM, 16-bit, mono). False when the file cannot be written.
bool WriteWav(const std::string& path, const Clip& clip);

}  // namespace audio

/// Writes every sound effect and music track into `outDir` (the game's `sound` folder; made
/// when missing). False when a file cannot be written.
bool GenerateAudio(const std::string& outDir);
