// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/platform.h"

namespace {

// Checks the platform layer without a display: window ids and rectangles, hot keys, the cursor,
// opening files through a handler, the 4:3 picture area and the replaceable clock. The fixture
// switches to headless mode and closes the log file before each window test. Handler and clock are
// process-wide, so the tests that replace them put the default back with nullptr. The picture
// tests are plain arithmetic on sizes and need no window.
class HeadlessWindows : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetHeadless(true);
        platform::SetLogFile("");
    }
};

TEST_F(HeadlessWindows, IdsFindDestroy) {
    platform::WindowDesc desc;
    desc.left = 109;
    desc.top = 81;
    desc.right = 915;
    desc.bottom = 706;
    desc.className = "BrindlemossTest";
    const int32_t a = platform::CreateWindow(desc);
    ASSERT_GT(a, 0);
    EXPECT_EQ(platform::FindWindow("BrindlemossTest"), a);
    // A headless window has an id but no native window behind it.
    EXPECT_EQ(platform::NativeWindow(a), nullptr);

    int l, t, r, b;
    ASSERT_TRUE(platform::GetWindowRect(a, &l, &t, &r, &b));
    EXPECT_EQ(std::vector<int>({l, t, r, b}), std::vector<int>({109, 81, 915, 706}));
    ASSERT_TRUE(platform::GetClientRect(a, &l, &t, &r, &b));
    EXPECT_EQ(r - l, 806);
    // The caption comes off the height alone: 706 - 81 = 625 less the caption, while the width
    // stays 915 - 109 = 806.
    EXPECT_EQ(b - t, 706 - 81 - platform::CaptionHeight());

    // Two windows may share a class name; each still gets its own id.
    const int32_t b2 = platform::CreateWindow(desc);
    EXPECT_NE(b2, a);
    platform::DestroyWindow(a);
    EXPECT_FALSE(platform::GetWindowRect(a, &l, &t, &r, &b));
    // With the first window gone, the same name now leads to the second.
    EXPECT_EQ(platform::FindWindow("BrindlemossTest"), b2);
    platform::DestroyWindow(b2);
    EXPECT_EQ(platform::FindWindow("BrindlemossTest"), 0);
    platform::DestroyWindow(b2);  // twice: harmless
    platform::DestroyWindow(0);

    // Left equals right, so the width is 0; such a window is refused with id 0, which is also what
    // FindWindow gives for no match.
    desc.right = desc.left;  // empty
    EXPECT_EQ(platform::CreateWindow(desc), 0);
}

TEST_F(HeadlessWindows, ScreenHotKeysAndCursor) {
    EXPECT_EQ(platform::ScreenWidth(), 1024);
    EXPECT_EQ(platform::ScreenHeight(), 768);
    const int32_t w = platform::CreateWindow(platform::WindowDesc{});
    ASSERT_GT(w, 0);
    // The arguments are window, hot key id and key code. A second registration under a taken id
    // fails even for another key.
    EXPECT_TRUE(platform::RegisterHotKey(w, 100, 9));
    EXPECT_FALSE(platform::RegisterHotKey(w, 100, 115));  // id taken
    EXPECT_TRUE(platform::RegisterHotKey(w, 101, 115));
    EXPECT_FALSE(platform::RegisterHotKey(w, 102, 0));  // no such key
    // An id 50 above the one live window made here belongs to no window.
    EXPECT_FALSE(platform::RegisterHotKey(w + 50, 103, 9));
    platform::UnregisterHotKey(w, 100);
    // Unregistering frees the id, so the same pair is accepted again.
    EXPECT_TRUE(platform::RegisterHotKey(w, 100, 9));
    EXPECT_TRUE(platform::SetFullScreen(w, true, 800, 600));

    platform::SetCursorPos(412, 300);
    int x = 0, y = 0;
    ASSERT_TRUE(platform::GetCursorPos(&x, &y));
    EXPECT_EQ(x, 412);
    EXPECT_EQ(y, 300);
    platform::ShowCursor(false);
    EXPECT_FALSE(platform::CursorShown());
    platform::ShowCursor(true);
    platform::DestroyWindow(w);
}

// At namespace scope because the handler is a plain function pointer and cannot carry a capture;
// the test clears it before use.
std::vector<std::string> opened;
bool Record(const std::string& target) {
    opened.push_back(target);
    return true;
}

