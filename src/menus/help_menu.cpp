// Not built yet: the entry points exist so the scene can drive the menu.
#include "menus/help_menu.h"

void THelpMenu::Init() { Build(); }
void THelpMenu::Build() {}
void THelpMenu::Show() {}
void THelpMenu::Hide() {}
void THelpMenu::Update() {}
