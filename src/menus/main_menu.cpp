// Not built yet: the entry points exist so the scene can drive the menu.
#include "menus/main_menu.h"

void TMainMenu::Init() { Build(); }
void TMainMenu::Build() {}
void TMainMenu::Show() {}
void TMainMenu::Hide() {}
void TMainMenu::Update() {}
