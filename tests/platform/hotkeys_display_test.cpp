// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Needs a display (real SDL windows): labelled "display".
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/platform.h"

namespace {

// Checks on real SDL windows that a registered key combination arrives as a hot key, that
// minimising, hiding and showing change SDL's hidden flag, and that gaining focus activates a
// window unless it is minimised. Each test turns headless mode off, skips if it is still on, and
// creates its own window. Synthetic SDL events carry that window's SDL id, looked up through
// NativeWindow, and the outcome is read from the platform event source or from SDL's window flags.
void Key(Uint32 type, SDL_Scancode sc, Uint32 windowId, Uint16 mod) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = windowId;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = sc;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

std::vector<platform::Event> Drain() {
    std::vector<platform::Event> out;
    platform::Event e;
    // A real window can add paint and restore events at moments the test does not control;
    // dropping them keeps the counts and indexes steady.
    while (platform::GetEventSource().Poll(&e))
        if (e.type != platform::EventType::Paint && e.type != platform::EventType::Restored) out.push_back(e);
    return out;
}

TEST(HotKeys, AltTabBecomesAHotKeyWhileRegistered) {
    platform::SetHeadless(false);
    if (platform::Headless()) GTEST_SKIP() << "no display";
    const int32_t w = platform::CreateWindow(platform::WindowDesc{});
    ASSERT_GT(w, 0);
    ASSERT_NE(platform::NativeWindow(w), nullptr);
    const Uint32 sdlId = SDL_GetWindowID(static_cast<SDL_Window*>(platform::NativeWindow(w)));
    Drain();

    // The id 100 comes back as the event's value. The 9 selects Tab in another numbering than the
    // 15 a plain Tab press delivers.
    ASSERT_TRUE(platform::RegisterHotKey(w, 100, 9));
    Key(SDL_KEYDOWN, SDL_SCANCODE_TAB, sdlId, KMOD_LALT);
    // The release with Alt held yields nothing, so three pushed keys leave two events.
    Key(SDL_KEYUP, SDL_SCANCODE_TAB, sdlId, KMOD_LALT);
    Key(SDL_KEYDOWN, SDL_SCANCODE_TAB, sdlId, 0);  // without Alt: the plain key
    auto events = Drain();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, platform::EventType::HotKey);
    EXPECT_EQ(events[0].value, 100);
    EXPECT_EQ(events[0].window, w);
    EXPECT_EQ(events[1].type, platform::EventType::KeyDown);
    EXPECT_EQ(events[1].value, 15);

    platform::UnregisterHotKey(w, 100);
    // The same press as before now arrives as an ordinary key.
    Key(SDL_KEYDOWN, SDL_SCANCODE_TAB, sdlId, KMOD_LALT);
    events = Drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, platform::EventType::KeyDown);
    platform::DestroyWindow(w);
}

}  // namespace

namespace {

TEST(Windows, MinimisingAHiddenWindowShowsItAndShowRestores) {
    platform::SetHeadless(false);
    if (platform::Headless()) GTEST_SKIP() << "no display";
    const int32_t w = platform::CreateWindow(platform::WindowDesc{});
    ASSERT_GT(w, 0);
    auto* sdl = static_cast<SDL_Window*>(platform::NativeWindow(w));
    ASSERT_NE(sdl, nullptr);
    EXPECT_TRUE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_HIDDEN);  // made hidden
    EXPECT_TRUE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_OPENGL);
    int cw = 0, ch = 0;
    SDL_GetWindowSize(sdl, &cw, &ch);
    EXPECT_EQ(cw, 806);
    // SDL reports the size without the caption, so its height is taken off the 606.
    EXPECT_EQ(ch, 606 - platform::CaptionHeight());

    platform::MinimizeWindow(w);
    EXPECT_FALSE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_HIDDEN);
    platform::HideWindow(w);
    EXPECT_TRUE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_HIDDEN);
    platform::ShowWindow(w);
    EXPECT_FALSE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_HIDDEN);
    platform::DestroyWindow(w);
}

}  // namespace

namespace {

void Focus(Uint32 windowId) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    e.window.windowID = windowId;
    SDL_PushEvent(&e);
}

TEST(Windows, FocusActivatesOnlyAWindowThatIsNotMinimised) {
    platform::SetHeadless(false);
    if (platform::Headless()) GTEST_SKIP() << "no display";
    const int32_t w = platform::CreateWindow(platform::WindowDesc{});
    auto* sdl = static_cast<SDL_Window*>(platform::NativeWindow(w));
    ASSERT_NE(sdl, nullptr);
    platform::ShowWindow(w);
    Drain();
    Focus(SDL_GetWindowID(sdl));
    auto events = Drain();
    // At least two, since the display may add focus events of its own; the order of the first two
    // is what counts.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0].type, platform::EventType::Activate);
    EXPECT_EQ(events[1].type, platform::EventType::AppActivate);
    EXPECT_EQ(events[1].value, 1);

    platform::MinimizeWindow(w);
    // Clears whatever minimising produced, so that the loop below judges only the focus event.
    Drain();
    // A display may ignore the request, and the window could then be activated rightly. The window
    // is destroyed first because GTEST_SKIP returns from the test.
    if (!(SDL_GetWindowFlags(sdl) & SDL_WINDOW_MINIMIZED)) {
        platform::DestroyWindow(w);
        GTEST_SKIP() << "this display does not minimise windows";
    }
    Focus(SDL_GetWindowID(sdl));
    events = Drain();
    for (const platform::Event& e : events) EXPECT_NE(e.type, platform::EventType::Activate);
    platform::DestroyWindow(w);
}

}  // namespace
