// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The playtest input script.
#include <gtest/gtest.h>

#include "playtest/script.h"

// The lines are out of frame order on purpose: the result must be sorted by frame, while actions
// of one frame keep their script order. So the tap at frame 5 still comes before the move at frame
// 5, although lines for frames 2 and 3 are written around them.
TEST(PlaytestScript, ActionsBecomeEventsInFrameOrder) {
    // Seven commands make twelve events: a tap or a click gives a down and an up in the same
    // frame, and "type Al B" gives one event for each of its four characters, the space included.
    // The comment line, the blank line and the text after # give none.
    const std::string text =
        "# warm-up\n"
        "at 5 tap Space\n"
        "at 2 press left   # bat left\n"
        "\n"
        "at 5 move 0.25 1\n"
        "at 3 release 203\n"
        "at 9 click right\n"
        "at 9 type Al B\n"
        "at 12 close\n";
    std::vector<ScriptAction> actions;
    std::string error;
    ASSERT_TRUE(ParseScript(text, &actions, &error)) << error;
    using T = platform::EventType;
    // Key names and plain codes meet in one value: "press left" and "release 203" both give 203.
    // Events with nothing to put there, such as a move or a close, keep 0.
    const struct {
        int frame;
        T type;
        int32_t value;
    } expected[] = {
        {2, T::KeyDown, 203},   {3, T::KeyUp, 203},         {5, T::KeyDown, 57},      {5, T::KeyUp, 57},
        {5, T::MouseMove, 0},   {9, T::MouseButtonDown, 1}, {9, T::MouseButtonUp, 1}, {9, T::TextInput, 'A'},
        {9, T::TextInput, 'l'}, {9, T::TextInput, ' '},     {9, T::TextInput, 'B'},   {12, T::Close, 0},
    };
    // This must stop the test when the counts differ, because the loop indexes the expected array
    // by the number of actions.
    ASSERT_EQ(actions.size(), std::size(expected));
    for (size_t i = 0; i < actions.size(); ++i) {
        EXPECT_EQ(actions[i].frame, expected[i].frame) << i;
        EXPECT_EQ(actions[i].event.type, expected[i].type) << i;
        EXPECT_EQ(actions[i].event.value, expected[i].value) << i;
    }
    // Index 4 is the move, after the press, the release and the two halves of the tap. Its
    // position travels in x and y.
    EXPECT_FLOAT_EQ(actions[4].event.x, 0.25f);
    EXPECT_FLOAT_EQ(actions[4].event.y, 1.0f);
}

// Case does not matter in a name. A bare number is taken as the key code itself, so the digit keys
// need the "Key" prefix: "88" gives 88, but "Key1" gives 2. The result 0 means no such key, which
// is also what the out-of-range 256 gives.
TEST(PlaytestScript, KeyNames) {
    const struct {
        const char* name;
        int32_t code;
    } cases[] = {{"Esc", 1},  {"F12", 88},  {"f1", 59},    {"F10", 68},    {"A", 30},     {"m", 50},
                 {"Key1", 2}, {"Key0", 11}, {"Enter", 28}, {"Right", 205}, {"PgDn", 209}, {"88", 88},
                 {"0", 0},    {"256", 0},   {"Nope", 0},   {"F13", 0}};
    for (const auto& c : cases) EXPECT_EQ(KeyCodeFromName(c.name), c.code) << c.name;
}

