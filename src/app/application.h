// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The program from start to end, as the entry point runs it: saved files, window setup, the
// main loop, then "play.url" handed to the desktop. Backends are chosen before the call.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "levels/level_set.h"
#include "levels/level_set_list.h"

class TProgram;

/// Called once after every run phase (after i3ImpactRunEnd), with the program and `user`. The
/// playtest harness drives the clock and the input from it.
using FrameHook = void (*)(TProgram& program, void* user);
struct TFrameHook {
    FrameHook Call = nullptr;  ///< null: none
    void* User = nullptr;
};

/// What the command line changes for one run.
struct TLaunch {
    int windowed = -1;  ///< 1 a window, 0 full screen, -1 as the settings say
    int level = 0;      ///< above 0: a new game (normal difficulty) straight at this level
    /// Not empty: the level source the game plays and reloads when it changes (--watch).
    std::string watchFile;
    /// The window at the classic 806 x 606 whatever the screen or the size kept from the last
    /// run, and its size not kept (the playtest harness: pictures of one size on any screen).
    bool classicWindow = false;
    /// The program's random generator starts from this seed (the entry point's from the
    /// performance counter, the playtest harness's fixed).
    uint64_t seed = 0;
    /// After every run phase (the playtest harness).
    TFrameHook frameHook;
    /// Where the start-game menu's level sets are looked for; none: the shipped set alone.
    levels::SetPlaces setPlaces;
    /// The set --levels named, read and playable: chosen from the start.
    std::optional<levels::LoadedSet> levelSet;
};

/// Exit code of a run whose window or engine could not be opened.
constexpr int kExitStartFailed = 1;

/// Returns the process exit code: 0, or kExitStartFailed when the main loop could not open its
/// window and engine. Main thread only; may run again once it has returned.
int RunApplication(const TLaunch& launch = {});
