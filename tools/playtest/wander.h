// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Menu wandering for the playtest harness: random keys, clicks, pointer moves and typing from a
// fixed seed, steered in turn towards every menu, the options' display changes that reopen the
// engine, the key capture, a game and its name entry, so that a long run does not stay in one
// place. After every frame the whole dump is checked for values that are not numbers.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"

class TProgram;
class TFrontEnd;
struct PointerRegion;

/// The places the wanderer steers to, one after the other, least reached first.
enum class WanderGoal : uint8_t {
    MainMenu,
    StartGameMenu,
    HelpMenu,
    RecordsMenu,
    ClearRecordsConfirm,
    ExitConfirm,
    OptionsDisplay,
    OptionsKeys,
    OptionsSound,
    KeyCapture,
    DisplayChange,
    Playing,
    Paused,
    ExitGameMenu,
    NameEntry,
    SendResult,  ///< only with a score server set (data/server.cfg)
    Count
};

const char* WanderGoalName(WanderGoal goal);

struct WanderStats {
    std::array<long long, 32> framesInState{};       ///< by GameState
    std::array<long long, 4> framesOnOptionsPage{};  ///< [1..3] in the options and capture states
    std::array<int, size_t(WanderGoal::Count)> reached{};
    std::array<int, size_t(WanderGoal::Count)> missed{};  ///< steered for too long without arriving
    int windows = 0;                                      ///< windows the program ran in (1 + engine reopenings)
    int displayApplies = 0;                               ///< apply pressed with a display change pending
    int gamesStarted = 0;
    int nameEntries = 0;
    int keyTaps = 0, clicks = 0, moves = 0, typed = 0, bonuses = 0;
    int aways = 0;           ///< the focus lost, the window minimised or the pad unplugged, then back
    int quitsHeldBack = 0;   ///< a confirmed quit the wanderer did not make (the run would end)
    std::string firstFault;  ///< a value not a number in the dump, a missed goal; empty: none
    int faultFrame = 0;
};

class Wanderer {
public:
    /// `seed` drives every choice; `watchdogSeconds` > 0 ends the process with a message (exit
    /// code 4) when no frame comes for that long: the program stopped answering. Without
    /// `catchBonuses` the wanderer changes nothing but through input (a replay of its game then
    /// holds all of it).
    Wanderer(uint64_t seed, int watchdogSeconds, bool catchBonuses = true);
    ~Wanderer();
    Wanderer(const Wanderer&) = delete;
    Wanderer& operator=(const Wanderer&) = delete;

    /// Looks at the program after run phase `frame` (checks its dump) and appends the input
    /// for the next frame to `out`. May catch a bonus for the bat, as the script's "bonus" does.
    void Step(TProgram& program, int frame, int32_t window, std::vector<platform::Event>* out);
    const WanderStats& Stats() const { return stats_; }
    /// The frames spent in each state and options page, the goals reached, the counts: lines
    /// beginning with "wander:".
    std::string Report() const;

private:
    uint64_t Next();
    int Below(int n) { return int(Next() % uint64_t(n)); }
    bool Chance(int percent) { return Below(100) < percent; }

    void Count(TProgram& program, int frame, int32_t window);
    void CheckDump(TProgram& program, int frame);
    void Fault(int frame, const std::string& what);

    /// The key that brings the program a step nearer to `goal`, 0 to wait (an animation runs)
    /// and -1 when it is there.
    int32_t Steer(TProgram& program, WanderGoal goal);
    int32_t SteerToFace(TFrontEnd& fe, uint8_t face, uint8_t state);
    int32_t SteerOptionsPage(TFrontEnd& fe, uint8_t page);
    int32_t SteerOutOfGame(TFrontEnd& fe);
    int32_t SteerToKeyCapture(TFrontEnd& fe);
    /// One change of page 1 (picked at random when none is under way), then Apply.
    int32_t SteerToDisplayChange(TProgram& program);
    int32_t SteerToNameEntry(TProgram& program);
    bool AtGoal(TProgram& program, WanderGoal goal) const;
    WanderGoal PickGoal(TProgram& program);
    /// The goals that can be reached in this program (the last one needs a score server).
    size_t Goals(TProgram& program);

    /// Now and then a random key, held key, pointer move, click, typing, bonus or absence.
    void RandomInput(TProgram& program, int32_t window, std::vector<platform::Event>* out);
    /// A key a player might hit anywhere: mostly arrows and Enter, sometimes the game's keys.
    int32_t RandomKey(TProgram& program);
    void RandomTap(TProgram& program, int32_t window, std::vector<platform::Event>* out);
    /// A key held down for a while (at most three at once), let go by Step.
    void RandomHold(TProgram& program, bool inPlay, int32_t window, std::vector<platform::Event>* out);
    void RandomPointer(TProgram& program, int32_t window, std::vector<platform::Event>* out);
    void RandomClick(TProgram& program, int32_t window, std::vector<platform::Event>* out);
    /// A few typed characters; more while a name is being entered.
    void RandomText(bool naming, int32_t window, std::vector<platform::Event>* out);
    /// The pointer to a random point inside `region`; false when none was found.
    bool MoveInto(const PointerRegion& region, int32_t window, std::vector<platform::Event>* out);
    /// The pointer onto a control of the menu on the monitor (not the quit question's).
    void PointAtMenu(TProgram& program, int32_t window, std::vector<platform::Event>* out);
    void Tap(int32_t window, int32_t key, std::vector<platform::Event>* out);
    void Key(int32_t window, int32_t key, bool down, std::vector<platform::Event>* out);
    void Move(int32_t window, float x, float y, std::vector<platform::Event>* out);
    void Button(int32_t window, int32_t button, bool down, std::vector<platform::Event>* out);
    /// The player goes away for a while, as the window system or the pad reports it: the window
    /// loses the focus, is minimised, or the pad is pulled out; ComeBack undoes it.
    void GoAway(int32_t window, std::vector<platform::Event>* out);
    void ComeBack(int32_t window, std::vector<platform::Event>* out);
    /// Held back: an Enter or a click that would confirm the quit and end the run.
    bool WouldQuit(TProgram& program, int32_t key, bool click) const;

    uint64_t state_;
    bool catchBonuses_;
    WanderStats stats_;
    int awayFrames_ = 0;  ///< frames until the player is back (0: here)
    int awayKind_ = 0;    ///< 0 the focus, 1 minimised, 2 the pad
    WanderGoal goal_ = WanderGoal::MainMenu;
    bool steering_ = true;
    int phaseFrames_ = 0;   ///< frames in the present steering or lingering phase
    int lingerFrames_ = 0;  ///< how long to linger at the goal reached
    int waitFrames_ = 0;    ///< frames before the next steering key
    size_t goals_ = size_t(WanderGoal::SendResult);
    int mainMenuRun_ = 0;  ///< frames lingered in the main menu in a row
    int displayStep_ = 0;  ///< DisplayChange: 0 pick a change, 1 make it, 2 apply
    int displayItem_ = 0;  ///< DisplayChange: the page 1 item to change
    int32_t lastWindow_ = 0;
    uint8_t lastState_ = 0;
    float pointerX_ = 0.5f, pointerY_ = 0.5f;
    /// Keys and buttons held down, with the frames until they are let go.
    struct Held {
        int32_t code;
        bool button;
        int frames;
    };
    std::vector<Held> held_;
    std::string dump_;

    std::atomic<long long> beat_{0};
    std::atomic<int> beatFrame_{0};
    std::atomic<int> beatState_{0};
    std::atomic<bool> stop_{false};
    std::thread watchdog_;
};
