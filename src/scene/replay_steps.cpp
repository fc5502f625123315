// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Replays: every game is recorded from its start to its end at the point where input enters
// the program, with the physics steps and the frame time of each frame; a replay plays a game
// again through the real frame step, its events fed in place of live ones. The main menu left
// alone plays the best replay of the normal table (or the shipped demo).
#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/input_feed.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "scene/program.h"
#include "state/music.h"
#include "state/random.h"
#include "state/replay_store.h"
#include "state/settings.h"
#include "state/shell_flags.h"

namespace {

/// The second seed, drawn at the first frame of a game: whatever the menus drew from the
/// generator between the start and that frame is left behind.
constexpr uint64_t kFramesSeedMix = 0x9E3779B97F4A7C15ULL;

uint64_t NewSeed(TRandom& random) {
    uint64_t seed = 0;
    for (int i = 0; i < 4; ++i) seed = (seed << 16) ^ uint64_t(random(1 << 16));
    return seed;
}

bool IsInput(platform::EventType type) {
    switch (type) {
        case platform::EventType::KeyDown:
        case platform::EventType::KeyUp:
        case platform::EventType::MouseMove:
        case platform::EventType::MouseButtonDown:
        case platform::EventType::MouseButtonUp:
        case platform::EventType::TextInput:
        case platform::EventType::PadButtonDown:
        case platform::EventType::PadButtonUp:
        case platform::EventType::PadAxis:
        case platform::EventType::PadAdded:
        case platform::EventType::PadRemoved: return true;
        default: return false;
    }
}

/// The player can no longer play: the window lost the focus, the pad was pulled out.
bool TakesThePlayerAway(const platform::Event& event) {
    return event.type == platform::EventType::PadRemoved ||
           (event.type == platform::EventType::AppActivate && event.value == 0);
}

/// A press of a key, a mouse button or a pad button: what ends a replay.
bool IsPress(platform::EventType type) {
    return type == platform::EventType::KeyDown || type == platform::EventType::MouseButtonDown ||
           type == platform::EventType::PadButtonDown;
}

}  // namespace

void TProgram::GameStarting() {
    gameStarting_ = true;
    gameSeed_ = Replays.Playing ? Replays.LoadedHeader().Seed : NewSeed(Random);
    Random.Seed(gameSeed_);
}

void TProgram::BeginGameFrames() {
    gameStarting_ = false;
    Random.Seed(gameSeed_ ^ kFramesSeedMix);
    // What the display printed last and its blink: the level clock reads the seconds, so a
    // game starts on them whatever ran before it.
    const long double clock = std::isfinite(Game.LevelClock) ? std::fabs(Game.LevelClock) : 0;
    Clock.HudSeconds = int32_t(static_cast<long long>(clock < 9.0e15L ? clock : 0) % 60);
    Clock.TimeBlinkPhase = 0;
    // A game starts with nothing held; the pointer stays where it is, as the first event.
    engine::ReleaseAllInput();
    if (Replays.Playing) return;
    platform::Event pointer;
    pointer.type = platform::EventType::MouseMove;
    pointer.x = iMouseX();
    pointer.y = iMouseY();
    engine::FeedEvent(pointer);

    TReplayHeader header;
    header.Seed = gameSeed_;
    header.Difficulty = State.Difficulty <= dfHard ? State.Difficulty : uint8_t(dfNormal);
    header.Windowed = Saved.LiveSettings.Windowed != 0 ? 1 : 0;
    header.StartLevel = uint16_t(startLevel_ > 0 ? startLevel_ : 1);
    header.LevelFileCrc = FileCrc(Game.LevelFilePath);
    header.LeftKey = Saved.LiveSettings.LeftKey;
    header.RightKey = Saved.LiveSettings.RightKey;
    header.FireKey = Saved.LiveSettings.FireKey;
    Replays.StartRecording(header);
    Replays.RecordEvent(pointer);
    stopRecording_ = false;
}

