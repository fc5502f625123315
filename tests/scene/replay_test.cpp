// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Replays through the whole program and the harness: a recorded game plays back the same,
// frame by frame, whatever ran before it; a new high score keeps its replay, the entry pushed
// off loses its own, clearing the tables removes them all; the main menu left alone plays the
// demo and gives itself back as it was; a replay that does not fit is refused on the monitor.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/game.h"
#include "game_folder.h"
#include "old_replay.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "playtest/harness.h"
#include "playtest/script.h"
#include "scene/program.h"
#include "script_text.h"
#include "state/game_state.h"
#include "state/replay_store.h"
#include "state/settings.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// A dump without what only a replay shows: its own section and its label.
std::string WithoutReplayMarks(std::string dump) {
    const size_t section = dump.find("\"replay\": {");
    if (section != std::string::npos) dump.resize(section);
    const size_t label = dump.find(",\n    {\n      \"text\": \"REPLAY\"");
    if (label != std::string::npos) {
        const size_t end = dump.find("\n    }", label + 1);
        dump.erase(label, end + 6 - label);
    }
    return dump;
}

/// What a game is at a moment: counters, clock, balls and blocks.
std::string GameSignature(const TGame& game) {
    std::ostringstream s;
    s.precision(17);
    s << game.GetScore() << ' ' << game.GetLives() << ' ' << game.GetLevel() << ' ' << double(game.LevelClock) << ' '
      << double(game.Bat.X);
    for (const TBall& ball : game.Balls)
        if (ball.Alive) s << " b" << double(ball.X) << ',' << double(ball.Z);
    for (const TBlock* block : game.LevelBlocks) s << (block->InUse ? '1' : '0');
    return s.str();
}

TEST(Replay, AGameOfSeveralLevelsPlaysBackByteForByte) {
    TGameDataFolder folder;
    const fs::path replay = folder.path / "game.rpl";
    const int frames = 30000;
    const int at[3] = {1000, 10000, frames};

    PlaytestOptions record;
    record.dir = folder.path.string();
    record.frames = frames;
    record.seed = 5;
    record.startLevel = 1;
    record.autopilot = true;
    record.recordFile = replay.string();
    for (int f : at) record.dumps.push_back({f, (folder.path / ("a" + std::to_string(f) + ".json")).string()});
    const PlaytestResult recorded = RunPlaytest(record);
    ASSERT_EQ(recorded.exitCode, 0);
    ASSERT_TRUE(recorded.errors.empty());
    EXPECT_GE(recorded.levelsCompleted, 2);
    EXPECT_EQ(recorded.recordedFrames, frames - 1);  // from the frame after the start

    PlaytestOptions play;
    play.dir = folder.path.string();
    play.frames = frames + 2;
    play.seed = 5;
    play.replayFile = replay.string();
    for (int f : at) play.dumps.push_back({f, (folder.path / ("b" + std::to_string(f) + ".json")).string()});
    bool backInTheMenu = false;
    play.onFrame = [&](TProgram& program, int frame) {
        if (frame == frames + 1)
            backInTheMenu = !program.Director.Replays.Playing && program.State.GameState == gsMainMenu;
    };
    const PlaytestResult played = RunPlaytest(play);
    ASSERT_EQ(played.exitCode, 0);
    EXPECT_EQ(played.replayRefusal, "");
    for (int f : at) {
        SCOPED_TRACE(f);
        const std::string a = ReadAll(folder.path / ("a" + std::to_string(f) + ".json"));
        const std::string b = ReadAll(folder.path / ("b" + std::to_string(f) + ".json"));
        ASSERT_FALSE(a.empty());
        EXPECT_NE(b.find("\"playing\": true"), std::string::npos);
        EXPECT_EQ(WithoutReplayMarks(a), WithoutReplayMarks(b));
    }
    EXPECT_TRUE(backInTheMenu);
}

TEST(Replay, AGameRecordedAfterOthersPlaysTheSameInAFreshProgram) {
    TGameDataFolder folder;
    const fs::path replay = folder.path / "late.rpl";
    // The autopilot leaves each level after 1500 frames for a new game: the one recorded last
    // starts on the leftovers of three games before it.
    std::string recordedEnd;
    PlaytestOptions record;
    record.dir = folder.path.string();
    record.frames = 6000;
    record.seed = 9;
    record.startLevel = 2;
    record.autopilot = true;
    record.levelFrames = 1500;
    record.recordFile = replay.string();
    record.onFrame = [&](TProgram& program, int frame) {
        if (frame == 6000) recordedEnd = GameSignature(program.Game);
    };
    const PlaytestResult recorded = RunPlaytest(record);
    ASSERT_EQ(recorded.exitCode, 0);
    ASSERT_GT(recorded.recordedFrames, 1000);
    ASSERT_LT(recorded.recordedFrames, 5000);

    std::string playedEnd;
    PlaytestOptions play;
    play.dir = folder.path.string();
    play.frames = recorded.recordedFrames + 1;
    play.replayFile = replay.string();
    play.onFrame = [&](TProgram& program, int frame) {
        if (frame == recorded.recordedFrames + 1) playedEnd = GameSignature(program.Game);
    };
    const PlaytestResult played = RunPlaytest(play);
    ASSERT_EQ(played.exitCode, 0);
    EXPECT_FALSE(recordedEnd.empty());
    EXPECT_EQ(playedEnd, recordedEnd);
}

