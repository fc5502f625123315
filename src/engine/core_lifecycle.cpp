// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Engine lifecycle: open and close, the phase machine, rendering and pacing, backends.
//
// i3ImpactOpen only checks and records the window; i3ImpactSettings, which always follows it,
// opens the backends, because only the settings block says which display mode to open.
#include <cmath>

#include "engine/input_feed.h"
#include "engine/internal/core_state.h"
#include "platform/log.h"
#include "platform/platform.h"

namespace engine {
namespace core {

/// Never destroyed: backends must not be torn down during static destruction, after the
/// logger and SDL may be gone. The program closes the engine before it ends.
Core& Get() {
    static Core* core = new Core;
    return *core;
}

// Subtracts the integer counters before converting, so large tick values lose no precision. At a
// frequency of 10,000,000, a span of 130,000 ticks gives 0.013. A frequency of zero or less yields
// 0 instead of a division by zero.
double Seconds(int64_t from, int64_t to) {
    int64_t frequency = platform::PerformanceFrequency();
    if (frequency <= 0) return 0;
    return double(to - from) / double(frequency);
}

// Tests backendsOpen rather than opened, so objects cannot be made between i3ImpactOpen and a
// successful i3ImpactSettings. Callers return handle 0 when this is false, before they touch the
// renderer.
bool CanCreate(const char* what) {
    if (Get().backendsOpen) return true;
    platform::LogWarning("%s made while the engine is closed: ignored", what);
    return false;
}

// A null path becomes an empty one, because building a std::string from a null pointer is
// undefined.
std::string Resolve(const char* path) { return platform::ResolvePath(path ? path : ""); }

// Stores the angles in every case and replaces a bad order with xyz, so the stored order is always
// three letters and a terminator. Repeated letters such as "xyx" pass the check.
void SetEuler(Euler* euler, float a, float b, float c, const char* order) {
    euler->a = a;
    euler->b = b;
    euler->c = c;
    bool valid = order != nullptr;
    // Stops at the first bad character, terminator included: "xy" fails at index 2, so order[3] is
    // read only when three valid letters precede it.
    for (int i = 0; valid && i < 3; ++i) valid = order[i] == 'x' || order[i] == 'y' || order[i] == 'z';
    if (valid) valid = order[3] == 0;
    if (!valid) {
        platform::LogWarning("turn order \"%s\" is not three of x, y, z: using xyz", order ? order : "(null)");
        order = "xyz";
    }
    for (int i = 0; i < 3; ++i) euler->order[i] = order[i];
    euler->order[3] = 0;
}

namespace {

// Backends handed over while the engine was open take their place here, the next time it opens. A
// slot that is still empty gets a default, so later code can use all three pointers without a null
// check once the engine is open.
void InstallBackends(Core& c) {
    if (c.nextRender) c.render = std::move(c.nextRender);
    if (c.nextSound) c.sound = std::move(c.nextSound);
    if (c.nextPhysics) c.physics = std::move(c.nextPhysics);
    if (!c.render) c.render = CreateHeadlessRender();
    if (!c.sound) c.sound = CreateHeadlessSound();
    if (!c.physics) c.physics = CreateBox2DPhysics();
}

/// Size and depth of a full-screen mode code (pixels x bits).
bool DecodeDisplayMode(int32_t code, int* width, int* height, int* bits) {
    struct Mode {
        int pixels, width, height;
    };
    // For example, 480000 x 32 = 15360000 decodes to 800x600 at 32 bits, and 12582912 to 1024x768
    // at 16. The six products all differ, so the search order does not matter.
    static constexpr Mode kModes[] = {{307200, 640, 480}, {480000, 800, 600}, {786432, 1024, 768}};
    for (const Mode& m : kModes) {
        for (int b : {16, 32}) {
            // Widened to 64 bits so that a mode added to the table cannot overflow the product.
            if (int64_t(m.pixels) * b == code) {
                *width = m.width;
                *height = m.height;
                *bits = b;
                return true;
            }
        }
    }
    return false;
}

// Both i3ImpactRender and iRender draw through here. The counter is taken before rendering, so the
// time spent in the renderer counts towards the interval that iRender waits for.
void Draw(Core& c) {
    const int64_t now = platform::PerformanceCounter();
    // The first frame after opening has no predecessor, so it gets a time step of 0 rather than
    // one measured from a stale counter.
    const float dt = c.renderedOnce ? float(Seconds(c.lastRenderCounter, now)) : 0.0f;
    c.lastRenderCounter = now;
    c.renderedOnce = true;
    ++c.renderedFrames;
    c.render->Render(c.world, dt);
}

}  // namespace
}  // namespace core

// A null argument leaves that backend as it is, so one of the two can be replaced alone.
void UseBackends(std::unique_ptr<RenderBackend> render, std::unique_ptr<SoundBackend> sound) {
    core::Core& c = core::Get();
    if (c.opened) {
        // Swapping under an open engine would strand its resources: the next Open takes them.
        if (render) c.nextRender = std::move(render);
        if (sound) c.nextSound = std::move(sound);
        return;
    }
    if (render) c.render = std::move(render);
    if (sound) c.sound = std::move(sound);
}

// Refers to the live world, not a snapshot. i3ImpactClose assigns a fresh state into the same
// object, so the reference stays valid but its contents are reset.
const WorldState& CurrentWorld() { return core::Get().world; }

void UsePhysics(std::unique_ptr<PhysicsBackend> physics) {
    core::Core& c = core::Get();
    if (!physics) return;
    if (c.opened)
        c.nextPhysics = std::move(physics);
    else
        c.physics = std::move(physics);
}

}  // namespace engine

