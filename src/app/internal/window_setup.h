// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The window and display description the main loop opens the engine with.
#pragma once

#include <cstdint>
#include <string>

struct TSettings;

struct TWindowSetup {
    /// Outer window rectangle in screen pixels.
    int32_t Left = 0, Top = 0, Right = 806, Bottom = 606;
    std::string ClassName = "Brindlemoss";
    std::string Title = "Brindle Moss";
    /// Pixels x bits per pixel of the full-screen mode (800 x 600 x 32).
    int32_t DisplayModeCode = 15360000;
    int32_t FullScreen = 0;    ///< -1 full screen, 0 window
    int32_t EngineOption = 0;  ///< 2 when the settings' display option is on
    int32_t SettingsTail = -1;
    uint8_t MinimizeKey = 64;  ///< scan code, refreshed from the settings every frame
    bool KeepsSize = true;     ///< a size the player gives the window is kept for the next run
};

/// The classic inside of the window, in pixels.
constexpr int kClassicWidth = 806, kClassicHeight = 606;

/// The clientWidth x (clientHeight + caption) rectangle centred on a screen of the given
/// size (pixels).
void CentreWindow(TWindowSetup& setup, int screenWidth, int screenHeight, int captionHeight,
                  int clientWidth = kClassicWidth, int clientHeight = kClassicHeight);
/// The window's inside at start: the size the player left it at (`remembered`, width and
/// height, or null) while it fits the screen; else the classic 806 x 606 times the largest
/// whole number that leaves room for the caption and the desktop's panels (1 at least).
void StartingClientSize(int screenWidth, int screenHeight, int captionHeight, const int* remembered, int* width,
                        int* height);
/// Defaults, with the rectangle of the starting size centred on the real screen; `classic`:
/// at 806 x 606, the size not kept.
void FillWindowSetup(TWindowSetup& setup, bool classic = false);
/// The inside's size of the setup's rectangle.
int ClientWidth(const TWindowSetup& setup);
int ClientHeight(const TWindowSetup& setup);
/// FullScreen, MinimizeKey, DisplayModeCode and EngineOption from the settings. A resolution
/// outside 0..2 counts as 800 x 600, a colour depth other than 1 as 16 bits.
void ApplyDisplaySettings(TWindowSetup& setup, const TSettings& settings);
/// The six words handed to i3ImpactSettings.
void MakeEngineSettingsBlock(const TWindowSetup& setup, int32_t block[6]);
