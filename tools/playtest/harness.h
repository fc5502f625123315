// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The playtest harness: runs the real program (RunApplication, hence RunMainLoop) with a fake
// clock advanced a fixed step per frame, a fixed random seed and scripted input; writes JSON
// dumps and screenshots at chosen frames and closes the window after a number of frames.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/internal/backend.h"
#include "playtest/script.h"

class TFrontEnd;
class TProgram;

struct PlaytestOptions {
    std::string dir;      ///< working folder (holds data/ and sound/); empty: the current one
    bool render = false;  ///< OpenGL renderer on a real window; else the headless backends
    /// With `render`: makes the renderer instead of the GL one (a measuring wrapper round it).
    std::function<std::unique_ptr<engine::RenderBackend>()> makeRender;
    /// Sound through SDL2_mixer instead of the silent backend (an audio driver is needed;
    /// SDL's "dummy" driver will do).
    bool sound = false;
    /// The platform's own clock instead of the fake one: frames are paced in real time, as
    /// for a player (measuring). Scripts, dumps and screenshots still count frames.
    bool realTime = false;
    /// When set, the files the game writes (settings, records, server settings, log) go to
    /// this folder instead of beside the data, as an installed game's go to the player's.
    std::string saveDir;
    int frameMs = 13;  ///< fake-clock step per frame
    uint64_t seed = 1;
    std::vector<ScriptAction> script;
    int frames = 600;                                      ///< after this many run phases the window is closed
    std::vector<std::pair<int, std::string>> dumps;        ///< frame, JSON file
    std::vector<std::pair<int, std::string>> screenshots;  ///< frame, PNG file
    /// Screenshots also show the outlines of the pointer regions live at their frame.
    bool regions = false;
    /// When above 0: after the first frame, a new game (difficulty 1) jumps straight into this
    /// level, as if the player had reached it (for looking at levels).
    int startLevel = 0;
    /// Folders of level sets for the start-game menu to choose from, as the player's levels/
    /// (none: the shipped set alone, as the tests' pictures and dumps expect).
    std::vector<std::string> levelSetFolders;
    /// Difficulty 0..2 of the game --start-level begins.
    int difficulty = 1;
    /// A player keeps the bat under the ball, fires, catches bonuses; after a game ends it
    /// starts a new one at the level reached (at level 1 after the last level was won).
    bool autopilot = false;
    /// With the autopilot: a level still on after this many frames of play is left for a new
    /// game on the next one (after the last, the first), so long runs see every level. 0: never.
    int levelFrames = 0;
    /// A replay file played from the first frame on (--replay).
    std::string replayFile;
    /// The replay of the run's last game is written here, as soon as the game ends, or at the
    /// last frame while it is still on (--record).
    std::string recordFile;
    /// Menu wandering (playtest/wander.h): random input from this seed steered through every
    /// menu, the whole state checked after every frame.
    bool wander = false;
    uint64_t wanderSeed = 1;
    /// While wandering: a program that gives no frame for this many seconds ends the process
    /// with exit code 4 (0: no watch).
    int watchdogSeconds = 120;
    /// Called after each run phase with the frame number, before the harness's own work
    /// (tests act on the program from here).
    std::function<void(TProgram& program, int frame)> onFrame;
};

struct PlaytestResult {
    int exitCode = 0;                 ///< what the program returned
    int framesRun = 0;                ///< run phases seen
    std::vector<std::string> opened;  ///< what the program asked the desktop to open
    std::vector<std::string> errors;  ///< dumps or screenshots that could not be written
    long long autopilotFrames = 0;    ///< with the autopilot: frames it played
    int levelsCompleted = 0;          ///< levels it completed
    int gamesEnded = 0;               ///< games that ended
    std::string firstFault;           ///< the first fault it saw in the field (empty: none)
    std::string replayRefusal;        ///< why --replay's file was not played (empty: it was)
    int recordedFrames = 0;           ///< --record: frames of the replay written last
    int recordedBytes = 0;            ///< --record: its size in bytes
    std::string wanderReport;         ///< while wandering: Wanderer::Report
    bool wanderFault = false;         ///< the wanderer found a fault
};

/// Runs the program from start to end. May be called again once it has returned: every run
/// makes its own program and tears it down.
PlaytestResult RunPlaytest(const PlaytestOptions& options);

/// The whole dump document of `program` at the present moment.
std::string DumpState(const TProgram& program, int frame);

/// Saves a picture of the next presented frame; false with a reason when not available.
/// With `regions`, the pointer regions of those menus live now are outlined on it once it is
/// written (FinishRegionOverlays).
bool RequestPlaytestScreenshot(const std::string& path, std::string* why, TFrontEnd* regions = nullptr);
/// Draws the pending region outlines onto the screenshots written since they were asked for.
/// False with a reason for a file that could not be read or written again.
bool FinishRegionOverlays(std::string* why);