TEST(Replay, ANewHighScoreKeepsItsReplayThePushedOffEntryLosesItsClearingRemovesThemAll) {
    TGameDataFolder folder;
    // The normal table ends with Bob, whose replay is there.
    TRecordTables tables;
    FillDefaultRecords(tables, true);
    tables.Tables[1][9].Name.Set("Bob");
    tables.Tables[1][9].Score = 1500;
    ASSERT_TRUE(platform::WriteFileAtomic((folder.path / "data/records.dat").string(), &tables, sizeof tables));
    TReplayHeader bob;
    bob.Difficulty = 1;
    bob.Name = "Bob";
    bob.Score = 1500;
    bob.Seed = 77;
    fs::create_directories(folder.path / "data/replays");
    const fs::path bobFile = folder.path / "data/replays/d1-0000001500-000000000000004d.rpl";  // as the game names it
    const std::vector<uint8_t> bobBytes = EncodeReplay(bob, {});
    ASSERT_TRUE(platform::WriteFileAtomic(bobFile.string(), bobBytes.data(), bobBytes.size()));

    // A game at 9500 left through the exit menu, the name "ada" entered; then the table:
    // entry 2 watched and left with a key, then cleared.
    PlaytestOptions options;
    options.dir = folder.path.string();
    options.frames = 1300;
    options.startLevel = 1;
    options.script = Script(
        "at 10 tap Esc\nat 20 tap Enter\nat 25 tap Enter\n"
        "at 30 type ada\nat 40 tap Enter\nat 45 tap Enter\nat 50 tap Enter\n"
        // the focus into the table, its normal tab, entry 2
        "at 700 tap Up\nat 705 tap Up\nat 710 tap Up\nat 715 tap Right\nat 720 tap Key2\n"
        // back to the clear button, the question, yes
        "at 900 tap Left\nat 905 tap Left\nat 920 tap Enter\nat 1000 tap Left\nat 1020 tap Enter\n");
    bool bobGone = false, watched = false, backOnTheTable = false, cleared = false;
    TReplayHeader ada;
    options.onFrame = [&](TProgram& program, int frame) {
        if (frame == 5) program.Game.SetScore(9500);
        if (frame == 600) {
            EXPECT_EQ(program.Saved.Records.Tables[1][1].Name.Str(), "ada");
            EXPECT_EQ(program.Saved.Records.Tables[1][1].Score, 9500);
            bobGone = !fs::exists(bobFile);
            const std::string kept = ReadAll(FindEntryReplay(program.Saved.Records, 1, 1));
            DecodeReplay(reinterpret_cast<const uint8_t*>(kept.data()), kept.size(), 0, &ada, nullptr);
        }
        // The game was left at once: its replay is a few frames long.
        if (frame == 725) watched = program.Director.Replays.Playing && program.State.GameState == gsPlaying;
        if (frame == 850)
            backOnTheTable = !program.Director.Replays.Playing && program.State.GameState == gsRecordsMenu;
        if (frame == 1200) {
            cleared = program.Saved.Records.Tables[1][1].Name.Str() == "Anonymous";
            EXPECT_EQ(program.State.GameState, gsRecordsMenu);
        }
    };
    const PlaytestResult result = RunPlaytest(options);
    ASSERT_EQ(result.exitCode, 0);
    EXPECT_TRUE(bobGone);
    EXPECT_EQ(ada.Name, "ada");
    EXPECT_EQ(ada.Score, 9500);
    EXPECT_EQ(ada.Difficulty, 1);
    EXPECT_TRUE(watched);
    EXPECT_TRUE(backOnTheTable);
    EXPECT_TRUE(cleared);
    std::error_code error;
    EXPECT_TRUE(fs::is_empty(folder.path / "data/replays", error));
}

