// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The per-frame input dispatch of the front end and the game.
#pragma once

class TFrontEnd;

void KeyboardDispatch(TFrontEnd& fe);
void PointerDispatch(TFrontEnd& fe);
void ClickDispatch(TFrontEnd& fe);
