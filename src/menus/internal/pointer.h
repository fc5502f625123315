// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The mouse pointer in menu space and the values the pointer and click dispatch keep.
#pragma once

#include <cstdint>

class TFrontEnd;

/// The pointer in menu space: X -16 (left edge of the view) to 16, Y 12 (top) to -12, whatever
/// the resolution. Also places the cursor sprite there. False when the pointer cannot be used
/// this frame (in a window, the pointer is off the window: the system cursor is shown);
/// x and y are then left as they were.
bool PointerToMenuSpace(TFrontEnd& fe, double* x, double* y);
