// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include <algorithm>

#include "fakes.h"

namespace {

using platform::EventType;

/// What a frame sees after a script of events fed before its Main.
TEST_F(EngineTest, KeyClicksLatchForOneFrame) {
    // One frame of a case. `click` and `down` are what key 57 must answer after the Main,
    // whichever keys the events name.
    struct Step {
        std::vector<std::pair<EventType, int>> events;  ///< fed before the Main
        bool click, down;
    };
    struct Case {
        const char* name;
        std::vector<Step> frames;
    } cases[] = {
        {"press", {{{{EventType::KeyDown, 57}}, true, true}, {{}, false, true}}},
        {"press and release within one frame",
         {{{{EventType::KeyDown, 57}, {EventType::KeyUp, 57}}, true, false}, {{}, false, false}}},
        {"release in the next frame",
         {{{{EventType::KeyDown, 57}}, true, true}, {{{EventType::KeyUp, 57}}, false, false}}},
        {"two presses in one frame count as one click",
         {{{{EventType::KeyDown, 57}, {EventType::KeyUp, 57}, {EventType::KeyDown, 57}}, true, true},
          {{}, false, true}}},
        {"focus lost drops held keys and pending clicks",
         {{{{EventType::KeyDown, 57}, {EventType::AppActivate, 0}}, false, false}}},
        {"another key", {{{{EventType::KeyDown, 203}}, false, false}}},
    };
    // Cases share one open engine, so each begins by letting go of all input and running a Main,
    // which keeps a key held at the end of one case out of the next.
    for (const Case& c : cases) {
        engine::ReleaseAllInput();
        i3ImpactMain();
        for (const Step& s : c.frames) {
            // All events of a frame go in before its single Main. A press followed by a release
            // therefore still clicks, while `down` shows only the state at the end.
            for (auto [type, value] : s.events) Feed(type, value);
            i3ImpactMain();
            EXPECT_EQ(iKeyClick(57) != 0, s.click) << c.name;
            EXPECT_EQ(iKeyDown(57) != 0, s.down) << c.name;
        }
    }
    // Codes just outside 1 to 255, and far outside, must answer false rather than index beyond the
    // key tables.
    for (int32_t code : {0, -1, 256, 100000}) {
        EXPECT_FALSE(iKeyClick(code));
        EXPECT_FALSE(iKeyDown(code));
    }
}

TEST_F(EngineTest, MouseButtonsAndPointerLatchAtMain) {
    i3ImpactMain();
    Feed(EventType::MouseMove, 0, 0.25f, 0.75f);
    Feed(EventType::MouseButtonDown, 1, 0.25f, 0.75f);
    Feed(EventType::MouseButtonUp, 1, 0.25f, 0.75f);
    EXPECT_FALSE(iMouseButtonClick(1));  // not before the Main
    // No Main has taken the move yet, so the pointer still reads the middle, where it was before
    // the event.
    EXPECT_FLOAT_EQ(iMouseX(), 0.5f);
    i3ImpactMain();
    // The press and the release fell into the same frame: the click is kept although the button is
    // no longer down.
    EXPECT_TRUE(iMouseButtonClick(1));
    EXPECT_FALSE(iMouseButtonDown(1));
    EXPECT_FALSE(iMouseButtonClick(0));
    EXPECT_FLOAT_EQ(iMouseX(), 0.25f);
    EXPECT_FLOAT_EQ(iMouseY(), 0.75f);
    Feed(EventType::MouseButtonDown, 0, 0.3f, 0.3f);
    i3ImpactMain();
    EXPECT_TRUE(iMouseButtonDown(0));
    // The click on button 1 belonged to the frame before and is gone after this Main, though no
    // further event for that button came.
    EXPECT_FALSE(iMouseButtonClick(1));
    EXPECT_FALSE(iMouseButtonDown(3));
}

TEST_F(EngineTest, MouseResetMovesThePointerOverTheWindow) {
    // The window's client area is 806 x 606 at (100, 50).
    iMouseReset(MakeVec2(0.5f, 0.5f));
    int x = 0, y = 0;
    ASSERT_TRUE(platform::GetCursorPos(&x, &y));
    // Half of the client width, 0.5 x 806 = 403, is added to the client area's left edge; the
    // height works alike with 303.
    EXPECT_EQ(x, 100 + 403);
    EXPECT_EQ(y, 50 + 303);
    // Unlike a fed move, the reset shows at once, without waiting for a Main.
    EXPECT_FLOAT_EQ(iMouseX(), 0.5f);
    EXPECT_FLOAT_EQ(iMouseY(), 0.5f);
    i3ImpactMain();  // the reset holds through the next latch
    EXPECT_FLOAT_EQ(iMouseX(), 0.5f);
    // Out of range on both axes, so the place is held to the client area's edges: 2 becomes 1,
    // giving x = 100 + 806 = 906, and -1 becomes 0, giving y = 50.
    iMouseReset(MakeVec2(2, -1));
    ASSERT_TRUE(platform::GetCursorPos(&x, &y));
    EXPECT_EQ(x, 906);
    EXPECT_EQ(y, 50);
}

// No key-up is ever fed here, so only closing can let the key go. It does so at once, and opening
// again must not bring back the key or a click.
TEST_F(EngineTest, ReopeningForgetsHeldKeys) {
    Feed(EventType::KeyDown, 1);
    i3ImpactMain();
    EXPECT_TRUE(iKeyDown(1));
    i3ImpactClose();
    EXPECT_FALSE(iKeyDown(1));
    ASSERT_TRUE(Open());
    i3ImpactMain();
    EXPECT_FALSE(iKeyDown(1));
    EXPECT_FALSE(iKeyClick(1));
}

}  // namespace

