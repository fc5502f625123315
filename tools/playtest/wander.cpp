// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "playtest/wander.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "menus/internal/keyboard_states.h"
#include "menus/internal/pointer_regions.h"
#include "menus/menus.h"
#include "playtest/dump_sections.h"
#include "playtest/harness.h"
#include "playtest/key_events.h"
#include "scene/program.h"
#include "scores/internal/conn_thread.h"
#include "state/game_state.h"
#include "state/settings.h"

using namespace keys;

namespace {

// Plays the program by itself from a seed, to visit its menus and states and to notice faults.
// Step is called with each frame: it feeds the watchdog, counts, checks the dump, lets go of held
// keys, and then either steers towards a goal or sends random input. Steering asks Steer for one
// key at a time, judged anew from the program's state, until AtGoal holds or the limit is passed;
// a spell of random input follows, and PickGoal chooses the next goal. Events go out through the
// caller's list, though bonuses are applied to the bat directly. Report sums up the counts at the
// end.
constexpr int32_t kTab = 15;
constexpr int32_t kF12 = 88;
// Held down now and then outside play, to see that the menus bear a modifier that stays down.
constexpr int32_t kLShift = 42, kLCtrl = 29, kLAlt = 56;
/// Frames the wanderer steers towards a goal before it counts it as missed.
constexpr int kSteerLimit = 3000;
/// Steer's answer for "point at a control of the menu on the monitor": a menu that arrived
/// with nothing selected takes no arrow key (only Esc, which raises it), as a player finds;
/// the pointer's hover selects.
constexpr int32_t kPointAtMenu = -2;

// From the steady clock, so setting the system's time cannot set off the watchdog. Its zero means
// nothing; just differences between two readings are of use.
long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Relies on the order of the state values: the game's own keys must stay one unbroken run from
// gsBindLeftKey to gsBindFireKey. The minimise key lies apart and is named by itself.
bool InCaptureState(uint8_t s) { return s == gsBindMinimizeKey || (s >= gsBindLeftKey && s <= gsBindFireKey); }

// Near enough counts as rest, since the angle need not land exactly on its target.
bool WheelAtRest(const TMainMenu& mm) { return std::fabs(double(mm.WheelAngle - mm.WheelTarget)) < 0.8; }

/// Page 1 of the options: the key that moves the selection from `sel` towards item `target`
/// (1..4 the switches in one row, 5 resolution, 6 colour depth, 7 apply), 0 when there.
int32_t DisplayPageKey(uint8_t sel, int target) {
    // From the tabs, Down is the way into the page, whatever the target.
    if (sel == kOptTabRow) return kDown;
    // Items become rows: 1 to 4 are row 0, then 5, 6 and 7 are rows 1, 2 and 3. The row is put
    // right first and the place within row 0 after it: from 2 to 6 is Down, as row 2 lies below
    // row 0, while from 2 to 3 is Right.
    const int row = sel <= 4 ? 0 : sel - 4;
    const int want = target <= 4 ? 0 : target - 4;
    if (want > row) return kDown;
    if (want < row) return kUp;
    if (row == 0 && sel < target) return kRight;
    if (row == 0 && sel > target) return kLeft;
    return 0;
}

// True while a setting picked on the page differs from the one in force, so that pressing apply
// would change something.
bool DisplayPending(const TSavedData& saved) {
    return saved.EditedSettings.Windowed != saved.LiveSettings.Windowed ||
           saved.EditedSettings.DisplayOption != saved.LiveSettings.DisplayOption ||
           saved.EditedSettings.Resolution != saved.LiveSettings.Resolution ||
           saved.EditedSettings.ColorDepth != saved.LiveSettings.ColorDepth;
}

/// The line of the dump around `at`, for a fault's message.
std::string LineAround(const std::string& text, size_t at) {
    // The line starts after the newline before `at`, or at the start of the text when there is
    // none; likewise it ends at the next newline or at the end of the text.
    size_t begin = text.rfind('\n', at);
    begin = begin == std::string::npos ? 0 : begin + 1;
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(begin, end - begin);
    const size_t first = line.find_first_not_of(' ');
    return first == std::string::npos ? line : line.substr(first);
}

}  // namespace

// Names for the report and the messages. Count is no goal and gives an empty string, as does any
// value outside the list.
const char* WanderGoalName(WanderGoal goal) {
    switch (goal) {
        case WanderGoal::MainMenu: return "main menu";
        case WanderGoal::StartGameMenu: return "start game";
        case WanderGoal::HelpMenu: return "help";
        case WanderGoal::RecordsMenu: return "high scores";
        case WanderGoal::ClearRecordsConfirm: return "clear the high scores?";
        case WanderGoal::ExitConfirm: return "quit?";
        case WanderGoal::OptionsDisplay: return "options: display";
        case WanderGoal::OptionsKeys: return "options: keys";
        case WanderGoal::OptionsSound: return "options: sound";
        case WanderGoal::KeyCapture: return "key capture";
        case WanderGoal::DisplayChange: return "display change applied";
        case WanderGoal::Playing: return "play";
        case WanderGoal::Paused: return "pause";
        case WanderGoal::ExitGameMenu: return "exit to menu?";
        case WanderGoal::NameEntry: return "name entry";
        case WanderGoal::SendResult: return "sending a result";
        case WanderGoal::Count: break;
    }
    return "";
}

