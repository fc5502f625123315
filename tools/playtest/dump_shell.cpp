// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The shell's sections of the playtest dump.
#include <iterator>

#include "playtest/dump_sections.h"
#include "scene/program.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "state/shell_flags.h"

// Maps the raw state byte to its constant's name. The results are string literals, so the pointer
// stays valid and nobody frees it. A state added to the program needs a case here too, or its name
// comes out empty in the dump.
const char* GameStateName(uint8_t state) {
    switch (state) {
        case gsStartGameMenu: return "gsStartGameMenu";
        case gsPlaying: return "gsPlaying";
        case gsMainMenu: return "gsMainMenu";
        case gsOptionsMenu: return "gsOptionsMenu";
        case gsHelpMenu: return "gsHelpMenu";
        case gsBindMinimizeKey: return "gsBindMinimizeKey";
        case gsExitConfirm: return "gsExitConfirm";
        case gsRecordsMenu: return "gsRecordsMenu";
        case gsClearRecordsConfirm: return "gsClearRecordsConfirm";
        case gsPaused: return "gsPaused";
        case gsExitGameMenu: return "gsExitGameMenu";
        case gsNameEntry: return "gsNameEntry";
        case gsNameEntryName: return "gsNameEntryName";
        case gsNameEntryCountry: return "gsNameEntryCountry";
        case gsAskSendResult: return "gsAskSendResult";
        case gsSendingResult: return "gsSendingResult";
        case gsSendFailed: return "gsSendFailed";
        case gsBindLeftKey: return "gsBindLeftKey";
        case gsBindRightKey: return "gsBindRightKey";
        case gsBindFireKey: return "gsBindFireKey";
        default: return "";
    }
}

namespace {

// Counts the used slots of a fixed pool, wherever they lie: flags 1, 0, 1 give 2. `count` must not
// exceed the pool's length.
int ActiveCount(const TBubbleRecord* pool, int count) {
    int active = 0;
    for (int i = 0; i < count; ++i) active += pool[i].Active ? 1 : 0;
    return active;
}

}  // namespace

// The state is written as a number and as a name, so a value GameStateName does not know can still
// be read from the number.
void DumpShellSection(JsonOut& out, const TProgram& program) {
    out.Int("GameState", program.State.GameState);
    out.String("GameStateName", GameStateName(program.State.GameState));
    out.Int("SceneBuilt", program.SceneBuilt);
    out.Bool("LeaveEngineLoop", program.Shell.LeaveEngineLoop);
    out.Int("program.Shell.MinimizeRequested", program.Shell.MinimizeRequested);
    out.Int("program.Shell.WndProcEnabled", program.Shell.WndProcEnabled);
    out.Int("program.Shell.QuitRequested", program.Shell.QuitRequested);
}

// Copies the values the clock has stored and takes no new reading, so dumping twice in one frame
// gives the same numbers.
void DumpTimingSection(JsonOut& out, const TProgram& program) {
    out.Number("FrameFactor", program.Clock.FrameFactor);
    out.Number("PerfPeriod", program.Clock.PerfPeriod);
    out.Int("PerfLast", program.Clock.PerfLast);
    out.Int("TickLast", program.Clock.TickLast);
    out.Number("TimeBlinkPhase", program.Clock.TimeBlinkPhase);
    out.Int("HudSeconds", program.Clock.HudSeconds);
}

// DumpState calls this twice, for the live and for the edited settings. Both objects therefore
// have the same keys and can be compared one by one. The fields are listed by hand, so a new
// setting appears in the dump only once it is added here.
void DumpSettingsSection(JsonOut& out, const TSettings& s) {
    out.Int("Windowed", s.Windowed);
    out.Int("DisplayOption", s.DisplayOption);
    out.Int("Reserved2", s.Reserved2);
    out.Int("Resolution", s.Resolution);
    out.Int("ColorDepth", s.ColorDepth);
    out.Int("SoundVolume", s.SoundVolume);
    out.Int("MusicVolume", s.MusicVolume);
    out.String("LastCountry", s.LastCountry.Str());
    out.Int("MinimizeKey", s.MinimizeKey);
    out.Int("MinimizeShift", s.MinimizeShift);
    out.Int("MinimizeAlt", s.MinimizeAlt);
    out.Int("MinimizeCtrl", s.MinimizeCtrl);
    out.Int("LeftKey", s.LeftKey);
    out.Int("RightKey", s.RightKey);
    out.Int("FireKey", s.FireKey);
}

// Each table becomes an unnamed array inside the one the caller opened, so a table is known only
// by its position. No entry is skipped: an array is as long as its table, and the rank follows
// from the index.
void DumpRecordsSection(JsonOut& out, const TProgram& program) {
    for (const auto& table : program.Saved.Records.Tables) {
        out.BeginArray();
        for (const TRecordEntry& entry : table) {
            out.BeginObject();
            out.String("name", entry.Name.Str());
            out.Int("score", entry.Score);
            out.EndObject();
        }
        out.EndArray();
    }
}

// For bubbles only the number in use is written, not their positions. The chest's pool belongs to
// the main menu, while the left and right pools belong to the background.
void DumpBackgroundSection(JsonOut& out, const TProgram& program) {
    out.Number("BeamPhase", program.Background.BeamPhase);
    // std::size takes the length from the array itself, so resizing a pool needs no change here.
    // The cast matches ActiveCount's int parameter.
    out.Int("ChestBubblesActive",
            ActiveCount(program.Menus.MainMenu.ChestBubbles, int(std::size(program.Menus.MainMenu.ChestBubbles))));
    out.Int("LeftBubblesActive",
            ActiveCount(program.Background.LeftBubbles, int(std::size(program.Background.LeftBubbles))));
    out.Int("RightBubblesActive",
            ActiveCount(program.Background.RightBubbles, int(std::size(program.Background.RightBubbles))));
    out.Number("BubbleTimerLeft", program.Background.BubbleTimerLeft);
    out.Number("BubbleTimerRight", program.Background.BubbleTimerRight);
}
