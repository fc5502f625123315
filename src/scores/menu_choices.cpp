// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The score menus' choices as the front end's pointer and keys move them.
#include "scores/scores.h"
#include "state/game_state.h"
#include "ui/panels.h"

namespace {

// The move sound plays only when the item differs from the current choice, so calling this again
// with the pointer resting on one item stays silent. The reference is the menu's own SelectedItem,
// so the assignment is the whole move.
void PointAt(TScores& scores, uint8_t& choice, uint8_t item) {
    if (choice != item) PlayButtonSound(scores.Saved.LiveSettings, scores.Assets.MonitorMoveSound);
    choice = item;
}

}  // namespace

void TScores::PointAtExitGameChoice(uint8_t item) { PointAt(*this, ExitGameMenu.SelectedItem, item); }

void TScores::PointAtNameEntryItem(uint8_t item) {
    static const uint8_t kStateOf[5] = {0, gsNameEntryName, gsNameEntryCountry, gsNameEntry, gsNameEntry};
    // Must come before the table lookup, which has no entry past niCancel. Item 0 is dropped here,
    // so a pointer resting on nothing keeps the last choice.
    if (item < 1 || item > niCancel) return;
    State.SetGameState(kStateOf[item]);
    PointAt(*this, RecordInputMenu.SelectedItem, item);
}

// Name and Country start typing in that field. OK and Cancel leave the choice alone here, so they
// make no move sound.
void TScores::PressNameEntryItem(uint8_t item) {
    TRecordInputMenu& m = RecordInputMenu;
    const uint8_t before = m.SelectedItem;
    switch (item) {
        case niName:
            m.SelectedItem = niName;
            State.SetGameState(gsNameEntryName);
            break;
        case niCountry:
            m.SelectedItem = niCountry;
            State.SetGameState(gsNameEntryCountry);
            break;
        case niOk: m.CommitNewRecord(); break;
        case niCancel: m.LeaveNameEntry(); break;
        default: break;
    }
    if (m.SelectedItem != before) PlayButtonSound(Saved.LiveSettings, Assets.MonitorMoveSound);
}

// Unlike the name entry, 0 is accepted and clears the choice.
void TScores::PointAtRecordsItem(uint8_t item) {
    State.SetGameState(gsRecordsMenu);
    PointAt(*this, RecordsMenu.SelectedItem, item);
}

void TScores::WatchRecordsEntry(int entry) {
    const uint8_t table = RecordsMenu.TableIndex;
    // A table index above dfHard is clamped to it, as the drawing of the table does, so the entry
    // comes from the table on view.
    RequestWatch(table <= dfHard ? table : uint8_t(dfHard), entry);
}

void TScores::FocusRecords() {
    State.SetGameState(gsRecordsMenu);
    RecordsMenu.SelectedItem = riOnline;
}
