// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/platform.h"

namespace {

using platform::Event;
using platform::EventType;

// Checks the scripted event queue that tests fill by hand, and the SDL source that turns SDL's own
// queue into platform events. The scripted tests push events and read them back through Poll and
// Wait. The SDL tests push raw SDL_Event records, drain the source and compare types and values.
// The current source is global state, so a test that installs its own puts the system one back
// before its local source goes out of scope.
Event Make(EventType type, int32_t value = 0) {
    Event e;
    e.type = type;
    e.value = value;
    return e;
}

TEST(ScriptedEventSource, DeliversInOrderThenQuitsWhenWaitingOnNothing) {
    platform::ScriptedEventSource source;
    source.Push(Make(EventType::KeyDown, 57));
    // Here a posted event keeps its place between the two keys, unlike in the SDL source, where it
    // overtakes what is already queued.
    source.Post(Make(EventType::Quit));
    source.Push(Make(EventType::KeyUp, 57));
    EXPECT_EQ(source.Pending(), 3u);

    Event e;
    ASSERT_TRUE(source.Poll(&e));
    EXPECT_EQ(e.type, EventType::KeyDown);
    EXPECT_EQ(e.value, 57);
    ASSERT_TRUE(source.Wait(&e));
    EXPECT_EQ(e.type, EventType::Quit);
    ASSERT_TRUE(source.Poll(&e));
    EXPECT_EQ(e.type, EventType::KeyUp);
    EXPECT_FALSE(source.Poll(&e));
    // Nothing left: a waiting loop is ended rather than blocked.
    ASSERT_TRUE(source.Wait(&e));
    EXPECT_EQ(e.type, EventType::Quit);
}

TEST(ScriptedEventSource, ReplacesTheSystemSourceUntilRestored) {
    platform::ScriptedEventSource source;
    platform::SetEventSource(&source);
    platform::GetEventSource().Post(Make(EventType::Paint));
    EXPECT_EQ(source.Pending(), 1u);
    // Null selects the system source again; otherwise the global would go on pointing at a local
    // that is about to be destroyed.
    platform::SetEventSource(nullptr);
    EXPECT_NE(&platform::GetEventSource(), static_cast<platform::EventSource*>(&source));
}

/// The SDL source, fed through SDL's own queue (no display needed for the event queue).
class SdlEvents : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetHeadless(true);
        platform::SetEventSource(nullptr);
        Event e;
        // SDL's queue outlives a test, and leftovers would shift the counts and indexes checked
        // below.
        while (platform::GetEventSource().Poll(&e)) {}
    }
    static void Key(Uint32 type, SDL_Scancode sc, bool repeat = false, Uint16 mod = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.scancode = sc;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
    static std::vector<Event> Drain() {
        std::vector<Event> out;
        Event e;
        while (platform::GetEventSource().Poll(&e)) out.push_back(e);
        return out;
    }
};

TEST_F(SdlEvents, KeysBecomeScanCodesAndRepeatsAreDropped) {
    Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
    Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT, true);
    Key(SDL_KEYUP, SDL_SCANCODE_LEFT);
    Key(SDL_KEYDOWN, SDL_SCANCODE_F24);  // no code: nothing
    auto events = Drain();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, EventType::KeyDown);
    EXPECT_EQ(events[0].value, 203);
    EXPECT_EQ(events[1].type, EventType::KeyUp);
    EXPECT_EQ(events[1].value, 203);
}

TEST_F(SdlEvents, TextInputGivesOneEventPerLatin1Character) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // C3 A9 decodes to U+00E9, which fits in Latin-1; E2 82 AC is U+20AC, above 0xFF, so three
    // characters give two events.
    SDL_strlcpy(e.text.text, "A\xc3\xa9\xe2\x82\xac", sizeof e.text.text);  // A, e-acute, euro
    SDL_PushEvent(&e);
    auto events = Drain();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, EventType::TextInput);
    EXPECT_EQ(events[0].value, 'A');
    EXPECT_EQ(events[1].value, 0xE9);
}

TEST_F(SdlEvents, QuitClosesAndPostedEventsComeFirst) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    // Posted after SDL_QUIT was pushed, yet delivered before it. SDL's quit arrives as Close, so
    // the two stay distinguishable.
    platform::GetEventSource().Post(Make(EventType::Quit));
    auto events = Drain();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, EventType::Quit);
    EXPECT_EQ(events[1].type, EventType::Close);
}

TEST_F(SdlEvents, MouseButtonsMapLeftRightMiddle) {
    // Pushed in the order of the expected values 0, 1, 2, so the loop index below doubles as the
    // value. SDL itself numbers middle 2 and right 3. X1 gives no event.
    for (int b : {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE, SDL_BUTTON_X1}) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = Uint8(b);
        SDL_PushEvent(&e);
    }
    auto events = Drain();
    ASSERT_EQ(events.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(events[size_t(i)].type, EventType::MouseButtonDown);
        EXPECT_EQ(events[size_t(i)].value, i);
    }
}

}  // namespace
