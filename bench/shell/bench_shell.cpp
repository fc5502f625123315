// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The shell's per-frame and start-up costs: the frame step in the menus, in a game, in the
// score dialogs and in a replay (with the heap allocations it makes per frame), the level
// watch's share of a frame, the texture-pack reader, the random generator. Runs headless from the binary's folder (the
// generated data/ when present).
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "count_frames.h"
#include "headless_scene.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/internal/backend.h"
#include "game/game.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "scene/program.h"
#include "scores/internal/http_client.h"
#include "state/game_state.h"
#include "state/packs.h"
#include "state/random.h"
#include "state/replay_format.h"
#include "state/replay_store.h"
#include "state/settings.h"

namespace {

void StartScene() { bench::StartHeadlessScene(); }

void RunFrames(benchmark::State& state) {
    TProgram& program = bench::StartHeadlessScene();
    for (int i = 0; i < 100; ++i) {  // warm-up: bubbles in flight, texts reserved
        bench::SceneClock().AdvanceMicroseconds(13000);
        program.FrameStep();
    }
    const long long before = bench::HeapAllocations();
    long long frames = 0;
    for (auto _ : state) {
        bench::SceneClock().AdvanceMicroseconds(13000);
        // A minute of main menu without input starts the demo, a level scene of its own, which
        // would then be what is measured here and be left playing for the next benchmark.
        program.Director.IdleUnits = 0;
        program.FrameStep();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(bench::HeapAllocations() - before) / double(frames ? frames : 1));
}

/// Frames of whatever the program is in, each after `hold` (which keeps it there: a state that
/// ended is entered again with timing paused, and the allocations of that change are not the
/// frame's).
void RunHeldFrames(benchmark::State& state, const std::function<void()>& hold) {
    TProgram& program = bench::StartHeadlessScene();
    for (int i = 0; i < 100; ++i) {  // warm-up
        hold();
        bench::SceneClock().AdvanceMicroseconds(13000);
        program.FrameStep();
    }
    long long frames = 0, holdAllocations = 0;
    const long long before = bench::HeapAllocations();
    for (auto _ : state) {
        state.PauseTiming();
        const long long holdStart = bench::HeapAllocations();
        hold();
        holdAllocations += bench::HeapAllocations() - holdStart;
        state.ResumeTiming();
        bench::SceneClock().AdvanceMicroseconds(13000);
        program.FrameStep();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(bench::HeapAllocations() - before - holdAllocations) / double(frames ? frames : 1));
    state.counters["state"] = program.State.GameState;
}

/// `count` frames of 13 ms.
void StepFrames(int count) {
    TProgram& program = bench::StartHeadlessScene();
    for (int i = 0; i < count; ++i) {
        bench::SceneClock().AdvanceMicroseconds(13000);
        program.FrameStep();
    }
}

/// Back in the main menu without a game, the idle time cleared, the change's animations run
/// out.
void BackToMainMenu() {
    TProgram& program = bench::StartHeadlessScene();
    if (program.Director.Playing()) program.Director.EndReplay();
    if (program.State.GameState != gsMainMenu) program.State.SetGameState(gsMainMenu);
    program.Director.IdleUnits = 0;
    StepFrames(10);
}

/// `held` entered from where the program is, as the program enters it, and its frames; then
/// back to the main menu.
void RunState(benchmark::State& state, uint8_t held) {
    TProgram& program = bench::StartHeadlessScene();
    program.State.SetGameState(held);
    RunHeldFrames(state, [&program, held] {
        program.Director.IdleUnits = 0;  // no demo over a menu left alone
        if (program.State.GameState != held) program.State.SetGameState(held);
    });
    BackToMainMenu();
}

void BM_FrameStepOptionsCapturingKey(benchmark::State& state) {
    BackToMainMenu();
    bench::StartHeadlessScene().State.SetGameState(gsOptionsMenu);
    StepFrames(10);
    RunState(state, gsBindLeftKey);
}
BENCHMARK(BM_FrameStepOptionsCapturingKey);

void BM_FrameStepHelpPages(benchmark::State& state) {
    BackToMainMenu();
    RunState(state, gsHelpMenu);
}
BENCHMARK(BM_FrameStepHelpPages);

void BM_FrameStepRecordsTable(benchmark::State& state) {
    BackToMainMenu();
    RunState(state, gsRecordsMenu);
}
BENCHMARK(BM_FrameStepRecordsTable);

/// A new game on level 1, a few frames into it.
void StartGame() {
    BackToMainMenu();
    bench::StartHeadlessScene().Director.StartAtLevel(1, 1);
    StepFrames(30);
}

/// A game's dialog (the exit-game menu, the name entry's steps) over a game in play.
void RunGameDialog(benchmark::State& state, uint8_t dialog) {
    StartGame();
    RunState(state, dialog);
}

void BM_FrameStepExitGameMenu(benchmark::State& state) { RunGameDialog(state, gsExitGameMenu); }
BENCHMARK(BM_FrameStepExitGameMenu);

void BM_FrameStepNameEntry(benchmark::State& state) { RunGameDialog(state, uint8_t(state.range(0))); }
BENCHMARK(BM_FrameStepNameEntry)->Arg(gsNameEntry)->Arg(gsNameEntryName)->Arg(gsNameEntryCountry);

/// A score server that takes its time: every request waits until the benchmark lets it go.
class TWaitingHttp : public THttpClient {
public:
    bool Get(const std::string&, std::string* body) override {
        waiting = true;
        while (!released.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        body->clear();
        return false;
    }
    std::atomic<bool> waiting{false}, released{false};
};

void BM_FrameStepSendingResult(benchmark::State& state) {
    TProgram& program = bench::StartHeadlessScene();
    auto waiting = std::make_unique<TWaitingHttp>();
    TWaitingHttp& http = *waiting;
    std::unique_ptr<THttpClient> client = std::move(program.Scores.Http);
    program.Scores.Http = std::move(waiting);
    StartGame();
    program.Director.Replays.StopRecording();  // the game ended: the send question follows
    program.State.SetGameState(gsAskSendResult);
    program.Scores.StartSendingResult();
    // What the worker allocates as it starts (the request's address) is the worker's, not a
    // frame's: the frames are counted once it waits for the server.
    while (!http.waiting.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    RunHeldFrames(state, [] {});
    state.counters["still_sending"] = program.State.GameState == gsSendingResult;
    http.released = true;
    program.Scores.Sending.reset();
    program.Scores.Http = std::move(client);
    BackToMainMenu();
}
BENCHMARK(BM_FrameStepSendingResult);

/// The replay of the shipped demo, watched (from the records table) or as the demo a minute
/// of idle main menu starts; it starts again when it has played out.
void BM_FrameStepReplay(benchmark::State& state) {
    TProgram& program = bench::StartHeadlessScene();
    const bool demo = state.range(0) != 0;
    std::vector<uint8_t> file;
    if (!platform::ReadFile(platform::ResolvePath(kDemoReplayPath), kMaxReplayFileBytes, &file)) {
        state.SkipWithError("no demo replay");
        return;
    }
    BackToMainMenu();
    RunHeldFrames(state, [&program, &file, demo] {
        if (program.Director.Playing()) return;
        BackToMainMenu();
        if (demo) {  // the frame that starts it is the state change's
            program.Director.IdleUnits = TReplayDirector::kAttractIdleUnits;
            StepFrames(1);
        } else
            program.Director.PlayReplay(file, false);
    });
    BackToMainMenu();
}
BENCHMARK(BM_FrameStepReplay)->ArgName("demo")->Arg(0)->Arg(1);

void BM_FrameStepMainMenu(benchmark::State& state) {
    bench::StartHeadlessScene().State.GameState = gsMainMenu;
    RunFrames(state);
}
BENCHMARK(BM_FrameStepMainMenu);

void BM_FrameStepPausedGame(benchmark::State& state) {
    TProgram& program = bench::StartHeadlessScene();
    StartScene();
    program.State.GameState = gsPaused;
    program.Game.LevelClock = 5;  // the blinking clock
    RunFrames(state);
    program.State.GameState = gsMainMenu;
}
BENCHMARK(BM_FrameStepPausedGame);

/// The level watch's share of a frame of play (--watch) at its busiest: a look at a source
/// that did not change, made every frame here where the game makes one every quarter second,
/// and its two lines (a verdict and an error) printed. A watch of its own: the program's
/// stays idle for the other benchmarks, and the level set in play is given back.
void BM_LevelWatchFrame(benchmark::State& state) {
    TProgram& program = bench::StartHeadlessScene();
    BackToMainMenu();
    const std::vector<uint8_t> shipped = program.Game.LevelSetBytes;
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "bm-bench-watch.lvl";
    std::ofstream(path, std::ios::trunc) << "level \"W\"\ngrid 8 8 30\nrow c1 c1 c1\n";
    TLevelWatch watch(program.State, program.Game, program.Director);
    watch.Watch(path.string());
    std::ofstream(path, std::ios::trunc) << "level \"W\"\ngrid 8 8 30\nrow c1 x9 c1 c1\n";
    watch.Look();  // the error line
    program.State.GameState = gsPlaying;
    const auto frame = [&] {
        iPrintsHide();
        watch.Step(TLevelWatch::kLookUnits);
        watch.Print(program.Assets.HudFont);
    };
    for (int i = 0; i < 10; ++i) frame();  // warm-up: the printed lines' strings reserved
    bench::CountFrames(state, frame);
    iPrintsHide();
    program.State.GameState = gsMainMenu;
    program.Game.LevelSetBytes = shipped;
    std::filesystem::remove(path);
}
BENCHMARK(BM_LevelWatchFrame);

/// A pack of 64 images of `bytes` each in the temporary folder.
std::string MakePack(int bytes) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "bm_bench_pack.dat";
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    const uint32_t count = 64;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t entry[2] = {count * 8 + i * uint32_t(bytes), uint32_t(bytes)};
        file.write(reinterpret_cast<const char*>(entry), sizeof entry);
    }
    const std::string image(size_t(bytes), 'x');
    for (uint32_t i = 0; i < count; ++i) file.write(image.data(), std::streamsize(image.size()));
    return path.string();
}

void BM_ReadPackImage(benchmark::State& state) {
    const std::string pack = MakePack(int(state.range(0)));
    std::vector<uint8_t> image;
    uint16_t index = 0;
    for (auto _ : state) {
        ReadPackImage(pack.c_str(), index, &image);
        benchmark::DoNotOptimize(image.data());
        index = uint16_t((index + 7) % 64);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
    std::filesystem::remove(pack);
}
BENCHMARK(BM_ReadPackImage)->Arg(4 << 10)->Arg(256 << 10);

void BM_Random(benchmark::State& state) {
    TRandom random;
    random.Seed(1);
    int32_t n = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(random(n));
        n = n % 1000 + 1;
    }
}
BENCHMARK(BM_Random);

/// A keyboard player's minute as the replay recorder sees it: a key pressed or let go every
/// 20th frame, frame times that wander by a few tenths of a millisecond.
TReplayBodyWriter& RecordedMinutes(int minutes, TReplayBodyWriter& body) {
    body.Begin(1 << 20);
    platform::Event key;
    for (int f = 0; f < minutes * 4615; ++f) {
        if (f % 20 == 0) {
            key.type = (f / 20) % 2 ? platform::EventType::KeyUp : platform::EventType::KeyDown;
            key.value = 203;
            body.AddEvent(key);
        }
        body.EndFrame(f % 40 == 0 ? 0 : 1, uint32_t(128 + (f * 7) % 5));
    }
    return body;
}

/// Recording one frame (an event every 20th): its cost and what it adds to the replay.
void BM_ReplayRecordFrame(benchmark::State& state) {
    TReplayBodyWriter body;
    body.Begin(64 << 20);
    platform::Event key;
    key.type = platform::EventType::KeyDown;
    key.value = 203;
    long long f = 0;
    const long long before = bench::HeapAllocations();
    for (auto _ : state) {
        if (f % 20 == 0) body.AddEvent(key);
        body.EndFrame(1, uint32_t(128 + (f * 7) % 5));
        ++f;
        if (body.Bytes().size() > (60u << 20)) body.Begin(64 << 20);
    }
    state.counters["allocs_per_frame"] = double(bench::HeapAllocations() - before) / double(f);
}
BENCHMARK(BM_ReplayRecordFrame);

/// Reading a recorded file back with every check the reader makes (what watching a replay
/// costs before its first frame), per minute of play; and the bytes a minute takes.
void BM_ReplayDecodeMinutes(benchmark::State& state) {
    TReplayBodyWriter body;
    RecordedMinutes(int(state.range(0)), body);
    TReplayHeader header;
    header.Frames = body.Frames();
    header.PlayUnits = body.PlayUnits();
    const std::vector<uint8_t> file = EncodeReplay(header, body.Bytes());
    for (auto _ : state) {
        TReplayHeader read;
        std::vector<uint8_t> bytes;
        benchmark::DoNotOptimize(DecodeReplay(file.data(), file.size(), 0, &read, &bytes));
    }
    state.counters["bytes_per_minute"] = double(file.size()) / double(state.range(0));
}
BENCHMARK(BM_ReplayDecodeMinutes)->Arg(1)->Arg(60)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
