// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The yes/no questions: quit the game, clear the high scores.
#include "menus/internal/exit_menu.h"

#include <initializer_list>

#include "menus/internal/main_menu.h"
#include "menus/menus.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "ui/panels.h"

namespace {

constexpr const char* kForms = "data\\Forms.dat";
const TVec2 kQuestionSize{0.7f, 0.7f};
constexpr float kQuestionSpacing = 0.15f;

void PrintQuestionLine(const char* text, float x, float y, iHandle font) {
    iPrint(text, MakeVec2(x, y), kQuestionSize, kQuestionSpacing, font);
}

// With the focus on a link button, Item no longer names the face but WheelItem still does, so
// testing both keeps the question's text on the monitor.
bool WheelOn(uint8_t gameState, const TMainMenu& mainMenu, uint8_t face) {
    return gameState == gsMainMenu && (mainMenu.Item == face || mainMenu.WheelItem == face);
}

}  // namespace

void TExitMenu::Init() {
    Build();
    SelectedItem = qiYes;
    Confirmed = 0;
}

void TExitMenu::Build() {
    Shown = 0;
    // Each lit panel has the place and size of its base, so raising its alpha lights the button
    // where it stands.
    YesBase = MakePackPanel(kForms, 4, 1001404, -1.8f, 12.8f, 3.7f, 1.8f);
    YesLit = MakePackPanel(kForms, 5, 1001405, -1.8f, 12.8f, 3.7f, 1.8f);
    NoBase = MakePackPanel(kForms, 6, 1001406, 1.8f, 12.8f, 3.7f, 1.8f);
    NoLit = MakePackPanel(kForms, 7, 1001407, 1.8f, 12.8f, 3.7f, 1.8f);
    Fade[0] = Fade[1] = 0;
    iMeshAlphaSet(YesLit, 0);
    iMeshAlphaSet(NoLit, 0);
}

void TExitMenu::Show() {
    Shown = 1;
    for (iHandle mesh : {YesBase, NoBase, YesLit, NoLit}) iMeshShow(mesh);
    if (SelectedItem != 0) SelectedItem = qiNo;  // a question opened by the wheel starts on no
}

void TExitMenu::Hide() {
    Shown = 0;
    for (iHandle mesh : {YesBase, NoBase, YesLit, NoLit}) iMeshHide(mesh);
    // A selection cleared to 0 becomes yes here, and the next Show moves it to no. Left at 0, it
    // would stay 0 through Show and the question would open without the focus.
    if (SelectedItem == 0) SelectedItem = qiYes;
}

void TExitMenu::Toggle() {
    // The else matters: two separate tests would turn yes into no and straight back. With 0
    // nothing swaps, but the sound still plays.
    if (SelectedItem == qiYes)
        SelectedItem = qiNo;
    else if (SelectedItem == qiNo)
        SelectedItem = qiYes;
    PlayButtonSound(Fe.Saved.LiveSettings, Fe.Assets.MonitorClickSound);
}

void TExitMenu::Update() {
    FadeOverlay(YesLit, Fade[0], SelectedItem == qiYes, Fe.Clock.FrameFactor);
    FadeOverlay(NoLit, Fade[1], SelectedItem == qiNo, Fe.Clock.FrameFactor);
    // Text is hidden every frame and printed again only while the conditions below hold, so the
    // early return also takes a closed question's words away.
    iPrintsHide();
    iPrintColorSet(kMenuTextColor.r, kMenuTextColor.g, kMenuTextColor.b, kMenuTextColor.a);
    if (!Fe.MainMenu.MonitorReady() || !Shown) return;
    if (Fe.State.GameState == gsExitConfirm || WheelOn(Fe.State.GameState, Fe.MainMenu, miExit))
        PrintQuestionLine("Exit The Game?", -5.2f, 7, Fe.Assets.MenuFont);
    // The records face carries both the table and the clear question. While the table is up, the
    // wheel test alone would print the question over it.
    const bool recordsShown = Fe.Scores.RecordsShown();
    if (!recordsShown &&
        (Fe.State.GameState == gsClearRecordsConfirm || WheelOn(Fe.State.GameState, Fe.MainMenu, miRecords))) {
        PrintQuestionLine("Do You Want To", -5.2f, 9.5f, Fe.Assets.MenuFont);
        PrintQuestionLine("Clear The High", -5.2f, 8, Fe.Assets.MenuFont);
        PrintQuestionLine("Score Table?", -4.6f, 6.5f, Fe.Assets.MenuFont);
    }
}

void TExitMenu::ClearRecords() {
    Fe.Saved.ClearRecords();
    // Takes the question's words away at once instead of at the next Update.
    iPrintsHide();
    Hide();
    Fe.State.SetGameState(gsRecordsMenu);
    Fe.Scores.ShowRecords();
    PlayButtonSound(Fe.Saved.LiveSettings, Fe.Assets.MonitorClickSound);
}
