// Not built yet: the entry points exist so the scene can drive the menu.
#include "scores/record_input_menu.h"

int32_t NewRecordRank = 0;

void TRecordInputMenu::Init() { Build(); }
void TRecordInputMenu::Build() {}
void TRecordInputMenu::Show() {}
void TRecordInputMenu::Hide() {}
void TRecordInputMenu::Update() {}
