// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The high-score table menu on the monitor.
#include "scores/internal/records_menu.h"

#include <cstdio>

#include "game/game.h"
#include "scores/internal/score_panels.h"
#include "scores/scores.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "ui/panels.h"

namespace {

enum : int {
    kBackdrop = 0,
    kClearBase = 1,
    kClearOverlay = 2,
    kOnlineBase = 3,
    kOnlineOverlay = 4,
    kTabFirst = 5,  // tab k (0..2): base 5 + 3k, mark 6 + 3k, overlay 7 + 3k
    kViewABase = 14,
    kViewAOverlay = 15,
    kViewBBase = 16,
    kViewBOverlay = 17,
};
// Indexes of Fades, which has one level per overlay and not per panel: tab k uses 2 + k, so 2 to 4
// belong to the tabs.
enum : int { kFadeClear = 0, kFadeOnline = 1, kFadeTab = 2, kFadeViewA = 5, kFadeViewB = 6 };

// The values for one MakeFormsPanel call. There is no z because Build puts every panel at
// kMonitorPlaneZ.
struct TPanelRow {
    uint16_t Image;
    int32_t ImageNumber;
    float X, Y, Width, Height;
    int32_t Priority;
};

// In panel order (the index of Panels). The backdrop is a little wider than the table's lines
// on both sides: entry 10's number starts 0.1 from the left edge of a 7.6 wide one.
constexpr TPanelRow kPanels[18] = {
    {2, 1000002, 1.7f, 14.8f, 8.1f, 5.8f, 3},  {20, 1001437, -5.5f, 14.5f, 4, 2.6f, 4},
    {21, 1001436, -5.5f, 14.5f, 4, 2.6f, 4},   {22, 1001439, -5.5f, 13, 4, 2.6f, 4},
    {23, 1001438, -5.5f, 13, 4, 2.6f, 4},      {24, 1001431, -3, 17.5f, 4, 2, 2},
    {26, 1004140, -3, 17.5f, 4, 2, 2},         {25, 1001430, -3, 17.5f, 4, 2, 2},
    {27, 1001433, 1, 17.5f, 4, 2, 2},          {29, 1004141, 1, 17.5f, 4, 2, 2},
    {28, 1001432, 1, 17.5f, 4, 2, 2},          {30, 1001435, 5, 17.5f, 4, 2, 2},
    {32, 1004142, 5, 17.5f, 4, 2, 2},          {31, 1001434, 5, 17.5f, 4, 2, 2},
    {36, 1004143, 2.6f, 12.6f, 1.5f, 0.7f, 2}, {37, 1004144, 2.6f, 12.6f, 1.5f, 0.7f, 2},
    {38, 1004145, 3.7f, 12.7f, 1.5f, 0.7f, 2}, {39, 1004146, 3.7f, 12.7f, 1.5f, 0.7f, 2},
};

// Picks out indexes 6, 9 and 12, the middle panel of each tab's three.
bool IsTabMark(int panel) { return panel >= kTabFirst && panel < kViewABase && (panel - kTabFirst) % 3 == 1; }

/// The table is on the monitor's screen: its own state, or the records face with the
/// monitor down while the wheel has the focus.
bool TableTextWanted(uint8_t gameState, bool shown, const TMonitorView* monitor) {
    if (!shown || monitor == nullptr || !monitor->MonitorReady()) return false;
    if (gameState == gsRecordsMenu) return true;
    return gameState == gsMainMenu && monitor->RecordsFaceOn();
}

}  // namespace

void FormatRecordLine(int number, const TRecordEntry& entry, char* out, size_t size) {
    char name[11];
    const int length = entry.Name.Length <= 10 ? entry.Name.Length : 10;
    // Copies by Length and adds the terminator itself, so the name need not be null-terminated in
    // the entry. Anything past ten characters is left out.
    for (int i = 0; i < length; ++i) name[i] = entry.Name.Chars[i];
    name[length] = 0;
    // The widths keep the columns aligned: 2 + 3 + 10 + 2 + 6 make 23 characters. They are
    // minimums, so a score of seven digits lengthens the line instead of being cut.
    std::snprintf(out, size, "%2d   %10s  %6d", number, name, int(entry.Score));
}

void TRecordsMenu::Init() {
    Build();
    SelectedItem = riClear;
    View = rvFirstFive;
    TableIndex = 0;
}

void TRecordsMenu::Build() {
    // After a rebuild no table text is printed until Show runs again.
    Shown = 0;
    for (int i = 0; i < 18; ++i) {
        const TPanelRow& row = kPanels[i];
        Panels[i] = MakeFormsPanel(row.Image, row.ImageNumber, MakeVec3(row.X, row.Y, kMonitorPlaneZ), row.Width,
                                   row.Height, row.Priority, false);
    }
    Fades[kFadeClear] = 0;
    Fades[kFadeOnline] = 0;
    iMeshAlphaSet(Panels[kClearOverlay], 0);
    iMeshAlphaSet(Panels[kOnlineOverlay], float(Fades[kFadeOnline]));
    // The other fades live on across a rebuild; their new overlays start at those levels.
    for (int k = 0; k < 3; ++k) iMeshAlphaSet(Panels[kTabFirst + 3 * k + 2], float(Fades[kFadeTab + k]));
    iMeshAlphaSet(Panels[kViewAOverlay], float(Fades[kFadeViewA]));
    iMeshAlphaSet(Panels[kViewBOverlay], float(Fades[kFadeViewB]));
}

