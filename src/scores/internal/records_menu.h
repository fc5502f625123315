// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The local high-score tables on the monitor: three tabs (one table per difficulty), five
// entries at a time with a view toggle, a button that asks to clear the tables and one that
// opens the online table.
// Init resets the state then builds; Build makes the engine objects (again after an engine
// reopening, state kept); Show, Hide; Update runs one frame in the menu states.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/engine.h"
#include "ui/menu.h"

struct TRecordEntry;

class TScores;

/// SelectedItem of the records table, and its regions' Button (0: the pointer rests on
/// none): the buttons, the tabs of the tables by difficulty, then (regions only) the lines of
/// the view.
enum TRecordsItem : uint8_t {
    riClear = 1,
    riOnline = 2,
    riView = 3,  ///< the toggle between the two halves of the table
    riEasyTab = 4,
    riNormalTab = 5,
    riHardTab = 6,
    riFirstLine = 7,
};

/// Which half of a table is shown (View).
enum TRecordsView : uint8_t {
    rvFirstFive = 1,  ///< entries 1-5
    rvLastFive = 2,   ///< entries 6-10
};

/// An arrow key on the records table.
enum class TRecordsArrow : uint8_t { Up, Down, Left, Right };

class TRecordsMenu : public TMenu {
public:
    /// `scores` owns the menu.
    explicit TRecordsMenu(TScores& scores) : Scores(scores) {}

    void Init() override;
    void Build() override;
    void Show() override;
    void Hide() override;
    void Update() override;

    /// TRecordsItem (Hide turns 0 into riOnline).
    uint8_t SelectedItem = riClear;
    uint8_t View = rvFirstFive;  ///< TRecordsView
    /// Backdrop, clear base and overlay, online base and overlay, then per tab base, mark and
    /// overlay, then view toggle A base and overlay, B base and overlay. Engine handles, made by
    /// Build and never freed by the menu.
    iHandle Panels[18] = {};
    /// 0..2: the table shown (the difficulty it belongs to).
    uint8_t TableIndex = 0;
    /// Set by Show, cleared by Hide and Build; others test it to know the table is on the monitor.
    uint8_t Shown = 0;
    /// Fade levels: clear overlay, online overlay, tab 1..3 overlays, view toggle A and B overlays.
    long double Fades[7] = {};
    /// The entry a name entry has just stored (rank 1..10 of table MarkedTable), printed in
    /// the highlighted colour until the player leaves the table; 0 = none.
    uint8_t MarkedRank = 0;
    uint8_t MarkedTable = 0;

    /// Turns the table to a new entry (its table and the view that holds it) and marks it.
    void MarkNewEntry(int table, int rank);
    /// The choice moves over the buttons and tabs (a tab reached by Left or Right shows its
    /// table). False when Down leaves the table from Online: the choice is then 0.
    bool MoveChoice(TRecordsArrow arrow);
    /// Enter on a tab (its table shown, the choice to Clear) or on the view toggle; the other
    /// items are the front end's.
    void PressChoice();
    void ToggleView() { View = View == rvFirstFive ? rvLastFive : rvFirstFive; }
    /// The entry (0..9) at line `line` (0..4) of the half shown.
    int EntryAtLine(int line) const { return (View == rvLastFive ? 5 : 0) + line; }

private:
    TScores& Scores;
};

/// The line under the table that names the watch action, and where it is printed.
constexpr const char* kWatchHint = "Watch: click a score or press 1-0";
constexpr long double kWatchHintY = 2.2L;
/// The level set's line under the hint (the view buttons stand beside the space above it),
/// and the most letters of its name.
constexpr long double kSetNameY = 1.45L;
constexpr size_t kSetNameChars = 26;

/// The table line of entry `number` (1..10): "%2d   %10s  %6d" of number, name and score,
/// wider numbers overflowing. Writes at most `size` bytes (zero-terminated); allocates nothing.
void FormatRecordLine(int number, const TRecordEntry& entry, char* out, size_t size);