TEST(Replay, TheMainMenuLeftAloneForAMinutePlaysTheDemoAndComesBackAsItWas) {
    TGameDataFolder folder;
    ASSERT_TRUE(fs::exists(folder.path / "data/demo.rpl"));
    struct Menu {
        uint8_t state = 0, item = 0, wheelItem = 0, recordsShown = 0;
        long double wheelAngle = 0, monitorY = 0;
        bool music = false;
        TVec3 camera{};
    };
    auto take = [](TProgram& program) {
        Menu m;
        m.state = program.State.GameState;
        m.item = program.Menus.MainMenu.Item;
        m.wheelItem = program.Menus.MainMenu.WheelItem;
        m.wheelAngle = program.Menus.MainMenu.WheelAngle;
        m.monitorY = program.Menus.MainMenu.MonitorY;
        m.recordsShown = program.Scores.RecordsMenu.Shown;
        m.music = iSoundPlaying(program.Assets.MenuMusic) != 0;
        iCameraLocation(program.Assets.Camera, &m.camera);
        return m;
    };
    // The records table brought down, the focus given back to the wheel, then nothing for a
    // minute; Esc ends the demo and does nothing else (in the main menu it would turn the wheel
    // to the exit face).
    PlaytestOptions options;
    options.dir = folder.path.string();
    options.frames = 5300;
    options.script = Script(
        "at 30 tap Right\nat 200 tap Right\nat 380 tap Enter\nat 500 tap Down\nat 510 tap Down\nat 5200 tap Esc\n");
    Menu last, before, after;
    int started = 0;
    bool demoShown = false, stillPlaying = false;
    options.onFrame = [&](TProgram& program, int frame) {
        if (started == 0 && program.Director.Replays.Playing) {
            started = frame;
            before = last;  // the main menu as the demo found it, the frame before
            EXPECT_TRUE(program.Director.Replays.Attract);
        }
        if (started == 0) last = take(program);
        if (frame == 5199) {
            stillPlaying = program.Director.Replays.Playing && program.State.GameState == gsPlaying;
            demoShown = DumpState(program, frame).find("\"text\": \"DEMO\"") != std::string::npos;
        }
        if (frame == 5200) after = take(program);
    };
    const PlaytestResult result = RunPlaytest(options);
    ASSERT_EQ(result.exitCode, 0);
    // 60 s of 13 ms frames after the last key (frame 510).
    EXPECT_GE(started, 510 + 4614);
    EXPECT_LE(started, 510 + 4620);
    EXPECT_TRUE(stillPlaying);
    EXPECT_TRUE(demoShown);
    EXPECT_EQ(before.state, gsMainMenu);
    EXPECT_EQ(after.state, before.state);
    EXPECT_EQ(after.item, before.item);
    EXPECT_EQ(after.wheelItem, before.wheelItem);
    EXPECT_EQ(double(after.wheelAngle), double(before.wheelAngle));
    EXPECT_EQ(double(after.monitorY), double(before.monitorY));
    EXPECT_EQ(after.recordsShown, 1);
    EXPECT_TRUE(after.music);
    EXPECT_EQ(after.camera.x, 0);
    EXPECT_EQ(after.camera.y, 10);
    EXPECT_EQ(after.camera.z, 0);
}

