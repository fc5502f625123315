// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The level watch (--watch): an edit starts the level in play again on the new set, an edit
// that does not compile leaves the last good set playing with its error shown, an unfair set
// plays with its verdict shown, an unchanged file is not read, and the file is looked at only
// while a game plays.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "levels/level_binary.h"
#include "levels/level_set.h"
#include "levels/level_text.h"
#include "menu_fixture.h"
#include "scene/program.h"

namespace {

/// Level n of a set: a row of `blocks` cubes, so the blocks on the field tell the level.
std::string LevelText(int n, int blocks) {
    std::string text = "level \"L" + std::to_string(n) + "\"\ngrid 8 8 30\nrow";
    for (int i = 0; i < blocks; ++i) text += " c1";
    return text + "\n";
}

/// Four levels, level n with n blocks; level 3 with `third` instead.
std::string SetText(int third = 3) {
    std::string text = "set \"Trial\"\n";
    for (int n = 1; n <= 4; ++n) text += LevelText(n, n == 3 ? third : n);
    return text;
}

std::vector<uint8_t> Compiled(const std::string& text) {
    levels::LevelSet set;
    std::vector<std::string> errors;
    EXPECT_TRUE(levels::ParseLevelText(text, "my.lvl", set, errors));
    return levels::EncodeLevelFile(set);
}

bool Contains(const char* line, const std::string& part) { return std::string(line).find(part) != std::string::npos; }

class LevelWatchTest : public TMenuTest {
protected:
    /// The source written anew with a modification time of its own (a second later than the
    /// last), whatever the file system's resolution.
    void Write(const std::string& text) {
        {
            std::ofstream out(kFile, std::ios::binary | std::ios::trunc);
            out << text;
        }
        StampAgain();
    }
    void StampAgain() { std::filesystem::last_write_time(kFile, stampBase_ + std::chrono::seconds(++stamps_)); }

    /// One frame step of a quarter of a second of frame time: the watch looks each frame.
    void LookingFrame() {
        clock.AdvanceMicroseconds(TLevelWatch::kLookUnits * 100 + 1000);
        program.FrameStep();
    }

    TLevelWatch& Watch() { return program.LevelWatch; }
    TGame& Game() { return program.Game; }

