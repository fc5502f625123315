// Not built yet: the entry points exist so the scene can drive the menu.
#include "scores/exit_game_menu.h"

void TExitGameMenu::Init() { Build(); }
void TExitGameMenu::Build() {}
void TExitGameMenu::Show() {}
void TExitGameMenu::Hide() {}
void TExitGameMenu::Update() {}
