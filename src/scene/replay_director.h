// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The replay director: every game is recorded from its start to its end at the point where
// input enters the program, with the physics steps and the frame time of each frame; a replay
// plays a game again through the real frame step, its events fed in place of live ones. The
// main menu left alone plays the best replay of the normal table (or the shipped demo).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/platform.h"
#include "scores/scores.h"
#include "state/frame_clock.h"
#include "state/game_state.h"
#include "state/random.h"
#include "state/replay_deck.h"
#include "state/settings.h"
#include "state/shared_assets.h"
#include "state/shell_flags.h"

class TReplayDirector {
public:
    /// Everything passed is the program's and outlives the director; the program owns one.
    TReplayDirector(TSharedAssets& assets, TFrameClock& clock, TRandom& random, TProgramState& state, TSavedData& saved,
                    TShellFlags& shell, TGame& game, TScores& scores);
    TReplayDirector(const TReplayDirector&) = delete;
    TReplayDirector& operator=(const TReplayDirector&) = delete;

    /// What the main loop does with an event it took.
    enum class TEventRoute : uint8_t { Everywhere, WindowOnly, Nowhere };
    /// An event as the main loop takes it, before the engine sees it. A game in play records
    /// its input; while a replay plays, live input goes nowhere and a key, click or pad
    /// button ends the replay.
    TEventRoute TakeEvent(const platform::Event& event);
    /// Plays a replay file's bytes from where the program is now (a menu); on a refusal
    /// nothing changes but the message on the monitor and a line in the log. At the end of a
    /// frame step or between frames.
    TReplayRefusal PlayReplay(const std::vector<uint8_t>& file, bool attract);
    /// The replay in play ends: the program is back where it was when the replay began, with
    /// the menus' music and camera.
    void EndReplay();
    /// The engine closes to be opened again on a new window (the minimise key or the focus lost
    /// in full screen): a game being recorded notes it as the next frame's first event.
    void EngineClosing();
    /// The engine was opened (again): what a replay held back of its frame when it asked for
    /// the reopening goes to the new engine now, as it went in the recorded game.
    void EngineOpened();

    /// A new game on `difficulty` (0..2) moved on to `level` the way a completed level moves
    /// on, the level scene built first if needed, recorded from its first frame: for trying
    /// levels, and where a replay starts. A level past the last one of the file starts the
    /// last one.
    void StartAtLevel(int level, uint8_t difficulty);
    /// StartAtLevel at the end of the next frame step (the program's --level).
    void RequestStartLevel(int level, uint8_t difficulty) {
        requestedLevel_ = level;
        requestedDifficulty_ = difficulty;
    }

    /// PlayReplay of `file` (not attract) at the end of the next frame step (the program's
    /// --replay, checked before).
    void RequestReplay(std::vector<uint8_t> file) { requestedReplay_ = std::move(file); }

    // ---- The program's steps call these ----------------------------------------------------
    /// A new game is starting (its state step): its seed, a new one or the replay's.
    void GameStarting();
    /// A game started this frame plays from the next one: until the frame step's end.
    bool GameStartsThisFrame() const { return gameStarting_; }
    bool Playing() const { return Replays.Playing; }
    /// The replayed game ended: the replay ends after this frame.
    void EndReplayAfterFrame() { endReplay_ = true; }
    /// The recorded game ended: its recording stops after this frame's.
    void StopRecordingAfterFrame() {
        if (Replays.Recording()) stopRecording_ = true;
    }
    /// The start of a frame step: a replay played to its end ends, a game whose player went
    /// away pauses.
    void BeginFrame();
    /// After the frame's work: the frame recorded, the replay's next frame fed, its end, a
    /// requested level started, a new game's first frame begun.
    void EndFrame();
    /// Last before the render: the main menu's idle time (counted while `idleMainMenu`), then
    /// a replay asked for from the records table, or the demo.
    void PlayWhatIsDue(bool idleMainMenu);
    /// "REPLAY" or "DEMO" over a replayed game.
    void PrintReplayLabel();

    /// Set by a replay whose game had the engine opened again here: the main loop opens it
    /// again at once, without the minimised wait. The main loop clears it.
    bool ReplayAsksReopening = false;

    /// Print Screen (SysRq): a screenshot in every state, a replay's too. It is no part of a
    /// game's input: a replay neither keeps it nor ends on it.
    static constexpr int32_t kScreenshotKey = 183;
    /// Frame time (0.1 ms) of main menu without input after which the demo plays: a minute.
    static constexpr uint32_t kAttractIdleUnits = 60 * 10000;

    TReplayDeck Replays;
    /// Frame time (0.1 ms) spent in the main menu without input.
    uint64_t IdleUnits = 0;

private:
    /// The first frame of a new game's frames: the second seed, no key held, the pointer
    /// where it is as the replay's first event, the recording. Right after the frame step (or
    /// the level jump) that started the game.
    void BeginGameFrames();
    void FeedReplayFrame();
    /// The next `events` events of the replay's frame to the engine.
    void FeedReplayEvents(int32_t events);
    void StartAttract();
    /// The records table's request: the replay of entry `entry` of table `table`, or the
    /// message that there is none.
    void Watch(int table, int entry);
    TReplayRefusal RefuseReplay(TReplayRefusal refusal, const std::string& what);

    TSharedAssets& assets_;
    TFrameClock& clock_;
    TRandom& random_;
    TProgramState& state_;
    TSavedData& saved_;
    TShellFlags& shell_;
    TGame& game_;
    TScores& scores_;

    int requestedLevel_ = 0;  ///< RequestStartLevel's level, 0 when none
    uint8_t requestedDifficulty_ = dfNormal;
    std::vector<uint8_t> requestedReplay_;  ///< RequestReplay's file, empty when none

    bool gameStarting_ = false;  ///< GameStarting ran, BeginGameFrames not yet
    uint64_t gameSeed_ = 0;
    int startLevel_ = 1;            ///< the level the starting game begins on
    bool stopRecording_ = false;    ///< the game ended this frame: its last frame, then stop
    bool endReplay_ = false;        ///< the replayed game ended this frame
    bool replayOver_ = false;       ///< the replay's last frame was played
    int32_t replayEventsHeld_ = 0;  ///< events of the frame left to feed after the reopening
    /// The player went away (the focus lost, the pad pulled out): a game in play pauses at the
    /// start of the next frame step, recorded or replayed alike.
    bool pauseAsked_ = false;
    uint8_t stateBeforeReplay_ = 0;
    uint8_t difficultyBeforeReplay_ = 0;
    TSettings settingsBeforeReplay_;
};