    static constexpr const char* kFile = "my.lvl";

private:
    std::filesystem::file_time_type stampBase_ = std::filesystem::file_time_type::clock::now();
    int stamps_ = 0;
};

TEST_F(LevelWatchTest, AnEditStartsTheLevelInPlayAgainOnTheNewSetWithNothingLeftOfTheOldRun) {
    Write(SetText());
    ASSERT_TRUE(Watch().Watch(kFile));
    program.Director.StartAtLevel(3, dfNormal);
    ASSERT_EQ(Game().GetLevel(), 3);
    ASSERT_EQ(Game().LevelBlocks.size(), 3u);
    LookingFrame();

    Game().SetScore(500);
    Game().LevelClock = 5;
    ASSERT_TRUE(Game().ReleaseBonus(1, 0, -180));
    ASSERT_TRUE(Game().ReleaseEnemy(1, 0, -180));
    Write(SetText(6));
    LookingFrame();

    EXPECT_EQ(Watch().Reloads(), 2);
    EXPECT_EQ(Game().LevelSetBytes, Compiled(SetText(6)));
    EXPECT_EQ(program.State.GameState, gsPlaying);
    EXPECT_EQ(Game().GetLevel(), 3);
    EXPECT_EQ(Game().LevelBlocks.size(), 6u);
    EXPECT_EQ(Game().GetScore(), 0);
    EXPECT_EQ(double(Game().GetLevelClock()), double(TGame::TimeLimit(3)));
    for (const TBonus& bonus : Game().Bonuses) EXPECT_EQ(bonus.Active, 0);
    for (const TEnemy& enemy : Game().Enemies) EXPECT_EQ(enemy.Active, 0);
    // A new recording, of the game on the new set from this level.
    ASSERT_TRUE(program.Director.Replays.Recording());
}

TEST_F(LevelWatchTest, AWatchedSetKeepsItsOwnNameAndHighScoresApartFromTheShippedSet) {
    Write(SetText());
    ASSERT_TRUE(Watch().Watch(kFile));
    EXPECT_EQ(Game().LevelSetName, "Trial");
    EXPECT_EQ(program.Saved.RecordFiles(), RecordFilesFor(levels::SafeSetFileName("Trial")));
    EXPECT_NE(program.Saved.RecordFiles(), TRecordFiles());
    const int listed = Game().Sets.Count();
    EXPECT_EQ(Game().Sets.NameOf(Game().Sets.Chosen), "Trial");

    // A reload is the same set again, not another entry of the list.
    Write(SetText(6));
    program.Director.StartAtLevel(1, dfNormal);
    LookingFrame();
    ASSERT_EQ(Watch().Reloads(), 2);
    EXPECT_EQ(Game().Sets.Count(), listed);
    EXPECT_EQ(program.Saved.RecordFiles(), RecordFilesFor(levels::SafeSetFileName("Trial")));
}

TEST_F(LevelWatchTest, EditsAsADesignerMakesThemEachShownAndOnlyAGoodCompilePlayed) {
    const std::string good = "level \"One\"\ngrid 8 8 30\nrow c1 c1 c1\n";
    const std::string outside = good + "block cube 2 90 20\n";
    std::string crowded = "level \"Full\"\n";
    for (int i = 0; i < 201; ++i) crowded += "block cube 1 0 0\n";
    const struct {
        const char* name;
        const char* text;  ///< null: the file removed
        TWatchLook look;
        const char* error;    ///< part of the error line; "" for none
        const char* verdict;  ///< part of the verdict line
        const std::string* plays;
    } steps[] = {
        {"a bad cell on line 3", "level \"One\"\ngrid 8 8 30\nrow c1 x9 c1\n", TWatchLook::Refused, "my.lvl:3: row",
         "my.lvl: fair", &good},
        {"the error fixed", good.c_str(), TWatchLook::Reloaded, "", "my.lvl: fair", &good},
        {"a block moved into the wall", outside.c_str(), TWatchLook::Reloaded, "",
         "unfair: my.lvl:4: level 1 \"One\": block at x 90 reaches into a side wall", &outside},
        {"the file gone", nullptr, TWatchLook::Refused, "error: my.lvl: ", "unfair", &outside},
        {"the file back", good.c_str(), TWatchLook::Reloaded, "", "my.lvl: fair", &good},
        {"no level left", "# nothing yet\n", TWatchLook::Refused, "my.lvl: no level in the file", "fair", &good},
        {"more blocks than a level holds", crowded.c_str(), TWatchLook::Refused, "has 201 blocks, more than the 200",
         "fair", &good},
    };
    Write(good);
    ASSERT_TRUE(Watch().Watch(kFile));
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.text)
            Write(step.text);
        else
            std::filesystem::remove(kFile);
        EXPECT_EQ(Watch().Look(), step.look);
        if (*step.error == 0)
            EXPECT_STREQ(Watch().ErrorLine(), "");
        else
            EXPECT_TRUE(Contains(Watch().ErrorLine(), step.error)) << Watch().ErrorLine();
        EXPECT_TRUE(Contains(Watch().VerdictLine(), step.verdict)) << Watch().VerdictLine();
        EXPECT_EQ(Game().LevelSetBytes, Compiled(*step.plays));
        // Nothing changed since: the next look finds nothing to do.
        EXPECT_EQ(Watch().Look(), TWatchLook::Unchanged);
    }
}

TEST_F(LevelWatchTest, SeveralProblemsOrErrorsShowHowManyThenTheFirst) {
    Write("level \"Two\"\ngrid 8 8 30\nrow c1\nblock cube 1 90 20\nblock cube 1 -90 20\nblock cube 1 0 70\n");
    ASSERT_TRUE(Watch().Watch(kFile));
    EXPECT_TRUE(Contains(Watch().VerdictLine(), "unfair (1 of 3): my.lvl:4: level 1 \"Two\": block at x 90"))
        << Watch().VerdictLine();
    Write("level \"One\"\nrow c1\nrow c1\n");
    EXPECT_EQ(Watch().Look(), TWatchLook::Refused);
    EXPECT_TRUE(Contains(Watch().ErrorLine(), "error (1 of 2): my.lvl:2: ")) << Watch().ErrorLine();
}

TEST_F(LevelWatchTest, AFileWhoseTimeAndSizeDidNotChangeIsNotRead) {
    Write(SetText());
    ASSERT_TRUE(Watch().Watch(kFile));
    const auto stamp = std::filesystem::last_write_time(kFile);
    // Other text of the same size under the same time: a look that read it would take it.
    std::string other = SetText();
    other.replace(other.find("row c1 c1 c1\n"), 12, "row c2 c2 c2");
    Write(other);
    std::filesystem::last_write_time(kFile, stamp);
    EXPECT_EQ(Watch().Look(), TWatchLook::Unchanged);
    EXPECT_EQ(Game().LevelSetBytes, Compiled(SetText()));
    StampAgain();
    EXPECT_EQ(Watch().Look(), TWatchLook::Reloaded);
    EXPECT_EQ(Game().LevelSetBytes, Compiled(other));
}

