// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "playtest/replay_hooks.h"

#include <cstdio>
#include <vector>

#include "platform/platform.h"
#include "playtest/harness.h"
#include "scene/program.h"

namespace {

void WriteRecording(ReplayHooks& hooks, const PlaytestOptions& options, TProgram& program, PlaytestResult* result) {
    const std::vector<uint8_t> file = program.Director.Replays.RecordedFile();
    if (!platform::WriteFileAtomic(options.recordFile, file.data(), file.size()))
        result->errors.push_back("cannot write the replay " + options.recordFile);
    // Set even when the write failed, so one failure adds one error and not another on each later
    // frame. The counts below are filled in either way.
    hooks.written = true;
    result->recordedFrames = int(program.Director.Replays.RecordedHeader().Frames);
    result->recordedBytes = int(file.size());
}

}  // namespace

void ReplayHooksFrame(ReplayHooks& hooks, const PlaytestOptions& options, TProgram& program, int frame,
                      PlaytestResult* result) {
    if (frame == 1 && !options.replayFile.empty()) {
        std::vector<uint8_t> file;
        if (!platform::ReadFile(options.replayFile, &file)) {
            result->replayRefusal = "cannot read " + options.replayFile;
        } else {
            const TReplayRefusal refusal = program.Director.PlayReplay(file, false);
            if (refusal != TReplayRefusal::None) result->replayRefusal = ReplayRefusalText(refusal);
        }
    }
    // Playback comes before this return, so a run that only plays a replay still starts it.
    if (options.recordFile.empty()) return;
    // A game in progress is written at the end of the run; an ended one as soon as it ends.
    if (program.Director.Replays.Recording()) hooks.written = false;
    const bool ended = program.Director.Replays.HasRecording() && !program.Director.Replays.Recording();
    // `written` starts true and turns false only while a game records, so a run without a game
    // writes nothing. In a run of 600 frames, a game that ends at frame 200 is written then; one
    // still going at 600 is written there, to the same path.
    if (!hooks.written && (ended || frame == options.frames)) WriteRecording(hooks, options, program, result);
}
