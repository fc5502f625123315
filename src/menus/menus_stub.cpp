// Front-end menus: not built yet. The entry points exist so the scene can drive them.
#include "menus/dispatch.h"
#include "menus/menus.h"

// Gives the five menus and the keyboard, pointer and click dispatch empty bodies, so driving them
// makes no engine objects and changes no state. Init still goes through Build in each menu, while
// Show, Hide and Update return at once. Difficulty is the one variable defined, starting at 1.
uint8_t Difficulty = 1;

void TMainMenu::Init() { Build(); }
void TMainMenu::Build() {}
void TMainMenu::Show() {}
void TMainMenu::Hide() {}
void TMainMenu::Update() {}

void TExitMenu::Init() { Build(); }
void TExitMenu::Build() {}
void TExitMenu::Show() {}
void TExitMenu::Hide() {}
void TExitMenu::Update() {}

void THelpMenu::Init() { Build(); }
void THelpMenu::Build() {}
void THelpMenu::Show() {}
void THelpMenu::Hide() {}
void THelpMenu::Update() {}

void TStartGameMenu::Init() { Build(); }
void TStartGameMenu::Build() {}
void TStartGameMenu::Show() {}
void TStartGameMenu::Hide() {}
void TStartGameMenu::Update() {}

void TOptMenu::Init() { Build(); }
void TOptMenu::Build() {}
void TOptMenu::Show() {}
void TOptMenu::Hide() {}
void TOptMenu::Update() {}

void KeyboardDispatch() {}
void PointerDispatch() {}
void ClickDispatch() {}
