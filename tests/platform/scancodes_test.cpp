// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/platform.h"

namespace {

// Checks the two-way translation between SDL scancodes and the game's DIK key numbers. Known pairs
// are compared in both directions, then a longer list of codes goes to SDL and back, and last come
// inputs that must give 0, the answer for no key.
TEST(Scancodes, KnownPairsBothWays) {
    struct Case {
        SDL_Scancode sdl;
        int32_t dik;
    } cases[] = {
        {SDL_SCANCODE_ESCAPE, 1},  {SDL_SCANCODE_1, 2},        {SDL_SCANCODE_0, 11},
        {SDL_SCANCODE_TAB, 15},    {SDL_SCANCODE_Q, 16},       {SDL_SCANCODE_RETURN, 28},
        {SDL_SCANCODE_A, 30},      {SDL_SCANCODE_LSHIFT, 42},  {SDL_SCANCODE_M, 50},
        {SDL_SCANCODE_SPACE, 57},  {SDL_SCANCODE_F4, 62},      {SDL_SCANCODE_F10, 68},
        {SDL_SCANCODE_KP_0, 82},   {SDL_SCANCODE_F12, 88},     {SDL_SCANCODE_KP_ENTER, 156},
        {SDL_SCANCODE_RCTRL, 157}, {SDL_SCANCODE_RALT, 184},   {SDL_SCANCODE_PAUSE, 197},
        {SDL_SCANCODE_UP, 200},    {SDL_SCANCODE_LEFT, 203},   {SDL_SCANCODE_RIGHT, 205},
        {SDL_SCANCODE_DOWN, 208},  {SDL_SCANCODE_DELETE, 211}, {SDL_SCANCODE_APPLICATION, 221},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::ScancodeToDik(c.sdl), c.dik) << SDL_GetScancodeName(c.sdl);
        EXPECT_EQ(platform::DikToScancode(c.dik), int(c.sdl)) << c.dik;
    }
}

TEST(Scancodes, EveryKeyTheGameNamesHasAnSdlKey) {
    std::vector<int32_t> diks;
    // Codes 1 to 83 have no gaps; the ones above are sparse and so are listed singly.
    for (int32_t d = 1; d <= 83; ++d) diks.push_back(d);
    for (int32_t d :
         {87, 88, 156, 157, 181, 183, 184, 197, 199, 200, 201, 203, 205, 207, 208, 209, 210, 211, 219, 220, 221, 223})
        diks.push_back(d);
    // Indexed by SDL scancode, to catch two codes landing on one key.
    std::vector<bool> seen(SDL_NUM_SCANCODES, false);
    for (int32_t dik : diks) {
        int sdl = platform::DikToScancode(dik);
        // Fatal, since 0 means no mapping and the checks below would only repeat the failure.
        ASSERT_NE(sdl, 0) << "no SDL key for " << dik;
        EXPECT_FALSE(seen[size_t(sdl)]) << "two codes share SDL key " << sdl;
        seen[size_t(sdl)] = true;
        EXPECT_EQ(platform::ScancodeToDik(sdl), dik);
    }
}

TEST(Scancodes, OutOfRangeAndUnmappedAnswerZero) {
    // F24 is a real SDL key without a counterpart; the others are at or beyond the ends of the
    // range.
    for (int sdl : {-1, 0, int(SDL_SCANCODE_F24), int(SDL_NUM_SCANCODES), 100000})
        EXPECT_EQ(platform::ScancodeToDik(sdl), 0) << sdl;
    // 84, 85 and 198 are gaps between mapped codes, not values past the end.
    for (int32_t dik : {-5, 0, 84, 85, 198, 255, 256, 9999}) EXPECT_EQ(platform::DikToScancode(dik), 0) << dik;
}

}  // namespace
