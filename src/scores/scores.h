// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The high scores as the program owns them: the three score menus over the game and the online
// submission. The menus reach the game, the shared engine objects and each other through here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/game.h"
#include "internal/conn_thread.h"
#include "internal/exit_game_menu.h"
#include "internal/http_client.h"
#include "internal/record_input_menu.h"
#include "internal/records_menu.h"
#include "scores/server_config.h"
#include "state/frame_clock.h"
#include "state/replay_deck.h"
#include "state/shared_assets.h"
#include "ui/menu.h"

class TScores {
public:
    /// `assets`, `clock` and `game` are the program's and outlive the scores.
    TScores(TSharedAssets& assets, TFrameClock& clock, TGame& game);
    /// Aborts a sending in progress and waits for its thread.
    ~TScores();
    TScores(const TScores&) = delete;
    TScores& operator=(const TScores&) = delete;

    /// The high-score check of a finished game against the table of the chosen difficulty:
    /// when the score beats an entry (an equal score does not), NewRecordRank takes the highest
    /// place it beats, the state becomes gsNameEntry and the name entry opens with the last
    /// country. False, changing nothing, when no entry is beaten.
    bool OfferNameEntry(int32_t score);
    /// Yes to sending: the previous attempt is joined and dropped, a new one takes the
    /// difficulty, the name field, the score and LastCountry, GameState := gsSendingResult,
    /// and it starts. Main thread.
    void StartSendingResult();
    /// False while no score server was ever set (the default ".invalid" host): the name entry
    /// then does not ask whether to send the result.
    bool CanSendResults() const { return !ServerNeverSet(Server); }
    /// The records table asks to watch the replay of entry `entry` (0..9) of table `table`;
    /// the program takes the request at the end of the frame.
    void RequestWatch(int table, int entry);
    /// A new entry was stored with `name`: the recorded game's replay is kept as its replay,
    /// and the replays of the entries pushed off the tables go.
    void KeepReplayOfNewRecord(const std::string& name);
    /// A line on the monitor for a while (a refused replay), printed by the records table.
    void ShowReplayMessage(const char* text);
    /// The records table on the monitor or not (its menu's Show and Hide).
    bool RecordsShown() const { return RecordsMenu.Shown != 0; }
    void ShowRecords() { RecordsMenu.Show(); }
    void HideRecords() { RecordsMenu.Hide(); }
    /// The in-game exit menu's and the send question's answer under the cursor: 1 yes (leave
    /// the game, send the result), 2 no.
    uint8_t ExitGameChoice() const { return ExitGameMenu.SelectedItem; }
    /// The exit menu and the name entry hidden, so that none of a game's dialogs stays up
    /// into the menus or the next game.
    void HideGameDialogs();

    // ---- What the front end's input does to the score menus --------------------------------
    /// An arrow key in the exit menu or the send question: the choice moves to the other
    /// answer (with the click sound).
    void ToggleExitGameChoice() { ExitGameMenu.ToggleSelection(); }
    /// The pointer rests on an answer (TExitGameItem) of the exit menu or the send question:
    /// it becomes the choice, with the move sound when it changed.
    void PointAtExitGameChoice(uint8_t item);
    /// Yes in gsExitGameMenu: the high-score check of the game so far, then the name entry or
    /// the main menu.
    void LeaveGame() { ExitGameMenu.LeaveGame(); }
    /// No or Esc in gsExitGameMenu: back to play.
    void ResumeGame() { ExitGameMenu.Resume(); }
    /// The pointer rests on a name-entry item (TNameEntryItem): the state follows it, and it
    /// becomes the choice, with the move sound when it changed.
    void PointAtNameEntryItem(uint8_t item);
    /// A click on a name-entry item: a field takes the typing, OK stores the entry, cancel
    /// leaves; the move sound when the choice changed.
    void PressNameEntryItem(uint8_t item);
    /// The keys of the name-entry states; the keyboard dispatch runs it there.
    void TakeNameEntryKeys() { RecordInputMenu.NameEntryKeys(); }
    /// The records table's item under the cursor (TRecordsItem), 0 while none has been.
    uint8_t RecordsChoice() const { return RecordsMenu.SelectedItem; }
    /// The pointer rests on a records-table item: gsRecordsMenu, and it becomes the choice,
    /// with the move sound when it changed.
    void PointAtRecordsItem(uint8_t item);
    /// The keyboard turned the wheel's focus down to the records: they take it on the Online
    /// button.
    void FocusRecords();
    /// An arrow key on the records table; false when Down left it for the wheel.
    bool MoveRecordsChoice(TRecordsArrow arrow) { return RecordsMenu.MoveChoice(arrow); }
    /// Enter on a tab or the view toggle of the records table.
    void PressRecordsChoice() { RecordsMenu.PressChoice(); }
    void ToggleRecordsView() { RecordsMenu.ToggleView(); }
    /// The table of difficulty `index` (0..2) shown.
    void ShowRecordTable(uint8_t index) { RecordsMenu.TableIndex = index; }
    /// The replay of entry `entry` (0..9) of the table shown asked for (RequestWatch).
    void WatchRecordsEntry(int entry);
    /// The replay of the entry at line `line` (0..4) of the half shown asked for.
    void WatchRecordsLine(int line) { WatchRecordsEntry(RecordsMenu.EntryAtLine(line)); }

    TSharedAssets& Assets;
    TFrameClock& Clock;
    TGame& Game;
    /// The game's: the program's state.
    TProgramState& State;
    /// The game's: the program's saved files.
    TSavedData& Saved;
    /// The main menu's wheel and monitor; the program sets it once the main menu exists.
    const TMonitorView* Monitor = nullptr;

    TRecordsMenu RecordsMenu{*this};
    TRecordInputMenu RecordInputMenu{*this};
    TExitGameMenu ExitGameMenu{*this};
    /// Rank (1..10) of the new record in its table, set by OfferNameEntry.
    int32_t NewRecordRank = 0;
    /// The score server's settings: the defaults until the program's first start-up reads
    /// "data\server.cfg". The sending and the online-table link use them.
    TServerConfig Server = DefaultServerConfig();
    /// Set by a name entry stored without the send question (no server set), for the way back
    /// to the menus, which then brings the records in as after a "no"; taken by that way back.
    bool StoredWithoutAsking = false;
    /// The client the attempts share, and the last attempt (null before the first).
    std::unique_ptr<THttpClient> Http = std::make_unique<THttpClient>();
    std::unique_ptr<TConnThrd> Sending;
    /// The program's replays: the recording of the game just played. Set by the program.
    TReplayDeck* Replays = nullptr;
    /// RequestWatch's table and entry; -1 when none is waiting.
    int WatchTable = -1, WatchEntry = -1;
    /// The refusal shown on the table and the seconds it stays.
    const char* ReplayMessage = "";
    long double ReplayMessageSeconds = 0;
};
