// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "scene/program.h"
#include "scores_fixture.h"

namespace {

// Drives the exit menu straight through its methods, without key input: the tests set GameState
// and the fields they need, call the menu, then read back the state, the printed texts, the sound
// count or the backdrop. m points into program, so the tests change the same menu that the rest of
// the program uses.
class ExitGame : public ScoresTest {
protected:
    void SetUp() override {
        ScoresTest::SetUp();
        program.Clock.FrameFactor = 1;
        m = &program.Scores.ExitGameMenu;
    }
    TExitGameMenu* m = nullptr;
};

// Items 1 and 2 swap; 0 and 3 stay as they are, yet still click.
TEST_F(ExitGame, ToggleSwapsYesAndNoAndAlwaysClicks) {
    struct Case {
        uint8_t from, to;
    } cases[] = {{1, 2}, {2, 1}, {0, 0}, {3, 3}};
    for (const Case& c : cases) {
        m->SelectedItem = c.from;
        // Taken anew for each row, since the counter runs on across the rows.
        const int plays = soundPlays;
        m->ToggleSelection();
        EXPECT_EQ(m->SelectedItem, c.to);
        EXPECT_EQ(soundPlays, plays + 1) << int(c.from);
    }
}

TEST_F(ExitGame, TextsOfTheFourStates) {
    struct Case {
        uint8_t state;
        std::vector<std::string> lines;
        float size, red;
    } cases[] = {
        {gsExitGameMenu, {"Exit To Menu?"}, 0.7f, 0.6627451f},
        {gsAskSendResult, {"Send The result", "To World's", "Highscores page?"}, 0.7f, 0.6627451f},
        {gsSendingResult, {"Please wait..."}, 0.7f, 1},
        {gsSendFailed, {"Can't connect", "to server! Repeat?"}, 0.5f, 1},
        {gsPlaying, {}, 0, 0},
    };
    // Shown once: from here only GameState changes, so the three lines of gsAskSendResult must
    // give way to the one of gsSendingResult without a new Show.
    m->Show();
    for (const Case& c : cases) {
        program.State.GameState = c.state;
        m->Update();
        const auto& texts = Texts();
        // Has to stop the test on a mismatch, because the loop below indexes c.lines by the size
        // of texts.
        ASSERT_EQ(texts.size(), c.lines.size()) << int(c.state);
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].text, c.lines[i]);
            EXPECT_FLOAT_EQ(texts[i].size.x, c.size) << texts[i].text;
            EXPECT_FLOAT_EQ(texts[i].color.r, c.red) << texts[i].text;
            EXPECT_FLOAT_EQ(texts[i].spacing, 0.15f);
        }
    }
}

// The default scores fall in steps of 1000 from 10000 to 1000, so 4500 lies between entry 6 (5000)
// and entry 7 (4000) and takes rank 7. An equal score is not enough: 1000 gets rank 0, while 1001
// gets rank 10.
TEST_F(ExitGame, LeaveGameChecksTheRecordsOfTheDifficulty) {
    program.Assets.Camera = iCameraCreate(0, 0, 1, 1);
    program.Game.BuildLevelScene();
    struct Case {
        const char* name;
        int32_t score;
        uint8_t state;
        int32_t rank;
    } cases[] = {
        {"beats no entry", 1000, gsMainMenu, 0},
        {"beats entry 7", 4500, gsNameEntry, 7},
        {"beats the best", 20000, gsNameEntry, 1},
        {"beats only the tenth", 1001, gsNameEntry, 10},
    };
    program.State.Difficulty = 0;
    program.Saved.LiveSettings.LastCountry.Set("Norway");
    for (const Case& c : cases) {
        // Undoes the previous row, so that the rank, country and backdrop checked below come from
        // this LeaveGame.
        program.Scores.NewRecordRank = 0;
        program.Scores.RecordInputMenu.Country = "stale";
        program.Scores.RecordInputMenu.Hide();
        program.State.GameState = gsExitGameMenu;
        m->Show();
        program.Game.SetScore(c.score);
        m->LeaveGame();
        EXPECT_EQ(program.State.GameState, c.state) << c.name;
        EXPECT_EQ(program.Scores.NewRecordRank, c.rank) << c.name;
        EXPECT_FALSE(Shown(m->Backdrop)) << c.name;
        if (c.rank != 0) {
            EXPECT_EQ(program.Scores.RecordInputMenu.Country, "Norway");
            EXPECT_TRUE(Shown(program.Scores.RecordInputMenu.Backdrop));
            // The score must outlive LeaveGame here, because CommitNewRecord later stores it in
            // the table.
            EXPECT_EQ(program.Game.GetScore(), c.score);
        } else {
            EXPECT_EQ(program.Game.GetScore(), 0) << "the game is reset";
            TVec3 at{};
            iCameraLocation(program.Assets.Camera, &at);
            EXPECT_FLOAT_EQ(at.y, 10);
        }
    }
}

TEST_F(ExitGame, ResumeGoesBackToPlayWithTheBallsSpeeds) {
    program.Assets.Camera = iCameraCreate(0, 0, 1, 1);
    program.Game.BuildLevelScene();
    const iHandle body = program.Game.Balls[0].Body;
    iBodyEnable(body);
    // Set before Show and read back after Resume. The two values differ in size and sign, so
    // swapped axes or a lost sign would be noticed.
    iBodyVelocitySet(body, MakeVec3(3, 0, -4));
    program.State.GameState = gsExitGameMenu;
    m->Show();
    iSimulationFrqSet(0);
    m->Resume();
    EXPECT_EQ(program.State.GameState, gsPlaying);
    EXPECT_FALSE(Shown(m->Backdrop));
    TVec3 v{};
    iBodyVelocity(body, &v);
    EXPECT_FLOAT_EQ(v.x, 3);
    EXPECT_FLOAT_EQ(v.z, -4);
}

}  // namespace
