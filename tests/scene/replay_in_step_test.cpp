// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Replays stay in step with their games whatever happens to the window and the pad while they
// are recorded: the focus lost and regained, the game paused, the window minimised and
// restored, the engine opened again in full screen, the pad pulled out and plugged in. Each
// game is recorded, played back, and its game compared frame by frame with the recording:
// the game's whole dump, its printed lines and its state, byte for byte. The same for a few
// games of the menu wanderer, which does all of that at random.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game_folder.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "playtest/harness.h"
#include "playtest/script.h"
#include "scene/program.h"
#include "script_text.h"
#include "state/settings.h"

namespace {

namespace fs = std::filesystem;

/// The dump's text without the pools' records that are not in use (a ball not alive, a bonus,
/// an enemy or a missile not active, a block not in use): what earlier games left in them
/// plays no part until they are used again, and then they show.
std::string InUseOnly(const std::string& text) {
    std::string kept, record;
    int depth = 0;  // inside a record: its nesting
    bool unused = false;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end + 1 - at);
        at = end + 1;
        const size_t first = line.find_first_not_of(' ');
        const std::string word = first == std::string::npos ? "" : line.substr(first);
        if (depth == 0 && (word == "{\n" || word == "{")) {
            depth = 1;
            record = line;
            unused = false;
            continue;
        }
        if (depth == 0) {
            kept += line;
            continue;
        }
        record += line;
        if (word.rfind("\"alive\": 0,", 0) == 0 || word.rfind("\"active\": 0,", 0) == 0 ||
            word.rfind("\"in_use\": 0,", 0) == 0)
            unused = true;
        if (!word.empty() && word.back() == '\n' && word.size() >= 2 && word[word.size() - 2] == '{') ++depth;
        if (!word.empty() && word[0] == '}') --depth;
        if (depth == 0 && !unused) kept += record;
    }
    return kept;
}

/// What a frame of a game is, as the dump has it: the state, the game's section with the
/// records in use, and the printed lines (without the replay's label). The menus, the
/// settings and the tables are left out: a wanderer's game begins on menus a fresh program
/// does not share.
std::string GamePart(const std::string& dump) {
    auto slice = [&](const char* from, const char* to) {
        const size_t a = dump.find(from);
        const size_t b = dump.find(to, a == std::string::npos ? 0 : a);
        return a == std::string::npos || b == std::string::npos ? std::string() : dump.substr(a, b - a);
    };
    std::string part = slice("\"GameState\"", "\n") + InUseOnly(slice("\"game\": {", "\"menus\": {"));
    std::string texts = slice("\"texts\": [", "\"replay\": {");
    const size_t label = texts.find("\"text\": \"REPLAY\"");
    if (label != std::string::npos) {
        // The label is printed last: it goes with the comma before it.
        size_t open = texts.rfind('{', label);
        const size_t close = texts.find('}', label);
        while (open > 0 && (texts[open - 1] == ' ' || texts[open - 1] == '\n')) --open;
        if (open > 0 && texts[open - 1] == ',') --open;
        texts.erase(open, close + 1 - open);
    }
    return part + texts;
}

/// The frames of one game: a hash of each, and the whole of the one asked for.
struct TGameFrames {
    std::vector<size_t> hashes;
    int captureAt = -1;  ///< index of the frame to keep whole
    std::string captured;

    void Add(const TProgram& program, int frame) {
        const std::string part = GamePart(DumpState(program, frame));
        if (int(hashes.size()) == captureAt) captured = part;
        hashes.push_back(std::hash<std::string>{}(part));
    }
};

/// The first line where two frames differ, with a few lines after it.
std::string FirstDifference(const std::string& a, const std::string& b) {
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    const size_t line = a.rfind('\n', at) == std::string::npos ? 0 : a.rfind('\n', at) + 1;
    return "recorded: " + a.substr(line, 300) + "\nreplayed: " + b.substr(line, 300);
}