// The seed is multiplied and shifted so that neighbouring seeds start far apart and seed 0 does
// not start from zero. With watchdogSeconds at 0 or below no thread is started.
Wanderer::Wanderer(uint64_t seed, int watchdogSeconds, bool catchBonuses)
    : state_(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull), catchBonuses_(catchBonuses) {
    // Set before the thread starts, or its first check would measure the silence from a time that
    // was never taken.
    beat_ = NowMs();
    if (watchdogSeconds > 0) {
        // The thread uses this object's members, so the object must not go away before the thread
        // is joined, which the destructor sees to.
        watchdog_ = std::thread([this, watchdogSeconds] {
            while (!stop_) {
                // Short naps rather than one long sleep, so the destructor waits about a fifth of
                // a second at the most for the thread to notice stop_.
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                if (stop_) break;
                const long long silent = NowMs() - beat_;
                // With a limit of 10 seconds, a silence of 10000 ms still passes and 10001 ms is a
                // fault, noticed at the next nap's end.
                if (silent > watchdogSeconds * 1000LL) {
                    std::fprintf(stderr,
                                 "wander: FAULT: the program gave no frame for %lld s (after frame %d, state %s)\n",
                                 silent / 1000, beatFrame_.load(), GameStateName(uint8_t(beatState_.load())));
                    std::fflush(stderr);
                    // Ends the process at once, without destructors: the thread that runs the
                    // program is stuck, so an orderly exit could wait for it without end. The
                    // flush comes first because _Exit need not write out what is buffered.
                    std::_Exit(4);
                }
            }
        });
    }
}

Wanderer::~Wanderer() {
    stop_ = true;
    // Destroying a thread that is still joinable ends the program; without a watchdog there is
    // nothing to join.
    if (watchdog_.joinable()) watchdog_.join();
}

