// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The headless backends through the engine: files checked, nothing drawn, sounds timed.
#include <cstring>

#include "fakes.h"

namespace {

/// A RIFF WAVE of `seconds` of 8 kHz 8-bit mono silence.
std::string Wave(double seconds) {
    // At 8 bits mono a sample is one byte, so the data size is seconds times rate: 0.5 s gives
    // 4000 bytes.
    const uint32_t rate = 8000, bytes = uint32_t(seconds * rate);
    // RIFF numbers are stored low byte first, whatever the byte order of the machine running the
    // test.
    auto le32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto le16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36, plus the samples.
    std::string w = "RIFF" + le32(36 + bytes) + "WAVE";
    // In order: chunk size, PCM, one channel, sample rate, bytes per second, bytes per sample
    // frame and bits per sample. The rate appears twice because a frame is one byte.
    w += "fmt " + le32(16) + le16(1) + le16(1) + le32(rate) + le32(rate) + le16(1) + le16(8);
    // 8-bit WAVE samples are unsigned, so silence is the midpoint 128 and not 0.
    w += "data" + le32(bytes) + std::string(bytes, char(128));
    return w;
}

/// A 1 x 1 24-bit BMP.
std::string Bitmap() {
    auto le32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto le16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // 14 bytes of file header and 40 of info header put the pixels at offset 54; the 4 pixel bytes
    // make 58 in all.
    std::string b = "BM" + le32(58) + le32(0) + le32(54);
    b += le32(40) + le32(1) + le32(1) + le16(1) + le16(24) + le32(0) + le32(4) + le32(2835) + le32(2835) + le32(0) +
         le32(0);
    // Three colour bytes and one of padding, since BMP rows are padded to a multiple of 4 bytes.
    b += std::string{char(10), char(20), char(30), char(0)};
    return b;
}

class HeadlessTest : public EngineTest {
protected:
    // The base opens on the recording backends, so the engine is closed before the headless ones
    // are handed over and take effect at the next Open. `render` and `sound` are not set again
    // here, so these tests look at the engine's world instead.
    void SetUp() override {
        EngineTest::SetUp();
        i3ImpactClose();
        engine::UseBackends(engine::CreateHeadlessRender(), engine::CreateHeadlessSound());
        folder.Write("sound/short.wav", Wave(0.5));
        folder.Write("sound/music.wav", Wave(1.0));
        folder.Write("data/title.bmp", Bitmap());
        folder.Write("data/empty.png", "");
        ASSERT_TRUE(Open());
        platform::ResetWarnings();
    }
};

TEST_F(HeadlessTest, FilesAreCheckedAndNothingIsDrawn) {
    EXPECT_GE(engine::CurrentWorld().textures.size(), 1u);
    // The file on disk is title.bmp: the backslash and the capitals must not keep it from being
    // found.
    const iHandle good = iTextureCreate("data\\Title.BMP");
    const iHandle empty = iTextureCreate("data\\Empty.png");
    const iHandle none = iMeshCreate("data\\none.x");
    // A file that fails to load still yields a handle with a slot in the world; only its resource
    // is -1. The empty image and the missing mesh raise one warning each.
    EXPECT_GE(engine::CurrentWorld().textures[size_t(good)].resource, 0);
    EXPECT_EQ(engine::CurrentWorld().textures[size_t(empty)].resource, -1);
    EXPECT_EQ(engine::CurrentWorld().meshes[size_t(none)].resource, -1);
    EXPECT_EQ(platform::WarningCount(), 2);
    // The file exists but holds just the text "sound", so it is the check of its contents that
    // fails and adds the third warning.
    const iHandle notWave = iSoundCreate("sound\\musmenu.wav", 0);
    EXPECT_EQ(engine::CurrentWorld().sounds[size_t(notWave)].resource, -1);
    EXPECT_EQ(platform::WarningCount(), 3);

    const iHandle emitter = iParticleEmitterCreate(iParticleCreate("data\\title.bmp", 10));
    iParticleEmitterEmit(emitter, 50, 0.2f);
    iRender();  // takes the emission requests
    EXPECT_EQ(engine::CurrentWorld().emitters[size_t(emitter)].pending.count, 0);
    EXPECT_EQ(iDisplayMode(), 0);
}

TEST_F(HeadlessTest, FullScreenRequestReportsADisplayMode) {
    i3ImpactClose();
    // A full-screen value of -1 asks for full screen; the fixture's default of 0 is the windowed
    // case, where the mode reads 0.
    ASSERT_TRUE(Open(-1));
    EXPECT_GT(iDisplayMode(), 0);
}

TEST_F(HeadlessTest, SoundsPlayForTheLengthOfTheirFile) {
    const iHandle shot = iSoundCreate("sound\\Short.wav", 0);
    const iHandle music = iSoundCreate("sound\\music.wav", 0);
    // The second argument chooses looping: 0 plays once, -1 repeats.
    iSoundPlayNow(shot, 0);
    iSoundPlayNow(music, -1);
    // The short sound lasts 0.5 s, so it is still heard at 0.4 s and over at 0.6 s. No engine pass
    // runs in between; moving the clock is enough.
    clock.AdvanceMicroseconds(400000);
    EXPECT_TRUE(iSoundPlaying(shot));
    clock.AdvanceMicroseconds(200000);
    EXPECT_FALSE(iSoundPlaying(shot));
    clock.AdvanceMicroseconds(5000000);
    EXPECT_TRUE(iSoundPlaying(music));  // loops until stopped
    iSoundStop(music, 0);
    EXPECT_FALSE(iSoundPlaying(music));

    // Started at 0 and asked for again at 0.3 s, the sound keeps its first start and has ended by
    // 0.6 s. A restart would have kept it going until 0.8 s.
    iSoundPlay(shot, 0);
    clock.AdvanceMicroseconds(300000);
    iSoundPlay(shot, 0);  // still playing: not restarted
    clock.AdvanceMicroseconds(300000);
    EXPECT_FALSE(iSoundPlaying(shot));
    iSoundPlay(shot, 0);
    clock.AdvanceMicroseconds(300000);
    // Same timing, but iSoundPlayNow starts over at 0.3 s, so the sound runs to 0.8 s and is still
    // playing at 0.6 s.
    iSoundPlayNow(shot, 0);  // restarted
    clock.AdvanceMicroseconds(300000);
    EXPECT_TRUE(iSoundPlaying(shot));
}

}  // namespace
