// High-score menus and the submission: not built yet. The entry points exist so the scene
// can drive them.
#include "scores/scores.h"

int32_t NewRecordRank = 0;

void TRecordsMenu::Init() { Build(); }
void TRecordsMenu::Build() {}
void TRecordsMenu::Show() {}
void TRecordsMenu::Hide() {}
void TRecordsMenu::Update() {}

void TRecordInputMenu::Init() { Build(); }
void TRecordInputMenu::Build() {}
void TRecordInputMenu::Show() {}
void TRecordInputMenu::Hide() {}
void TRecordInputMenu::Update() {}

void TExitGameMenu::Init() { Build(); }
void TExitGameMenu::Build() {}
void TExitGameMenu::Show() {}
void TExitGameMenu::Hide() {}
void TExitGameMenu::Update() {}