void TRecordsMenu::Show() {
    Shown = 1;
    // The tab marks are left out because Update decides which one is visible, from TableIndex.
    for (int i = 0; i < 18; ++i)
        if (!IsTabMark(i)) iMeshShow(Panels[i]);
}

void TRecordsMenu::MarkNewEntry(int table, int rank) {
    if (table < 0 || table > 2 || rank < 1 || rank > 10) return;
    TableIndex = uint8_t(table);
    View = rank <= 5 ? rvFirstFive : rvLastFive;
    MarkedTable = uint8_t(table);
    MarkedRank = uint8_t(rank);
}

void TRecordsMenu::Hide() {
    // The new entry has been seen once the player leaves the table it was shown on.
    if (Shown) MarkedRank = 0;
    Shown = 0;
    for (const iHandle panel : Panels) iMeshHide(panel);
    if (SelectedItem == 0) SelectedItem = riOnline;
}

void TRecordsMenu::Update() {
    const long double f = Scores.Clock.FrameFactor;
    FadeOverlay(Panels[kClearOverlay], Fades[kFadeClear], SelectedItem == riClear, f);
    FadeOverlay(Panels[kOnlineOverlay], Fades[kFadeOnline], SelectedItem == riOnline, f);

    FadeOverlay(Panels[kViewAOverlay], Fades[kFadeViewA], SelectedItem == riView && View == rvLastFive, f);
    FadeOverlay(Panels[kViewBOverlay], Fades[kFadeViewB], SelectedItem == riView && View == rvFirstFive, f);

    for (int k = 0; k < 3; ++k) {
        const iHandle mark = Panels[kTabFirst + 3 * k + 1];
        if (Scores.State.GameState == gsRecordsMenu && TableIndex == k)
            iMeshShow(mark);
        else
            iMeshHide(mark);
    }
    for (int k = 0; k < 3; ++k)
        FadeOverlay(Panels[kTabFirst + 3 * k + 2], Fades[kFadeTab + k], SelectedItem == riEasyTab + k, f);

    if (!TableTextWanted(Scores.State.GameState, Shown != 0, Scores.Monitor)) return;
    iPrintsHide();
    iPrintColorSet(0.6627451f, 0.6666667f, 1.0117648f, 1);
    const int table = TableIndex <= dfHard ? TableIndex : int(dfHard);
    const int first = View == rvLastFive ? 6 : 1;
    for (int k = 1; k <= 5; ++k) {
        const int number = first + k - 1;
        char line[64];
        FormatRecordLine(number, Scores.Saved.Records.Tables[table][number - 1], line, sizeof line);
        const bool marked = MarkedRank == number && MarkedTable == table;
        if (marked) SetMenuTextColor(true);
        // In a font of one advance, so that the names' letters keep the score column straight.
        iPrint(line, MakeVec2(-2.8f, float(8.5L - 0.76L * k)), MakeVec2(0.3f, 0.3f), 0.2f, Scores.Assets.RecordsFont);
        if (marked) iPrintColorSet(0.6627451f, 0.6666667f, 1.0117648f, 1);
    }
    // Whose tables these are, when there is a choice of sets (cut to stay on the monitor).
    if (Scores.Game.Sets.Count() > 1) {
        char setLine[48];
        const std::string& name = Scores.Game.LevelSetName;
        std::snprintf(setLine, sizeof setLine, name.size() > kSetNameChars ? "Set: %.*s..." : "Set: %.*s",
                      int(name.size() > kSetNameChars ? kSetNameChars - 3 : name.size()), name.c_str());
        iPrint(setLine, MakeVec2(-2.8f, float(kSetNameY)), MakeVec2(0.3f, 0.3f), 0.2f, Scores.Assets.MenuFont);
    }
    // How to watch an entry's replay, or why the last one could not be played.
    if (Scores.ReplayMessageSeconds > 0) {
        iPrintColorSet(1, 0, 0, 1);
        iPrint(Scores.ReplayMessage, MakeVec2(-2.8f, float(kWatchHintY)), MakeVec2(0.3f, 0.3f), 0.2f,
               Scores.Assets.MenuFont);
        iPrintColorSet(1, 1, 1, 1);
    } else {
        iPrint(kWatchHint, MakeVec2(-2.8f, float(kWatchHintY)), MakeVec2(0.3f, 0.3f), 0.2f, Scores.Assets.MenuFont);
    }
}
