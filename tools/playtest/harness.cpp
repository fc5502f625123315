// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The playtest harness.
#include "playtest/harness.h"

#include <deque>
#include <filesystem>
#include <fstream>

#include "app/application.h"
#include "app/internal/main_loop.h"
#include "engine/engine.h"
#include "engine/gl/gl_backends.h"
#include "engine/internal/backend.h"
#include "game/game.h"
#include "menus/menus.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "playtest/autopilot.h"
#include "playtest/dump_sections.h"
#include "playtest/observers.h"
#include "playtest/replay_hooks.h"
#include "playtest/wander.h"
#include "scene/program.h"
#include "scores/internal/exit_game_menu.h"
#include "scores/internal/record_input_menu.h"
#include "state/game_state.h"
#include "state/settings.h"

namespace {

/// Scripted events. Waiting with nothing queued answers an activation: in the minimised wait
/// the player comes back at once.
class HarnessEvents : public platform::EventSource {
public:
    /// The run's program once its first frame is known (its window is the activation's).
    TProgram* const* program = nullptr;

    bool Poll(platform::Event* out) override {
        if (queue_.empty()) return false;
        *out = queue_.front();
        queue_.pop_front();
        return true;
    }
    bool Wait(platform::Event* out) override {
        if (Poll(out)) return true;
        *out = platform::Event{};
        out->type = platform::EventType::Activate;
        out->window = program != nullptr && *program != nullptr ? (*program)->Menus.Window : 0;
        return true;
    }
    void Post(const platform::Event& event) override { queue_.push_back(event); }

private:
    std::deque<platform::Event> queue_;
};

struct Harness {
    const PlaytestOptions* options = nullptr;
    PlaytestResult* result = nullptr;
    platform::FakeClock clock;
    HarnessEvents events;
    size_t nextAction = 0;
    int frame = 0;
    float pointerX = 0, pointerY = 0;  ///< where the script last moved the pointer
    Autopilot autopilot;
    int levelSeen = 0, framesOnLevel = 0;
    std::vector<platform::Event> autopilotEvents;
    std::unique_ptr<Wanderer> wanderer;
    std::vector<platform::Event> wanderEvents;
    /// The program of the run, known from its first frame on.
    TProgram* program = nullptr;
    ReplayHooks replays;
    /// Heard and shown since the last frame, filled by the backends' wrappers.
    std::shared_ptr<TObservedFrame> observed = std::make_shared<TObservedFrame>();
    /// The sound wrapper, owned by the engine for the run.
    TListeningSound* listening = nullptr;
};

// OpenRecorder gets no user pointer, so it finds the run here. Null outside RunPlaytest, and only
// one run can be active at a time.
Harness* current = nullptr;

/// The window of the main loop's pass in progress; 0 between passes and before the first frame.
int32_t RunWindow(const Harness& h) { return h.program != nullptr ? h.program->Menus.Window : 0; }

void JumpToLevel(TProgram& program, int level, int difficulty) {
    program.Director.StartAtLevel(level, uint8_t(difficulty));
}

// Notes the target instead of opening it and reports success, so the program goes on as if the
// desktop had opened it.
bool OpenRecorder(const std::string& target) {
    if (current != nullptr) current->result->opened.push_back(target);
    return true;
}

/// Queues one input event; the pointer's events happen where the pointer was last moved.
void PostInput(Harness& h, platform::Event event) {
    event.window = RunWindow(h);
    if (event.type == platform::EventType::MouseMove) {
        // Motion in pixels of the 806-pixel-wide client area, as the system reports it.
        event.dx = (event.x - h.pointerX) * 806.0f;
        h.pointerX = event.x;
        h.pointerY = event.y;
    } else if (event.type == platform::EventType::MouseButtonDown || event.type == platform::EventType::MouseButtonUp) {
        event.x = h.pointerX;
        event.y = h.pointerY;
    }
    h.events.Post(event);
}

/// Queues the script's actions up to and including `frame`.
void QueueActions(Harness& h, int frame) {
    const std::vector<ScriptAction>& script = h.options->script;
    while (h.nextAction < script.size() && script[h.nextAction].frame <= frame) {
        const ScriptAction& action = script[h.nextAction];
        if (action.bonus > 0 || action.monster > 0 || action.drop > 0) {
            // Done to the game directly (a game must be in play): a bonus caught as if it had
            // fallen onto the bat, a monster put or a bonus dropped as a breaking block does.
            if (h.program != nullptr && h.program->Game.BuiltFlag) {
                TGame& game = h.program->Game;
                if (action.bonus > 0) game.Bat.ApplyBonus(action.bonus);
                if (action.monster > 0 && !game.ReleaseEnemy(action.monster, action.x, action.z))
                    h.result->errors.push_back("frame " + std::to_string(action.frame) + ": every monster of kind " +
                                               std::to_string(action.monster) + " is out");
                if (action.drop > 0 && !game.ReleaseBonus(action.drop, action.x, action.z))
                    h.result->errors.push_back("frame " + std::to_string(action.frame) + ": every bonus of kind " +
                                               std::to_string(action.drop) + " is falling");
            }
            ++h.nextAction;
            continue;
        }
        PostInput(h, script[h.nextAction].event);
        ++h.nextAction;
    }
}

// A failed write is noted in the result and the run goes on. An existing file is replaced.
void WriteDump(Harness& h, const std::string& path) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    const std::string text = DumpState(*h.program, h.frame);
    if (!file || !file.write(text.data(), std::streamsize(text.size())))
        h.result->errors.push_back("cannot write dump " + path);
}

