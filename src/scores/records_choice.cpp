// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// How the keys move over the records table: Clear and Online on the left, the three tabs
// above, the view toggle below them.
#include "scores/internal/records_menu.h"

namespace {

// The tabs are numbered from riEasyTab, so riNormalTab (5) gives table 1. A choice below the tabs
// leaves the table as it is.
void ShowTabTable(uint8_t choice, uint8_t& tableIndex) {
    if (choice >= riEasyTab) tableIndex = uint8_t(choice - riEasyTab);
}

}  // namespace

// Each arrow is one else-if chain, so a key press moves a single step. A choice with no branch
// stays put and still returns true.
bool TRecordsMenu::MoveChoice(TRecordsArrow arrow) {
    uint8_t& sel = SelectedItem;
    switch (arrow) {
        case TRecordsArrow::Up:
            // Up lands on the Easy tab without turning the table: with the Hard table shown, it
            // stays until a sideways move to a tab or Enter.
            if (sel == riOnline)
                sel = riClear;
            else if (sel == riClear || sel == riView)
                sel = riEasyTab;
            break;
        case TRecordsArrow::Down:
            if (sel == riClear) {
                sel = riOnline;
            } else if (sel == riOnline) {
                sel = 0;
                return false;
            } else if (sel >= riEasyTab && sel <= riHardTab) {
                sel = riView;
            }
            break;
        case TRecordsArrow::Left:
            // Left from Hard (6) gives Normal (5) and table 1. Left from Easy goes to Clear, which
            // is below the tabs, so the Easy table stays if it was shown.
            if (sel == riView || sel == riClear)
                sel = riOnline;
            else if (sel == riNormalTab)
                sel = riEasyTab;
            else if (sel == riHardTab)
                sel = riNormalTab;
            else if (sel == riEasyTab)
                sel = riClear;
            ShowTabTable(sel, TableIndex);
            break;
        case TRecordsArrow::Right:
            if (sel == riClear || sel == riOnline)
                sel = riView;
            else if (sel == riEasyTab)
                sel = riNormalTab;
            else if (sel == riNormalTab)
                sel = riHardTab;
            // On the Hard tab Right moves nothing but still shows table 2, which matters when the
            // tab was chosen without turning the table.
            ShowTabTable(sel, TableIndex);
            break;
    }
    return true;
}

void TRecordsMenu::PressChoice() {
    if (SelectedItem >= riEasyTab && SelectedItem <= riHardTab) {
        // The table is worked out before the next line overwrites the choice it comes from.
        TableIndex = uint8_t(SelectedItem - riEasyTab);
        SelectedItem = riClear;
    } else if (SelectedItem == riView) {
        ToggleView();
    }
}