TEST_F(HeadlessWindows, ShellAnswersNoAndOpensThroughTheHandler) {
    // Headless, there is nobody to ask, so the answer is No at once.
    EXPECT_EQ(platform::AskYesNo("Fatal error", "Try again?"), platform::MessageBoxAnswer::No);

    opened.clear();
    platform::SetOpenHandler(&Record);
    EXPECT_TRUE(platform::OpenWithDefaultProgram("play.url"));
    EXPECT_EQ(opened, std::vector<std::string>({"play.url"}));
    platform::SetOpenHandler(nullptr);
    // Without a handler, something an option parser would take is refused before anything runs.
    EXPECT_FALSE(platform::OpenWithDefaultProgram("--help"));
    EXPECT_FALSE(platform::OpenWithDefaultProgram(""));
}

// A window of any shape shows the picture at 4:3, centred, with bars on the other axis; the
// pointer is read over the picture, so its corners are 0 and 1 and a bar lies beyond them.
TEST(Picture, KeepsItsShapeAndThePointerFollowsIt) {
    struct Case {
        const char* what;
        int width, height;
        platform::PictureBox box;
    };
    // Worked example: 1200x600 is too wide, so the picture is 600 * 4 / 3 = 800 wide and starts at
    // (1200 - 800) / 2 = 200. 700x900 is too tall: 700 * 3 / 4 = 525 high, starting at 187.5, cut
    // to 187. A window within 1 % of 4:3 is filled without bars.
    const Case cases[] = {
        {"the classic window, within 1 % of 4:3", 806, 606, {0, 0, 806, 606}},
        {"a full-screen mode", 1024, 768, {0, 0, 1024, 768}},
        {"wide: bars left and right", 1200, 600, {200, 0, 800, 600}},
        {"tall: bars above and below", 700, 900, {0, 187, 700, 525}},
        {"twice the classic size", 1612, 1212, {0, 0, 1612, 1212}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const platform::PictureBox b = platform::PictureRect(c.width, c.height);
        EXPECT_EQ(b.x, c.box.x);
        EXPECT_EQ(b.y, c.box.y);
        EXPECT_EQ(b.w, c.box.w);
        EXPECT_EQ(b.h, c.box.h);
        float x = 0, y = 0;
        platform::PointerOverPicture(c.width, c.height, float(b.x), float(b.y), &x, &y);
        EXPECT_FLOAT_EQ(x, 0);
        EXPECT_FLOAT_EQ(y, 0);
        platform::PointerOverPicture(c.width, c.height, float(b.x + b.w), float(b.y + b.h), &x, &y);
        EXPECT_FLOAT_EQ(x, 1);
        EXPECT_FLOAT_EQ(y, 1);
        // The tolerance covers that cut half pixel: in the 700x900 window the middle reads (450 -
        // 187) / 525 = 0.501.
        platform::PointerOverPicture(c.width, c.height, c.width / 2.0f, c.height / 2.0f, &x, &y);
        EXPECT_NEAR(x, 0.5f, 0.002f);
        EXPECT_NEAR(y, 0.5f, 0.002f);
    }
    // On the bars: beyond 0..1 on the barred axis, inside on the other.
    float x = 0, y = 0;
    // (100 - 200) / 800 = -0.125 across, and 300 / 600 = 0.5 down.
    platform::PointerOverPicture(1200, 600, 100, 300, &x, &y);
    EXPECT_LT(x, 0);
    EXPECT_FLOAT_EQ(y, 0.5f);
    platform::PointerOverPicture(1200, 600, 1100, 300, &x, &y);
    EXPECT_GT(x, 1);
    platform::PointerOverPicture(700, 900, 350, 100, &x, &y);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_LT(y, 0);
    // (800 - 187) / 525 is about 1.17, below the picture's lower edge.
    platform::PointerOverPicture(700, 900, 350, 800, &x, &y);
    EXPECT_GT(y, 1);
    // A window without an inside (minimised to nothing) gives the corner, not a division by 0.
    platform::PointerOverPicture(0, 0, 5, 5, &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST(Clock, FakeClockReplacesTheSystemClock) {
    platform::FakeClock fake;
    platform::SetClock(&fake);
    const int64_t before = platform::PerformanceCounter();
    platform::SleepMs(13);
    // The fake clock moves by the time slept: 13 ms are 13000 counts at 1000000 a second.
    EXPECT_EQ(platform::PerformanceCounter() - before, 13000);
    EXPECT_EQ(platform::PerformanceFrequency(), 1000000);
    // Must come before the fake goes out of scope, or the platform would keep a dangling pointer.
    platform::SetClock(nullptr);
    EXPECT_NE(&platform::GetClock(), static_cast<platform::Clock*>(&fake));
    const uint32_t t0 = platform::TickCount();
    platform::SleepMs(2);
    // One tick is enough, as whole milliseconds may cut off part of the 2 ms; the unsigned
    // difference survives a wrap of the counter.
    EXPECT_GE(platform::TickCount() - t0, 1u);
}

}  // namespace