TProgram::TEventRoute TProgram::TakeEvent(const platform::Event& event) {
    const bool screenshotKey =
        (event.type == platform::EventType::KeyDown || event.type == platform::EventType::KeyUp) &&
        event.value == kScreenshotKey;
    if (screenshotKey) return TEventRoute::Everywhere;
    const bool input = IsInput(event.type);
    if (input) IdleUnits = 0;
    if (Replays.Playing) {
        // The player is back: the replay ends at once, and the press does nothing else.
        if (IsPress(event.type)) EndReplay();
        if (input) return TEventRoute::Nowhere;
        // Losing the focus must not let go of the replay's keys.
        if (event.type == platform::EventType::AppActivate) return TEventRoute::WindowOnly;
        return TEventRoute::Everywhere;
    }
    if (input || event.type == platform::EventType::AppActivate) Replays.RecordEvent(event);
    if (TakesThePlayerAway(event)) pauseAsked_ = true;
    return TEventRoute::Everywhere;
}

TReplayRefusal TProgram::RefuseReplay(TReplayRefusal refusal, const std::string& what) {
    platform::LogWarning("replay %s refused: %s", what.c_str(), ReplayRefusalText(refusal));
    Scores.ShowReplayMessage(ReplayRefusalText(refusal));
    return refusal;
}

TReplayRefusal TProgram::PlayReplay(const std::vector<uint8_t>& file, bool attract) {
    if (Replays.Playing) EndReplay();
    const TReplayRefusal refusal = Replays.Load(file, FileCrc(Game.LevelFilePath));
    if (refusal != TReplayRefusal::None) return refusal;
    const TReplayHeader& header = Replays.LoadedHeader();

    stateBeforeReplay_ = State.GameState;
    difficultyBeforeReplay_ = State.Difficulty;
    settingsBeforeReplay_ = Saved.LiveSettings;
    Saved.LiveSettings.LeftKey = header.LeftKey;
    Saved.LiveSettings.RightKey = header.RightKey;
    Saved.LiveSettings.FireKey = header.FireKey;
    Saved.LiveSettings.Windowed = header.Windowed;
    Replays.Playing = true;
    Replays.Attract = attract;
    Replays.StopRecording();
    iPrintsHide();
    StartAtLevel(header.StartLevel, header.Difficulty);
    FeedReplayFrame();
    return TReplayRefusal::None;
}

void TProgram::FeedReplayFrame() {
    int32_t steps = 0, events = 0;
    uint32_t units = 0;
    if (!Replays.NextFrame(&steps, &units, &events)) {
        // The last frame stays on screen until the next frame step begins.
        replayOver_ = true;
        return;
    }
    iPhysicsStepsForce(steps);
    Clock.ForceNextFrame(units);
    FeedReplayEvents(events);
}

void TProgram::FeedReplayEvents(int32_t events) {
    platform::Event event;
    for (int32_t i = 0; i < events && Replays.NextEvent(&event); ++i) {
        if (event.type == platform::EventType::EngineOpened) {
            // The recorded game had the engine opened again before this frame: so has the
            // replay, and the frame's other events go to the new engine.
            ReplayAsksReopening = true;
            Shell.LeaveEngineLoop = true;
            replayEventsHeld_ = events - i - 1;
            return;
        }
        engine::FeedEvent(event);
        if (TakesThePlayerAway(event)) pauseAsked_ = true;
    }
}

void TProgram::EngineClosing() {
    platform::Event opened;
    opened.type = platform::EventType::EngineOpened;
    Replays.RecordEvent(opened);
}

void TProgram::EngineOpened() {
    const int32_t held = replayEventsHeld_;
    replayEventsHeld_ = 0;
    if (Replays.Playing && held > 0) FeedReplayEvents(held);
}