uint64_t Wanderer::Next() {
    // splitmix64: the same seed gives the same run on every machine.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    // The mixing works on the copy z, while state_ itself moves on by the fixed step alone. The
    // arithmetic is unsigned and is meant to wrap.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the first fault and drops later ones, which are often just its results. An empty
// firstFault means none so far, so `what` must have some text.
void Wanderer::Fault(int frame, const std::string& what) {
    if (!stats_.firstFault.empty()) return;
    stats_.firstFault = what;
    stats_.faultFrame = frame;
}

// Compares the state with that of the frame before, so it has to run once for each frame, and
// lastState_ is set at the end, after the comparisons.
void Wanderer::Count(TProgram& program, int frame, int32_t window) {
    const uint8_t s = program.State.GameState;
    // The masks keep the index inside the tables, 32 entries for states and 4 for pages, even if
    // the state holds a wild value.
    ++stats_.framesInState[s & 31];
    if (s == gsOptionsMenu || InCaptureState(s)) ++stats_.framesOnOptionsPage[program.Menus.OptMenu.Page & 3];
    // A new handle means the engine was opened again. The first window counts as well, which is
    // why Report takes one off; frames without a window leave the last handle remembered.
    if (window != 0 && window != lastWindow_) {
        ++stats_.windows;
        lastWindow_ = window;
    }
    // Coming from a menu makes it a new game; going on after a pause does not count.
    if (s == gsPlaying && InMenuGroup(lastState_)) ++stats_.gamesStarted;
    if (InNameEntryGroup(s) && !InNameEntryGroup(lastState_)) ++stats_.nameEntries;
    if (program.Menus.ExitMenu.Confirmed)
        Fault(frame, "the quit was confirmed: the wanderer let an Enter or a click on yes through");
    lastState_ = s;
}

void Wanderer::CheckDump(TProgram& program, int frame) {
    // The dump writes every value that is not a finite number as null, and nothing else as a
    // bare null: a null value anywhere is a NaN or an infinity in the program's state.
    dump_ = DumpState(program, frame);
    for (size_t at = dump_.find("null"); at != std::string::npos; at = dump_.find("null", at + 4)) {
        // Neighbours beyond either end of the text are taken as a newline and a space, so a null
        // at the very edge is still judged.
        const char after = at + 4 < dump_.size() ? dump_[at + 4] : '\n';
        const char before = at > 0 ? dump_[at - 1] : ' ';
        // A bare null has a space before it and a comma or newline after it. In a quoted text the
        // word may have a quote or a letter next to it instead, and is passed over.
        if (before == ' ' && (after == ',' || after == '\n')) {
            Fault(frame, "not a number in the state: " + LineAround(dump_, at));
            return;
        }
    }
}

// Tells whether this input would answer yes to the question about quitting, which would end the
// run. It looks at the present state and pointer, so ask just before sending; a caller with a
// click passes key 0.
bool Wanderer::WouldQuit(TProgram& program, int32_t key, bool click) const {
    if (key == kEnter && program.State.GameState == gsExitConfirm && program.Menus.ExitMenu.SelectedItem == 1)
        return true;
    if (click) {
        // From the 0..1 of the events to menu space, where Y points up: the middle (0.5, 0.5)
        // becomes (0, 0) and the top-left corner (-16, 12).
        const double x = pointerX_ * 32 - 16, y = 12 - pointerY_ * 24;
        const PointerRegion* r = HitRegion(RegionGroup::QuitQuestion, x, y, true);
        if (r != nullptr && r->Button == 1) return true;
    }
    return false;
}

void Wanderer::Key(int32_t window, int32_t key, bool down, std::vector<platform::Event>* out) {
    PushKey(window, key, down, out);
}

void Wanderer::Tap(int32_t window, int32_t key, std::vector<platform::Event>* out) {
    PushKeyTap(window, key, out);
    ++stats_.keyTaps;
}

// The place is remembered because Button sends it along and WouldQuit tests it; a move pushed
// without this method would leave both wrong.
void Wanderer::Move(int32_t window, float x, float y, std::vector<platform::Event>* out) {
    platform::Event e;
    e.type = platform::EventType::MouseMove;
    e.window = window;
    e.x = x;
    e.y = y;
    out->push_back(e);
    pointerX_ = x;
    pointerY_ = y;
    ++stats_.moves;
}

// Presses or lets go where the last Move left the pointer, so a move meant for a click must come
// first.
void Wanderer::Button(int32_t window, int32_t button, bool down, std::vector<platform::Event>* out) {
    platform::Event e;
    e.type = down ? platform::EventType::MouseButtonDown : platform::EventType::MouseButtonUp;
    e.window = window;
    e.value = button;
    e.x = pointerX_;
    e.y = pointerY_;
    out->push_back(e);
}

// One key on the way from a game back to the menus: Esc up to the question about leaving, then
// Left until item 1 is selected and Enter on it. While a result is being sent there is nothing to
// press, and 0 means wait.
int32_t Wanderer::SteerOutOfGame(TFrontEnd& fe) {
    switch (fe.State.GameState) {
        case gsExitGameMenu: return fe.Scores.ExitGameMenu.SelectedItem == 1 ? kEnter : kLeft;
        case gsSendingResult: return 0;
        default: return kEsc;  // play, pause, the name entry, the send question
    }
}

// The next key towards the menu on one face of the wheel, 1 to 5, or -1 once the program is in
// `state`. A game is left first, then any other menu on the monitor, then the wheel is turned, and
// last the monitor is brought down and entered.
int32_t Wanderer::SteerToFace(TFrontEnd& fe, uint8_t face, uint8_t state) {
    const uint8_t s = fe.State.GameState;
    if (s == state) return -1;
    if (!InMenuGroup(s)) return SteerOutOfGame(fe);
    if (s != gsMainMenu) {
        // A menu on the monitor: Esc raises it (from the key capture, back to the options).
        if (s == gsRecordsMenu && state == gsClearRecordsConfirm) {
            // The question about clearing is reached from the high scores by Enter on item 1; the
            // other items lead there step by step, and with nothing selected no key would help.
            switch (fe.Scores.RecordsMenu.SelectedItem) {
                case 1: return kEnter;
                case 2: return kUp;
                case 3: return kLeft;
                case 4:
                case 5:
                case 6: return kDown;
                default: return kPointAtMenu;
            }
        }
        if (s == gsClearRecordsConfirm && state == gsRecordsMenu)
            return fe.ExitMenu.SelectedItem == 2 ? kEnter : kRight;
        return kEsc;
    }
    TMainMenu& mm = fe.MainMenu;
    // Items from 6 on are not faces of the wheel; Up leads back to it, and the sum below needs an
    // item of 1 to 5.
    if (mm.Item >= 6) return kUp;
    // A key pressed while the wheel turns would be judged by a face that is still changing.
    if (!WheelAtRest(mm)) return 0;
    // The shorter way round five faces. From 5 to 1 is (1 - 5 + 5) % 5 = 1, so Right; from 1 to 4
    // is 3, more than half way, so Left.
    if (mm.Item != face) return (face - mm.Item + 5) % 5 <= 2 ? kRight : kLeft;
    // Above 22.9 the monitor is up and Enter calls it down; from there to 15.3 it is still moving
    // and a key would come too early.
    if (mm.MonitorY > 22.9L) return kEnter;
    if (mm.MonitorY >= 15.3L) return 0;  // on its way
    // Down. A menu taken off the monitor (by a link) keeps the focus on the wheel: turning
    // the wheel away and back brings it again.
    bool shown = false;
    // Face 3 can show two menus: the high scores, or the question about clearing them, which uses
    // the exit menu.
    switch (face) {
        case 1: shown = fe.StartGameMenu.Shown; break;
        case 2: shown = fe.HelpMenu.Shown; break;
        case 3: shown = fe.Scores.RecordsMenu.Shown || fe.ExitMenu.Shown; break;
        case 4: shown = fe.ExitMenu.Shown; break;
        default: shown = fe.OptMenu.Shown; break;
    }
    return shown ? kUp : kRight;  // the focus goes into its menu
}

// Leads to a page of the options with the selection on one of the page's items, and answers -1
// there, so callers can go on from a known place. Otherwise it goes up to the tabs, moves the
// cursor to the page's tab, opens it with Enter and goes down into it.
int32_t Wanderer::SteerOptionsPage(TFrontEnd& fe, uint8_t page) {
    if (fe.State.GameState != gsOptionsMenu) return SteerToFace(fe, 5, gsOptionsMenu);
    TOptMenu& m = fe.OptMenu;
    if (m.SelectedItem == 0) return kPointAtMenu;
    // The right page is not enough: while the selection is on the tabs, the arrows would move the
    // tab cursor instead of the page's items.
    if (m.Page == page && m.SelectedItem != kOptTabRow) return -1;
    if (m.SelectedItem != kOptTabRow) return kUp;
    if (m.TabCursor < page) return kRight;
    if (m.TabCursor > page) return kLeft;
    return m.Page == page ? kDown : kEnter;
}

// Judges a goal by the program's state, with one exception: no state tells that a display change
// was applied, so that goal goes by the wanderer's own displayStep_.
bool Wanderer::AtGoal(TProgram& program, WanderGoal goal) const {
    const uint8_t s = program.State.GameState;
    const TOptMenu& m = program.Menus.OptMenu;
    switch (goal) {
        case WanderGoal::MainMenu: return s == gsMainMenu;
        case WanderGoal::StartGameMenu: return s == gsStartGameMenu;
        case WanderGoal::HelpMenu: return s == gsHelpMenu;
        case WanderGoal::RecordsMenu: return s == gsRecordsMenu;
        case WanderGoal::ClearRecordsConfirm: return s == gsClearRecordsConfirm;
        case WanderGoal::ExitConfirm: return s == gsExitConfirm;
        case WanderGoal::OptionsDisplay: return s == gsOptionsMenu && m.Page == 1;
        case WanderGoal::OptionsKeys: return s == gsOptionsMenu && m.Page == 2;
        case WanderGoal::OptionsSound: return s == gsOptionsMenu && m.Page == 3;
        case WanderGoal::KeyCapture: return InCaptureState(s);
        case WanderGoal::DisplayChange: return displayStep_ == 3;
        case WanderGoal::Playing: return s == gsPlaying;
        case WanderGoal::Paused: return s == gsPaused;
        case WanderGoal::ExitGameMenu: return s == gsExitGameMenu;
        case WanderGoal::NameEntry: return InNameEntryGroup(s);
        case WanderGoal::SendResult: return s == gsSendingResult || s == gsSendFailed;
        case WanderGoal::Count: break;
    }
    return true;
}

int32_t Wanderer::SteerToKeyCapture(TFrontEnd& fe) {
    const int32_t key = SteerOptionsPage(fe, 2);
    if (key != -1) return key;
    // displayItem_ holds the row to capture (1..4).
    const uint8_t sel = fe.OptMenu.SelectedItem;
    // Up or down to the row, and Enter there starts the capture. The change of state then fulfils
    // the goal, so this is not asked again with the capture running.
    if (sel < displayItem_) return kDown;
    if (sel > displayItem_) return kUp;
    return kEnter;
}

// Goes through displayStep_: 0 picks what to change, 1 is on the way to it, 2 on the way to apply,
// 3 is done. The step moves on as the key is returned, so the caller has to send each key it gets,
// or the change is skipped.
int32_t Wanderer::SteerToDisplayChange(TProgram& program) {
    TFrontEnd& fe = program.Menus;
    const int32_t key = SteerOptionsPage(fe, 1);
    if (key != -1) return key;
    const uint8_t sel = fe.OptMenu.SelectedItem;
    if (displayStep_ == 0) {
        // Full screen or a window, the on/off switch, resolution or colour depth; in
        // a window only the first two reopen the engine.
        switch (Below(4)) {
            // Items 1 and 2 belong to Windowed, 3 and 4 to DisplayOption; the edited value decides
            // which of the two is gone for.
            case 0: displayItem_ = program.Saved.EditedSettings.Windowed ? 1 : 2; break;
            case 1: displayItem_ = program.Saved.EditedSettings.DisplayOption ? 4 : 3; break;
            case 2: displayItem_ = 5; break;
            default: displayItem_ = 6; break;
        }
        displayStep_ = 1;
    }
    const int target = displayStep_ == 1 ? displayItem_ : 7;
    const int32_t move = DisplayPageKey(sel, target);
    if (move != 0) return move;
    if (displayStep_ == 1) {
        displayStep_ = 2;
        // The switches in the first row take Enter, while resolution and colour depth change their
        // value with Right.
        return target <= 4 ? kEnter : kRight;
    }
    // Asked before the Enter goes out, while edited and live settings can still differ; an apply
    // that changes nothing is not counted.
    if (DisplayPending(program.Saved)) ++stats_.displayApplies;
    displayStep_ = 3;
    return kEnter;
}

// Needs a score good enough for the table, so it plays until it has one and then leaves the game.
// Anywhere else but the exit question and the pause, it first heads for a game.
int32_t Wanderer::SteerToNameEntry(TProgram& program) {
    TFrontEnd& fe = program.Menus;
    const uint8_t s = program.State.GameState;
    if (s == gsPlaying) {
        // Points until the score beats the lowest entry of the game's table, then out:
        // leaving a game checks the table as its end does.
        const int32_t lowest = program.Saved.Records.Tables[program.State.Difficulty % 3][9].Score;
        // Entry 9 is the last of the ten in the table, and an equal score is not enough here.
        if (program.Game.GetScore() > lowest) return kEsc;
        // The bat is used only once the game is built. Returning 0 sets no wait in Step, so a
        // bonus can come with each frame until the score is reached. With bonuses turned off the
        // wanderer just waits, and the goal may run into its limit.
        if (program.Game.BuiltFlag && catchBonuses_) {
            program.Game.Bat.ApplyBonus(15);
            ++stats_.bonuses;
        }
        return 0;
    }
    // This and the pause are handled before the last line because steering for play would answer
    // both with the key that leads back into the game.
    if (s == gsExitGameMenu) return fe.Scores.ExitGameMenu.SelectedItem == 1 ? kEnter : kLeft;
    if (s == gsPaused) return kEsc;
    return Steer(program, WanderGoal::Playing);
}

// Returns a key to tap, 0 to wait, -1 when the goal is reached, or kPointAtMenu. Goals inside a
// game first call this again for the goal before them: a pause needs play, sending a result needs
// the name entry, and that needs a game.
int32_t Wanderer::Steer(TProgram& program, WanderGoal goal) {
    TFrontEnd& fe = program.Menus;
    const uint8_t s = program.State.GameState;
    if (AtGoal(program, goal)) return -1;
    switch (goal) {
        case WanderGoal::MainMenu: return InMenuGroup(s) ? kEsc : SteerOutOfGame(fe);
        case WanderGoal::StartGameMenu: return SteerToFace(fe, 1, gsStartGameMenu);
        case WanderGoal::HelpMenu: return SteerToFace(fe, 2, gsHelpMenu);
        case WanderGoal::RecordsMenu: return SteerToFace(fe, 3, gsRecordsMenu);
        case WanderGoal::ClearRecordsConfirm: return SteerToFace(fe, 3, gsClearRecordsConfirm);
        case WanderGoal::ExitConfirm: return SteerToFace(fe, 4, gsExitConfirm);
        case WanderGoal::OptionsDisplay: return SteerOptionsPage(fe, 1);
        case WanderGoal::OptionsKeys: return SteerOptionsPage(fe, 2);
        case WanderGoal::OptionsSound: return SteerOptionsPage(fe, 3);
        case WanderGoal::KeyCapture: return SteerToKeyCapture(fe);
        case WanderGoal::DisplayChange: return SteerToDisplayChange(program);
        case WanderGoal::Playing:
            if (s == gsPaused) return kP;
            if (s == gsExitGameMenu) return kEsc;
            if (s == gsStartGameMenu) {
                const uint8_t sel = fe.StartGameMenu.SelectedItem;
                // Item 1 starts the game. With nothing selected Down picks an item, and from any
                // other item Left leads back to 1.
                return sel == 1 ? kEnter : sel == 0 ? kDown : kLeft;
            }
            return InMenuGroup(s) ? SteerToFace(fe, 1, gsStartGameMenu) : SteerOutOfGame(fe);
        case WanderGoal::Paused:
            if (s == gsPlaying) return kP;
            return Steer(program, WanderGoal::Playing);
        case WanderGoal::ExitGameMenu:
            if (s == gsPlaying || s == gsPaused) return kEsc;
            return Steer(program, WanderGoal::Playing);
        case WanderGoal::NameEntry: return SteerToNameEntry(program);
        case WanderGoal::SendResult: {
            // The question about sending keeps its selection in the exit menu's item, so that is
            // the one to read.
            if (s == gsAskSendResult) return fe.Scores.ExitGameMenu.SelectedItem == 1 ? kEnter : kLeft;
            if (!InNameEntryGroup(s)) return Steer(program, WanderGoal::NameEntry);
            const uint8_t sel = fe.Scores.RecordInputMenu.SelectedItem;  // 3: OK
            return sel < 3 ? kDown : sel > 3 ? kUp : kEnter;
        }
        case WanderGoal::Count: break;
    }
    return 0;
}

// Without a way to send results the last goal is left out by ending the count before it, so
// SendResult has to stay the last one in the list. The number is kept because Report has no
// program to ask.
size_t Wanderer::Goals(TProgram& program) {
    goals_ = program.Scores.CanSendResults() ? stats_.reached.size() : size_t(WanderGoal::SendResult);
    return goals_;
}

WanderGoal Wanderer::PickGoal(TProgram& program) {
    // The goals reached least so far; among them one at random.
    const size_t goals = Goals(program);
    // Misses count as tries too, or a goal that cannot be reached would be picked over and over.
    // With tries of 2, 1 and 1, the choice is between the second and third.
    int fewest = 1 << 30;
    for (size_t i = 0; i < goals; ++i) fewest = std::min(fewest, stats_.reached[i] + stats_.missed[i]);
    std::vector<WanderGoal> least;
    for (size_t i = 0; i < goals; ++i)
        if (stats_.reached[i] + stats_.missed[i] == fewest) least.push_back(WanderGoal(i));
    return least[size_t(Below(int(least.size())))];
}

// Throws random points at the whole picture until one falls inside, which works for a region of
// any shape. A region over a hundredth of the picture is missed by all 400 in about 2 of 100
// calls; then nothing is sent and the answer is false.
bool Wanderer::MoveInto(const PointerRegion& region, int32_t window, std::vector<platform::Event>* out) {
    for (int tries = 0; tries < 400; ++tries) {
        const float x = float(Below(10000)) / 10000, y = float(Below(10000)) / 10000;
        if (region.Contains(x * 32 - 16, 12 - y * 24)) {
            Move(window, x, y, out);
            return true;
        }
    }
    return false;
}

void Wanderer::PointAtMenu(TProgram& program, int32_t window, std::vector<platform::Event>* out) {
    std::vector<const PointerRegion*> live = LivePointerRegions(program.Menus);
    // What is wanted is a hover that selects an item of the menu on the monitor, so the main
    // menu's controls and regions that take just a click are no use, and the answers to the quit
    // question are kept away from.
    std::erase_if(live, [](const PointerRegion* r) {
        return r->Group == RegionGroup::MainControls || r->Group == RegionGroup::QuitQuestion ||
               r->Use == RegionUse::ClickOnly;
    });
    if (!live.empty()) MoveInto(*live[size_t(Below(int(live.size())))], window, out);
}

int32_t Wanderer::RandomKey(TProgram& program) {
    int32_t key = 0;
    // Out of 40: 24 arrows, 5 Enter, 2 Esc, one each for pause, F12 and Backspace or Tab, 3 from
    // the long list and 3 of the game's own keys. The arrows have most, as they move through the
    // menus.
    const int pick = Below(40);
    if (pick < 24) {
        static const int32_t arrows[4] = {kUp, kDown, kLeft, kRight};
        // 24 divides evenly by 4, so each arrow gets six of the picks.
        key = arrows[pick % 4];
    } else if (pick < 29) {
        key = kEnter;
    } else if (pick < 31) {
        key = kEsc;
    } else if (pick < 32) {
        key = Chance(50) ? kP : kPause;
    } else if (pick < 33) {
        key = kF12;
    } else if (pick < 34) {
        key = Chance(50) ? kBackspace : kTab;
    } else if (pick < 37) {
        // A letter, a digit or a function key: what the key capture takes.
        static const int32_t others[] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 30, 31, 32, 33, 34, 35,
                                         36, 37, 38, 44, 45, 46, 47, 48, 49, 50, 2,  3,  4,  5,  6,
                                         7,  8,  9,  10, 11, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68};
        key = others[Below(int(sizeof others / sizeof others[0]))];
    } else {
        // Read from the live settings each time, because the wanderer itself may have bound other
        // keys.
        const int32_t game[3] = {program.Saved.LiveSettings.LeftKey, program.Saved.LiveSettings.RightKey,
                                 program.Saved.LiveSettings.FireKey};
        key = game[Below(3)];
    }
    return key;
}

