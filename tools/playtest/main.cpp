// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// playtest: runs the game with a fake clock, a fixed seed and scripted input.
// Usage in docs/playtest.md.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "playtest/harness.h"
#include "playtest/screen_layout.h"
#include "playtest/script.h"

namespace {

int Usage(const char* why) {
    std::fprintf(stderr,
                 "playtest: %s\n"
                 "usage: playtest [--dir DIR] [--save-dir DIR] [--render] [--frames N] [--frame-ms N] [--seed N]\n"
                 "                [--script FILE] [--start-level N] [--level-sets DIR] [--dump FRAME:FILE.json]...\n"
                 "                [--screenshot FRAME:FILE.png]... [--regions]\n"
                 "                [--autopilot] [--difficulty 0|1|2] [--level-frames N]\n"
                 "                [--sound] [--real-time] [--replay FILE] [--record FILE]\n"
                 "                [--wander SEED] [--watchdog SECONDS] [--layout FRAME]...\n",
                 why);
    return 2;
}

// Takes a decimal number only if it fills the whole text and lies in min..max: "12x" fails because
// `*end` is 'x', and an empty text because `end` never moves. strtoll clamps a number too big for
// it, so such input fails every range whose max is below that clamp. `*value` is written even when
// the result is false.
bool ParseNumber(const char* text, long long min, long long max, long long* value) {
    char* end = nullptr;
    *value = std::strtoll(text, &end, 10);
    return end != text && *end == 0 && *value >= min && *value <= max;
}

// Splits FRAME:FILE at the first colon, so the file name may hold further colons. "120:out/a.json"
// gives frame 120 and the file out/a.json below the current folder. `out` is left alone when the
// text is refused.
bool ParseFrameFile(const char* text, std::pair<int, std::string>* out) {
    const std::string arg = text;
    const size_t colon = arg.find(':');
    // The second test refuses "120:", where the colon is the last character and no file name
    // follows.
    if (colon == std::string::npos || colon + 1 >= arg.size()) return false;
    long long frame = 0;
    // Frames count from 1, so "0:a.json" is refused here, and so is ":a.json", whose number is
    // empty.
    if (!ParseNumber(arg.substr(0, colon).c_str(), 1, 100000000, &frame)) return false;
    // Relative files are written relative to the folder playtest was started in.
    std::filesystem::path file = arg.substr(colon + 1);
    if (file.is_relative()) file = std::filesystem::current_path() / file;
    *out = {int(frame), file.string()};
    return true;
}

/// What the command line asks for: the run, and the frames after which to check the layout.
struct CommandLine {
    PlaytestOptions options;
    std::vector<int> layoutFrames;
};

/// The options that take no value; false for any other argument.
bool ReadFlag(const std::string& arg, PlaytestOptions& options) {
    if (arg == "--render") {
        options.render = true;
    } else if (arg == "--sound") {
        options.sound = true;
    } else if (arg == "--real-time") {
        options.realTime = true;
    } else if (arg == "--regions") {
        options.regions = true;
    } else if (arg == "--autopilot") {
        options.autopilot = true;
    } else {
        return false;
    }
    return true;
}

/// Reads and parses the script of --script: 0, or the exit code of the usage message.
int ReadScriptFile(const char* path, PlaytestOptions& options) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return Usage("cannot read the script");
    std::stringstream text;
    text << file.rdbuf();
    std::string why;
    if (!ParseScript(text.str(), &options.script, &why)) return Usage(why.c_str());
    return 0;
}

/// An option with a value, argv[i] and the value after it (i is moved onto the value): 0 when
/// understood, else the exit code of the usage message.
int ReadValuedOption(int argc, char** argv, int& i, CommandLine& line) {
    PlaytestOptions& options = line.options;
    const std::string arg = argv[i];
    if (i + 1 >= argc) return Usage(("unknown or incomplete option " + arg).c_str());
    long long number = 0;
    if (arg == "--layout") {
        if (!ParseNumber(argv[++i], 1, 100000000, &number)) return Usage("--layout takes a frame");
        line.layoutFrames.push_back(int(number));
    } else if (arg == "--wander") {
        if (!ParseNumber(argv[++i], 0, INT64_MAX, &number)) return Usage("--wander takes a seed");
        options.wander = true;
        options.wanderSeed = uint64_t(number);
    } else if (arg == "--watchdog") {
        if (!ParseNumber(argv[++i], 0, 86400, &number)) return Usage("--watchdog takes seconds");
        options.watchdogSeconds = int(number);
    } else if (arg == "--level-frames") {
        if (!ParseNumber(argv[++i], 0, 100000000, &number)) return Usage("--level-frames takes a number");
        options.levelFrames = int(number);
    } else if (arg == "--difficulty") {
        if (!ParseNumber(argv[++i], 0, 2, &number)) return Usage("--difficulty takes 0, 1 or 2");
        options.difficulty = int(number);
    } else if (arg == "--dir") {
        options.dir = std::filesystem::absolute(argv[++i]).string();
    } else if (arg == "--save-dir") {
        options.saveDir = std::filesystem::absolute(argv[++i]).string();
        std::error_code made;
        std::filesystem::create_directories(options.saveDir, made);
    } else if (arg == "--frames") {
        if (!ParseNumber(argv[++i], 1, 100000000, &number)) return Usage("--frames takes a positive number");
        options.frames = int(number);
    } else if (arg == "--frame-ms") {
        if (!ParseNumber(argv[++i], 0, 60000, &number)) return Usage("--frame-ms takes 0..60000");
        options.frameMs = int(number);
    } else if (arg == "--seed") {
        if (!ParseNumber(argv[++i], 0, INT64_MAX, &number)) return Usage("--seed takes a number");
        options.seed = uint64_t(number);
    } else if (arg == "--start-level") {
        if (!ParseNumber(argv[++i], 1, 100000, &number)) return Usage("--start-level takes a level number");
        options.startLevel = int(number);
    } else if (arg == "--level-sets") {
        options.levelSetFolders.push_back(std::filesystem::absolute(argv[++i]).string());
    } else if (arg == "--replay" || arg == "--record") {
        (arg == "--replay" ? options.replayFile : options.recordFile) = std::filesystem::absolute(argv[++i]).string();
    } else if (arg == "--script") {
        return ReadScriptFile(argv[++i], options);
    } else if (arg == "--dump" || arg == "--screenshot") {
        std::pair<int, std::string> item;
        if (!ParseFrameFile(argv[++i], &item)) return Usage((arg + " takes FRAME:FILE").c_str());
        (arg == "--dump" ? options.dumps : options.screenshots).push_back(item);
    } else {
        return Usage(("unknown or incomplete option " + arg).c_str());
    }
    return 0;
}

