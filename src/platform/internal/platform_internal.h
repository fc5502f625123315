// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Shared between the platform's own files (window.cpp, events.cpp): nothing outside
// src/platform includes this.
#pragma once

#include <cstdint>

namespace platform::internal {

/// Initialises SDL's video (once) unless headless. False when there is no video; the
/// platform then runs headless from here on (one warning).
bool EnsureVideo();
/// Initialises SDL's event queue (once); works without a display.
bool EnsureEvents();
/// Our id for an SDL window id, 0 if none.
int32_t WindowFromSdlId(uint32_t sdlWindowId);
/// The first live window (events that carry no window), 0 if none.
int32_t FirstWindow();
/// Client size in pixels (false when unknown).
bool ClientSize(int32_t window, int* width, int* height);
/// True when the window is minimised now (false in headless mode).
bool IsMinimized(int32_t window);
/// The hot key id registered on the window for Alt + this SDL scancode, or -1.
int HotKeyFor(int32_t window, int sdlScancode);

}  // namespace platform::internal