void Wanderer::RandomTap(TProgram& program, int32_t window, std::vector<platform::Event>* out) {
    const int32_t key = RandomKey(program);
    if (WouldQuit(program, key, false)) {
        ++stats_.quitsHeldBack;
        return;
    }
    Tap(window, key, out);
}

void Wanderer::RandomHold(TProgram& program, bool inPlay, int32_t window, std::vector<platform::Event>* out) {
    // At most three things are held at once, a dragging mouse button included.
    if (held_.size() >= 3) return;
    int32_t key;
    if (inPlay) {
        const int32_t game[3] = {program.Saved.LiveSettings.LeftKey, program.Saved.LiveSettings.RightKey,
                                 program.Saved.LiveSettings.FireKey};
        key = game[Below(3)];
    } else {
        const int32_t keys[6] = {kLeft, kRight, kUp, kDown, kLShift, Below(2) ? kLCtrl : kLAlt};
        key = keys[Below(6)];
    }
    // A key that is down already is not pressed again before it is let go. The button flag is
    // tested because mouse buttons and keys share the numbers in `code`.
    for (const Held& h : held_)
        if (!h.button && h.code == key) return;
    Key(window, key, true, out);
    // Held for 5 to 84 frames; Step counts them down and sends the release.
    held_.push_back({key, false, 5 + Below(80)});
}