TEST(Replay, AReplayDownloadedIntoTheReplaysFolderIsWhatTheIdleMenuPlays) {
    TGameDataFolder folder;
    std::ifstream in(folder.path / "data/demo.rpl", std::ios::binary);
    const std::vector<uint8_t> demo((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TReplayHeader header;
    std::vector<uint8_t> body;
    ASSERT_EQ(DecodeReplay(demo.data(), demo.size(), 0, &header, &body), TReplayRefusal::None);
    header.Seed ^= 0x5eed;  // told apart from the shipped demo by its seed
    const std::vector<uint8_t> downloaded = EncodeReplay(header, body);
    PlaytestOptions options;
    options.dir = folder.path.string();
    options.frames = 8;
    uint64_t played = 0;
    bool kept = false;
    options.onFrame = [&](TProgram& program, int frame) {
        if (frame == 2) {
            const std::string path = ReplayFolder() + "/7.rpl";  // as the page's download is named
            fs::create_directories(ReplayFolder());
            ASSERT_TRUE(platform::WriteFileAtomic(path, downloaded.data(), downloaded.size()));
            PruneReplays(program.Saved.Records);  // as after a new entry: a player's file stays
            kept = fs::exists(path);
            program.Director.IdleUnits = TReplayDirector::kAttractIdleUnits;  // the minute gone by
        }
        if (played == 0 && program.Director.Replays.Playing) played = program.Director.Replays.LoadedHeader().Seed;
    };
    ASSERT_EQ(RunPlaytest(options).exitCode, 0);
    EXPECT_TRUE(kept);
    EXPECT_EQ(played, header.Seed);
}

TEST(Replay, TheShippedDemoPlaysOnTheShippedLevels) {
    TGameDataFolder folder;
    PlaytestOptions options;
    options.dir = folder.path.string();
    options.frames = 300;
    options.replayFile = (folder.path / "data/demo.rpl").string();
    bool playing = false;
    options.onFrame = [&](TProgram& program, int frame) {
        if (frame == 300)
            playing = program.Director.Replays.Playing && program.State.GameState == gsPlaying &&
                      program.Game.GetLevel() == 1;
    };
    const PlaytestResult result = RunPlaytest(options);
    EXPECT_EQ(result.replayRefusal, "");
    EXPECT_TRUE(playing);
}

TEST(Replay, AReplayThatDoesNotFitIsRefusedOnTheMonitorAndNothingElseChanges) {
    TReplayHeader entry;
    entry.Difficulty = 0;
    entry.Name = "Anonymous0";  // the easy table's best, as the first start writes it
    entry.Score = 10000;
    const struct {
        const char* name;
        uint32_t levelCrc;  ///< 0: this build's
        /// 0 none, 1 a byte of the body's header changed, 2 a newer version, 3 another set's,
        /// 4 written by version 1 (it fits: it plays)
        int damage;
        const char* message;
    } cases[] = {
        {"damaged", 0, 1, "Replay damaged"},
        {"another level set", 0, 3, "Replay of another level set"},
        {"another level file", 0x12345678, 0, "Replay of other levels"},
        {"a newer version", 0, 2, "Replay too new"},
        {"an old replay of the shipped set", 0, 4, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TGameDataFolder folder;
        TReplayHeader header = entry;
        header.LevelFileCrc = c.levelCrc;
        if (c.levelCrc == 0) {
            const std::string level = ReadAll(folder.path / "data/Levels.dat");
            header.LevelFileCrc = Crc32(reinterpret_cast<const uint8_t*>(level.data()), level.size());
        }
        if (c.damage == 3) header.LevelSet = "Moss Garden";
        std::vector<uint8_t> file = EncodeReplay(header, {});
        if (c.damage == 1) file[13] ^= 0x40;
        if (c.damage == 2) file[4] = uint8_t(kReplayVersion + 1);
        if (c.damage == 4) file = AsVersionOne(file);
        fs::create_directories(folder.path / "data/replays");
        ASSERT_TRUE(platform::WriteFileAtomic((folder.path / "data/replays/x.rpl").string(), file.data(), file.size()));
        const fs::path log = folder.path / "log.txt";
        platform::SetLogFile(log.string());

        // The records table with the focus, then its first entry asked for.
        PlaytestOptions options;
        options.dir = folder.path.string();
        options.frames = 640;
        options.script =
            Script("at 30 tap Right\nat 200 tap Right\nat 380 tap Enter\nat 520 tap Up\nat 600 tap Key1\n");
        std::string before, after, message;
        uint8_t stateBefore = 0, stateAfter = 0;
        bool played = false;
        auto steady = [](TProgram& program, int frame) {
            // What a refusal must leave alone: the state, the tables, the records menu, the game.
            std::string dump = DumpState(program, frame);
            const size_t records = dump.find("\"records\": [");
            const size_t background = dump.find("\"background\": {");
            const size_t game = dump.find("\"game\": {");
            const size_t menus = dump.find("\"menus\": {");
            const size_t recordsMenu = dump.find("\"records\": {", menus);
            const size_t nameEntry = dump.find("\"name_entry\": {", menus);
            return dump.substr(records, background - records) + dump.substr(game, menus - game) +
                   dump.substr(recordsMenu, nameEntry - recordsMenu);
        };
        options.onFrame = [&](TProgram& program, int frame) {
            if (frame == 599) {
                before = steady(program, frame);
                stateBefore = program.State.GameState;
            }
            if (frame >= 600) played = played || program.Director.Replays.Playing;
            if (frame == 630) {
                after = steady(program, frame);
                stateAfter = program.State.GameState;
                message = program.Scores.ReplayMessageSeconds > 0 ? program.Scores.ReplayMessage : "";
            }
        };
        const PlaytestResult result = RunPlaytest(options);
        platform::SetLogFile("");
        ASSERT_EQ(result.exitCode, 0);
        EXPECT_EQ(played, *c.message == 0);
        if (played) continue;
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(stateBefore, gsRecordsMenu);
        EXPECT_EQ(stateAfter, gsRecordsMenu);
        // The fades of a menu that holds still are at rest by now: the two moments read alike.
        EXPECT_EQ(after, before);
        EXPECT_NE(ReadAll(log).find(std::string("refused: ") + c.message), std::string::npos);
        EXPECT_TRUE(fs::exists(folder.path / "data/replays/x.rpl"));
    }
}

}  // namespace
