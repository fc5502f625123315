// The SDL2_mixer sound backend on SDL's disk audio driver: what is played reaches the output
// file, each sound is its own channel, and with no device the game runs silent.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/gl/gl_backends.h"
#include "fixtures.h"
#include "platform/log.h"

namespace {

using namespace std::chrono_literals;

class DiskAudio : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetLogFile("");
        platform::ResetWarnings();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", dir.Path("out.raw").c_str(), 1);
        fixtures::WriteBytes(dir.Path("short.wav"), fixtures::SineWave(0.25f, 22050, 0.8f));
        fixtures::WriteBytes(dir.Path("long.wav"), fixtures::SineWave(3.0f, 22050, 0.8f));
        sound = engine::CreateMixerSound();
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

TEST_F(DiskAudio, APlayedSoundReachesTheOutputAndEnds) {
    int id = sound->Load(dir.Path("short.wav"));
    ASSERT_GE(id, 0);
    sound->Play(id, 0, false);
    EXPECT_TRUE(sound->IsPlaying(id));
    EXPECT_TRUE(WaitFor([&] { return !sound->IsPlaying(id); }, 5000ms));
    sound->Close();
    sound.reset();
    EXPECT_GT(Peak(), 5000);
}

TEST_F(DiskAudio, AtVolumeZeroNothingIsHeard) {
    int id = sound->Load(dir.Path("short.wav"));
    sound->SetVolume(id, 0);
    sound->Play(id, 0, false);
    EXPECT_TRUE(WaitFor([&] { return !sound->IsPlaying(id); }, 5000ms));
    sound->Close();
    sound.reset();
    EXPECT_EQ(Peak(), 0);
}

TEST_F(DiskAudio, LoopsStopsAndChannelsAreTheSoundsOwn) {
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
    sound->Play(longId, 0, false);           // already playing: left alone
    sound->Play(longId, 0, true);            // restart
    EXPECT_TRUE(sound->IsPlaying(longId));
    sound->Stop(longId);
    EXPECT_FALSE(sound->IsPlaying(longId));
    // Unknown ids are harmless.
    sound->Play(99, 0, false);
    sound->Stop(-1);
    sound->SetVolume(42, 0.5f);
    EXPECT_FALSE(sound->IsPlaying(99));
}

TEST_F(DiskAudio, BrokenFilesGiveMinusOneAndAWarning) {
    fixtures::WriteBytes(dir.Path("bad.wav"), {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'});
    EXPECT_EQ(sound->Load(dir.Path("bad.wav")), -1);
    EXPECT_EQ(sound->Load(dir.Path("missing.wav")), -1);
    EXPECT_EQ(platform::WarningCount(), 2);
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