void OnFrame(TProgram& program, void* user) {
    Harness& h = *static_cast<Harness*>(user);
    h.program = &program;
    std::string overlayError;
    if (!FinishRegionOverlays(&overlayError)) h.result->errors.push_back(overlayError);
    ++h.frame;
    h.result->framesRun = h.frame;
    if (h.listening != nullptr) h.listening->Poll();
    if (h.options->onFrame) h.options->onFrame(program, h.frame);
    for (const auto& [frame, path] : h.options->dumps)
        if (frame == h.frame) WriteDump(h, path);
    for (const auto& [frame, path] : h.options->screenshots) {
        std::string why;
        if (frame == h.frame && !RequestPlaytestScreenshot(path, &why, h.options->regions ? &program.Menus : nullptr))
            h.result->errors.push_back("screenshot " + path + ": " + why);
    }
    // What is heard and shown from here on (the harness's own jumps too) is the next frame's.
    h.observed->Clear();
    // After the screenshots asked for frame 1, so that one shows the loading screen of the jump.
    if (h.frame == 1 && h.options->startLevel > 0) JumpToLevel(program, h.options->startLevel, h.options->difficulty);
    ReplayHooksFrame(h.replays, *h.options, program, h.frame, h.result);
    if (h.options->autopilot && h.frame > 1) {
        int restart = 0;
        h.autopilotEvents.clear();
        h.autopilot.Step(program.Game, RunWindow(h), &h.autopilotEvents, &restart);
        for (const platform::Event& event : h.autopilotEvents) h.events.Post(event);
        if (restart > 0) JumpToLevel(program, restart, h.options->difficulty);
        if (h.options->levelFrames > 0 && program.State.GameState == gsPlaying) {
            if (program.Game.GetLevel() != h.levelSeen) {
                h.levelSeen = program.Game.GetLevel();
                h.framesOnLevel = 0;
            }
            if (++h.framesOnLevel > h.options->levelFrames)
                JumpToLevel(program, program.Game.IsLastLevel() ? 1 : program.Game.GetLevel() + 1,
                            h.options->difficulty);
        }
    }
    if (h.wanderer && h.frame < h.options->frames) {
        h.wanderEvents.clear();
        h.wanderer->Step(program, h.frame, RunWindow(h), &h.wanderEvents);
        for (const platform::Event& event : h.wanderEvents) PostInput(h, event);
    }
    if (h.frame == h.options->frames) {
        platform::Event close;
        close.type = platform::EventType::Close;
        close.window = RunWindow(h);
        h.events.Post(close);
    } else if (h.frame > h.options->frames + 100) {
        // The program did not take the close: stop the engine loop as the close button does.
        i3ImpactIsRenderingSet(0);
    }
    QueueActions(h, h.frame + 1);
    h.clock.AdvanceMicroseconds(int64_t(h.options->frameMs) * 1000);
}

}  // namespace