void Wanderer::RandomPointer(TProgram& program, int32_t window, std::vector<platform::Event>* out) {
    if (Chance(60)) {
        // Onto a control that is live now, at a random point inside it.
        const std::vector<const PointerRegion*> live = LivePointerRegions(program.Menus);
        if (!live.empty() && MoveInto(*live[size_t(Below(int(live.size())))], window, out)) return;
    }
    // Also reached when no point inside the control was found. Below(10001) lets the value be
    // exactly 1, so the right and bottom edges are tried too.
    Move(window, float(Below(10001)) / 10000, float(Below(10001)) / 10000, out);
}

void Wanderer::RandomClick(TProgram& program, int32_t window, std::vector<platform::Event>* out) {
    const int32_t button = Chance(85) ? 0 : 1;
    // The left button is the one that could say yes to quitting, so the right one is sent without
    // asking.
    if (button == 0 && WouldQuit(program, 0, true)) {
        ++stats_.quitsHeldBack;
        return;
    }
    // One mouse button at a time: while a drag goes on, no other click is mixed in.
    for (const Held& h : held_)
        if (h.button) return;
    Button(window, button, true, out);
    if (Chance(80)) {
        Button(window, button, false, out);
    } else {
        held_.push_back({button, true, 5 + Below(50)});  // a drag
    }
    ++stats_.clicks;
}

