// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The start-game menu: three modes with their chosen marks, and play.
#include <cstdio>
#include <initializer_list>
#include <string>

#include "menus/internal/start_game_menu.h"

#include "menus/menus.h"

#include "game/game.h"
#include "state/frame_time.h"
#include "state/game_state.h"
#include "ui/panels.h"

namespace {

constexpr const char* kForms = "data\\Forms.dat";

// One row per mode, indexed by Mode. Fields run base, mark, lit, while the image numbers run base,
// lit, mark (24, 26, 25 in the first row), so take care when adding a row.
struct TModePanels {
    uint16_t baseImage, markImage, litImage;
    int32_t baseId, markId, litId;
    float x, y;
};
constexpr TModePanels kModes[3] = {
    {24, 26, 25, 1001431, 1004140, 1001430, -3, 16},
    {27, 29, 28, 1001433, 1004141, 1001432, 1, 15},
    {30, 32, 31, 1001435, 1004142, 1001434, 5, 14},
};

// The set's line, to the right of play and under the hard mode: the records table's font (one
// advance per letter), so that its width is known from its length. kSetLineChars letters fit
// between the arrows.
constexpr float kSetLineY = 3.3f;
// The LevelSet regions in pointer_regions.cpp are laid around these positions, for example -3.6 to
// -2.6 for the left arrow; move both together.
constexpr float kSetLeftArrowX = -3.3f;
constexpr float kSetNameX = -2.5f;
constexpr float kSetRightArrowX = 8.6f;
constexpr size_t kSetLineChars = 24;
constexpr float kSetMessageY = 2.3f;
constexpr long double kSetMessageSeconds = 4;

/// `text` cut to `chars` letters, its end marked "..." when cut.
std::string FitText(const std::string& text, size_t chars) {
    if (text.size() <= chars) return text;
    // The dots count towards the limit: with 24, a text of 30 letters keeps 21 and gains three
    // dots. `chars` must be at least 3, or the subtraction wraps.
    return text.substr(0, chars - 3) + "...";
}

/// The reason of a refusal without the file's path, which the log has.
std::string ShortReason(const std::string& refusal) {
    const size_t at = refusal.rfind(": ");
    // Cuts after the last ": ", so "sets/a.dat: bad size" gives "bad size"; a text without that
    // separator is kept whole.
    return at == std::string::npos ? refusal : refusal.substr(at + 2);
}

}  // namespace

void TStartGameMenu::Init() {
    Confirmed = 0;
    SelectedItem = siPlay;
    Mode = 0;
    Build();
}

// Resets only what belongs to the panels: Shown, the fades and the lit panels' alpha. Mode,
// SelectedItem and Confirmed survive, so a rebuild keeps the player's choice.
void TStartGameMenu::Build() {
    Shown = 0;
    PlayBase = MakePackPanel(kForms, 33, 1001443, -4.7f, 13, 4, 2);
    PlayLit = MakePackPanel(kForms, 34, 1001442, -4.7f, 13, 4, 2);
    Title = MakePackPanel(kForms, 35, 1001440, 2, 17.6f, 7, 2);
    for (int m = 0; m < 3; ++m) {
        const TModePanels& p = kModes[m];
        ModeBase[m] = MakePackPanel(kForms, p.baseImage, p.baseId, p.x, p.y, 4, 2);
        ModeMark[m] = MakePackPanel(kForms, p.markImage, p.markId, p.x, p.y, 4, 2);
        ModeLit[m] = MakePackPanel(kForms, p.litImage, p.litId, p.x, p.y, 4, 2);
    }
    for (long double& level : Fade) level = 0;
    for (iHandle lit : {PlayLit, ModeLit[0], ModeLit[1], ModeLit[2]}) iMeshAlphaSet(lit, 0);
}

void TStartGameMenu::Show() {
    Shown = 1;
    for (iHandle mesh : {PlayBase, PlayLit, Title}) iMeshShow(mesh);
    // The marks are left out because Update decides each frame which one is visible.
    for (int m = 0; m < 3; ++m) {
        iMeshShow(ModeBase[m]);
        iMeshShow(ModeLit[m]);
    }
}

void TStartGameMenu::Hide() {
    Shown = 0;
    // iPrintsHide takes no handle, so it is called only when this menu has printed something.
    if (printed_) iPrintsHide();
    printed_ = false;
    for (iHandle mesh : {PlayBase, PlayLit, Title}) iMeshHide(mesh);
    for (int m = 0; m < 3; ++m)
        for (iHandle mesh : {ModeBase[m], ModeMark[m], ModeLit[m]}) iMeshHide(mesh);
}

