// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The SDL2_mixer sound backend on SDL's disk audio driver: what is played reaches the output
// file, each sound is its own channel, and with no device the game runs silent.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include <SDL2/SDL_mixer.h>

#include "engine/gl/gl_backends.h"
#include "engine/gl/wave_stream.h"
#include "fixtures.h"
#include "platform/log.h"

namespace {

using namespace std::chrono_literals;

/// Each case runs with the sounds held whole and with every sound streamed from its file.
class DiskAudio : public ::testing::TestWithParam<size_t> {
protected:
    void SetUp() override {
        platform::SetLogFile("");
        platform::ResetWarnings();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", dir.Path("out.raw").c_str(), 1);
        fixtures::WriteBytes(dir.Path("short.wav"), fixtures::SineWave(0.25f, 22050, 0.8f));
        fixtures::WriteBytes(dir.Path("long.wav"), fixtures::SineWave(3.0f, 22050, 0.8f));
        sound = engine::CreateMixerSound(GetParam());
        ASSERT_TRUE(sound->Open());
    }
    void TearDown() override {
        if (sound) sound->Close();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
    // True once `cond` holds, polling for up to `limit`.
    template <typename F>
    bool WaitFor(F cond, std::chrono::milliseconds limit) {
        auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (cond()) return true;
            std::this_thread::sleep_for(10ms);
        }
        return cond();
    }
    // Largest sample magnitude written to the output file so far (after Close).
    int Peak() {
        auto bytes = fixtures::ReadBytes(dir.Path("out.raw"));
        int peak = 0;
        for (size_t i = 0; i + 1 < bytes.size(); i += 2)
            peak = std::max(peak, std::abs(int(int16_t(bytes[i] | (bytes[i + 1] << 8)))));
        return peak;
    }