void Wanderer::RandomText(bool naming, int32_t window, std::vector<platform::Event>* out) {
    const int count = 1 + Below(naming ? 10 : 4);
    for (int i = 0; i < count; ++i) {
        platform::Event e;
        e.type = platform::EventType::TextInput;
        e.window = window;
        const int kind = Below(10);
        // Of ten, seven are small letters, two are capitals and one is from the six characters of
        // the string, whose length must match the 6 in Below.
        e.value = kind < 7 ? 'a' + Below(26) : kind < 9 ? 'A' + Below(26) : " 0.-_!"[Below(6)];
        out->push_back(e);
        ++stats_.typed;
    }
}

void Wanderer::RandomInput(TProgram& program, int32_t window, std::vector<platform::Event>* out) {
    const uint8_t s = program.State.GameState;
    const bool inPlay = s == gsPlaying;
    const bool naming = InNameEntryGroup(s);
    // Most frames pass without new input, which gives the program time to act on the last one.
    if (!Chance(20)) return;
    // Of 100: 38 taps, 12 holds, 20 pointer moves, 16 clicks and 8 texts. The last 6 are more text
    // during a name entry, and otherwise a bonus in play or, rarely, the player going away.
    const int r = Below(100);
    if (r < 38) {
        RandomTap(program, window, out);
    } else if (r < 50) {
        RandomHold(program, inPlay, window, out);
    } else if (r < 70) {
        RandomPointer(program, window, out);
    } else if (r < 86) {
        RandomClick(program, window, out);
    } else if (r < 94 || naming) {
        RandomText(naming, window, out);
    } else if (catchBonuses_ && inPlay && program.Game.BuiltFlag && Chance(60)) {
        program.Game.Bat.ApplyBonus(1 + Below(17));
        ++stats_.bonuses;
    } else if (Chance(10)) {
        GoAway(window, out);
    }
}

