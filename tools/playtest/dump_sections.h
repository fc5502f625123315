// The sections of a playtest dump. Each writes the members of an object the harness has
// opened under its name ("shell", "settings", "game", ...). Read-only: a dump never changes
// the program's state.
#pragma once

#include "playtest/json_out.h"

#include <cstdint>

class TProgram;
struct TObservedFrame;

/// The name of a GameState value ("gsMainMenu"); empty for a value the program never holds.
const char* GameStateName(uint8_t state);

/// GameState and the main loop's flags.
void DumpShellSection(JsonOut& out, const TProgram& program);
/// The frame timing: frame factor, counter readings, HUD blink.
void DumpTimingSection(JsonOut& out, const TProgram& program);
/// Every field of a settings record (live or edited).
struct TSettings;
void DumpSettingsSection(JsonOut& out, const TSettings& settings);
/// The three high-score tables: arrays of {name, score}.
void DumpRecordsSection(JsonOut& out, const TProgram& program);
/// The menu background: beams, bubbles, spawn timers.
void DumpBackgroundSection(JsonOut& out, const TProgram& program);
/// The game in play: TGame's counters through its accessors, the level clock, its flags.
/// {"present": false} before the start-up has made it.
void DumpGameSection(JsonOut& out, const TProgram& program);
/// Every menu's state: the main menu's wheel, lid and monitor; each monitor menu's visibility,
/// selection, page or mode, highlight fades and confirmed flag; the name entry; the in-game
/// exit menu. Each menu is {"present": false} before the start-up has made it.
void DumpMenusSection(JsonOut& out, const TProgram& program);
/// The texts on screen now, in print order: objects of text, position, size, spacing, font
/// and colour.
void DumpTextsSection(JsonOut& out, const TProgram& program);
/// The replays: the recording of the game in play, the replay playing (watched or the main
/// menu's demo), the main menu's idle time, the message on the records table.
void DumpReplaySection(JsonOut& out, const TProgram& program);
/// The sounds heard since the last frame, in order (array items): file, whether it is music,
/// started, stopped or ended, the engine's volume and the loop count. Empty without a log.
void DumpSoundsSection(JsonOut& out, const TProgram& program, const TObservedFrame* observed);
/// The loading screen: shown now, the bar's step, and the steps of the pictures presented
/// with it up since the last frame.
void DumpLoadingSection(JsonOut& out, const TProgram& program, const TObservedFrame* observed);