    fixtures::TempDir dir;
    std::unique_ptr<engine::SoundBackend> sound;
};

TEST_P(DiskAudio, APlayedSoundReachesTheOutputAndEnds) {
    int id = sound->Load(dir.Path("short.wav"));
    ASSERT_GE(id, 0);
    sound->Play(id, 0, false);
    EXPECT_TRUE(sound->IsPlaying(id));
    EXPECT_TRUE(WaitFor([&] { return !sound->IsPlaying(id); }, 5000ms));
    sound->Close();
    sound.reset();
    EXPECT_GT(Peak(), 5000);
}

TEST_P(DiskAudio, AtVolumeZeroNothingIsHeard) {
    int id = sound->Load(dir.Path("short.wav"));
    sound->SetVolume(id, 0);
    sound->Play(id, 0, false);
    EXPECT_TRUE(WaitFor([&] { return !sound->IsPlaying(id); }, 5000ms));
    sound->Close();
    sound.reset();
    EXPECT_EQ(Peak(), 0);
}

TEST_P(DiskAudio, LoopsStopsAndChannelsAreTheSoundsOwn) {
    int shortId = sound->Load(dir.Path("short.wav"));
    int longId = sound->Load(dir.Path("long.wav"));
    ASSERT_NE(shortId, longId);
    sound->Play(shortId, -1, false);  // forever
    sound->Play(longId, 0, false);
    std::this_thread::sleep_for(600ms);  // past the short sound's own length
    EXPECT_TRUE(sound->IsPlaying(shortId));
    sound->Stop(shortId);
    EXPECT_FALSE(sound->IsPlaying(shortId));
    EXPECT_TRUE(sound->IsPlaying(longId));  // stopping one leaves the other
    sound->Play(longId, 0, false);          // already playing: left alone
    sound->Play(longId, 0, true);           // restart
    EXPECT_TRUE(sound->IsPlaying(longId));
    sound->Stop(longId);
    EXPECT_FALSE(sound->IsPlaying(longId));
    // Unknown ids are harmless.
    sound->Play(99, 0, false);
    sound->Stop(-1);
    sound->SetVolume(42, 0.5f);
    EXPECT_FALSE(sound->IsPlaying(99));
}

// Sounds of one file share their samples: each must keep its own channel and volume, and a
// file rewritten between two loads must not hand the old samples to the new sound.
TEST_P(DiskAudio, SoundsOfOneFileKeepTheirOwnChannelAndVolume) {
    int muted = sound->Load(dir.Path("short.wav"));
    int heard = sound->Load(dir.Path("short.wav"));
    ASSERT_NE(muted, heard);
    sound->SetVolume(muted, 0);
    sound->Play(muted, -1, false);
    sound->Play(heard, 0, false);
    sound->Stop(muted);
    EXPECT_FALSE(sound->IsPlaying(muted));
    EXPECT_TRUE(sound->IsPlaying(heard));
    EXPECT_TRUE(WaitFor([&] { return !sound->IsPlaying(heard); }, 5000ms));
    sound->Close();
    sound.reset();
    EXPECT_GT(Peak(), 5000);
}

TEST_P(DiskAudio, AFileRewrittenBetweenLoadsGivesItsNewSamples) {
    int loud = sound->Load(dir.Path("short.wav"));
    fixtures::WriteBytes(dir.Path("short.wav"), fixtures::SineWave(0.25f, 22050, 0.05f));
    int quiet = sound->Load(dir.Path("short.wav"));
    ASSERT_GE(loud, 0);
    sound->Play(quiet, 0, false);
    EXPECT_TRUE(WaitFor([&] { return !sound->IsPlaying(quiet); }, 5000ms));
    sound->Close();
    sound.reset();
    EXPECT_GT(Peak(), 500);
    EXPECT_LT(Peak(), 3000);
}

TEST_P(DiskAudio, BrokenFilesGiveMinusOneAndAWarning) {
    fixtures::WriteBytes(dir.Path("bad.wav"), {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'});
    EXPECT_EQ(sound->Load(dir.Path("bad.wav")), -1);
    EXPECT_EQ(sound->Load(dir.Path("missing.wav")), -1);
    EXPECT_EQ(platform::WarningCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(WholeAndStreamed, DiskAudio, ::testing::Values(engine::kStreamSoundsFrom, size_t(0)));

// A streamed sound gives the mixer the very samples Mix_LoadWAV would have held, and again
// from the first one when it loops.
TEST_P(DiskAudio, AStreamGivesTheSamplesOfTheWholeSound) {
    struct Case {
        const char* file;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"mono22.wav", fixtures::SineWave(0.7f, 22050, 0.8f)},
        {"mono44.wav", fixtures::SineWave(0.5f, 44100, 0.6f)},
        {"mono11.wav", fixtures::SineWave(0.3f, 11025, 0.9f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        fixtures::WriteBytes(dir.Path(c.file), c.bytes);
        Mix_Chunk* whole = Mix_LoadWAV(dir.Path(c.file).c_str());
        ASSERT_NE(whole, nullptr);
        engine::WaveStream stream;
        std::string error;
        ASSERT_TRUE(stream.Open(dir.Path(c.file), AUDIO_S16SYS, 2, 44100, &error)) << error;
        const int n = int(whole->alen);
        std::vector<uint8_t> out(size_t(n) * 2 + 4096);
        // In pieces of the mixer's odd sizes, as its callback asks.
        int at = 0, piece = 4096;
        while (at < int(out.size())) {
            const int bytes = std::min(piece, int(out.size()) - at);
            stream.Read(out.data() + at, bytes, true);
            at += bytes;
            piece = piece == 4096 ? 1028 : 4096;
        }
        int worst = 0;
        for (int i = 0; i + 1 < n; i += 2) {
            const int want = int16_t(whole->abuf[i] | whole->abuf[i + 1] << 8);
            const int first = int16_t(out[size_t(i)] | out[size_t(i) + 1] << 8);
            const int again = int16_t(out[size_t(n + i)] | out[size_t(n + i) + 1] << 8);
            worst = std::max({worst, std::abs(first - want), std::abs(again - want)});
        }
        EXPECT_LE(worst, 1);
        EXPECT_NEAR(double(stream.ConvertedBytes()), double(n), 64.0);
        Mix_FreeChunk(whole);
    }
}

TEST(NoAudioDevice, RunsSilentWithOneWarning) {
    platform::SetLogFile("");
    platform::ResetWarnings();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    fixtures::TempDir dir;
    fixtures::WriteBytes(dir.Path("a.wav"), fixtures::SineWave(0.1f, 22050, 0.5f));
    auto sound = engine::CreateMixerSound();
    EXPECT_FALSE(sound->Open());
    EXPECT_EQ(platform::WarningCount(), 1);
    int id = sound->Load(dir.Path("a.wav"));
    EXPECT_GE(id, 0);  // the file is still checked and gets an id
    EXPECT_EQ(sound->Load(dir.Path("nothing.wav")), -1);
    sound->Play(id, -1, true);
    EXPECT_FALSE(sound->IsPlaying(id));
    sound->Close();
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
