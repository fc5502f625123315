// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Stand-in backends that record what the core asks of them, and a fixture that opens the
// engine on them with a fake clock in a scratch folder.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input_feed.h"
#include "engine/internal/backend.h"
#include "engine/internal/world_state.h"
#include "make_event.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "recording_backends.h"
#include "temp_folder.h"

/// The plane physics as plain records: bodies stay where they are put, a step moves each
/// enabled body by its velocity.
class FakePhysics : public engine::PhysicsBackend {
public:
    // A new record counts as enabled, so a test that finds a body disabled right after creation
    // proves that the engine itself switched it off.
    struct Body {
        bool alive = true, enabled = true;
        std::string path;
        float mass = 0, x = 0, z = 0, vx = 0, vz = 0, turn = 0;
        int resets = 0;
    };
    // Step never writes `touched`: a test sets it by hand to play a contact, and ClearFeedback
    // puts it back to 0.
    struct Link {
        bool alive = true, enabled = true, feedback = false, response = true;
        int a = 0, b = 0;
        float restitution = 0;
        int touched = 0;
    };
    // The index into these vectors is the resource number the engine gets. Destroying only clears
    // `alive`, so the numbers of other records stay valid and a test can still look at a dead one.
    std::vector<Body> bodies;
    std::vector<Link> links;
    int steps = 0, clears = 0, resets = 0, rebuilds = 0;
    float lastStep = 0, accuracy = 0;

    void RebuildWorld(const int*, int) override { ++rebuilds; }
    // The one call that empties the tables. Numbers handed out before it no longer name anything,
    // and the next body or link is 0 again.
    void Reset() override {
        ++resets;
        bodies.clear();
        links.clear();
    }
    // Keeps the path exactly as the engine passes it, so tests can see how the name was rewritten.
    // The file is not opened and creation cannot fail; the first body is number 0.
    int CreateBody(const std::string& path, float mass) override {
        Body b;
        b.path = path;
        b.mass = mass;
        bodies.push_back(b);
        return int(bodies.size() - 1);
    }
    void DestroyBody(int b) override { bodies[size_t(b)].alive = false; }
    void SetEnabled(int b, bool e) override { bodies[size_t(b)].enabled = e; }
    // Only the plane arrives here, as the interface has no height. `resets` counts the moves that
    // asked for a reset, apart from plain moves.
    void SetLocation(int b, float x, float z, bool reset) override {
        bodies[size_t(b)].x = x;
        bodies[size_t(b)].z = z;
        if (reset) ++bodies[size_t(b)].resets;
    }
    void GetLocation(int b, float* x, float* z) const override {
        *x = bodies[size_t(b)].x;
        *z = bodies[size_t(b)].z;
    }
    void SetVelocity(int b, float vx, float vz) override {
        bodies[size_t(b)].vx = vx;
        bodies[size_t(b)].vz = vz;
    }
    void GetVelocity(int b, float* vx, float* vz) const override {
        *vx = bodies[size_t(b)].vx;
        *vz = bodies[size_t(b)].vz;
    }
    void SetTurn(int b, float degrees) override { bodies[size_t(b)].turn = degrees; }
    float GetTurn(int b) const override { return bodies[size_t(b)].turn; }
    // Stops the body but leaves its place and turn as they were.
    void ResetMotion(int b) override { bodies[size_t(b)].vx = bodies[size_t(b)].vz = 0; }
    void SetDamping(int, float, float, float, float) override {}
    int CreateLink(int a, int b) override {
        Link l;
        l.a = a;
        l.b = b;
        links.push_back(l);
        return int(links.size() - 1);
    }
    void DestroyLink(int l) override { links[size_t(l)].alive = false; }
    void SetLinkEnabled(int l, bool e) override { links[size_t(l)].enabled = e; }
    void SetLinkRestitution(int l, float r) override { links[size_t(l)].restitution = r; }
    void SetLinkFeedback(int l, bool e) override { links[size_t(l)].feedback = e; }
    void SetLinkResponse(int l, bool e) override { links[size_t(l)].response = e; }
    // Answers the count whether or not feedback was enabled for the link; tests check the
    // `feedback` flag separately.
    int LinkFeedback(int l) const override { return links[size_t(l)].touched; }
    // Counts its calls and wipes the contacts of all links, dead ones included, which is how a
    // contact set by a test lasts no longer than the engine lets it.
    void ClearFeedback() override {
        ++clears;
        for (Link& l : links) l.touched = 0;
    }
    void SetAccuracy(float a) override { accuracy = a; }
    // Moves by velocity times time, with no collisions, damping or use of mass. From x = 3 at 80
    // units a second, two steps of 0.0125 s add 1 each and end at 5.
    void Step(float seconds) override {
        ++steps;
        lastStep = seconds;
        for (Body& b : bodies)
            if (b.alive && b.enabled) {
                b.x += b.vx * seconds;
                b.z += b.vz * seconds;
            }
    }
};

