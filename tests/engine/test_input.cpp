/*
 * Feeds platform events by hand, runs i3ImpactMain and checks what the input queries then answer.
 * A fed mouse event stays unseen until the next Main, which turns it into the held state and into
 * a click that lasts for that one frame. iMouseReset and i3ImpactClose show their effect in the
 * queries at once, without a Main.
 */
#include "fakes.h"

namespace {

using platform::EventType;

/// What a frame sees after a script of events fed before its Main.
TEST_F(EngineTest, KeyClicksLatchForOneFrame) {
    struct Step {
        std::vector<std::pair<EventType, int>> events;  ///< fed before the Main
        // What iKeyClick and iKeyDown must answer for key 57 after that Main.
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
    for (const Case& c : cases) {
        // The cases share one engine, and "press" ends with key 57 still down; without this
        // release the next case would start with it held.
        engine::ReleaseAllInput();
        i3ImpactMain();
        for (const Step& s : c.frames) {
            for (auto [type, value] : s.events) Feed(type, value);
            i3ImpactMain();
            EXPECT_EQ(iKeyClick(57) != 0, s.click) << c.name;
            EXPECT_EQ(iKeyDown(57) != 0, s.down) << c.name;
        }
    }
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
    EXPECT_FLOAT_EQ(iMouseX(), 0.5f);
    i3ImpactMain();
    // Press and release both came before this Main, so the click is kept although the button is
    // already up.
    EXPECT_TRUE(iMouseButtonClick(1));
    EXPECT_FALSE(iMouseButtonDown(1));
    EXPECT_FALSE(iMouseButtonClick(0));
    EXPECT_FLOAT_EQ(iMouseX(), 0.25f);
    EXPECT_FLOAT_EQ(iMouseY(), 0.75f);
    Feed(EventType::MouseButtonDown, 0, 0.3f, 0.3f);
    i3ImpactMain();
    EXPECT_TRUE(iMouseButtonDown(0));
    EXPECT_FALSE(iMouseButtonClick(1));
    EXPECT_FALSE(iMouseButtonDown(3));
}

TEST_F(EngineTest, MouseResetMovesThePointerOverTheWindow) {
    // The window's client area is 806 x 606 at (100, 50).
    iMouseReset(MakeVec2(0.5f, 0.5f));
    int x = 0, y = 0;
    ASSERT_TRUE(platform::GetCursorPos(&x, &y));
    // Half of the 806 x 606 client area is 403 and 303, added to the window's corner.
    EXPECT_EQ(x, 100 + 403);
    EXPECT_EQ(y, 50 + 303);
    EXPECT_FLOAT_EQ(iMouseX(), 0.5f);
    EXPECT_FLOAT_EQ(iMouseY(), 0.5f);
    i3ImpactMain();  // the reset holds through the next latch
    EXPECT_FLOAT_EQ(iMouseX(), 0.5f);
    // Values outside 0..1 are clamped: 2 becomes the right edge, 100 + 806 = 906, and -1 the top
    // edge, 50.
    iMouseReset(MakeVec2(2, -1));
    ASSERT_TRUE(platform::GetCursorPos(&x, &y));
    EXPECT_EQ(x, 906);
    EXPECT_EQ(y, 50);
}

TEST_F(EngineTest, ReopeningForgetsHeldKeys) {
    Feed(EventType::KeyDown, 1);
    i3ImpactMain();
    EXPECT_TRUE(iKeyDown(1));
    i3ImpactClose();
    // No KeyUp is ever fed, so it is the close that drops the key, and reopening must not bring it
    // back.
    EXPECT_FALSE(iKeyDown(1));
    ASSERT_TRUE(Open());
    i3ImpactMain();
    EXPECT_FALSE(iKeyDown(1));
    EXPECT_FALSE(iKeyClick(1));
}

}  // namespace