void Wanderer::GoAway(int32_t window, std::vector<platform::Event>* out) {
    // Kind 0 loses the focus, 1 is minimised and loses it, 2 has its game pad unplugged. The kind
    // is kept so that ComeBack can undo the same thing after 20 to 199 frames.
    awayKind_ = Below(3);
    awayFrames_ = 20 + Below(180);
    ++stats_.aways;
    platform::Event e;
    e.window = window;
    if (awayKind_ == 2) {
        e.type = platform::EventType::PadRemoved;
        out->push_back(e);
        return;
    }
    if (awayKind_ == 1) {
        e.type = platform::EventType::Minimized;
        out->push_back(e);
    }
    e.type = platform::EventType::AppActivate;
    e.value = 0;
    out->push_back(e);
}

// Mirrors GoAway by awayKind_: the pad is plugged in again, or the window is restored if it was
// minimised, then activated and given the focus, in that order.
void Wanderer::ComeBack(int32_t window, std::vector<platform::Event>* out) {
    platform::Event e;
    e.window = window;
    if (awayKind_ == 2) {
        e.type = platform::EventType::PadAdded;
        out->push_back(e);
        return;
    }
    if (awayKind_ == 1) {
        e.type = platform::EventType::Restored;
        out->push_back(e);
    }
    e.type = platform::EventType::Activate;
    out->push_back(e);
    e.type = platform::EventType::AppActivate;
    e.value = 1;
    out->push_back(e);
}

