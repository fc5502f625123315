// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include <fstream>

#include "scene/program.h"
#include "scores_fixture.h"

namespace {

constexpr int kEsc = 1, kBackspace = 14, kEnter = 28, kShift = 42, kUp = 200, kDown = 208, kLeft = 203, kRight = 205;
constexpr int kA = 30, kQ = 16;

class NameEntry : public ScoresTest {
protected:
    void SetUp() override {
        ScoresTest::SetUp();
        program.Clock.FrameFactor = 1;
        m = &program.Scores.RecordInputMenu;
        m->Name.clear();
        m->Country.clear();
        program.State.GameState = gsNameEntryName;
        m->SelectedItem = 1;
    }
    /// One frame of the name entry's keys with these keys pressed.
    void Keys(std::initializer_list<int> keys, std::initializer_list<int> held = {}) {
        Press(keys, held);
        m->NameEntryKeys();
    }
    /// The frame's input taken and the name entry's keys run on it.
    void Frame() {
        i3ImpactMain();
        m->NameEntryKeys();
    }
    /// One frame with `text` typed as the text input gives it (characters without keys).
    void Type(const char* text) {
        for (const char* c = text; *c != 0; ++c) Feed(platform::EventType::TextInput, static_cast<unsigned char>(*c));
        Frame();
    }
    /// The scan code of a letter's key on a US keyboard.
    static int KeyOf(char letter) {
        const char upper = char(letter & ~0x20);
        const char* rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
        const int starts[] = {16, 30, 44};
        for (int r = 0; r < 3; ++r)
            for (int i = 0; rows[r][i] != 0; ++i)
                if (rows[r][i] == upper) return starts[r] + i;
        return 0;
    }
    TRecordInputMenu* m = nullptr;
};

TEST_F(NameEntry, TypingLettersOnly) {
    Type("a");
    Type("B");
    EXPECT_EQ(m->Name, "aB");
    Type("1");
    Type(" ");
    Type("-");
    EXPECT_EQ(m->Name, "aB");  // digits, spaces and signs are not taken
    for (int i = 0; i < 12; ++i) Type("q");
    EXPECT_EQ(m->Name, "aBqqqqqqqq");  // ten at most
    for (int i = 0; i < 12; ++i) Keys({kBackspace});
    EXPECT_EQ(m->Name, "");  // Backspace on an empty field does nothing

    Type("m");
    Keys({kEnter});
    EXPECT_EQ(program.State.GameState, gsNameEntryCountry);
    EXPECT_EQ(m->SelectedItem, 2);
    EXPECT_EQ(m->CaretVisible, 0);
    Type("Q");
    EXPECT_EQ(m->Country, "Q");
    EXPECT_EQ(m->Name, "m");
    Keys({kEnter});
    EXPECT_EQ(program.State.GameState, gsNameEntry);
    EXPECT_EQ(m->SelectedItem, 3);
    Type("x");  // no field is being typed into
    EXPECT_EQ(m->Country, "Q");
}

TEST_F(NameEntry, ACapitalTypedWithShiftInTheSameFrameIsKept) {
    // As the keyboard sends them: Shift goes down, then the letter's key with its character,
    // all before the frame; Shift's scan code comes before Z, X, C, V, B, N and M's.
    const char* typed = "XxQqZMbN";
    for (const char* c = typed; *c != 0; ++c) {
        const bool capital = *c >= 'A' && *c <= 'Z';
        const int key = KeyOf(*c);
        if (capital) Feed(platform::EventType::KeyDown, kShift);
        Feed(platform::EventType::KeyDown, key);
        Feed(platform::EventType::TextInput, *c);
        Feed(platform::EventType::KeyUp, key);
        if (capital) Feed(platform::EventType::KeyUp, kShift);
        Frame();
    }
    EXPECT_EQ(m->Name, "XxQqZMbN");
}

TEST_F(NameEntry, LettersFollowTheKeyboardLayout) {
    // The character the layout gives, not the letter printed at that place on a US keyboard.
    struct Case {
        const char* layout;
        int key;
        char given;
        const char* want;
    } cases[] = {
        {"AZERTY: the key at Q types a", kQ, 'a', "a"},
        {"AZERTY: the key at A types q", kA, 'q', "q"},
        {"QWERTZ: the key at Y types z", 21, 'z', "z"},
        {"Dvorak: the key at H types d", 35, 'd', "d"},
        {"Dvorak: the key at Q types an apostrophe, not taken", kQ, '\'', ""},
        {"QWERTZ: an umlaut is not a letter a name takes", 40, char(0xE4), ""},
    };
    for (const Case& c : cases) {
        m->Name.clear();
        Feed(platform::EventType::KeyDown, c.key);
        Feed(platform::EventType::TextInput, static_cast<unsigned char>(c.given));
        Feed(platform::EventType::KeyUp, c.key);
        Frame();
        EXPECT_EQ(m->Name, c.want) << c.layout;
    }
}

TEST_F(NameEntry, NothingTypedIsLostAtAHighRate) {
    m->Country = "Chile";
    // Bursts of several characters a frame, kept in their order: Backspace and Enter where
    // they fell among them.
    Type("ab");
    Feed(platform::EventType::TextInput, 'x');
    Feed(platform::EventType::KeyDown, kBackspace);
    Feed(platform::EventType::KeyUp, kBackspace);
    Type("cd");
    Feed(platform::EventType::KeyDown, kEnter);
    Feed(platform::EventType::KeyUp, kEnter);
    for (int i = 0; i < 5; ++i) {
        Feed(platform::EventType::KeyDown, kBackspace);
        Feed(platform::EventType::KeyUp, kBackspace);
    }
    Type("Peru");
    EXPECT_EQ(m->Name, "abcd");
    EXPECT_EQ(m->Country, "Peru");
    EXPECT_EQ(program.State.GameState, gsNameEntryCountry);

    // More than a frame takes: the rest comes in the next frame, the Enter at its end too.
    m->Country.clear();
    for (int i = 0; i < 300; ++i) Feed(platform::EventType::TextInput, 'z');
    Feed(platform::EventType::KeyDown, kEnter);
    Frame();
    EXPECT_EQ(m->Country, "zzzzzzzzzz");
    EXPECT_EQ(program.State.GameState, gsNameEntryCountry);
    Frame();
    EXPECT_EQ(program.State.GameState, gsNameEntry);

    // A pad's A types Enter as the key does.
    program.State.GameState = gsNameEntryName;
    m->SelectedItem = 1;
    Feed(platform::EventType::PadButtonDown, int(platform::PadButton::A));
    Feed(platform::EventType::PadButtonUp, int(platform::PadButton::A));
    Frame();
    EXPECT_EQ(program.State.GameState, gsNameEntryCountry);
}

TEST_F(NameEntry, SelectionKeysAndStates) {
    struct Case {
        const char* name;
        uint8_t state, item;
        int key;
        uint8_t wantState, wantItem;
    } cases[] = {
        {"up from the name stays", gsNameEntryName, 1, kUp, gsNameEntryName, 1},
        {"down from the name", gsNameEntryName, 1, kDown, gsNameEntryCountry, 2},
        {"down from the country", gsNameEntryCountry, 2, kDown, gsNameEntry, 3},
        {"down from cancel stays", gsNameEntry, 4, kDown, gsNameEntry, 4},
        {"up from OK", gsNameEntry, 3, kUp, gsNameEntryCountry, 2},
        {"right on OK", gsNameEntry, 3, kRight, gsNameEntry, 4},
        {"right on cancel does nothing", gsNameEntry, 4, kRight, gsNameEntry, 4},
        {"left on cancel", gsNameEntry, 4, kLeft, gsNameEntry, 3},
        {"left on OK does nothing", gsNameEntry, 3, kLeft, gsNameEntry, 3},
        {"enter on the name field", gsNameEntry, 1, kEnter, gsNameEntryName, 1},
        {"enter on the country field", gsNameEntry, 2, kEnter, gsNameEntryCountry, 2},
    };
    for (const Case& c : cases) {
        program.State.GameState = c.state;
        m->SelectedItem = c.item;
        Keys({c.key});
        EXPECT_EQ(program.State.GameState, c.wantState) << c.name;
        EXPECT_EQ(m->SelectedItem, c.wantItem) << c.name;
    }
}

TEST_F(NameEntry, CancelAndEscReturnToTheMenus) {
    for (const uint8_t state : {gsNameEntry, gsNameEntryName, gsNameEntryCountry}) {
        m->Show();
        program.State.GameState = state;
        m->SelectedItem = 4;
        Keys({kEsc, kDown});  // nothing after the leave brings the name entry back
        EXPECT_EQ(program.State.GameState, gsMainMenu) << int(state);
        EXPECT_FALSE(Shown(m->Backdrop));
    }
    m->Show();
    program.State.GameState = gsNameEntry;
    m->SelectedItem = 4;
    Keys({kEnter});
    EXPECT_EQ(program.State.GameState, gsMainMenu);
    TVec3 at{};
    iCameraLocation(program.Assets.Camera, &at);
    EXPECT_FLOAT_EQ(at.y, 10);
}

TEST_F(NameEntry, CommitPutsTheEntryAtItsRank) {
    struct Case {
        int rank;
    } cases[] = {{1}, {7}, {10}};
    for (const Case& c : cases) {
        FillDefaultRecords(program.Saved.Records, true);
        program.State.Difficulty = 2;
        program.Scores.NewRecordRank = c.rank;
        program.Game.SetScore(123456);
        m->Name = "Ann";
        m->Country = "Chile";
        m->Show();
        program.State.GameState = gsNameEntry;
        program.Scores.Server.Host = "scores.test:8080";  // a server is set: the question comes
        m->CommitNewRecord();

        const TRecordEntry* t = program.Saved.Records.Tables[2];
        for (int e = 1; e <= 10; ++e) {
            if (e == c.rank) continue;
            const int was = e < c.rank ? e : e - 1;  // the entries below moved down one place
            EXPECT_EQ(t[e - 1].Score, 11000 - 1000 * was) << "rank " << c.rank << " entry " << e;
        }
        EXPECT_EQ(t[c.rank - 1].Name.Str(), "Ann");
        EXPECT_EQ(t[c.rank - 1].Score, 123456);
        EXPECT_EQ(program.Saved.Records.Tables[1][0].Name.Str(), "Anonymous1");  // other tables untouched
        EXPECT_EQ(program.Saved.LiveSettings.LastCountry.Str(), "Chile");
        EXPECT_EQ(program.State.GameState, gsAskSendResult);
        // The records come back on this table with the entry in view and marked.
        EXPECT_EQ(program.Scores.RecordsMenu.TableIndex, 2);
        EXPECT_EQ(program.Scores.RecordsMenu.View, c.rank <= 5 ? 1 : 2);
        EXPECT_EQ(program.Scores.RecordsMenu.MarkedRank, c.rank);
        EXPECT_FALSE(Shown(m->Backdrop));
        EXPECT_TRUE(Shown(program.Scores.ExitGameMenu.Backdrop));

        // records.dat holds the three tables as they are now.
        std::ifstream file("data/records.dat", std::ios::binary);
        TRecordTables saved{};
        file.read(reinterpret_cast<char*>(&saved), sizeof saved);
        ASSERT_EQ(file.gcount(), 480);
        EXPECT_EQ(saved.Tables[2][c.rank - 1].Score, 123456);
        EXPECT_EQ(saved.Tables[2][9].Score, c.rank == 10 ? 123456 : 2000);
    }
}

TEST_F(NameEntry, ForgingCharactersNeverReachTheFields) {
    program.Saved.LiveSettings.LastCountry.Set("Pe|ru=\x01");
    m->Country = program.Saved.LiveSettings.LastCountry.Str();
    m->Show();
    EXPECT_EQ(m->Country, "Peru");
}

TEST_F(NameEntry, TextsAndCaret) {
    struct Case {
        int32_t score;
        float x;
    } scores[] = {{950, -6.8f}, {12345, -7.1f}, {0, -6.8f}, {1234567, -7.7f}};
    program.State.GameState = gsNameEntry;
    m->SelectedItem = 3;
    for (const Case& c : scores) {
        program.Game.SetScore(c.score);
        m->Update();
        const auto* line = FindText("Your score is " + std::to_string(c.score));
        ASSERT_NE(line, nullptr) << c.score;
        EXPECT_NEAR(line->position.x, c.x, 1e-5) << c.score;
        EXPECT_FLOAT_EQ(line->position.y, 4);
        EXPECT_FLOAT_EQ(line->size.x, 0.8f);
    }
    // An empty name prints nothing; ten letters start at -4.
    EXPECT_EQ(Texts().size(), 3u);
    m->Name = "Abcdefghij";
    m->Update();
    ASSERT_NE(FindText("Abcdefghij"), nullptr);
    EXPECT_FLOAT_EQ(FindText("Abcdefghij")->position.x, -4);
    EXPECT_FLOAT_EQ(FindText("Abcdefghij")->color.r, 0.6627451f);

    // Editing the name: white, the caret "I" blinking every half second of engine time; it
    // keeps its phase when the focus moves on to the country.
    m->Name = "";
    m->CaretVisible = 1;
    m->CaretTime = iSystemTimer();
    program.State.GameState = gsNameEntryName;
    m->SelectedItem = 1;
    m->Update();
    ASSERT_NE(FindText("I"), nullptr);
    EXPECT_FLOAT_EQ(FindText("I")->position.x, 0);
    EXPECT_FLOAT_EQ(FindText("I")->color.r, 1);
    clock.AdvanceMicroseconds(600000);
    i3ImpactMain();
    m->Update();
    EXPECT_EQ(FindText("I"), nullptr);
    program.State.GameState = gsNameEntryCountry;
    m->SelectedItem = 2;
    m->Country = "Peru";
    m->Update();
    EXPECT_NE(FindText("Peru"), nullptr);  // the caret still hidden
    clock.AdvanceMicroseconds(600000);
    i3ImpactMain();
    m->Update();
    EXPECT_NE(FindText("PeruI"), nullptr);
    EXPECT_FLOAT_EQ(FindText("PeruI")->position.x, -1.6f);
    EXPECT_TRUE(Shown(m->CountryHighlight));
    EXPECT_FALSE(Shown(m->NameHighlight));
}

}  // namespace