struct TRun {
    PlaytestOptions options;
    /// Called after every frame before the frames are taken (to act on the program).
    std::function<void(TProgram&, int)> act;
};

/// Runs `options` in a copy of its folder as the folder is now, the folder left as it was: a
/// run saves its settings, its tables and its games' replays there, and a later run from the
/// same folder (the run again for a frame kept whole, a replay) would start from them.
PlaytestResult RunInCopyOfFolder(PlaytestOptions options) {
    const fs::path folder = options.dir;
    const fs::path copy = folder.string() + "-run";
    std::error_code ignored;
    fs::remove_all(copy, ignored);
    fs::copy(folder, copy, fs::copy_options::recursive);
    options.dir = copy.string();
    const PlaytestResult result = RunPlaytest(options);
    fs::current_path(folder.parent_path());
    fs::remove_all(copy, ignored);
    return result;
}

/// A game of a run: its replay and its frames.
struct TRecordedGame {
    std::vector<uint8_t> file;
    TGameFrames frames;
    bool open = true;  ///< still being recorded
};

/// Runs `run` and keeps every game it recorded, as its replay and its frames; frame
/// `captureAt` of game `captureGame` is kept whole.
std::vector<TRecordedGame> RecordedGames(const TRun& run, int captureGame = -1, int captureAt = -1) {
    std::vector<TRecordedGame> games;
    PlaytestOptions options = run.options;
    options.onFrame = [&](TProgram& program, int frame) {
        if (run.act) run.act(program, frame);
        const bool recording = program.Director.Replays.Recording();
        if (recording && program.Director.Replays.RecordedHeader().Frames == 1) {
            games.emplace_back();
            if (int(games.size()) - 1 == captureGame) games.back().frames.captureAt = captureAt;
        }
        if (games.empty() || !games.back().open) return;
        TRecordedGame& game = games.back();
        if (recording) game.frames.Add(program, frame);
        if (!recording || frame == options.frames) {
            game.file = program.Director.Replays.RecordedFile();
            game.open = false;
        }
    };
    const PlaytestResult result = RunInCopyOfFolder(options);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.errors.empty());
    return games;
}

/// Plays `file` in a program started as `run` starts its own (`act` runs in it too) and keeps
/// the frames of its game; frame `captureAt` whole.
TGameFrames ReplayedFrames(const TRun& run, const std::vector<uint8_t>& file, int frames, int captureAt = -1) {
    const fs::path path = fs::path(run.options.dir) / "game.rpl";
    EXPECT_TRUE(platform::WriteFileAtomic(path.string(), file.data(), file.size()));
    TGameFrames played;
    played.captureAt = captureAt;
    PlaytestOptions options = run.options;
    options.wander = false;
    options.autopilot = false;
    options.startLevel = 0;
    options.script.clear();
    options.replayFile = path.string();
    options.frames = frames + 4;
    options.onFrame = [&](TProgram& program, int frame) {
        if (run.act) run.act(program, frame);
        if (program.Director.Replays.Playing && frame >= 2) played.Add(program, frame);
    };
    const PlaytestResult result = RunInCopyOfFolder(options);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.replayRefusal, "");
    return played;
}

/// Records the games of `record`, plays each back and compares every frame. Returns the frames
/// compared.
int ExpectInStep(const TRun& record) {
    const std::vector<TRecordedGame> games = RecordedGames(record);
    int compared = 0;
    for (size_t g = 0; g < games.size(); ++g) {
        SCOPED_TRACE("game " + std::to_string(g + 1));
        const std::vector<size_t>& recorded = games[g].frames.hashes;
        const TGameFrames played = ReplayedFrames(record, games[g].file, int(recorded.size()));
        EXPECT_EQ(played.hashes.size(), recorded.size());
        for (size_t k = 0; k < recorded.size() && k < played.hashes.size(); ++k) {
            if (recorded[k] == played.hashes[k]) continue;
            const std::string a = RecordedGames(record, int(g), int(k))[g].frames.captured;
            const std::string b = ReplayedFrames(record, games[g].file, int(recorded.size()), int(k)).captured;
            if (const char* keep = std::getenv("BM_KEEP_STEP_DUMPS")) {
                std::ofstream(std::string(keep) + ".recorded") << a;
                std::ofstream(std::string(keep) + ".replayed") << b;
            }
            ADD_FAILURE() << "out of step at frame " << k + 1 << " of the game:\n" << FirstDifference(a, b);
            break;
        }
        compared += int(recorded.size());
    }
    return compared;
}