/// A game pad presses keys: what one frame sees after the pad's events, with the game's own
/// keys for the pad set to A (30), D (32) and F (33) as in play.
TEST_F(EngineTest, PadControlsPressKeys) {
    using platform::PadAxis;
    using platform::PadButton;
    // `x` is the position of a stick axis and stays 0 for button events. `value` holds the button
    // or the axis.
    struct Event {
        EventType type;
        int value;
        float x = 0;
    };
    struct Case {
        const char* name;
        std::vector<Event> events;  ///< fed before the Main
        std::vector<int> clicked;   ///< keys clicked this frame (and no others)
        std::vector<int> held;      ///< keys held at the Main (and no others)
    } cases[] = {
        {"A tapped confirms and fires",
         {{EventType::PadButtonDown, int(PadButton::A)}, {EventType::PadButtonUp, int(PadButton::A)}},
         {28, 33},
         {}},
        {"B held is Esc", {{EventType::PadButtonDown, int(PadButton::B)}}, {1}, {1}},
        {"Start is Pause", {{EventType::PadButtonDown, int(PadButton::Start)}}, {197}, {197}},
        {"d-pad left moves left", {{EventType::PadButtonDown, int(PadButton::DpadLeft)}}, {203, 30}, {203, 30}},
        {"d-pad up", {{EventType::PadButtonDown, int(PadButton::DpadUp)}}, {200}, {200}},
        {"buttons the game leaves alone",
         {{EventType::PadButtonDown, int(PadButton::X)},
          {EventType::PadButtonDown, int(PadButton::Guide)},
          {EventType::PadButtonDown, 99}},
         {},
         {}},
        {"stick past half way right", {{EventType::PadAxis, int(PadAxis::LeftX), 0.6f}}, {205, 32}, {205, 32}},
        {"stick a little way does nothing",
         {{EventType::PadAxis, int(PadAxis::LeftX), -0.4f}, {EventType::PadAxis, int(PadAxis::LeftY), 0.45f}},
         {},
         {}},
        {"stick down", {{EventType::PadAxis, int(PadAxis::LeftY), 1.0f}}, {208}, {208}},
        {"stick flicked and back within the frame still clicks",
         {{EventType::PadAxis, int(PadAxis::LeftY), -0.9f}, {EventType::PadAxis, int(PadAxis::LeftY), 0.0f}},
         {200},
         {}},
        {"unplugged: what the pad held is let go, the press still counts",
         {{EventType::PadButtonDown, int(PadButton::DpadRight)}, {EventType::PadRemoved, 0}},
         {205, 32},
         {}},
        {"focus lost drops the pad too",
         {{EventType::PadButtonDown, int(PadButton::B)}, {EventType::AppActivate, 0}},
         {},
         {}},
    };
    for (const Case& c : cases) {
        engine::ReleaseAllInput();
        // The first key goes with left, the second with right and the third with the A button,
        // each pressed besides the fixed key: d-pad left gives 203 and 30, right gives 205 and 32,
        // A gives 28 and 33.
        iPadKeysSet(30, 32, 33);
        i3ImpactMain();
        for (const Event& e : c.events) Feed(e.type, e.value, e.x);
        i3ImpactMain();
        // All codes from 1 to 255 are checked, not just the expected ones, so a control that
        // presses an extra key fails too.
        for (int code = 1; code < 256; ++code) {
            const bool clicked = std::find(c.clicked.begin(), c.clicked.end(), code) != c.clicked.end();
            const bool held = std::find(c.held.begin(), c.held.end(), code) != c.held.end();
            EXPECT_EQ(iKeyClick(code) != 0, clicked) << c.name << ": key " << code;
            EXPECT_EQ(iKeyDown(code) != 0, held) << c.name << ": key " << code;
        }
    }
    // Takes the game's own keys away again, so that the setting does not outlast the cases.
    iPadKeysSet(0, 0, 0);
}

// A direction is pressed at about half way but let go only at about a third, so a stick resting
// near the half-way point does not click over and over.
TEST_F(EngineTest, PadStickHoldsUntilItComesBackAThird) {
    i3ImpactMain();
    iPadKeysSet(0, 0, 0);
    // Each step starts from the state the last one left. -0.45 is too little to press, yet after
    // -0.55 has pressed, -0.4 still holds; -0.3 lets go, so -0.7 clicks anew. The jump to 0.8 must
    // release left without passing through the centre.
    const struct {
        float x;
        bool left, click;
    } steps[] = {{-0.45f, false, false}, {-0.55f, true, true}, {-0.4f, true, false},
                 {-0.3f, false, false},  {-0.7f, true, true},  {0.8f, false, false}};
    for (const auto& s : steps) {
        Feed(EventType::PadAxis, int(platform::PadAxis::LeftX), s.x);
        i3ImpactMain();
        EXPECT_EQ(iKeyDown(203) != 0, s.left) << s.x;
        EXPECT_EQ(iKeyClick(203) != 0, s.click) << s.x;
    }
    EXPECT_TRUE(iKeyDown(205));  // the last step went over to the right
    // The game's keys follow the present setting, even for a direction already held.
    iPadKeysSet(30, 32, 33);
    i3ImpactMain();
    // The stick has not moved since key 32 was set, so the key reads as held; with no new press
    // there is no click.
    EXPECT_TRUE(iKeyDown(32));
    EXPECT_FALSE(iKeyClick(32));
    iPadKeysSet(0, 0, 0);
}
