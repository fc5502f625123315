// Not built yet: the entry points exist so the scene can drive the menu.
#include "menus/start_game_menu.h"

uint8_t Difficulty = 1;

void TStartGameMenu::Init() { Build(); }
void TStartGameMenu::Build() {}
void TStartGameMenu::Show() {}
void TStartGameMenu::Hide() {}
void TStartGameMenu::Update() {}
