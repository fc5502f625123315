// The per-frame input dispatch of the front end and the game.
#pragma once

void KeyboardDispatch();
void PointerDispatch();
void ClickDispatch();