void TProgram::EndReplay() {
    if (!Replays.Playing) return;
    Replays.Playing = false;
    Replays.Attract = false;
    endReplay_ = false;
    replayOver_ = false;
    replayEventsHeld_ = 0;
    // What was fed for a next frame goes unplayed.
    iPhysicsStepsForce(-1);
    Clock.CancelForcedFrame();
    engine::ReleaseAllInput();

    Saved.LiveSettings.LeftKey = settingsBeforeReplay_.LeftKey;
    Saved.LiveSettings.RightKey = settingsBeforeReplay_.RightKey;
    Saved.LiveSettings.FireKey = settingsBeforeReplay_.FireKey;
    Saved.LiveSettings.Windowed = settingsBeforeReplay_.Windowed;
    State.Difficulty = difficultyBeforeReplay_;

    Game.HideGameSprites();
    iSpriteHide(Game.GameOverSprite);
    Scores.HideGameDialogs();
    MenuCameraView(Assets);
    if (Game.SceneBuilt()) Game.ResetGame();
    Game.CloseGameOver();
    PlayMusic(Saved.LiveSettings, Assets, "1");
    iPrintsHide();
    iSpriteShow(Assets.CursorSprite);
    // Straight back, without the steps of a change of state: the menus are as they were.
    State.GameState = stateBeforeReplay_;
    IdleUnits = 0;
}

void TProgram::EndFrameReplays() {
    if (Replays.Recording()) {
        Replays.RecordFrame(iPhysicsStepsLast(), Clock.FrameUnits);
        if (stopRecording_) Replays.StopRecording();
    }
    stopRecording_ = false;
    if (Replays.Playing) {
        if (endReplay_)
            EndReplay();
        else
            FeedReplayFrame();
    }
}

void TProgram::StartAttract() {
    IdleUnits = 0;
    for (int entry = 0; entry < 10; ++entry) {
        const std::string path = FindEntryReplay(Saved.Records, 1, entry);
        if (path.empty()) continue;
        std::vector<uint8_t> file;
        if (!platform::ReadFile(path, kMaxReplayFileBytes, &file)) continue;
        const TReplayRefusal refusal = PlayReplay(file, true);
        if (refusal == TReplayRefusal::None) return;
        platform::LogWarning("replay %s refused: %s", path.c_str(), ReplayRefusalText(refusal));
    }
    std::vector<uint8_t> demo;
    const std::string demoPath = platform::ResolvePath(kDemoReplayPath);
    if (!platform::ReadFile(demoPath, kMaxReplayFileBytes, &demo)) {
        platform::LogWarning("no demo replay at %s", demoPath.c_str());
        return;
    }
    const TReplayRefusal refusal = PlayReplay(demo, true);
    if (refusal != TReplayRefusal::None)
        platform::LogWarning("replay %s refused: %s", demoPath.c_str(), ReplayRefusalText(refusal));
}

void TProgram::WatchRequested() {
    const int table = Scores.WatchTable, entry = Scores.WatchEntry;
    Scores.WatchTable = Scores.WatchEntry = -1;
    const std::string path = FindEntryReplay(Saved.Records, table, entry);
    if (path.empty()) {
        platform::LogInfo("no replay of entry %d of table %d", entry + 1, table);
        Scores.ShowReplayMessage("No replay of this score");
        return;
    }
    std::vector<uint8_t> file;
    if (!platform::ReadFile(path, kMaxReplayFileBytes, &file)) {
        RefuseReplay(TReplayRefusal::Damaged, path);
        return;
    }
    const TReplayRefusal refusal = PlayReplay(file, false);
    if (refusal != TReplayRefusal::None) RefuseReplay(refusal, path);
}

void TProgram::PrintReplayLabel() {
    iPrintColorSet(1, 1, 1, 1);
    iPrint(Replays.Attract ? "DEMO" : "REPLAY", MakeVec2(Replays.Attract ? -1.6f : -2.4f, 7.5f), MakeVec2(1, 1), 0.2f,
           Assets.MenuFont);
}
