// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The replay section of a dump.
#include <string>
#include "playtest/dump_sections.h"

#include "scene/program.h"

// Writes what is being recorded and, only during playback, what the loaded replay holds.
void DumpReplaySection(JsonOut& out, const TProgram& program) {
    const TReplayDeck& deck = program.Director.Replays;
    out.Bool("recording", deck.Recording());
    out.Bool("has_recording", deck.HasRecording());
    const TReplayHeader& recorded = deck.RecordedHeader();
    // The header's frame count is used only when a recording exists; otherwise 0 is written.
    out.Int("recorded_frames", deck.HasRecording() ? recorded.Frames : 0);
    out.Bool("playing", deck.Playing);
    out.Bool("attract", deck.Attract);
    if (deck.Playing) {
        const TReplayHeader& loaded = deck.LoadedHeader();
        out.Int("frames_played", deck.FramesPlayed());
        out.Int("frames", loaded.Frames);
        // Written as text, so a JSON reader that keeps numbers as doubles cannot round a large
        // seed.
        out.String("seed", std::to_string(loaded.Seed));
        out.Int("difficulty", loaded.Difficulty);
        out.Int("start_level", loaded.StartLevel);
        out.String("name", loaded.Name);
        out.Int("score", loaded.Score);
    }
    // 10000 idle units make one second: 25000 gives 2.5.
    out.Number("idle_seconds", static_cast<long double>(program.Director.IdleUnits) / 10000.0L);
    // Once its time has run out, the message is written as empty, even if the text is still
    // stored.
    out.String("message", program.Scores.ReplayMessageSeconds > 0 ? program.Scores.ReplayMessage : "");
}
