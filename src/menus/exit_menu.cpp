// Not built yet: the entry points exist so the scene can drive the menu.
#include "menus/exit_menu.h"

void TExitMenu::Init() { Build(); }
void TExitMenu::Build() {}
void TExitMenu::Show() {}
void TExitMenu::Hide() {}
void TExitMenu::Update() {}
