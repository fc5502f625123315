// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The level designer's loop (--watch): a level source looked at a few times a second while a
// game plays; a changed file is compiled and checked, and the level in play starts again on
// it. A file that does not compile leaves the last good set playing and its first error on
// the screen; an unfair set plays, its fairness verdict on the screen beside it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/game.h"
#include "scene/replay_director.h"
#include "state/game_state.h"

/// What one look at the watched file found.
enum class TWatchLook : uint8_t {
    Unchanged,  ///< same time and size as at the last look: nothing read
    Reloaded,   ///< read, compiled and handed to the game (fair or not)
    Refused,    ///< read (or not readable) and not compiled: the last good set plays on
};

class TLevelWatch {
public:
    /// Frame time between two looks at the file, in 0.1 ms (a quarter of a second).
    static constexpr uint32_t kLookUnits = 2500;
    /// A level source larger than this is refused unread.
    static constexpr uint64_t kMaxSourceBytes = uint64_t(4) << 20;
    /// Room for one line on the screen, the ending zero included.
    static constexpr size_t kLineChars = 96;

    /// `state`, `game` and `director` are the program's and outlive the watch.
    TLevelWatch(TProgramState& state, TGame& game, TReplayDirector& director);
    TLevelWatch(const TLevelWatch&) = delete;
    TLevelWatch& operator=(const TLevelWatch&) = delete;

    /// Starts watching the level source at `path` (absolute, or under the working folder as
    /// it is now) and compiles it at once: the game plays it from its next level start. When
    /// it does not compile, the set the game had (the shipped one) plays and the error shows.
    /// Before the first game; false when the first compile was refused.
    bool Watch(const std::string& path);
    bool Watching() const { return !file_.empty(); }

    /// One frame of the frame step with `frameUnits` of frame time (0.1 ms): every
    /// kLookUnits of a game in play the file is looked at, and a reload starts the level in
    /// play again at the end of the frame step. Nothing is looked at in the menus, in a
    /// pause, in a replay or after the game is over: the first look of the next play does it.
    void Step(uint32_t frameUnits);
    /// A look at the file now: a stat, and the reading, compiling and checking only when its
    /// time or size changed. The new set goes to `TGame::LevelSetBytes`; the level is not
    /// started again here (Step does that).
    TWatchLook Look();

    /// The watch's lines at the top of the field (the frame step has hidden the last
    /// frame's): the verdict, and the last compile error in a warning colour. In a game's
    /// states only; allocates nothing.
    void Print(iHandle font) const;

    /// "name: fair", or the first problem of the set in play and how many there are.
    const char* VerdictLine() const { return verdict_; }
    /// The first error of the last compile that was refused; empty after a good one.
    const char* ErrorLine() const { return error_; }
    /// Reloads so far (the start's compile counts when it was good).
    int Reloads() const { return reloads_; }

private:
    /// Reads, compiles and checks the file; the bytes to the game or the error kept.
    TWatchLook Reload();
    void Refuse(const std::string& error);
    void KeepVerdict(const std::vector<std::string>& problems);

    TProgramState& state_;
    TGame& game_;
    TReplayDirector& director_;

    std::filesystem::path file_;  ///< made once: a look builds no path
    std::string name_;            ///< the file's name, as the messages show it
    bool seen_ = false;           ///< the stamp below is of a file that was there
    std::filesystem::file_time_type time_{};
    uintmax_t size_ = 0;
    uint32_t sinceLook_ = 0;  ///< frame time since the last look, 0.1 ms
    int reloads_ = 0;
    bool fair_ = true;  ///< the set in play passed the fairness check
    char verdict_[kLineChars] = {};
    char error_[kLineChars] = {};
};

/// `text` as a line the screen can show in `out` (of `size` characters, the zero included):
/// every byte outside printable ASCII a '?', cut with "..." when it is longer.
void ScreenLine(const std::string& text, char* out, size_t size);
