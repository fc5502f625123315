// Not built yet: the entry points exist so the scene can drive the menu.
#include "menus/opt_menu.h"

void TOptMenu::Init() { Build(); }
void TOptMenu::Build() {}
void TOptMenu::Show() {}
void TOptMenu::Hide() {}
void TOptMenu::Update() {}
