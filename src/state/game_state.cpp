// The program's one state byte. Zero until the first scene start-up sets the main menu.
#include "state/game_state.h"

uint8_t GameState = 0;
uint8_t Difficulty = 0;
uint8_t ClickedButton = 0;

void SetGameState(uint8_t state) { GameState = state; }