/// The engine opened windowed (806 x 606) on the recording backends, a fake clock and a
/// scratch folder holding a few asset files.
class EngineTest : public ::testing::Test {
protected:
    // The fake clock goes in before the engine opens, so the opening already reads fake time.
    // Warnings are reset before Open, so any that the opening itself raises count in the test.
    void SetUp() override {
        platform::SetHeadless(true);
        platform::SetLogFile("");
        platform::SetClock(&clock);
        folder.Write("data/Sprite.x", "mesh");
        folder.Write("data/Title.png", "image");
        folder.Write("data/_fontw/Orange LET.wid", "font");
        folder.Write("data/ball.spg", "spg 1\ncircle 0 0 1\n");
        folder.Write("sound/musmenu.wav", "sound");
        platform::WindowDesc desc;
        // The rectangle is 806 wide and 625 high. The tests expect a client area of 806 x 606, so
        // 19 of the rows are not client area.
        desc.left = 100;
        desc.top = 50;
        desc.right = 906;
        desc.bottom = 675;
        window = platform::CreateWindow(desc);
        Install();
        platform::ResetWarnings();
        ASSERT_TRUE(Open());
    }
    // The engine closes while its window and clock still exist. The clock is a member of the
    // fixture and dies with it, so the platform must let go of the pointer here.
    void TearDown() override {
        i3ImpactClose();
        platform::DestroyWindow(window);
        platform::SetClock(nullptr);
    }
    // The raw pointers are taken before the moves, since the engine owns the backends afterwards.
    // A second call overwrites them, so a test that still needs the earlier backend must copy its
    // pointer first.
    void Install() {
        auto r = std::make_unique<RecordingRender>();
        auto s = std::make_unique<RecordingSound>();
        r->checkFiles = s->checkFiles = true;
        auto p = std::make_unique<FakePhysics>();
        render = r.get();
        sound = s.get();
        physics = p.get();
        engine::UseBackends(std::move(r), std::move(s));
        engine::UsePhysics(std::move(p));
    }
    // The mode code is width x height x bits: 800 x 600 x 32 = 15360000. If i3ImpactOpen fails,
    // the settings are not sent at all and the answer is false.
    bool Open(int32_t fullScreen = 0, int32_t modeCode = 15360000) {
        const int32_t block[6] = {0, 0, modeCode, 0, fullScreen, -1};
        return i3ImpactOpen(window, 0) && i3ImpactSettings(block);
    }
    /// Main and, on the first pass, the initialise phase, as the program's loop runs them.
    void Pass() {
        // Main has to come first, because it is what starts the initialise phase on the first
        // pass. On later passes the condition is false and only Main runs.
        i3ImpactMain();
        if (i3ImpactIsInitializing()) {
            i3ImpactInitBegin();
            i3ImpactInitEnd();
        }
    }
    // Hands the event to the engine at once, but the tests see its effect only after the next
    // Main.
    void Feed(platform::EventType type, int32_t value = 0, float x = 0, float y = 0) {
        engine::FeedEvent(MakeEvent(type, value, x, y));
    }

    platform::FakeClock clock;
    TempFolder folder;
    int32_t window = 0;
    // Borrowed pointers for looking into the backends; the engine owns the objects.
    RecordingRender* render = nullptr;
    RecordingSound* sound = nullptr;
    FakePhysics* physics = nullptr;
};
