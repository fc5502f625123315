// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "scores/scores.h"

#include "state/game_state.h"
#include "state/record_table.h"
#include "state/replay_store.h"
#include "state/settings.h"

TScores::TScores(TSharedAssets& assets, TFrameClock& clock, TGame& game)
    : Assets(assets), Clock(clock), Game(game), State(game.State), Saved(game.Saved) {}

TScores::~TScores() {
    // Closing the window in "Please wait..." must not keep the program waiting on the network.
    if (Sending) Sending->Abort();
}

// Rank 0 means the score earned no place, and then nothing is changed. Otherwise the rank is kept
// for CommitNewRecord, which inserts the entry there.
bool TScores::OfferNameEntry(int32_t score) {
    const int32_t rank = RankOf(RecordTableOf(Saved.Records, State.Difficulty), score);
    if (rank == 0) return false;
    NewRecordRank = rank;
    State.SetGameState(gsNameEntry);
    // Set before Show, which cleans both fields. The cut to 10 matches the field's length; the
    // name is left as it was.
    RecordInputMenu.Country = Saved.LiveSettings.LastCountry.Str().substr(0, 10);
    RecordInputMenu.Show();
    return true;
}

void TScores::StartSendingResult() {
    Sending.reset();  // joins the previous attempt
    Sending = std::make_unique<TConnThrd>(Http.get(), Server);
    Sending->Input.Difficulty = State.Difficulty;
    Sending->Input.Name = RecordInputMenu.Name;
    Sending->Input.Score = Game.GetScore();
    // Comes from the settings, where CommitNewRecord stored the cleaned field, so the commit has
    // to come before sending.
    Sending->Input.Country = Saved.LiveSettings.LastCountry.Str();
    State.SetGameState(gsSendingResult);
    // Last, once the input is filled in, so the thread does not start on a half-set result.
    Sending->Resume();
}

// Only records the wish; nothing is played here. The entry counts from 0, so rank 1 is entry 0.
void TScores::RequestWatch(int table, int entry) {
    WatchTable = table;
    WatchEntry = entry;
}

void TScores::KeepReplayOfNewRecord(const std::string& name) {
    if (Replays != nullptr && Replays->HasRecording()) {
        // A reference into the recording, so the name and score are written to its header before
        // it is stored.
        TReplayHeader& header = Replays->RecordedHeader();
        header.Name = name.substr(0, 10);
        header.Score = Game.GetScore();
        StoreEntryReplay(header, Replays->RecordedFile(), Saved.RecordFiles());
    }
    // Runs even without a recording, because the table may already have changed. It follows the
    // store so that it works on the files including the new one.
    PruneReplays(Saved.Records, Saved.RecordFiles());
}

void TScores::ShowReplayMessage(const char* text) {
    ReplayMessage = text;
    // While this is above 0 the records table prints the message in red in place of the watch
    // hint. A new message starts the time again.
    ReplayMessageSeconds = 4;
}

void TScores::HideGameDialogs() {
    ExitGameMenu.Hide();
    RecordInputMenu.Hide();
}
