// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Where the replay director sends the events the main loop takes: a recorded game keeps them
// all and pauses when the player goes away; a replay keeps live input away from its game, lets
// the window see the focus, lets Print Screen through, and ends on a press.
#include <vector>

#include "menu_fixture.h"
#include "scene/replay_director.h"

namespace {

using TRoute = TReplayDirector::TEventRoute;

platform::Event MakeEvent(platform::EventType type, int32_t value = 0) {
    platform::Event event;
    event.type = type;
    event.value = value;
    return event;
}

class ReplayDirectorEvents : public TMenuTest {
protected:
    TReplayDirector& Director() { return program.Director; }

    /// A short game recorded from the main menu, the program back in the main menu.
    std::vector<uint8_t> RecordAGame() {
        Director().StartAtLevel(1, dfNormal);
        for (int frame = 0; frame < 3; ++frame) program.FrameStep();
        Director().Replays.StopRecording();
        program.State.SetGameState(gsMainMenu);
        return Director().Replays.RecordedFile();
    }
};

TEST_F(ReplayDirectorEvents, ARecordedGameTakesEveryEventAndPausesWhenThePlayerGoesAway) {
    Director().StartAtLevel(1, dfNormal);
    ASSERT_TRUE(Director().Replays.Recording());
    program.FrameStep();
    const struct {
        platform::Event event;
        bool pauses;
    } cases[] = {
        {MakeEvent(platform::EventType::KeyDown, 30), false},
        {MakeEvent(platform::EventType::MouseMove), false},
        {MakeEvent(platform::EventType::KeyDown, TReplayDirector::kScreenshotKey), false},
        {MakeEvent(platform::EventType::AppActivate, 1), false},
        {MakeEvent(platform::EventType::AppActivate, 0), true},
        {MakeEvent(platform::EventType::PadRemoved), true},
    };
    for (const auto& c : cases) {
        program.State.SetGameState(gsPlaying);
        Director().IdleUnits = 5;
        EXPECT_EQ(Director().TakeEvent(c.event), TRoute::Everywhere) << int(c.event.type);
        Director().BeginFrame();
        EXPECT_EQ(program.State.GameState, c.pauses ? gsPaused : gsPlaying) << int(c.event.type);
    }
}

TEST_F(ReplayDirectorEvents, AReplayKeepsLiveInputAwayAndEndsOnAPress) {
    const std::vector<uint8_t> file = RecordAGame();
    ASSERT_EQ(Director().PlayReplay(file, false), TReplayRefusal::None);
    const struct {
        platform::Event event;
        TRoute route;
        bool stillPlaying;
    } cases[] = {
        {MakeEvent(platform::EventType::MouseMove), TRoute::Nowhere, true},
        {MakeEvent(platform::EventType::KeyUp, 30), TRoute::Nowhere, true},
        {MakeEvent(platform::EventType::PadAxis), TRoute::Nowhere, true},
        // Losing the focus must not let go of the replay's keys: the window alone sees it.
        {MakeEvent(platform::EventType::AppActivate, 0), TRoute::WindowOnly, true},
        {MakeEvent(platform::EventType::KeyDown, TReplayDirector::kScreenshotKey), TRoute::Everywhere, true},
        {MakeEvent(platform::EventType::Restored), TRoute::Everywhere, true},
        {MakeEvent(platform::EventType::MouseButtonDown), TRoute::Nowhere, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Director().TakeEvent(c.event), c.route) << int(c.event.type);
        EXPECT_EQ(Director().Playing(), c.stillPlaying) << int(c.event.type);
    }
    // The press ended it: back where it began, without the steps of a change of state.
    EXPECT_EQ(program.State.GameState, gsMainMenu);
}

}  // namespace
