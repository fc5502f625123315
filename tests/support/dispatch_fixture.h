// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The input dispatch on the headless engine: the front end of the menu fixture, with input fed
// as platform events and latched by the engine's main pass, one frame at a time.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/input_feed.h"
#include "make_event.h"
#include "menu_fixture.h"
#include "menus/dispatch.h"
#include "menus/internal/pointer.h"
#include "menus/internal/pointer_regions.h"
#include "ui/panels.h"

class TDispatchTest : public TMenuTest {
public:
    void SetUp() override {
        TMenuTest::SetUp();
        opened.clear();
        platform::SetOpenHandler(&Record);
        program.Menus.LastPointerX = program.Menus.LastPointerY = 0;
        program.State.GameState = gsMainMenu;
        Feed(platform::EventType::MouseMove, 0, 0.999f, 0.999f);  // off every region
        engine::ReleaseAllInput();
    }
    void TearDown() override {
        engine::ReleaseAllInput();
        platform::SetOpenHandler(nullptr);
        TMenuTest::TearDown();
    }

    static bool Record(const std::string& target) {
        opened.push_back(target);
        return true;
    }

    static void Feed(platform::EventType type, int32_t value, float x = 0, float y = 0) {
        engine::FeedEvent(MakeEvent(type, value, x, y));
    }
    /// Menu space to the engine's 0..1 pointer.
    static float PointerX(double x) { return float((x + 16) / 32); }
    static float PointerY(double y) { return float((12 - y) / 24); }

    /// Latches what was fed and runs the three input steps, as the frame step does.
    void Dispatch() {
        i3ImpactMain();
        KeyboardDispatch(program.Menus);
        PointerDispatch(program.Menus);
        ClickDispatch(program.Menus);
    }
    /// Taps the keys (down and up before the frame) with `held` kept down over it, pressed
    /// a frame earlier (whose press nothing dispatches).
    void Keys(std::initializer_list<int32_t> taps, std::initializer_list<int32_t> held = {}) {
        for (int32_t k : held) Feed(platform::EventType::KeyDown, k);
        if (held.size() != 0) i3ImpactMain();
        for (int32_t k : taps) {
            Feed(platform::EventType::KeyDown, k);
            Feed(platform::EventType::KeyUp, k);
        }
        Dispatch();
        for (int32_t k : held) Feed(platform::EventType::KeyUp, k);
    }
    void MoveTo(double x, double y) {
        Feed(platform::EventType::MouseMove, 0, PointerX(x), PointerY(y));
        Dispatch();
    }
    /// Moves there (the hover runs) and clicks in the next frame with the given button.
    void ClickAt(double x, double y, int32_t button = 0) {
        MoveTo(x, y);
        Feed(platform::EventType::MouseButtonDown, button, PointerX(x), PointerY(y));
        Feed(platform::EventType::MouseButtonUp, button, PointerX(x), PointerY(y));
        Dispatch();
    }

    /// The wheel at rest on `item`; the monitor down (with the face's menu shown by the
    /// main menu) or parked at the top.
    void Wheel(uint8_t item, bool monitorDown) {
        program.Menus.MainMenu.Item = program.Menus.MainMenu.WheelItem = item;
        program.Menus.MainMenu.WheelAngle = program.Menus.MainMenu.WheelTarget = (item - 1) * 72;
        program.Menus.MainMenu.MonitorY = 22.91L;
        program.Menus.MainMenu.MonitorRising = 0;
        if (monitorDown) BringMonitorDown();
        program.State.GameState = gsMainMenu;
        sounds.clear();
    }

    /// A point well inside a region: the mean of a grid's points that fall in it.
    static void Inside(const PointerRegion& r, double* x, double* y) {
        double sx = 0, sy = 0;
        int n = 0;
        for (double gx = -16; gx <= 16; gx += 0.02)
            for (double gy = -12; gy <= 12; gy += 0.02)
                if (r.Contains(gx, gy)) {
                    sx += gx;
                    sy += gy;
                    ++n;
                }
        ASSERT_GT(n, 0) << r.Name;
        *x = sx / n;
        *y = sy / n;
    }
    static const PointerRegion& Region(RegionGroup g, uint8_t button, uint8_t side = 0) {
        for (const PointerRegion& r : RegionTable(g))
            if (r.Button == button && r.Side == side && r.Use != RegionUse::ClickOnly) return r;
        ADD_FAILURE() << "no region " << int(button);
        return RegionTable(g).front();
    }
    void MoveOnto(RegionGroup g, uint8_t button, uint8_t side = 0) {
        double x = 0, y = 0;
        Inside(Region(g, button, side), &x, &y);
        MoveTo(x, y);
    }
    void ClickOn(RegionGroup g, uint8_t button, uint8_t side = 0) {
        double x = 0, y = 0;
        Inside(Region(g, button, side), &x, &y);
        ClickAt(x, y);
    }
    int PlayedCount(iHandle sound) {
        int n = 0;
        for (iHandle h : Played()) n += h == sound;
        return n;
    }

    static inline std::vector<std::string> opened;
};
