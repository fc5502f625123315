// Not built yet: the entry points exist so the scene can drive the menu.
#include "scores/records_menu.h"

void TRecordsMenu::Init() { Build(); }
void TRecordsMenu::Build() {}
void TRecordsMenu::Show() {}
void TRecordsMenu::Hide() {}
void TRecordsMenu::Update() {}