// Without a direction a pad button goes down and up in one frame; "down" or "up" gives that half
// alone, so a button can be held across frames.
TEST(PlaytestScript, PadButtonsAxesAndPlugging) {
    const std::string text =
        "at 4 pad A\n"
        "at 5 pad dpleft down\n"
        "at 6 pad Left up\n"
        "at 7 axis x -0.75\n"
        "at 7 axis lefty 1\n"
        "at 8 unplug\n"
        "at 9 plug\n";
    std::vector<ScriptAction> actions;
    std::string error;
    ASSERT_TRUE(ParseScript(text, &actions, &error)) << error;
    using T = platform::EventType;
    using B = platform::PadButton;
    const struct {
        int frame;
        T type;
        int32_t value;
        // The axis position is in x for either axis, even the vertical one; value tells which axis
        // moved.
        float x;
    } expected[] = {
        {4, T::PadButtonDown, int32_t(B::A), 0},
        {4, T::PadButtonUp, int32_t(B::A), 0},
        {5, T::PadButtonDown, int32_t(B::DpadLeft), 0},
        {6, T::PadButtonUp, int32_t(B::DpadLeft), 0},
        {7, T::PadAxis, int32_t(platform::PadAxis::LeftX), -0.75f},
        {7, T::PadAxis, int32_t(platform::PadAxis::LeftY), 1},
        {8, T::PadRemoved, 0, 0},
        {9, T::PadAdded, 0, 0},
    };
    ASSERT_EQ(actions.size(), std::size(expected));
    for (size_t i = 0; i < actions.size(); ++i) {
        EXPECT_EQ(actions[i].frame, expected[i].frame) << i;
        EXPECT_EQ(actions[i].event.type, expected[i].type) << i;
        EXPECT_EQ(actions[i].event.value, expected[i].value) << i;
        EXPECT_FLOAT_EQ(actions[i].event.x, expected[i].x) << i;
    }
    // Unlike key codes, an unknown button is -1, so 0 counts as a valid result here.
    for (const char* name : {"a", "B", "start", "dpup", "dpdown", "dpright", "rightshoulder"})
        EXPECT_GE(PadButtonFromName(name), 0) << name;
    EXPECT_EQ(PadButtonFromName("z"), -1);
}

// Several cases sit just beyond a limit that another test shows from the inside: drop 18 fails
// where 17 parses. The "nan" case matters because comparisons with NaN are false, so a plain
// below-or-above range check would let it through.
TEST(PlaytestScript, BadLinesNameTheirLine) {
    const char* bad[] = {"press Space",
                         "at x tap Space",
                         "at 1 tap",
                         "at 1 tap Nope",
                         "at 1 move 2 0",
                         "at 1 click middle",
                         "at 1 jump",
                         "at -1 close",
                         "at 1 close now",
                         "at 1 pad",
                         "at 1 pad Q",
                         "at 1 pad a sideways",
                         "at 1 axis z 0.5",
                         "at 1 axis x 2",
                         "at 1 axis x",
                         "at 1 unplug now",
                         "at 1 click left sideways",
                         "at 1 click left down now",
                         "at 1 monster 4 0 -200",
                         "at 1 monster 1 90 -200",
                         "at 1 monster 1 0",
                         "at 1 drop 18 0 -200",
                         "at 1 drop 2 0 -100",
                         "at 1 drop 2 x -200",
                         "at 1 drop 2 nan -200"};
    for (const char* line : bad) {
        std::vector<ScriptAction> actions;
        std::string error;
        EXPECT_FALSE(ParseScript(std::string("at 1 close\n") + line + "\n", &actions, &error)) << line;
        EXPECT_NE(error.find("line 2"), std::string::npos) << line << ": " << error;
    }
}

// With "down" or "up" a click gives a single event, so these six lines make exactly six actions,
// and the indexes below follow the lines.
TEST(PlaytestScript, HeldButtonsAndWhatIsPutOnTheField) {
    const std::string text =
        "at 3 click left down\n"
        "at 4 move 0.5 0.5\n"
        "at 5 click left up\n"
        "at 6 click right down\n"
        "at 7 monster 2 -10.5 -215\n"
        "at 8 drop 17 76 -250\n";
    std::vector<ScriptAction> actions;
    std::string error;
    ASSERT_TRUE(ParseScript(text, &actions, &error)) << error;
    using T = platform::EventType;
    ASSERT_EQ(actions.size(), 6u);
    EXPECT_EQ(actions[0].event.type, T::MouseButtonDown);
    EXPECT_EQ(actions[0].event.value, 0);
    EXPECT_EQ(actions[2].event.type, T::MouseButtonUp);
    EXPECT_EQ(actions[3].event.type, T::MouseButtonDown);
    EXPECT_EQ(actions[3].event.value, 1);
    // The monster number is held in the action beside the event, and drop stays 0 to show that
    // this action drops nothing.
    EXPECT_EQ(actions[4].monster, 2);
    EXPECT_EQ(actions[4].drop, 0);
    EXPECT_FLOAT_EQ(actions[4].x, -10.5f);
    EXPECT_FLOAT_EQ(actions[4].z, -215);
    EXPECT_EQ(actions[4].event.type, T::None);  // done to the game, not input
    EXPECT_EQ(actions[5].drop, 17);
    EXPECT_FLOAT_EQ(actions[5].x, 76);
}
