// The program's one state byte. Zero until the first scene start-up sets the main menu.
#include "scene/game_state.h"

uint8_t GameState = 0;
