// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The harness's own actions and what its dump observes, through the real main loop: a held
// mouse button drags a slider until it is let go; a bonus dropped at a point falls and is
// caught or missed; a monster put at a point meets the ball; the dump hears the music rule
// and sees the loading bar of a level start.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/game.h"
#include "game_folder.h"
#include "platform/log.h"
#include "playtest/harness.h"
#include "scene/program.h"
#include "state/game_state.h"
#include "state/music.h"
#include "state/settings.h"

namespace {

struct TRun {
    PlaytestResult result;
    std::map<int, std::string> dumps;  ///< the dump after each frame asked for
};

/// Runs `script` (and `onFrame`) for `frames` frames from a fresh copy of the game's data,
/// keeping the dumps of `dumpFrames`.
TRun Play(const std::string& script, int frames, const std::vector<int>& dumpFrames, int startLevel = 0,
          const std::function<void(TProgram&, int)>& onFrame = nullptr) {
    const std::filesystem::path folder = FolderWithGameData(true);
    platform::SetLogFile("");
    PlaytestOptions options;
    options.dir = folder.string();
    options.frames = frames;
    options.startLevel = startLevel;
    std::string error;
    EXPECT_TRUE(ParseScript(script, &options.script, &error)) << error;
    TRun run;
    options.onFrame = [&](TProgram& program, int frame) {
        if (onFrame) onFrame(program, frame);
        for (int f : dumpFrames)
            if (f == frame) run.dumps[frame] = DumpState(program, frame);
    };
    run.result = RunPlaytest(options);
    EXPECT_EQ(run.result.exitCode, 0);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return run;
}

/// The dump's list of sounds heard in its frame.
std::string Heard(const std::string& dump) {
    const size_t from = dump.find("\"sounds\": [");
    if (from == std::string::npos) return "";
    return dump.substr(from, dump.find(']', from) - from);
}

/// The first heard sound of `file` with `event` in a dump's list, as its JSON object; "" if none.
std::string Sound(const std::string& dump, const std::string& file, const std::string& event) {
    const std::string heard = Heard(dump);
    for (size_t at = heard.find('{'); at != std::string::npos; at = heard.find('{', at + 1)) {
        const std::string item = heard.substr(at, heard.find('}', at) - at + 1);
        if (item.find("\"file\": \"" + file + "\"") != std::string::npos &&
            item.find("\"event\": \"" + event + "\"") != std::string::npos)
            return item;
    }
    return "";
}

/// The volume a heard sound's JSON object gives, or -1 without one.
float VolumeOf(const std::string& item) {
    const size_t at = item.find("\"volume\": ");
    return at == std::string::npos ? -1.0f : std::stof(item.substr(at + 10));
}

// Into the options menu's sound page: the wheel to options, the monitor down, the third tab.
constexpr const char* kSoundPage =
    "at 30 tap Left\n"
    "at 150 tap Enter\n"
    "at 300 move 0.7484 0.0646\n"
    "at 305 click left\n";

TEST(PlaytestActions, AHeldButtonDragsTheMusicSliderUntilItIsLetGo) {
    // Menu space x -1 is 24 on the slider's click scale; a drag to x 5 reads 75.
    std::map<int, int> volume, dragging;
    const TRun run = Play(std::string(kSoundPage) +
                              "at 320 move 0.46875 0.1667\n"
                              "at 322 click left down\n"
                              "at 326 move 0.55 0.1667\n"
                              "at 330 move 0.65625 0.1667\n"
                              "at 334 click left up\n"
                              "at 338 move 0.4 0.1667\n",
                          360, {}, 0, [&](TProgram& program, int frame) {
                              volume[frame] = program.Saved.LiveSettings.MusicVolume;
                              dragging[frame] = program.Menus.OptMenu.MusicDrag;
                          });
    EXPECT_EQ(volume[322], 24);  // the press sets it where it lands
    EXPECT_EQ(dragging[324], 1);
    EXPECT_GT(volume[326], 24);  // held, the slider follows the pointer
    EXPECT_EQ(volume[330], 75);
    EXPECT_EQ(dragging[336], 0);  // let go, the drag ends ...
    EXPECT_EQ(volume[340], 75);   // ... and the pointer moves on without it
}

TEST(PlaytestActions, ADroppedBonusIsCaughtOverTheBatAndMissedBesideIt) {
    struct Case {
        const char* where;
        float x;
        bool caught;
    } cases[] = {{"over the bat", 0, true}, {"beside the bat", 50, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Bonus 2 makes the bat bigger; it falls from just above the bat's line.
        const std::string script = "at 200 drop 2 " + std::to_string(c.x) + " -235\n";
        int sizeAfter = 0;
        bool fellAway = false, everActive = false;
        std::string catchSound;
        const TRun run = Play(script, 400, {}, 1, [&](TProgram& program, int frame) {
            const TBonus& bonus = program.Game.Bonuses[3];  // the first of kind 2
            if (frame > 200 && bonus.Active) everActive = true;
            if (frame == 399) {
                sizeAfter = program.Game.Bat.Size;
                fellAway = !bonus.Active;
            }
            if (frame > 200 && catchSound.empty())
                catchSound = Sound(DumpState(program, frame), "sound/Bonus1.wav", "started");
        });
        EXPECT_TRUE(run.result.errors.empty());
        EXPECT_TRUE(everActive);
        EXPECT_TRUE(fellAway);
        EXPECT_EQ(sizeAfter, c.caught ? 3 : 2);
        EXPECT_EQ(!catchSound.empty(), c.caught) << catchSound;
    }
}

TEST(PlaytestActions, AMonsterPutInTheBallsPathIsHitAndHeard) {
    // A monster of the third kind (four hit points) straight above the ball on the bat; the
    // ball launched.
    int hitPoints = 0, hitFrame = 0, endFrame = 0;
    const TRun run = Play("at 200 monster 3 0 -228\nat 202 tap Space\n", 400, {}, 1, [&](TProgram& program, int frame) {
        const TEnemy& monster = program.Game.Enemies[6];
        if (frame == 201) {
            EXPECT_TRUE(monster.Active);
        }
        if (frame <= 202) return;
        const std::string dump = DumpState(program, frame);
        if (hitFrame == 0 && !Sound(dump, "sound/EnemyHit.wav", "started").empty()) {
            hitFrame = frame;
            hitPoints = monster.HitPoints;
        }
        if (hitFrame > 0 && endFrame == 0 && !Sound(dump, "sound/EnemyHit.wav", "ended").empty()) endFrame = frame;
    });
    EXPECT_TRUE(run.result.errors.empty());
    ASSERT_GT(hitFrame, 0) << "the ball never met the monster";
    EXPECT_EQ(hitPoints, 3);
    // The hit's sound is heard to its end, which the dump reports once it has run out.
    EXPECT_GT(endFrame, hitFrame);
}

TEST(PlaytestDump, HearsTheMusicRuleAndSeesTheLoadingBarOfALevelStart) {
    // The level jump at frame 1 belongs to frame 2; P pauses at 300 and resumes at 320.
    float musicVolume = -1;
    const TRun run = Play("at 300 tap P\nat 320 tap P\n", 330, {1, 2, 300, 320}, 1, [&](TProgram& program, int frame) {
        if (frame == 1) musicVolume = VolumeFor(program.Saved.LiveSettings.MusicVolume);
    });
    // The music rule's volume, which the dump writes in its shortest form ("0.93").
    const std::string menu = Sound(run.dumps.at(1), "sound/musmenu.wav", "started");
    EXPECT_NE(menu.find("\"music\": true"), std::string::npos) << menu;
    EXPECT_NE(menu.find("\"loop\": -1"), std::string::npos) << menu;
    EXPECT_NEAR(VolumeOf(menu), musicVolume, 1e-5) << menu;

    const std::string& start = run.dumps.at(2);
    EXPECT_FALSE(Sound(start, "sound/musmenu.wav", "stopped").empty()) << Heard(start);
    std::string game;
    for (const char* track : {"sound/musgame1.wav", "sound/musgame2.wav", "sound/musgame3.wav"})
        if (game.empty()) game = Sound(start, track, "started");
    EXPECT_NEAR(VolumeOf(game), musicVolume, 1e-5) << Heard(start);
    const std::string file = game.substr(game.find("sound/"), 18);
    EXPECT_FALSE(Sound(run.dumps.at(300), file, "stopped").empty()) << Heard(run.dumps.at(300));
    EXPECT_FALSE(Sound(run.dumps.at(320), file, "started").empty()) << Heard(run.dumps.at(320));
    EXPECT_TRUE(Heard(run.dumps.at(320)).find("stopped") == std::string::npos);

    // The loading bar moves on step by step while the level loads, and is gone when it plays.
    const size_t loading = start.find("\"loading\": {");
    ASSERT_NE(loading, std::string::npos);
    const std::string section = start.substr(loading, start.find('}', loading) - loading);
    EXPECT_NE(section.find("\"shown\": false"), std::string::npos) << section;
    std::vector<int> seen;
    for (size_t at = section.find('[') + 1; at < section.size(); ++at)
        if (std::isdigit(static_cast<unsigned char>(section[at]))) {
            seen.push_back(std::atoi(section.c_str() + at));
            while (at < section.size() && std::isdigit(static_cast<unsigned char>(section[at]))) ++at;
        }
    ASSERT_GE(seen.size(), 5u) << section;
    EXPECT_EQ(seen.front(), 1);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i] - seen[i - 1], 1) << section;
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]) << section;
    EXPECT_GT(seen.back(), 5) << section;
}

}  // namespace