TEST_F(LevelWatchTest, TheFileIsLookedAtOnlyWhileAGameIsInPlayAndAtMostFourTimesASecond) {
    Write(SetText());
    ASSERT_TRUE(Watch().Watch(kFile));
    program.Director.StartAtLevel(3, dfNormal);
    Write(SetText(7));
    Watch().Step(TLevelWatch::kLookUnits - 1);
    EXPECT_EQ(Watch().Reloads(), 1);
    for (uint8_t state : {uint8_t(gsPaused), uint8_t(gsExitGameMenu), uint8_t(gsMainMenu)}) {
        program.State.GameState = state;
        Watch().Step(TLevelWatch::kLookUnits);
        EXPECT_EQ(Watch().Reloads(), 1) << int(state);
    }
    program.State.GameState = gsPlaying;
    Watch().Step(1);
    EXPECT_EQ(Watch().Reloads(), 2);
    // The level starts again at the director's end of the frame, not within the frame.
    EXPECT_EQ(Game().LevelBlocks.size(), 3u);
    program.Director.EndFrame();
    EXPECT_EQ(Game().GetLevel(), 3);
    EXPECT_EQ(Game().LevelBlocks.size(), 7u);
}

TEST_F(LevelWatchTest, AStartOnASourceThatDoesNotCompilePlaysTheSetTheGameHadUntilItIsFixed) {
    Write("level \"One\"\nrow c1\n");
    EXPECT_FALSE(Watch().Watch(kFile));
    EXPECT_TRUE(Game().LevelSetBytes.empty());
    EXPECT_TRUE(Contains(Watch().ErrorLine(), "error: my.lvl:2: ")) << Watch().ErrorLine();
    EXPECT_STREQ(Watch().VerdictLine(), "");
    Write(SetText());
    EXPECT_EQ(Watch().Look(), TWatchLook::Reloaded);
    EXPECT_EQ(Game().LevelSetBytes, Compiled(SetText()));
}

TEST_F(LevelWatchTest, TheLinesShowInAGameNotInAReplayAndTheErrorInAWarningColour) {
    Write(SetText());
    ASSERT_TRUE(Watch().Watch(kFile));
    program.Director.StartAtLevel(1, dfNormal);
    Write("level \"One\"\nrow c1\n");
    LookingFrame();
    LookingFrame();
    const engine::PrintedText* verdict = Text("my.lvl: fair");
    const engine::PrintedText* error = Text(Watch().ErrorLine());
    ASSERT_NE(verdict, nullptr);
    ASSERT_NE(error, nullptr);
    EXPECT_GT(error->color.r, 0.9f);
    EXPECT_LT(error->color.b, 0.5f);
    // Under the score panel (its lowest text at y 10.25), inside the walls (x within 15).
    for (const engine::PrintedText* line : {verdict, error}) {
        EXPECT_LT(line->position.y, 10.0f);
        EXPECT_GT(line->position.x, -15.0f);
        EXPECT_LT(line->position.x + 0.25f * float(line->text.size()), 15.0f);
    }

    // A replay is not the watched game: it plays without the lines.
    program.Director.Replays.StopRecording();
    program.State.SetGameState(gsMainMenu);
    ASSERT_EQ(program.Director.PlayReplay(program.Director.Replays.RecordedFile(), false), TReplayRefusal::None);
    program.FrameStep();
    program.FrameStep();
    ASSERT_TRUE(program.Director.Playing());
    EXPECT_EQ(Text("my.lvl: fair"), nullptr);
}

TEST(LevelWatchScreenLine, PrintableAsciiOnlyAndCutToItsRoom) {
    const struct {
        std::string text;
        size_t size;
        std::string shown;
    } cases[] = {
        {"my.lvl:3: row", 96, "my.lvl:3: row"},
        {"tab\there \xc3\xa9\x7f", 96, "tab?here ???"},
        {std::string(200, 'x'), 12, "xxxxxxxx..."},
        {"abcdef", 3, "ab"},
        {"", 4, ""},
    };
    for (const auto& c : cases) {
        char out[128];
        ScreenLine(c.text, out, c.size);
        EXPECT_EQ(std::string(out), c.shown) << c.text;
    }
}

}  // namespace
