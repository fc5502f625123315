// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The engine core's own state, shared by the core_*.cpp files (one per family of calls).
// Nothing outside src/engine includes this.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "backend.h"
#include "world_state.h"

namespace engine::core {

/// Key and button state. `live*` follows the events as they are fed; `pending*Click` latches
/// every press since the last i3ImpactMain; the frame arrays are what the i... calls answer
/// between two Mains.
/// What a game pad does, whichever button or stick gave it (input_feed.h has the table).
enum PadControl : uint8_t { pcUp, pcDown, pcLeft, pcRight, pcConfirm, pcBack, pcPause, kPadControls };
/// Characters a frame hands the program at most, and typed characters kept waiting.
constexpr size_t kFrameTextSize = 255, kPendingTextSize = 1024;

struct InputState {
    std::array<bool, 256> liveKey{}, pendingKeyClick{}, frameKey{}, frameKeyClick{};
    /// Game pad: a control is held while its button or the stick holds it; a press latches
    /// its click like a key's. The controls become keys only at the latch (LatchInput).
    std::array<bool, kPadControls> padButton{}, padStick{}, pendingPadClick{};
    /// The game's own keys that the pad's left, right and confirm also press (iPadKeysSet).
    int32_t padLeftKey = 0, padRightKey = 0, padConfirmKey = 0;
    std::array<bool, 3> liveButton{}, pendingButtonClick{}, frameButton{}, frameButtonClick{};
    float liveX = 0.5f, liveY = 0.5f;  ///< pointer, 0..1 across the window
    float frameX = 0.5f, frameY = 0.5f;
    float pendingMoveX = 0, frameMoveX = 0;  ///< horizontal motion in window pixels
    bool focused = true;                     ///< the window has the focus
    bool captureWanted = false;              ///< iMouseCapture's last request
    int32_t resolution = 0;                  ///< as iMouseResolutionSet gave it
    /// What was typed, in order: the text input's characters with Backspace (8) and Enter (13)
    /// where they were pressed. The frame's text is zero-terminated; what a frame cannot take
    /// waits for the next one.
    std::array<char, kPendingTextSize> pendingText{};
    size_t pendingTextLength = 0;
    std::array<char, kFrameTextSize + 1> frameText{};
};

struct Core {
    WorldState world;
    std::unique_ptr<RenderBackend> render;
    std::unique_ptr<SoundBackend> sound;
    std::unique_ptr<PhysicsBackend> physics;
    /// Backends handed over while the engine was open, installed by the next Open.
    std::unique_ptr<RenderBackend> nextRender;
    std::unique_ptr<SoundBackend> nextSound;
    std::unique_ptr<PhysicsBackend> nextPhysics;

    bool opened = false;        ///< i3ImpactOpen succeeded (window known)
    bool backendsOpen = false;  ///< i3ImpactSettings opened the render backend
    bool rendering = false;
    bool executing = false;
    bool initializing = false;
    bool renderingDisabled = false;
    bool escEnabled = false;
    int32_t errorFlag = 0;
    int32_t window = 0;
    DisplayRequest display;

    float frameInterval = 0;  ///< iFrqSet; 0: 13 ms
    int64_t openCounter = 0;
    int64_t lastMainCounter = 0;
    double stepAccumulator = 0;  ///< seconds of simulation owed
    int64_t lastRenderCounter = 0;
    bool renderedOnce = false;
    int64_t renderedFrames = 0;
    int64_t physicsSteps = 0;
    int32_t lastMainSteps = 0;  ///< steps of the last i3ImpactMain
    int32_t forcedSteps = -1;   ///< iPhysicsStepsForce for the next one; -1 none

    /// Meshes and fonts have no release in the backends: one resource per file is shared by
    /// every handle made from it. Cleared on close.
    std::unordered_map<std::string, int> meshCache, skinCache, fontCache;
    /// Strings of texts hidden by iPrintsHide, reused by iPrint so that printing every
    /// frame does not allocate: kMaxTexts of them, each of kSpareTextChars, made at the first
    /// opening; with the texts on screen they are never more than kMaxTexts.
    std::vector<std::string> spareTexts;

    InputState input;
};

Core& Get();

/// Greatest number of texts on screen at once; more are dropped with a warning.
constexpr size_t kMaxTexts = 512;
/// Link slots kept ready from the opening, as many as the physics keeps ready: a full field of
/// blocks pushed into each other and 20 balls among them stays well under it.
constexpr size_t kReservedLinks = 8192;
/// Characters each spare text string holds from the opening: a line of the menus, the records
/// table or the help fits, so the first frame of a state prints without allocating.
constexpr size_t kSpareTextChars = 80;
/// Physics steps per i3ImpactMain at most; time owed beyond them is dropped.
constexpr int kMaxStepsPerMain = 8;
/// Frame interval when iFrqSet has not chosen one.
constexpr float kDefaultFrameInterval = 0.013f;

template <class T>
T* Live(std::vector<T>& table, iHandle handle) {
    if (handle <= 0 || size_t(handle) >= table.size()) return nullptr;
    T& object = table[size_t(handle)];
    return object.alive ? &object : nullptr;
}

template <class T>
iHandle Append(std::vector<T>& table, T object) {
    object.alive = true;
    table.push_back(std::move(object));
    return iHandle(table.size() - 1);
}

/// True when objects can be made (the engine is open); otherwise warns once.
bool CanCreate(const char* what);
/// The game's path spelling resolved on disk.
std::string Resolve(const char* path);
/// Copies a turn order ("xyz", "yxy"...); anything else becomes "xyz" with a warning.
void SetEuler(Euler* euler, float a, float b, float c, const char* order);
/// Seconds between two performance-counter readings.
double Seconds(int64_t from, int64_t to);
/// core_screen.cpp: gives the texture's picture back to the renderer and ends the handle; a
/// handle that is not alive is left alone.
void ReleaseTexture(iHandle texture);

void LatchInput();         ///< core_input.cpp, at each i3ImpactMain
void ResetInputFrame();    ///< core_input.cpp, engine close
void StepPhysics();        ///< core_bodies.cpp, at each i3ImpactMain of the run phase
void RefreshBodyPoses();   ///< core_bodies.cpp
void ResetPhysicsClock();  ///< core_bodies.cpp: time before now is not owed

}  // namespace engine::core