using engine::core::Get;
namespace core = engine::core;
using engine::DisplayRequest;
using engine::PrintedText;
using engine::ReleaseAllInput;
using engine::WorldState;

iBool i3ImpactOpen(int32_t window, int32_t flags) {
    core::Core& c = Get();
    if (c.opened) {
        platform::LogWarning("engine opened twice: closing the first one");
        // Closing comes before the new window is checked, so if that check fails the engine ends
        // up closed, not back on the first window.
        i3ImpactClose();
    }
    int l, t, r, b;
    // The rectangle is not used; the call serves to prove that the window exists.
    if (!platform::GetWindowRect(window, &l, &t, &r, &b)) {
        platform::LogWarning("engine open: no window %d", window);
        return iFalse;
    }
    core::InstallBackends(c);
    c.window = window;
    c.opened = true;
    c.openCounter = platform::PerformanceCounter();
    ReleaseAllInput();
    return iTrue;
}

// Reads block[2] to block[4], so the block needs at least five entries. When the display fails to
// open, backendsOpen stays false and the call can be repeated without another i3ImpactOpen.
iBool i3ImpactSettings(const int32_t* block) {
    core::Core& c = Get();
    if (!c.opened || !block) return iFalse;
    if (c.backendsOpen) return iTrue;  // already applied for this opening

    DisplayRequest request;
    request.window = c.window;
    request.fullScreen = block[4] != 0;
    request.engineOption = block[3];
    if (request.fullScreen) {
        if (!core::DecodeDisplayMode(block[2], &request.width, &request.height, &request.bits)) {
            platform::LogWarning("display mode %d unknown: using 800x600x32", block[2]);
            request.width = 800;
            request.height = 600;
            request.bits = 32;
        }
    } else {
        int l, t, r, b;
        // An empty client area is skipped, which leaves the request with its default size instead
        // of a zero one.
        if (platform::GetClientRect(c.window, &l, &t, &r, &b) && r > l && b > t) {
            request.width = r - l;
            request.height = b - t;
        }
        int w, h, bits;
        // In a window the size comes from the client area, so the mode code contributes just its
        // colour depth.
        if (core::DecodeDisplayMode(block[2], &w, &h, &bits)) request.bits = bits;
    }

    if (!c.render->Open(request)) {
        platform::LogWarning("cannot open the display %dx%dx%d%s", request.width, request.height, request.bits,
                             request.fullScreen ? " full screen" : "");
        return iFalse;
    }
    // A missing sound device is not fatal, unlike a missing display: the engine goes on to open.
    if (!c.sound->Open()) platform::LogWarning("no sound device: running silent");
    c.physics->Reset();
    // Applies an accuracy that may have been stored before a physics backend existed.
    c.physics->SetAccuracy(c.world.accuracy);
    c.display = request;
    c.world.texts.reserve(core::kMaxTexts);
    c.world.links.reserve(core::kReservedLinks);
    c.spareTexts.reserve(core::kMaxTexts);
    // Tops the pool up to kMaxTexts, counting strings kept from an earlier opening. iPrint then
    // takes its strings from here and need not allocate for texts within the reserved length.
    while (c.spareTexts.size() < core::kMaxTexts) {
        c.spareTexts.emplace_back();
        c.spareTexts.back().reserve(core::kSpareTextChars);
    }
    c.backendsOpen = true;
    c.rendering = true;
    c.executing = false;
    c.initializing = false;
    return iTrue;
}

// Can be called in any state: the renderer and sound are closed only if they were opened. The
// backend objects themselves are kept for the next opening.
void i3ImpactClose() {
    core::Core& c = Get();
    if (c.backendsOpen) {
        c.render->Close();
        c.sound->Close();
    }
    if (c.physics) c.physics->Reset();
    // Keep the hidden strings for the next opening.
    for (PrintedText& t : c.world.texts) c.spareTexts.push_back(std::move(t.text));
    c.world = WorldState{};
    // The cached numbers belong to the renderer just closed; keeping them would hand stale
    // resources to the next opening.
    c.meshCache.clear();
    c.skinCache.clear();
    c.fontCache.clear();
    c.opened = c.backendsOpen = false;
    c.rendering = c.executing = c.initializing = false;
    c.renderingDisabled = false;
    c.escEnabled = false;
    c.window = 0;
    c.frameInterval = 0;
    c.stepAccumulator = 0;
    c.renderedOnce = false;
    ReleaseAllInput();
    core::ResetInputFrame();
}

void i3ImpactErrorFlagSet(int32_t value) { Get().errorFlag = value; }
int32_t i3ImpactErrorFlag() { return Get().errorFlag; }

