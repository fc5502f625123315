// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The generated sounds and music: every file the game plays exists, is a WAV the engine can
// load, is audible without clipping, and the music loops cleanly.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "audio.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Every sound file the game opens, spelled as the game spells it.
const char* const kEffects[] = {
    "Bita_Sound.wav", "Block1.wav",         "Block10.wav",       "bita_explo.wav",  "Bonus1.wav",
    "Bonus6.wav",     "Bita_Shot.wav",      "EnemyHit.wav",      "Enemy1.wav",      "level_complete.wav",
    "game_over.wav",  "out_time.wav",       "roundbtnmove.WAV",  "roundbtnclk.wav", "downbtnmove.WAV",
    "downbtnclk.wav", "monitorbtnmove.WAV", "monitorbtnclk.wav",
};
const char* const kMusic[] = {"musmenu.wav", "musgame1.wav", "musgame2.wav", "musgame3.wav"};

struct Wav {
    int channels = 0, rate = 0, bits = 0, format = 0;
    std::vector<int16_t> samples;
};

uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// A strict reader: RIFF/WAVE, a PCM fmt chunk, a data chunk that fits the file exactly.
::testing::AssertionResult ReadWav(const fs::path& path, Wav& wav) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return ::testing::AssertionFailure() << path << " missing";
    const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4))
        return ::testing::AssertionFailure() << path << " is not RIFF/WAVE";
    if (U32(b.data() + 4) != b.size() - 8) return ::testing::AssertionFailure() << path << " RIFF size wrong";
    bool haveFmt = false;
    for (size_t pos = 12; pos + 8 <= b.size();) {
        const uint32_t size = U32(b.data() + pos + 4);
        const uint8_t* body = b.data() + pos + 8;
        if (pos + 8 + size > b.size()) return ::testing::AssertionFailure() << path << " chunk runs past the end";
        if (!std::memcmp(b.data() + pos, "fmt ", 4)) {
            wav.format = U16(body);
            wav.channels = U16(body + 2);
            wav.rate = static_cast<int>(U32(body + 4));
            wav.bits = U16(body + 14);
            if (U32(body + 8) != static_cast<uint32_t>(wav.rate * wav.channels * wav.bits / 8) ||
                U16(body + 12) != wav.channels * wav.bits / 8)
                return ::testing::AssertionFailure() << path << " byte rate or block align wrong";
            haveFmt = true;
        } else if (!std::memcmp(b.data() + pos, "data", 4)) {
            if (!haveFmt) return ::testing::AssertionFailure() << path << " data before fmt";
            wav.samples.resize(size / 2);
            std::memcpy(wav.samples.data(), body, wav.samples.size() * 2);
            return ::testing::AssertionSuccess();
        }
        pos += 8 + size + (size & 1);
    }
    return ::testing::AssertionFailure() << path << " has no data chunk";
}

struct Level {
    int peak = 0;
    double rms = 0, mean = 0;
};

Level Measure(const std::vector<int16_t>& s, size_t from = 0, size_t count = SIZE_MAX) {
    Level l;
    const size_t end = std::min(s.size(), count == SIZE_MAX ? s.size() : from + count);
    double sum = 0, sq = 0;
    for (size_t i = from; i < end; ++i) {
        l.peak = std::max(l.peak, std::abs(static_cast<int>(s[i])));
        sum += s[i];
        sq += static_cast<double>(s[i]) * s[i];
    }
    const double n = std::max<size_t>(1, end - from);
    l.mean = sum / n;
    l.rms = std::sqrt(sq / n);
    return l;
}

// Each test runs in a process of its own, so each renders only what it looks at, through
// the same WAV writer that the generator uses.
class GeneratedAudio : public ::testing::Test {
protected:
    void SetUp() override { dir_ = MakeTempFolder("bm_audio_test_"); }
    void TearDown() override { fs::remove_all(dir_); }
    ::testing::AssertionResult WriteAndRead(const audio::Clip& clip, Wav& wav) {
        if (!audio::WriteWav((dir_ / clip.name).string(), clip))
            return ::testing::AssertionFailure() << clip.name << " not written";
        return ReadWav(dir_ / clip.name, wav);
    }
    fs::path dir_;
};