/// The game's folder set to full screen, as the options menu saves it: every run in it starts
/// in full screen.
void SaveFullScreen(const fs::path& folder) {
    TSavedData saved;
    fs::current_path(folder);
    saved.LiveSettings = TSettings{};
    saved.LiveSettings.Windowed = 0;
    EXPECT_TRUE(saved.SaveLiveSettings());
    fs::current_path(folder.parent_path());
}

TEST(ReplayInStep, TheWindowAndThePadComingAndGoingDoNotPutAReplayOutOfStep) {
    struct Case {
        const char* name;
        const char* script;
        bool fullScreen;
    };
    // P resumes a game the focus or the pad paused; the autopilot plays on from there.
    const Case cases[] = {
        {"focus lost and regained", "at 400 focus out\nat 520 focus in\nat 560 tap P\n", false},
        {"minimised and restored", "at 400 minimize\nat 700 restore\nat 760 tap P\n", false},
        {"paused", "at 300 tap P\nat 420 tap P\nat 900 tap Pause\nat 905 tap Pause\n", false},
        {"pad unplugged and plugged in", "at 300 plug\nat 400 unplug\nat 500 plug\nat 520 pad start\n", false},
        {"focus lost in full screen: the engine opened again", "at 400 focus out\nat 430 focus in\nat 480 tap P\n",
         true},
        {"the minimise key in full screen", "at 400 tap F12\nat 430 restore\nat 480 tap P\n", true},
        // The pointer swept sideways in the game's last frame of play, then the game left: the
        // next game (the autopilot's) starts with the bat at rest all the same.
        {"a game left with the pointer moving, then another", "at 600 move 0.3 0.5\nat 601 tap Esc\nat 610 tap Enter\n",
         false},
        // The blocks made again with the engine in the first game play the second as a fresh
        // program's do.
        {"the engine opened again in one game, then another game",
         "at 400 focus out\nat 430 focus in\nat 480 tap P\nat 600 tap Esc\nat 610 tap Enter\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TGameDataFolder folder;
        TRun run;
        run.options.dir = folder.path.string();
        run.options.frames = 2400;
        run.options.seed = 11;
        run.options.autopilot = true;  // starts a game from the main menu and plays it
        run.options.script = Script(c.script);
        if (c.fullScreen) SaveFullScreen(folder.path);
        EXPECT_GE(ExpectInStep(run), 2000);
    }
}

TEST(ReplayInStep, GamesOfTheMenuWandererPlayBackByteForByte) {
    // Every game of two wandering runs, recorded as the wanderer played it: random keys,
    // pointer and pad, the pause, the focus lost, the window minimised, the pad unplugged,
    // the options' display changes (in the menus) before it.
    int compared = 0;
    for (uint64_t seed : {3u, 13u}) {
        SCOPED_TRACE(seed);
        TGameDataFolder folder;
        TRun run;
        run.options.dir = folder.path.string();
        run.options.frames = 12000;
        run.options.seed = seed;
        run.options.wander = true;
        run.options.wanderSeed = seed;
        run.options.recordFile = (folder.path / "last.rpl").string();  // the wanderer's games as replays keep them
        compared += ExpectInStep(run);
    }
    EXPECT_GE(compared, 4000);
}

}  // namespace