/// 0 when every argument was understood, else the exit code of the usage message.
int ParseArguments(int argc, char** argv, CommandLine& line) {
    // The game's files are beside playtest unless --dir says otherwise.
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) line.options.dir = exe.parent_path().string();
    for (int i = 1; i < argc; ++i) {
        if (ReadFlag(argv[i], line.options)) continue;
        if (const int usage = ReadValuedOption(argc, argv, i, line)) return usage;
    }
    return 0;
}

/// The layout check after each frame asked for: its faults, or that all is in place; each
/// fault counted in *faultCount, which must outlive the run.
void CheckLayoutAfter(CommandLine& line, int* faultCount) {
    if (line.layoutFrames.empty()) return;
    line.options.onFrame = [&layoutFrames = line.layoutFrames, &layoutFaults = *faultCount](TProgram& program,
                                                                                            int frame) {
        if (std::find(layoutFrames.begin(), layoutFrames.end(), frame) == layoutFrames.end()) return;
        const std::vector<std::string> faults = LayoutFaults(ScreenLayout(program));
        for (const std::string& f : faults) std::printf("layout %d: %s\n", frame, f.c_str());
        if (faults.empty()) std::printf("layout %d: in place\n", frame);
        layoutFaults += int(faults.size());
    };
}

void PrintResult(const PlaytestOptions& options, const PlaytestResult& result) {
    for (const std::string& error : result.errors) std::fprintf(stderr, "playtest: %s\n", error.c_str());
    if (options.wander)
        std::printf("opened: %zu links\n", result.opened.size());
    else
        for (const std::string& target : result.opened) std::printf("opened: %s\n", target.c_str());
    std::printf("frames: %d\nexit code: %d\n", result.framesRun, result.exitCode);
    if (options.autopilot)
        std::printf("autopilot: %lld frames played, %d levels completed, %d games ended, faults: %s\n",
                    result.autopilotFrames, result.levelsCompleted, result.gamesEnded,
                    result.firstFault.empty() ? "none" : result.firstFault.c_str());
    if (!options.replayFile.empty())
        std::printf("replay: %s\n",
                    result.replayRefusal.empty() ? "played" : ("refused: " + result.replayRefusal).c_str());
    if (!options.recordFile.empty())
        std::printf("recorded: %d frames, %d bytes\n", result.recordedFrames, result.recordedBytes);
}

/// The wandering's report and whether it found a fault.
bool WanderFaulted(const PlaytestOptions& options, const PlaytestResult& result) {
    std::fputs(result.wanderReport.c_str(), stdout);
    // The program must still be running when the window is closed, and take the close.
    bool fault = result.wanderFault;
    if (result.framesRun < options.frames) {
        std::printf("wander: FAULT: the program ended by itself after %d frames\n", result.framesRun);
        fault = true;
    } else if (result.framesRun > options.frames + 1) {
        std::printf("wander: FAULT: the program did not take the window's close (%d frames more)\n",
                    result.framesRun - options.frames);
        fault = true;
    }
    return fault;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine line;
    if (const int usage = ParseArguments(argc, argv, line)) return usage;
    int layoutFaults = 0;
    CheckLayoutAfter(line, &layoutFaults);
    const PlaytestOptions& options = line.options;
    const PlaytestResult result = RunPlaytest(options);
    PrintResult(options, result);
    if (options.wander && WanderFaulted(options, result)) return 4;
    // The program's own exit code, unless the harness could not do what it was asked.
    if (!result.errors.empty()) return 3;
    if (layoutFaults > 0) return 5;
    return result.replayRefusal.empty() ? result.exitCode : 4;
}
