// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The volume rule and the background music switch.
#include <gtest/gtest.h>

#include <algorithm>

#include "recording_backends.h"
#include "state/music.h"
#include "state/settings.h"
#include "state/shared_assets.h"

// Setting 0 still gives 0.66, and 100 gives 0.9933: the whole range of the setting moves the
// volume by a third, and music at 0 is quiet but not silent.
TEST(Volume, SettingOver300Plus066) {
    const struct {
        int setting;
        float volume;
    } cases[] = {{0, 0.66f}, {50, 0.8266667f}, {100, 0.9933333f}, {1, 0.6633333f}};
    // EXPECT_FLOAT_EQ lets a few last-place steps pass. The exact comparison after the loop does
    // not.
    for (const auto& c : cases) EXPECT_FLOAT_EQ(VolumeFor(c.setting), c.volume) << c.setting;
    // Computed in extended precision, then rounded once to a single.
    EXPECT_EQ(VolumeFor(50), static_cast<float>(50.0L / 300.0L + 0.66L));
}

namespace {

// Runs PlayMusic and StopMusic against a recorded list of sound calls. The tests judge that list,
// so the order of calls counts as much as their number.
class Music : public OpenEngine {
protected:
    void SetUp() override {
        OpenEngine::SetUp();
        // The order of creation matters: the four sounds get the numbers 0 to 3, which the tests
        // below use as they are.
        assets.MenuMusic = iSoundCreate("sound\\musmenu.wav", 0);
        assets.GameMusic1 = iSoundCreate("sound\\musgame1.wav", 0);
        assets.GameMusic2 = iSoundCreate("sound\\musgame2.wav", 0);
        assets.GameMusic3 = iSoundCreate("sound\\musgame3.wav", 0);
        settings.MusicVolume = 100;
        // Drops the calls recorded during set-up, so each test sees only its own.
        soundCalls.clear();
    }

    /// The sounds stopped, and the sounds started (each with the volume set last before it).
    std::vector<int> Stopped() const {
        std::vector<int> out;
        for (const SoundCall& c : soundCalls)
            if (c.what == "stop") out.push_back(c.sound);
        return out;
    }
    std::vector<std::pair<int, float>> Started() const {
        std::vector<std::pair<int, float>> out;
        // Stays -1 if a sound starts before a volume was set, which then fails the comparison with
        // the expected volume.
        float volume = -1;
        for (const SoundCall& c : soundCalls) {
            if (c.what == "volume") volume = c.value;
            if (c.what == "play") {
                EXPECT_EQ(c.value, -1.0f) << "music loops until stopped";
                out.push_back({c.sound, volume});
            }
        }
        return out;
    }
    // Takes the stops up to the first start, or all of them if nothing starts. Sorting allows any
    // order, but a sound stopped twice or left out makes the lists differ.
    bool AllStoppedBeforeAnyStart() const {
        const auto firstPlay =
            std::find_if(soundCalls.begin(), soundCalls.end(), [&](const SoundCall& c) { return c.what == "play"; });
        std::vector<int> stopped;
        for (auto it = soundCalls.begin(); it != firstPlay; ++it)
            if (it->what == "stop") stopped.push_back(it->sound);
        std::sort(stopped.begin(), stopped.end());
        return stopped == std::vector<int>{0, 1, 2, 3};
    }

    TSharedAssets assets;
    TSettings settings;
};

}  // namespace

// Without a fourth argument no background is chosen, so "2" only stops the music.
TEST_F(Music, GameMusicWithoutABackgroundStopsAllAndStartsNone) {
    PlayMusic(settings, assets, "2");
    EXPECT_TRUE(AllStoppedBeforeAnyStart());
    EXPECT_TRUE(Started().empty());
}

TEST_F(Music, GameMusicFollowsTheBackgroundChoice) {
    const struct {
        uint8_t choice;
        int sound;  ///< -1: none
    } cases[] = {{0, -1}, {1, 1}, {2, 2}, {3, 3}, {4, -1}};
    // 0 and 4 lie on either side of the valid choices 1 to 3 and give silence, not a neighbouring
    // track.
    for (const auto& c : cases) {
        // Needed in each round: AllStoppedBeforeAnyStart looks from the start of the list and
        // would otherwise judge the first round again.
        soundCalls.clear();
        PlayMusic(settings, assets, "2", c.choice);
        EXPECT_TRUE(AllStoppedBeforeAnyStart()) << int(c.choice);
        const auto started = Started();
        if (c.sound < 0) {
            EXPECT_TRUE(started.empty()) << int(c.choice);
        } else {
            ASSERT_EQ(started.size(), 1u) << int(c.choice);
            EXPECT_EQ(started[0].first, c.sound);
            EXPECT_FLOAT_EQ(started[0].second, 0.9933333f);
        }
    }
}

TEST_F(Music, MenuMusicRestartsAndOtherKindsOnlyStop) {
    PlayMusic(settings, assets, "1");
    PlayMusic(settings, assets, "1");
    // The second call stops the playing menu music before starting it again.
    const std::vector<std::pair<int, float>> twice{{0, VolumeFor(100)}, {0, VolumeFor(100)}};
    EXPECT_EQ(Started(), twice);
    const auto isPlay = [&](const SoundCall& c) { return c.what == "play"; };
    const auto firstPlay = std::find_if(soundCalls.begin(), soundCalls.end(), isPlay);
    // The search starts one past the first start, or it would find that same call again.
    const auto secondPlay = std::find_if(firstPlay + 1, soundCalls.end(), isPlay);
    EXPECT_TRUE(
        std::any_of(firstPlay, secondPlay, [&](const SoundCall& c) { return c.what == "stop" && c.sound == 0; }));

    soundCalls.clear();
    PlayMusic(settings, assets, "3");
    StopMusic(assets);
    EXPECT_TRUE(Started().empty());
    // Four stops from PlayMusic and four from StopMusic: sounds that are not playing are stopped
    // as well.
    EXPECT_EQ(Stopped().size(), 8u);
}
