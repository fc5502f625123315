// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The name entry of a new high score, over the playing field: the score, the name and country
// fields with a blinking caret, OK and cancel.
// Init resets the state then builds; Build makes the engine objects (again after an engine
// reopening, state kept); Show, Hide; Update runs one frame in the name-entry states.
#pragma once

#include <cstdint>
#include <string>

#include "engine/engine.h"
#include "ui/menu.h"

class TScores;

/// SelectedItem of the name entry, and its regions' Button.
enum TNameEntryItem : uint8_t {
    niName = 1,
    niCountry = 2,
    niOk = 3,
    niCancel = 4,
};

class TRecordInputMenu : public TMenu {
public:
    /// `scores` owns the menu.
    explicit TRecordInputMenu(TScores& scores) : Scores(scores) {}

    void Init() override;
    void Build() override;
    void Show() override;
    void Hide() override;
    void Update() override;

    /// Up: 1 stays 1, the others go down by one; down: 4 stays 4, the others go up by one.
    /// Then GameState follows the item: gsNameEntryName, gsNameEntryCountry, gsNameEntry.
    void SelectionStep(bool up);
    /// OK: the entry goes into the table of the difficulty at NewRecordRank (those below move
    /// down one place, the tenth is lost), LastCountry := the country, the exit-game menu asks
    /// whether to send the result (gsAskSendResult), records.dat is written.
    void CommitNewRecord();
    /// Cancel: back to the main menu with the game reset and the menu camera and music.
    void LeaveNameEntry();
    /// The keys of the name-entry states (18 to 20); the keyboard dispatch runs it there.
    void NameEntryKeys();

    uint8_t SelectedItem = niName;  ///< TNameEntryItem
    /// Engine handles, made by Build and never freed by the menu.
    iHandle Backdrop = 0, CountryHighlight = 0, NameHighlight = 0, OkBase = 0, CancelBase = 0, OkOverlay = 0,
            CancelOverlay = 0;
    long double FadeOk = 0, FadeCancel = 0;
    /// Engine time (seconds) of the last caret change, and the blink interval.
    long double CaretTime = 0;
    long double CaretInterval = 0.5L;
    uint8_t CaretVisible = 1;
    /// At most 10 characters each; kept from one entry to the next. The game fills the country
    /// from LastCountry before each entry. Only letters are typed into them.
    std::string Country;
    std::string Name;

private:
    TScores& Scores;
};