std::string DumpState(const TProgram& program, int frame) {
    JsonOut out;
    out.BeginObject();
    out.Int("frame", frame);
    out.BeginObject("shell");
    DumpShellSection(out, program);
    out.EndObject();
    out.BeginObject("timing");
    DumpTimingSection(out, program);
    out.EndObject();
    out.BeginObject("settings");
    DumpSettingsSection(out, program.Saved.LiveSettings);
    out.EndObject();
    out.BeginObject("edited_settings");
    DumpSettingsSection(out, program.Saved.EditedSettings);
    out.EndObject();
    out.BeginArray("records");
    DumpRecordsSection(out, program);
    out.EndArray();
    out.BeginObject("background");
    DumpBackgroundSection(out, program);
    out.EndObject();
    out.BeginObject("game");
    DumpGameSection(out, program);
    out.EndObject();
    out.BeginObject("menus");
    DumpMenusSection(out, program);
    out.EndObject();
    out.BeginArray("texts");
    DumpTextsSection(out, program);
    out.EndArray();
    out.BeginObject("replay");
    DumpReplaySection(out, program);
    out.EndObject();
    const TObservedFrame* observed = current != nullptr ? current->observed.get() : nullptr;
    out.BeginArray("sounds");
    DumpSoundsSection(out, program, observed);
    out.EndArray();
    out.BeginObject("loading");
    DumpLoadingSection(out, program, observed);
    out.EndObject();
    out.BeginObject("screen");
    DumpScreenSection(out, program);
    out.EndObject();
    out.EndObject();
    return out.Text();
}

PlaytestResult RunPlaytest(const PlaytestOptions& options) {
    PlaytestResult result;
    Harness h;
    h.options = &options;
    h.result = &result;
    current = &h;
    h.events.program = &h.program;

    if (!options.dir.empty()) {
        std::error_code error;
        std::filesystem::current_path(options.dir, error);
        if (error) {
            result.exitCode = 2;
            result.errors.push_back("cannot enter " + options.dir + ": " + error.message());
            current = nullptr;
            return result;
        }
    }

    if (!options.saveDir.empty()) {
        platform::SetSaveFolder(options.saveDir);
        platform::SetLogFile(options.saveDir + "/brindlemoss.log");
    }
    platform::SetHeadless(!options.render);
    std::unique_ptr<engine::RenderBackend> render;
    if (options.render)
        render = options.makeRender ? options.makeRender() : engine::CreateGlRender();
    else
        render = engine::CreateHeadlessRender();
    auto listening = std::make_unique<TListeningSound>(
        options.sound ? engine::CreateMixerSound() : engine::CreateHeadlessSound(), h.observed);
    h.listening = listening.get();
    engine::UseBackends(std::make_unique<TLoadingWatch>(std::move(render), h.observed), std::move(listening));
    if (!options.realTime) platform::SetClock(&h.clock);
    platform::SetEventSource(&h.events);
    platform::SetOpenHandler(&OpenRecorder);

    // A wanderer whose games are recorded catches no bonuses: they are not input, and its
    // replays would miss them.
    if (options.wander)
        h.wanderer =
            std::make_unique<Wanderer>(options.wanderSeed, options.watchdogSeconds, options.recordFile.empty());
    QueueActions(h, 1);
    // Pictures of one size on any screen: the classic window, whatever a player left.
    TLaunch launch;
    launch.classicWindow = true;
    launch.seed = options.seed;
    launch.frameHook = {&OnFrame, &h};
    launch.setPlaces.playerFolders = options.levelSetFolders;
    result.exitCode = RunApplication(launch);
    // The engine keeps the wrappers until the next backends come: they report to nobody now.
    h.listening = nullptr;
    h.observed.reset();
    result.autopilotFrames = h.autopilot.Stats().framesPlayed;
    result.levelsCompleted = h.autopilot.Stats().levelsCompleted;
    result.gamesEnded = h.autopilot.Stats().gamesEnded;
    result.firstFault = h.autopilot.Stats().firstFault;
    if (h.wanderer) {
        result.wanderReport = h.wanderer->Report();
        result.wanderFault = !h.wanderer->Stats().firstFault.empty();
        h.wanderer.reset();
    }
    std::string overlayError;
    if (!FinishRegionOverlays(&overlayError)) result.errors.push_back(overlayError);

    if (!options.saveDir.empty()) platform::SetSaveFolder("");
    platform::SetOpenHandler(nullptr);
    platform::SetEventSource(nullptr);
    platform::SetClock(nullptr);
    current = nullptr;
    return result;
}