void TStartGameMenu::Update() {
    // The chosen mark is seen only while the menu has the focus.
    for (int m = 0; m < 3; ++m) {
        if (Fe.State.GameState == gsStartGameMenu && Mode == m)
            iMeshShow(ModeMark[m]);
        else
            iMeshHide(ModeMark[m]);
    }
    // Same order as the item codes: siPlay + i must be play, then the three modes. siLevelSet
    // matches none of them; its selection shows in the text colour instead.
    const iHandle lits[4] = {PlayLit, ModeLit[0], ModeLit[1], ModeLit[2]};
    for (int i = 0; i < 4; ++i) FadeOverlay(lits[i], Fade[i], SelectedItem == siPlay + i, Fe.Clock.FrameFactor);
    if (HasLevelSetLine()) PrintLevelSetLine();
}

bool TStartGameMenu::HasLevelSetLine() const { return Fe.Game.Sets.Count() > 1; }

void TStartGameMenu::PrintLevelSetLine() {
    const bool wanted = Shown != 0 && Fe.MainMenu.MonitorReady() &&
                        (Fe.State.GameState == gsStartGameMenu ||
                         (Fe.State.GameState == gsMainMenu &&
                          (Fe.MainMenu.Item == miStartGame || Fe.MainMenu.WheelItem == miStartGame)));
    if (!wanted) {
        if (printed_) iPrintsHide();
        printed_ = false;
        return;
    }
    if (setLine_[0] == 0) MakeLevelSetTexts();
    // The line is printed afresh each frame, so the previous frame's prints go first or they would
    // pile up.
    iPrintsHide();
    const iHandle font = Fe.Assets.RecordsFont;
    const bool selected = Fe.State.GameState == gsStartGameMenu && SelectedItem == siLevelSet;
    SetMenuTextColor(selected);
    iPrint("<", MakeVec2(kSetLeftArrowX, kSetLineY), MakeVec2(0.3f, 0.3f), 0.2f, font);
    iPrint(setLine_, MakeVec2(kSetNameX, kSetLineY), MakeVec2(0.3f, 0.3f), 0.2f, font);
    iPrint(">", MakeVec2(kSetRightArrowX, kSetLineY), MakeVec2(0.3f, 0.3f), 0.2f, font);
    // The message's time runs down only while the line is being printed; with the menu out of view
    // it waits.
    if (LevelSetMessageSeconds > 0) {
        LevelSetMessageSeconds -= Fe.Clock.FrameFactor * kFrameSeconds;
        iPrintColorSet(1, 0, 0, 1);
        iPrint(setMessage_, MakeVec2(kSetLeftArrowX, kSetMessageY), MakeVec2(0.3f, 0.3f), 0.2f, font);
    }
    iPrintColorSet(1, 1, 1, 1);
    printed_ = true;
}

void TStartGameMenu::MakeLevelSetTexts() {
    const TLevelSets& sets = Fe.Game.Sets;
    std::snprintf(setLine_, sizeof setLine_, "%s", FitText(sets.Label(sets.Chosen), kSetLineChars).c_str());
}

// Steps from the last refused set if there is one, so a set that cannot be loaded does not block
// those behind it. With three sets and set 0 chosen, a refused step to 1 makes the next step try
// 2. Adding Count() keeps a step back from 0 positive: (0 - 1 + 3) % 3 = 2. After a refusal the
// line still names the chosen set, and the message names the refused one.
void TStartGameMenu::StepLevelSet(int step) {
    TLevelSets& sets = Fe.Game.Sets;
    if (sets.Count() < 2) return;
    const int from = lastTried_ >= 0 && lastTried_ < sets.Count() ? lastTried_ : sets.Chosen;
    const int next = (from + step + sets.Count()) % sets.Count();
    lastTried_ = next;
    std::string refusal;
    if (Fe.Game.ChooseLevelSet(next, &refusal)) {
        LevelSetMessageSeconds = 0;
        lastTried_ = -1;
    } else {
        const std::string text = sets.NameOf(next) + ": " + ShortReason(refusal);
        std::snprintf(setMessage_, sizeof setMessage_, "%s", FitText(text, kSetLineChars + 2).c_str());
        LevelSetMessageSeconds = kSetMessageSeconds;
    }
    MakeLevelSetTexts();
}

// Keeps Mode and the game's Difficulty equal; items outside the three modes, such as play, change
// nothing.
void TStartGameMenu::ChooseMode(uint8_t item) {
    if (item < siEasyMode || item > siHardMode) return;
    Mode = uint8_t(item - siEasyMode);
    Fe.State.Difficulty = Mode;
}

void TStartGameMenu::ConfirmStart() {
    Confirmed = 1;
    Hide();
    Fe.MainMenu.RaiseMonitor();
}
