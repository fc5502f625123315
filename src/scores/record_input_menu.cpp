// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The name entry of a new high score.
#include "scores/internal/record_input_menu.h"

#include <cassert>
#include <cstdio>

#include "protocol/submission.h"
#include "scores/internal/score_panels.h"
#include "scores/scores.h"
#include "state/game_state.h"
#include "state/record_table.h"
#include "state/settings.h"
#include "ui/panels.h"

namespace {

constexpr size_t kFieldLength = 10;
constexpr int kEsc = 1, kEnter = 28;
constexpr char kTypedBackspace = 8, kTypedEnter = 13;
constexpr int kUp = 200, kDown = 208, kLeft = 203, kRight = 205;
const TVec2 kTextSize{0.8f, 0.8f};
constexpr float kTextSpacing = 0.1f;

/// Only letters go into a name or a country: digits, spaces and signs are passed over.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

void PrintLine(const char* text, long double x, long double y, iHandle font) {
    if (text[0] == 0) return;
    iPrint(text, MakeVec2(float(x), float(y)), kTextSize, kTextSpacing, font);
}

/// A field with the caret after it while the caret is visible, at x = -0.4 x the field's length.
void PrintField(const std::string& field, bool caret, long double y, iHandle font) {
    // Ten letters, the caret and the terminator need 12 of these 18 bytes; snprintf would cut
    // anything longer.
    char text[kFieldLength + 8];
    std::snprintf(text, sizeof text, "%s%s", field.c_str(), caret ? "I" : "");
    // The caret is not counted in the offset, so the text does not jump sideways as it blinks.
    // Five letters start at x = -2.0 with or without it.
    PrintLine(text, -0.4L * static_cast<long double>(field.size()), y, font);
}

int DigitCount(int32_t value) {
    int digits = 1;
    // Testing both signs avoids negating the value, which would overflow for the smallest int32_t.
    // 0 counts as one digit.
    while (value >= 10 || value <= -10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

/// Keeps only what a field may hold: a "|" or "=" (and anything unprintable) from an edited
/// settings file never reaches the table, the settings or the payload.
void CleanField(std::string& field) {
    field = PayloadSafe(field);
    // The cut comes after the cleaning, so the limit applies to the text that is really kept.
    if (field.size() > kFieldLength) field.resize(kFieldLength);
}

}  // namespace

void TRecordInputMenu::Init() {
    Build();
    SelectedItem = niName;
    CaretInterval = 0.5L;
    CaretVisible = 1;
    CaretTime = 0;
}

// The dialog is laid out round its texts and the pointer's regions: the prompt starts at
// x -9.5 and the two fields are pressed from -8.3 to 9.13, so the backdrop spans them all,
// the fields' strips cover their regions and the buttons sit on theirs (meeting at 0.7).
constexpr float kOkX = -1.85f, kCancelX = 3.15f, kButtonsZ = -206.9f;
constexpr float kFieldX = 0.37f, kFieldWidth = 16.6f, kFieldDepth = 3.75f;
constexpr float kNameFieldZ = -200.81f, kCountryFieldZ = -204.69f;

void TRecordInputMenu::Build() {
    OkBase = MakeFormsPanel(48, 1001912, MakeVec3(kOkX, 86, kButtonsZ), 5, 2.5f, 11, true);
    OkOverlay = MakeFormsPanel(49, 1001913, MakeVec3(kOkX, 86, kButtonsZ), 5, 2.5f, 11, true);
    CancelBase = MakeFormsPanel(50, 1001914, MakeVec3(kCancelX, 86, kButtonsZ), 5, 2.5f, 11, true);
    CancelOverlay = MakeFormsPanel(51, 1001915, MakeVec3(kCancelX, 86, kButtonsZ), 5, 2.5f, 11, true);
    Backdrop = MakeFormsPanel(54, 1004210, MakeVec3(0, 85.9f, -201.8f), 20.1f, 14.2f, 9, true);
    iMeshZBiasSet(Backdrop, 0);
    NameHighlight =
        MakeFormsPanel(46, 1004211, MakeVec3(kFieldX, 86.05f, kNameFieldZ), kFieldWidth, kFieldDepth, 10, true);
    iMeshZBiasSet(NameHighlight, 2);
    CountryHighlight =
        MakeFormsPanel(46, 1004211, MakeVec3(kFieldX, 86.05f, kCountryFieldZ), kFieldWidth, kFieldDepth, 10, true);
    iMeshZBiasSet(CountryHighlight, 2);
    FadeOk = 0;
    FadeCancel = 0;
    iMeshAlphaSet(OkOverlay, 0);
    iMeshAlphaSet(CancelOverlay, float(FadeCancel));
}

void TRecordInputMenu::Show() {
    iSpriteHide(Scores.Game.CongratulationsSprite);
    iSpriteHide(Scores.Game.GameOverSprite);
    CleanField(Name);
    CleanField(Country);
    for (const iHandle panel :
         {Backdrop, CountryHighlight, NameHighlight, OkBase, CancelBase, OkOverlay, CancelOverlay})
        iMeshShow(panel);
}

void TRecordInputMenu::Hide() {
    for (const iHandle panel :
         {Backdrop, CountryHighlight, NameHighlight, OkBase, CancelBase, OkOverlay, CancelOverlay})
        iMeshHide(panel);
}

void TRecordInputMenu::Update() {
    if (SelectedItem == niName)
        iMeshShow(NameHighlight);
    else
        iMeshHide(NameHighlight);
    if (SelectedItem == niCountry)
        iMeshShow(CountryHighlight);
    else
        iMeshHide(CountryHighlight);
    FadeOverlay(OkOverlay, FadeOk, SelectedItem == niOk, Scores.Clock.FrameFactor);
    FadeOverlay(CancelOverlay, FadeCancel, SelectedItem == niCancel, Scores.Clock.FrameFactor);

    iPrintsHide();
    SetMenuTextColor(false);
    const iHandle font = Scores.Assets.MenuFont;
    const int32_t score = Scores.Game.GetScore();
    char line[48];
    std::snprintf(line, sizeof line, "Your score is %d", int(score));
    PrintLine(line, -6.5L - 0.3L * DigitCount(score / 1000), 4, font);
    PrintLine("Please enter your name:", -9.5L, 2, font);

    const bool typingName = Scores.State.GameState == gsNameEntryName;
    const bool typingCountry = Scores.State.GameState == gsNameEntryCountry;
    if (typingName || typingCountry) {
        const long double t = iSystemTimer();
        if (t - CaretTime > CaretInterval) {
            CaretTime = t;
            CaretVisible = CaretVisible ? 0 : 1;
        }
    }

    SetMenuTextColor(typingName || SelectedItem == niName);
    PrintField(Name, typingName && CaretVisible, -0.3L, font);

    SetMenuTextColor(false);
    PrintLine("Your country:", -4.4L, -2.3L, font);

    SetMenuTextColor(typingCountry || SelectedItem == niCountry);
    PrintField(Country, typingCountry && CaretVisible, -4.3L, font);
}

void TRecordInputMenu::SelectionStep(bool up) {
    if (up) {
        if (SelectedItem > niName) --SelectedItem;
    } else {
        if (SelectedItem < niCancel) ++SelectedItem;
    }
    Scores.State.SetGameState(SelectedItem == niName      ? gsNameEntryName
                              : SelectedItem == niCountry ? gsNameEntryCountry
                                                          : gsNameEntry);
}

void TRecordInputMenu::CommitNewRecord() {
    assert(Scores.NewRecordRank >= 1 && Scores.NewRecordRank <= 10 && "a new record has a rank in the table");
    CleanField(Name);
    CleanField(Country);
    const int rank = Scores.NewRecordRank;
    if (rank >= 1 && rank <= 10) {  // without a place earned the table stays as it is
        TRecordTable& table = RecordTableOf(Scores.Saved.Records, Scores.State.Difficulty);
        // The new entry keeps the pad byte of the place it takes, as the file always had it.
        TRecordEntry entry = table[rank - 1];
        entry.Name.Set(Name);
        entry.Score = Scores.Game.GetScore();
        Insert(table, rank, entry);
        // The table comes back on the monitor with this entry in view.
        Scores.RecordsMenu.MarkNewEntry(Scores.State.Difficulty <= dfHard ? Scores.State.Difficulty : uint8_t(dfHard),
                                        rank);
    }
    Scores.Saved.LiveSettings.LastCountry.Set(Country);

    if (!Scores.CanSendResults()) {
        // No score server was ever set: nobody to send the result to, so no question. Back to
        // the menus as after a "no", the records wheeled in with the new entry.
        Scores.Saved.SaveRecords();
        Scores.KeepReplayOfNewRecord(Name);
        Hide();
        Scores.StoredWithoutAsking = true;
        Scores.State.SetGameState(gsMainMenu);
        return;
    }
    Scores.State.SetGameState(gsAskSendResult);
    Hide();
    Scores.ExitGameMenu.Show();
    Scores.Saved.SaveRecords();
    Scores.KeepReplayOfNewRecord(Name);
}

void TRecordInputMenu::LeaveNameEntry() {
    Hide();
    Scores.State.SetGameState(gsMainMenu);  // the way back to the menus goes with the change of state
}

void TRecordInputMenu::NameEntryKeys() {
    if (Scores.State.GameState == gsNameEntry) {
        if (iKeyClick(kEsc)) {
            LeaveNameEntry();
            return;
        }
        if (iKeyClick(kUp)) {
            SelectionStep(true);
            PlayButtonSound(Scores.Saved.LiveSettings, Scores.Assets.MonitorMoveSound);
        }
        if (iKeyClick(kDown)) {
            SelectionStep(false);
            PlayButtonSound(Scores.Saved.LiveSettings, Scores.Assets.MonitorMoveSound);
        }
        if (iKeyClick(kLeft) && SelectedItem == niCancel) {
            SelectionStep(true);
            PlayButtonSound(Scores.Saved.LiveSettings, Scores.Assets.MonitorMoveSound);
        }
        if (iKeyClick(kRight) && SelectedItem == niOk) {
            SelectionStep(false);
            PlayButtonSound(Scores.Saved.LiveSettings, Scores.Assets.MonitorMoveSound);
        }
        if (iKeyClick(kEnter)) {
            switch (SelectedItem) {
                case niName: Scores.State.SetGameState(gsNameEntryName); break;
                case niCountry: Scores.State.SetGameState(gsNameEntryCountry); break;
                case niOk: CommitNewRecord(); break;
                case niCancel: LeaveNameEntry(); break;
                default: break;
            }
        }
        return;
    }
    if (Scores.State.GameState != gsNameEntryName && Scores.State.GameState != gsNameEntryCountry) return;

    if (iKeyClick(kUp)) {
        SelectionStep(true);
        PlayButtonSound(Scores.Saved.LiveSettings, Scores.Assets.MonitorMoveSound);
    }
    if (iKeyClick(kDown)) {
        SelectionStep(false);
        PlayButtonSound(Scores.Saved.LiveSettings, Scores.Assets.MonitorMoveSound);
    }
    if (iKeyClick(kEsc)) {
        LeaveNameEntry();
        return;
    }
    // What was typed, in the order it was typed, as the player's keyboard layout gives it
    // (Shift and Caps Lock included): a frame may bring several characters, none is lost.
    for (const char* typed = iKeyText(); *typed != 0; ++typed) {
        // The field is the one the state names after the arrows above, or after an Enter
        // typed before this character.
        const bool inName = Scores.State.GameState == gsNameEntryName;
        if (!inName && Scores.State.GameState != gsNameEntryCountry) return;
        std::string& field = inName ? Name : Country;
        const char c = *typed;
        if (IsLetter(c)) {
            if (field.size() < kFieldLength) field.push_back(c);
        } else if (c == kTypedBackspace) {
            if (!field.empty()) field.pop_back();
        } else if (c == kTypedEnter) {
            if (inName) {
                Scores.State.SetGameState(gsNameEntryCountry);
                SelectedItem = niCountry;
            } else {
                Scores.State.SetGameState(gsNameEntry);
                SelectedItem = niOk;
            }
            CaretVisible = 0;
        }
    }
}
