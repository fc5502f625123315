// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The replay director's steps: the recording, the playback, the demo and the entries' replays.
#include "scene/replay_director.h"

#include <string>

#include "engine/engine.h"
#include "engine/input_feed.h"
#include "internal/in_game_display.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "state/music.h"
#include "state/random.h"
#include "state/replay_store.h"
#include "state/settings.h"
#include "state/shell_flags.h"

namespace {

/// CRC-32 of the level set in play, as a replay names it (0 when there is none to read).
uint32_t LevelSetCrc(const TGame& game) {
    std::vector<uint8_t> scratch;
    const std::vector<uint8_t>* bytes = game.LevelSetInPlay(&scratch);
    return bytes ? Crc32(bytes->data(), bytes->size()) : 0;
}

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

TReplayDirector::TReplayDirector(TSharedAssets& assets, TFrameClock& clock, TRandom& random, TProgramState& state,
                                 TSavedData& saved, TShellFlags& shell, TGame& game, TScores& scores)
    : assets_(assets),
      clock_(clock),
      random_(random),
      state_(state),
      saved_(saved),
      shell_(shell),
      game_(game),
      scores_(scores) {}

void TReplayDirector::GameStarting() {
    gameStarting_ = true;
    gameSeed_ = Replays.Playing ? Replays.LoadedHeader().Seed : NewSeed(random_);
    random_.Seed(gameSeed_);
}

void TReplayDirector::BeginGameFrames() {
    gameStarting_ = false;
    random_.Seed(gameSeed_ ^ kFramesSeedMix);
    // What the display printed last and its blink: the level clock reads the seconds, so a
    // game starts on them whatever ran before it.
    clock_.HudSeconds = ClockSecondsShown(game_.GetLevelClock());
    clock_.TimeBlinkPhase = 0;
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
    header.Difficulty = state_.Difficulty <= dfHard ? state_.Difficulty : uint8_t(dfNormal);
    header.Windowed = saved_.LiveSettings.Windowed != 0 ? 1 : 0;
    header.StartLevel = uint16_t(startLevel_ > 0 ? startLevel_ : 1);
    header.LevelFileCrc = LevelSetCrc(game_);
    header.LevelSet = game_.LevelSetName;
    header.LeftKey = saved_.LiveSettings.LeftKey;
    header.RightKey = saved_.LiveSettings.RightKey;
    header.FireKey = saved_.LiveSettings.FireKey;
    Replays.StartRecording(header);
    Replays.RecordEvent(pointer);
    stopRecording_ = false;
}

TReplayDirector::TEventRoute TReplayDirector::TakeEvent(const platform::Event& event) {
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

TReplayRefusal TReplayDirector::RefuseReplay(TReplayRefusal refusal, const std::string& what) {
    platform::LogWarning("replay %s refused: %s", what.c_str(), ReplayRefusalText(refusal));
    scores_.ShowReplayMessage(ReplayRefusalText(refusal));
    return refusal;
}

TReplayRefusal TReplayDirector::PlayReplay(const std::vector<uint8_t>& file, bool attract) {
    if (Replays.Playing) EndReplay();
    const TReplayRefusal refusal = Replays.Load(file, LevelSetCrc(game_), game_.LevelSetName);
    if (refusal != TReplayRefusal::None) return refusal;
    const TReplayHeader& header = Replays.LoadedHeader();

    stateBeforeReplay_ = state_.GameState;
    difficultyBeforeReplay_ = state_.Difficulty;
    settingsBeforeReplay_ = saved_.LiveSettings;
    saved_.LiveSettings.LeftKey = header.LeftKey;
    saved_.LiveSettings.RightKey = header.RightKey;
    saved_.LiveSettings.FireKey = header.FireKey;
    saved_.LiveSettings.Windowed = header.Windowed;
    Replays.Playing = true;
    Replays.Attract = attract;
    Replays.StopRecording();
    iPrintsHide();
    StartAtLevel(header.StartLevel, header.Difficulty);
    FeedReplayFrame();
    return TReplayRefusal::None;
}

void TReplayDirector::FeedReplayFrame() {
    int32_t steps = 0, events = 0;
    uint32_t units = 0;
    if (!Replays.NextFrame(&steps, &units, &events)) {
        // The last frame stays on screen until the next frame step begins.
        replayOver_ = true;
        return;
    }
    iPhysicsStepsForce(steps);
    clock_.ForceNextFrame(units);
    FeedReplayEvents(events);
}

void TReplayDirector::FeedReplayEvents(int32_t events) {
    platform::Event event;
    for (int32_t i = 0; i < events && Replays.NextEvent(&event); ++i) {
        if (event.type == platform::EventType::EngineOpened) {
            // The recorded game had the engine opened again before this frame: so has the
            // replay, and the frame's other events go to the new engine.
            ReplayAsksReopening = true;
            shell_.LeaveEngineLoop = true;
            replayEventsHeld_ = events - i - 1;
            return;
        }
        engine::FeedEvent(event);
        if (TakesThePlayerAway(event)) pauseAsked_ = true;
    }
}

void TReplayDirector::EngineClosing() {
    platform::Event opened;
    opened.type = platform::EventType::EngineOpened;
    Replays.RecordEvent(opened);
}

void TReplayDirector::EngineOpened() {
    const int32_t held = replayEventsHeld_;
    replayEventsHeld_ = 0;
    if (Replays.Playing && held > 0) FeedReplayEvents(held);
}

void TReplayDirector::EndReplay() {
    if (!Replays.Playing) return;
    Replays.Playing = false;
    Replays.Attract = false;
    endReplay_ = false;
    replayOver_ = false;
    replayEventsHeld_ = 0;
    // What was fed for a next frame goes unplayed.
    iPhysicsStepsForce(-1);
    clock_.CancelForcedFrame();
    engine::ReleaseAllInput();

    saved_.LiveSettings.LeftKey = settingsBeforeReplay_.LeftKey;
    saved_.LiveSettings.RightKey = settingsBeforeReplay_.RightKey;
    saved_.LiveSettings.FireKey = settingsBeforeReplay_.FireKey;
    saved_.LiveSettings.Windowed = settingsBeforeReplay_.Windowed;
    state_.Difficulty = difficultyBeforeReplay_;

    game_.HideGameSprites();
    game_.HideGameOverSprite();
    scores_.HideGameDialogs();
    MenuCameraView(assets_);
    if (game_.SceneBuilt()) game_.ResetGame();
    game_.CloseGameOver();
    PlayMusic(saved_.LiveSettings, assets_, "1");
    iPrintsHide();
    iSpriteShow(assets_.CursorSprite);
    // Straight back, without the steps of a change of state: the menus are as they were.
    state_.GameState = stateBeforeReplay_;
    IdleUnits = 0;
}

void TReplayDirector::BeginFrame() {
    if (replayOver_) EndReplay();
    if (pauseAsked_) {
        pauseAsked_ = false;
        if (state_.GameState == gsPlaying) state_.SetGameState(gsPaused);
    }
}

void TReplayDirector::EndFrame() {
    if (Replays.Recording()) {
        Replays.RecordFrame(iPhysicsStepsLast(), clock_.FrameUnits);
        if (stopRecording_) Replays.StopRecording();
    }
    stopRecording_ = false;
    if (Replays.Playing) {
        if (endReplay_)
            EndReplay();
        else
            FeedReplayFrame();
    }
    if (requestedLevel_ > 0) {
        StartAtLevel(requestedLevel_, requestedDifficulty_);
        requestedLevel_ = 0;
    }
    if (!requestedReplay_.empty()) {
        const std::vector<uint8_t> file = std::move(requestedReplay_);
        requestedReplay_.clear();
        PlayReplay(file, false);
    }
    if (gameStarting_) BeginGameFrames();
}

void TReplayDirector::PlayWhatIsDue(bool idleMainMenu) {
    if (idleMainMenu)
        IdleUnits += clock_.FrameUnits;
    else
        IdleUnits = 0;
    int table = -1, entry = -1;
    if (scores_.TakeWatchRequest(&table, &entry))
        Watch(table, entry);
    else if (IdleUnits >= kAttractIdleUnits)
        StartAttract();
}

void TReplayDirector::StartAtLevel(int level, uint8_t difficulty) {
    const int32_t count = game_.ReadLevelCount();
    if (count > 0 && level > count) level = count;
    state_.Difficulty = difficulty <= dfHard ? difficulty : uint8_t(dfNormal);
    if (!game_.SceneBuilt()) game_.BuildLevelScene();
    // A jump from a game in play leaves its level first: its blocks would otherwise stay in
    // the new level beside the new ones, drawn and struck twice.
    game_.ClearLevel();
    scores_.HideGameDialogs();
    startLevel_ = level > 1 ? level : 1;
    game_.StartNewGame();
    if (level > 1) {
        game_.HideGameSprites();
        game_.ClearLevel();
        game_.SetLevel(level - 1);
        game_.StartLevel();
    }
    state_.GameState = gsPlaying;
    BeginGameFrames();
    startLevel_ = 1;
}

void TReplayDirector::StartAttract() {
    IdleUnits = 0;
    // A replay the player put into the folder (downloaded from the online table) first, the
    // newest that plays here; then the best of the normal table; then the shipped demo.
    for (const std::string& path : PlayerReplays(saved_.RecordFiles())) {
        std::vector<uint8_t> file;
        if (!platform::ReadFile(path, kMaxReplayFileBytes, &file)) continue;
        const TReplayRefusal refusal = PlayReplay(file, true);
        if (refusal == TReplayRefusal::None) return;
        platform::LogWarning("replay %s refused: %s", path.c_str(), ReplayRefusalText(refusal));
    }
    for (int entry = 0; entry < 10; ++entry) {
        const std::string path = FindEntryReplay(saved_.Records, 1, entry, saved_.RecordFiles());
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

void TReplayDirector::Watch(int table, int entry) {
    const std::string path = FindEntryReplay(saved_.Records, table, entry, saved_.RecordFiles());
    if (path.empty()) {
        platform::LogInfo("no replay of entry %d of table %d", entry + 1, table);
        scores_.ShowReplayMessage("No replay of this score");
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

void TReplayDirector::PrintReplayLabel() {
    iPrintColorSet(1, 1, 1, 1);
    iPrint(Replays.Attract ? "DEMO" : "REPLAY", MakeVec2(Replays.Attract ? -1.6f : -2.4f, 7.5f), MakeVec2(1, 1), 0.2f,
           assets_.MenuFont);
}