iBool i3ImpactIsRendering() { return Get().rendering ? iTrue : iFalse; }
void i3ImpactIsRenderingSet(iBool value) {
    core::Core& c = Get();
    // Rendering cannot be switched on while the backends are closed.
    c.rendering = value != 0 && c.backendsOpen;
}

/// The engine keeps running while the window is in the background; focus only drops input.
iBool i3ImpactIsActive() { return Get().backendsOpen ? iTrue : iFalse; }
iBool i3ImpactIsReady() { return Get().backendsOpen ? iTrue : iFalse; }

// Called once per pass of the host loop. The first call starts the initialization phase and
// returns; until i3ImpactInitEnd, later calls refresh poses without stepping physics. After that
// each call does both, stepping first so the poses match the new state.
void i3ImpactMain() {
    core::Core& c = Get();
    if (!c.backendsOpen) return;
    core::LatchInput();
    if (!c.executing) {
        c.executing = true;
        c.initializing = true;
        core::ResetPhysicsClock();
        return;
    }
    if (!c.initializing) core::StepPhysics();
    core::RefreshBodyPoses();
}

iBool i3ImpactIsExecuting() { return Get().executing ? iTrue : iFalse; }
iBool i3ImpactIsInitializing() { return Get().initializing ? iTrue : iFalse; }
void i3ImpactInitBegin() {}
void i3ImpactInitEnd() {
    core::Core& c = Get();
    c.initializing = false;
    // Loading took real time that the world must not catch up on.
    core::ResetPhysicsClock();
}
iBool i3ImpactIsSkippingRunPhase() {
    const core::Core& c = Get();
    return (!c.executing || c.initializing) ? iTrue : iFalse;
}
void i3ImpactRunBegin() {}
void i3ImpactRunEnd() {}
iBool i3ImpactIsSkippingRenderPhase() { return Get().renderingDisabled ? iTrue : iFalse; }

void i3ImpactRender() {
    core::Core& c = Get();
    if (c.backendsOpen) core::Draw(c);
}

// With executing cleared, another i3ImpactMain would begin the initialization phase again.
void i3ImpactExitBegin() { Get().executing = false; }
void i3ImpactExitEnd() {}

int32_t iDisplayMode() {
    core::Core& c = Get();
    return c.backendsOpen ? c.render->DisplayMode() : 0;
}

// Zero, negative and non-finite steps are all stored as 0, which also drops the accumulated time
// so that it cannot be replayed when a step is set again.
void iSimulationFrqSet(float step) {
    core::Core& c = Get();
    c.world.simulationStep = (std::isfinite(step) && step > 0) ? step : 0;
    if (c.world.simulationStep == 0) c.stepAccumulator = 0;
}

// The value is in seconds; 0 makes iRender fall back to kDefaultFrameInterval.
void iFrqSet(float step) { Get().frameInterval = (std::isfinite(step) && step > 0) ? step : 0; }

// Invalid values leave the previous accuracy in force. A valid one is stored even without a
// physics backend, and i3ImpactSettings applies it later.
void iPhysicsAccuracySet(float accuracy) {
    core::Core& c = Get();
    if (!std::isfinite(accuracy) || accuracy <= 0) return;
    c.world.accuracy = accuracy;
    if (c.physics) c.physics->SetAccuracy(accuracy);
}

iBool iScreenshotSave(const char* pngPath) {
    core::Core& c = Get();
    return c.backendsOpen && pngPath != nullptr && c.render->Screenshot(pngPath) ? iTrue : iFalse;
}

void iRender() {
    core::Core& c = Get();
    if (!c.backendsOpen) return;
    // With vsync the renderer sets the pace, and the first frame has nothing to wait for.
    if (!c.render->Vsync() && c.renderedOnce) {
        const double interval = c.frameInterval > 0 ? c.frameInterval : core::kDefaultFrameInterval;
        const double elapsed = core::Seconds(c.lastRenderCounter, platform::PerformanceCounter());
        if (elapsed < interval) {
            // The interval is a single: 13 ms reads as 13.0000002, which must not round up.
            const double ms = std::ceil((interval - elapsed) * 1000.0 - 1e-3);
            platform::SleepMs(uint32_t(ms));
        }
    }
    core::Draw(c);
}

// Drawing itself does not test this flag; it is reported through i3ImpactIsSkippingRenderPhase and
// stays set until i3ImpactClose.
void iRenderingDisable() { Get().renderingDisabled = true; }

void iScreenWipe(float r, float g, float b) {
    core::Core& c = Get();
    if (c.backendsOpen) c.render->Wipe(r, g, b);
}

void iTextureMipLevelsSet(int32_t levels) { Get().world.textureMipLevels = levels < 0 ? 0 : levels; }

void iEscEnable(iBool enable) { Get().escEnabled = enable != 0; }

// Closes nothing: it makes i3ImpactIsRendering report false, and i3ImpactClose still has to be
// called.
void iExit() { Get().rendering = false; }

float iSystemTimer() {
    core::Core& c = Get();
    if (!c.opened) return 0;
    return float(core::Seconds(c.openCounter, platform::PerformanceCounter()));
}