TEST_F(GeneratedAudio, EveryFileTheGamePlaysIsThereAndNothingElse) {
    ASSERT_TRUE(GenerateAudio(dir_.string()));
    std::vector<std::string> want(std::begin(kEffects), std::end(kEffects));
    want.insert(want.end(), std::begin(kMusic), std::end(kMusic));
    std::vector<std::string> have;
    for (const auto& e : fs::directory_iterator(dir_)) have.push_back(e.path().filename().string());
    std::sort(want.begin(), want.end());
    std::sort(have.begin(), have.end());
    EXPECT_EQ(have, want);
}

TEST_F(GeneratedAudio, EffectsAreAudibleMonoPcmThatStartAndStopQuietly) {
    for (const audio::Clip& clip : audio::RenderEffects()) {
        SCOPED_TRACE(clip.name);
        Wav w;
        ASSERT_TRUE(WriteAndRead(clip, w));
        EXPECT_EQ(w.format, 1);
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.bits, 16);
        EXPECT_TRUE(w.rate == 22050 || w.rate == 44100) << w.rate;
        const double seconds = static_cast<double>(w.samples.size()) / w.rate;
        EXPECT_GT(seconds, 0.04);
        EXPECT_LT(seconds, 4.0);
        const Level l = Measure(w.samples);
        EXPECT_GT(l.peak, 8000);   // clearly audible
        EXPECT_LT(l.peak, 32000);  // headroom, no clipping
        EXPECT_GT(l.rms, 1000);
        EXPECT_LT(std::fabs(l.mean), 600);  // no offset
        // A one-shot begins and ends near zero, so playing it does not click.
        EXPECT_LT(std::abs(w.samples.front()), 500);
        EXPECT_LT(std::abs(w.samples.back()), 500);
    }
}

TEST_F(GeneratedAudio, MusicIsAMinuteLongAndLoopsWithoutASeam) {
    for (int track = 0; track < audio::kMusicTrackCount; ++track) {
        const audio::Clip clip = audio::RenderMusic(track);
        SCOPED_TRACE(clip.name);
        Wav w;
        ASSERT_TRUE(WriteAndRead(clip, w));
        EXPECT_EQ(w.format, 1);
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.bits, 16);
        EXPECT_EQ(w.rate, 22050);
        const std::vector<int16_t>& s = w.samples;
        ASSERT_GE(s.size(), 60u * 22050u);
        const Level l = Measure(s);
        EXPECT_GT(l.peak, 12000);
        EXPECT_LT(l.peak, 32000);
        EXPECT_GT(l.rms, 3000);
        EXPECT_LT(std::fabs(l.mean), 300);

        // The step from the last sample to the first is no bigger than the steps the music
        // makes around that point anyway.
        int local = 0;
        for (size_t i = 0; i < 64; ++i) {
            local = std::max(local, std::abs(s[i + 1] - s[i]));
            local = std::max(local, std::abs(s[s.size() - 1 - i] - s[s.size() - 2 - i]));
        }
        EXPECT_LE(std::abs(s.front() - s.back()), local + 64) << "first " << s.front() << " last " << s.back();
        // No fade-out at the end and no silence at the start: the loop keeps its level.
        const size_t window = 22050 / 5;
        const double head = Measure(s, 0, window).rms, tail = Measure(s, s.size() - window, window).rms;
        EXPECT_GT(head, l.rms / 4);
        EXPECT_GT(tail, l.rms / 4);
    }
}

TEST_F(GeneratedAudio, SameBytesOnEveryRun) {
    const std::vector<audio::Clip> a = audio::RenderEffects(), b = audio::RenderEffects();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].samples, b[i].samples) << a[i].name;
    EXPECT_EQ(audio::RenderMusic(1).samples, audio::RenderMusic(1).samples);
}

}  // namespace
