// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "verify_replay.h"

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "scene/program.h"
#include "state/game_state.h"
#include "state/replay_format.h"

namespace verify {
namespace {

/// How often (in frames) the play looks at the processor time it has used.
constexpr uint32_t kClockCheckFrames = 64;
/// The fake clock's step per frame; the replay forces the frame time the game sees.
constexpr int64_t kFrameMicroseconds = 13000;

/// The checks that need no play: the file reads, is of this simulation and this set, and
/// fits the frame cap. Empty code when it may be played.
Verdict CheckHeader(const uint8_t* data, size_t size, const Limits& limits, TReplayHeader* header) {
    if (size > kMaxUploadBytes) return Refused("too-large", "more than " + std::to_string(kMaxUploadBytes) + " bytes");
    const TReplayRefusal refusal = DecodeReplay(data, size, 0, header, nullptr);
    if (refusal == TReplayRefusal::NewerVersion)
        return Refused("version", "a replay format newer than this verifier's");
    if (refusal != TReplayRefusal::None) return Refused("damaged", ReplayRefusalText(refusal));
    if (header->Simulation != kSimulationVersion)
        return Refused("version", "simulation version " + std::to_string(header->Simulation) +
                                      ", this verifier plays " + std::to_string(kSimulationVersion));
    if (header->LevelSet != kShippedSetName) return Refused("other-set", "played on the level set " + header->LevelSet);
    if (header->Frames > limits.maxFrames)
        return Refused("too-long",
                       std::to_string(header->Frames) + " frames, at most " + std::to_string(limits.maxFrames));
    return Verdict{};
}

/// The headless engine open on a window of its own, for one verification.
class Engine {
public:
    Engine() { Open(); }
    ~Engine() { Close(); }
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    bool Opened() const { return opened_; }
    /// The replay's game had the engine opened again here: so has the replay (the program's
    /// next initialise phase makes its engine objects again).
    void Reopen() {
        i3ImpactExitBegin();
        i3ImpactExitEnd();
        Close();
        Open();
    }

private:
    void Open() {
        window_ = platform::CreateWindow(platform::WindowDesc{});
        const int32_t block[6] = {0, 0, 15360000, 0, 0, -1};
        opened_ = i3ImpactOpen(window_, 0) && i3ImpactSettings(block);
    }
    void Close() {
        i3ImpactClose();
        platform::DestroyWindow(window_);
        window_ = 0;
    }
    int32_t window_ = 0;
    bool opened_ = false;
};

/// One engine pass of the main loop without its render phase; false when the engine failed.
bool RunFrame(TProgram& program, platform::FakeClock& clock) {
    clock.AdvanceMicroseconds(kFrameMicroseconds);
    i3ImpactMain();
    if (i3ImpactIsInitializing()) {
        i3ImpactInitBegin();
        program.StartUp();
        i3ImpactInitEnd();
    }
    i3ImpactRunBegin();
    program.FrameStep();
    i3ImpactRunEnd();
    return !i3ImpactErrorFlag();
}

/// What the game came to, looked at after every frame the replay plays.
struct Watch {
    void Look(const TGame& game) {
        score = game.GetScore();
        level = game.GetLevel();
        lives = game.GetLives();
        if (game.IsGameOver() && !over) {
            over = true;
            // The last level's completion banner ends a won game; a lost life the others.
            won = bannerWasUp && game.IsLastLevel();
        }
        bannerWasUp = game.CompletionBanner.Active != 0;
    }
    int64_t score = 0;
    int level = 0, lives = 0;
    bool over = false, won = false, bannerWasUp = false;
};

/// The platform's clock is the fake one for the guard's life.
class FakeTime {
public:
    FakeTime() { platform::SetClock(&clock); }
    ~FakeTime() { platform::SetClock(nullptr); }
    FakeTime(const FakeTime&) = delete;
    FakeTime& operator=(const FakeTime&) = delete;
    platform::FakeClock clock;
};

Ended EndOf(const Watch& watch, uint32_t framesRun, uint32_t framesRecorded) {
    if (watch.over) return watch.won ? Ended::Won : Ended::GameOver;
    // The game left before its frames ran out: through the exit-game menu.
    return framesRun <= framesRecorded ? Ended::Quit : Ended::FramesOut;
}

Verdict Play(const std::vector<uint8_t>& file, const TReplayHeader& header, const Limits& limits) {
    const std::clock_t start = std::clock();
    platform::SetHeadless(true);
    // Nothing the replay does is saved, nor read from the data folder's own settings.
    platform::SetSavingOn(false);
    platform::SetLogFile("");
    FakeTime time;
    platform::FakeClock& clock = time.clock;
    Verdict verdict;
    {
        auto program = std::make_unique<TProgram>();
        Engine engine;
        if (!engine.Opened()) return Refused("damaged", "the headless engine did not open");
        // The first pass makes the scene; the replay starts from the main menu, as in the game.
        RunFrame(*program, clock);
        const TReplayRefusal refusal = program->Director.PlayReplay(file, false);
        if (refusal == TReplayRefusal::OtherLevelFile)
            return Refused("other-set", "played on other levels than the shipped ones");
        if (refusal != TReplayRefusal::None) return Refused("damaged", ReplayRefusalText(refusal));
        Watch watch;
        uint32_t framesRun = 0;
        while (program->Director.Playing()) {
            if (framesRun % kClockCheckFrames == 0 && limits.cpuSeconds > 0 &&
                double(std::clock() - start) / CLOCKS_PER_SEC > limits.cpuSeconds)
                return Refused("timeout", "after " + std::to_string(framesRun) + " frames");
            if (!RunFrame(*program, clock)) return Refused("damaged", "the engine failed in its frame");
            ++framesRun;
            if (program->Director.Playing()) watch.Look(program->Game);
            if (program->Director.ReplayAsksReopening) {
                program->Director.ReplayAsksReopening = false;
                engine.Reopen();
                program->Director.EngineOpened();
            }
            // No window to minimise here: only the replay's own reopening counts.
            program->Shell.LeaveEngineLoop = false;
        }
        verdict.played = true;
        // The step after the last frame only ends the replay.
        verdict.frames = framesRun < header.Frames ? framesRun : header.Frames;
        verdict.difficulty = header.Difficulty;
        verdict.score = watch.score;
        verdict.level = watch.level;
        verdict.lives = watch.lives;
        verdict.ended = EndOf(watch, framesRun, header.Frames);
    }
    return verdict;
}

}  // namespace

Verdict VerifyReplay(const uint8_t* data, size_t size, const Limits& limits) {
    TReplayHeader header;
    Verdict checked = CheckHeader(data, size, limits, &header);
    if (!checked.code.empty()) return checked;
    return Play(std::vector<uint8_t>(data, data + size), header, limits);
}

}  // namespace verify