// The one entry point for a frame. The order counts: the checks run even without a window, held
// input is let go even while the player is away, and steering or random input comes last.
void Wanderer::Step(TProgram& program, int frame, int32_t window, std::vector<platform::Event>* out) {
    // Tells the watchdog that the program is alive; the frame and the state are there for its
    // message.
    beat_ = NowMs();
    beatFrame_ = frame;
    beatState_ = program.State.GameState;
    // A result being sent is waited for, as a player waits for the answer: how many frames the
    // worker takes (the network, the machine's load) would otherwise steer the rest of the run,
    // which is to be its seed's alone.
    if (program.State.GameState == gsSendingResult && program.Scores.Sending) program.Scores.Sending->Join();
    Count(program, frame, window);
    CheckDump(program, frame);
    Goals(program);
    // Without a window there is nobody to send events to, so holds, waits and the steering limit
    // stand still until there is one.
    if (window == 0) return;

    // Let go of what is held once its time is up (a drag ends where the pointer is now).
    for (size_t i = 0; i < held_.size();) {
        if (--held_[i].frames > 0) {
            // The index moves on just here; after an erase the next entry has slid into this
            // place.
            ++i;
            continue;
        }
        if (held_[i].button) {
            // A drag may have ended up over the yes of the quit question, and letting go there
            // could count as a click. The pointer is moved near the top-left corner first.
            if (WouldQuit(program, 0, true)) Move(window, 0.02f, 0.02f, out);
            Button(window, held_[i].code, false, out);
        } else {
            Key(window, held_[i].code, false, out);
        }
        held_.erase(held_.begin() + long(i));
    }
    // Nothing comes in while the player is away.
    if (awayFrames_ > 0) {
        // The frame that brings the count to 0 sends the return and nothing else; new input starts
        // with the next one.
        if (--awayFrames_ == 0) ComeBack(window, out);
        return;
    }

    ++phaseFrames_;
    if (steering_) {
        // Tested before the limit and the wait, so a goal reached in the last frame allowed, or
        // between two keys, still counts. Random input then stays around for 150 to 899 frames.
        if (AtGoal(program, goal_)) {
            ++stats_.reached[size_t(goal_)];
            steering_ = false;
            phaseFrames_ = 0;
            lingerFrames_ = 150 + Below(750);
            return;
        }
        if (phaseFrames_ > kSteerLimit) {
            ++stats_.missed[size_t(goal_)];
            const TFrontEnd& fe = program.Menus;
            std::fprintf(
                stderr,
                "wander: frame %d: missed \"%s\", left in %s (wheel item %d/%d at %.1f of %.1f, monitor %.2f%s, "
                "options page %d item %d tab %d, start confirmed %d)\n",
                frame, WanderGoalName(goal_), GameStateName(program.State.GameState), fe.MainMenu.Item,
                fe.MainMenu.WheelItem, double(fe.MainMenu.WheelAngle), double(fe.MainMenu.WheelTarget),
                double(fe.MainMenu.MonitorY), fe.MainMenu.MonitorRising ? " rising" : "", fe.OptMenu.Page,
                fe.OptMenu.SelectedItem, fe.OptMenu.TabCursor, fe.StartGameMenu.Confirmed);
            steering_ = false;
            phaseFrames_ = 0;
            lingerFrames_ = 150 + Below(300);
            return;
        }
        // A pause of 2 to 5 frames after each key lets the menus act on it, so the next Steer sees
        // its effect and does not repeat it.
        if (waitFrames_ > 0) {
            --waitFrames_;
            return;
        }
        const int32_t key = Steer(program, goal_);
        if (key == kPointAtMenu) {
            PointAtMenu(program, window, out);
            waitFrames_ = 2 + Below(4);
        } else if (key > 0 && !WouldQuit(program, key, false)) {
            Tap(window, key, out);
            waitFrames_ = 2 + Below(4);
        }
        return;
    }
    RandomInput(program, window, out);
    // Random keys lead back to the wheel more often than anywhere else: do not linger there.
    mainMenuRun_ = program.State.GameState == gsMainMenu ? mainMenuRun_ + 1 : 0;
    // A new goal comes when the spell is over, or sooner after more than 200 random frames in a
    // row on the main menu.
    if (phaseFrames_ >= lingerFrames_ || mainMenuRun_ > 200) {
        mainMenuRun_ = 0;
        goal_ = PickGoal(program);
        steering_ = true;
        phaseFrames_ = 0;
        // Left at 3 from an earlier display change, this would make that goal count as reached at
        // once.
        displayStep_ = 0;
        // The member serves two goals: a display change picks its own item over it in its first
        // step.
        displayItem_ = 1 + Below(4);  // the row a key capture goes for
    }
}

std::string Wanderer::Report() const {
    std::string text;
    char line[256];
    long long total = 0;
    for (long long n : stats_.framesInState) total += n;
    for (int s = 0; s < 32; ++s) {
        const char* name = GameStateName(uint8_t(s));
        // State numbers without a name are left out of the list, though their frames are still in
        // the total.
        if (*name == 0) continue;
        std::snprintf(line, sizeof line, "wander: %-22s %9lld frames\n", name, stats_.framesInState[size_t(s)]);
        text += line;
    }
    static const char* const pages[4] = {"", "display", "keys", "sound"};
    for (int p = 1; p <= 3; ++p) {
        std::snprintf(line, sizeof line, "wander: options page %d (%s) %9lld frames\n", p, pages[p],
                      stats_.framesOnOptionsPage[size_t(p)]);
        text += line;
    }
    int reachedAll = 0;
    // Goes by the goals counted in the last Step, so a goal that was not on offer does not appear
    // as one not reached.
    for (size_t g = 0; g < goals_; ++g) {
        reachedAll += stats_.reached[g] > 0 ? 1 : 0;
        std::snprintf(line, sizeof line, "wander: goal %-24s reached %4d, missed %d\n", WanderGoalName(WanderGoal(g)),
                      stats_.reached[g], stats_.missed[g]);
        text += line;
    }
    std::snprintf(line, sizeof line,
                  "wander: %lld frames, %d of %zu goals reached, %d windows (engine opened again %d times), "
                  "%d display changes applied, %d games, %d name entries\n",
                  total, reachedAll, goals_, stats_.windows, stats_.windows > 0 ? stats_.windows - 1 : 0,
                  stats_.displayApplies, stats_.gamesStarted, stats_.nameEntries);
    text += line;
    std::snprintf(
        line, sizeof line,
        "wander: input: %d keys, %d clicks, %d pointer moves, %d characters, %d bonuses, %d times away; %d quits "
        "held back\n",
        stats_.keyTaps, stats_.clicks, stats_.moves, stats_.typed, stats_.bonuses, stats_.aways, stats_.quitsHeldBack);
    text += line;
    if (stats_.firstFault.empty()) {
        text += "wander: faults: none\n";
    } else {
        std::snprintf(line, sizeof line, "wander: FAULT at frame %d: ", stats_.faultFrame);
        // The fault's text is joined on as a string instead of being printed into `line`, whose
        // 256 characters would cut off a long one.
        text += line + stats_.firstFault + "\n";
    }
    return text;
}
