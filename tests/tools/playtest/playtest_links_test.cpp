// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The main menu's link buttons through the whole program: with no site set they open the about
// page installed beside the data (so no button leads nowhere), with a site in data/site.cfg
// that site, its subscribe page and a mail naming its host; a bad site falls back on the page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game_folder.h"
#include "platform/log.h"
#include "playtest/harness.h"
#include "playtest/script.h"

namespace {

namespace fs = std::filesystem;

/// Web site, subscribe and tell a friend, in that order, from the main menu's keys.
constexpr const char* kThreeLinks =
    "at 30 tap Down     # the web-site button\n"
    "at 32 tap Enter\n"
    "at 40 tap Right    # subscribe\n"
    "at 42 tap Enter\n"
    "at 50 tap Left\n"
    "at 52 tap Left     # tell a friend\n"
    "at 54 tap Enter\n";

TEST(PlaytestLinks, TheLinkButtonsOpenTheSiteOrTheAboutPageBesideTheData) {
    struct Case {
        const char* name;
        const char* siteFile;  // nullptr: none
        bool aboutPage;
        const char* mailHost;
    };
    const Case cases[] = {
        {"no site set", nullptr, true, "Brindle%20Moss"},
        {"a site set", "# ours\nsite=https://games.example.org/brindlemoss/\n", false, "games.example.org"},
        {"a site that is no web address", "site=ftp://games.example.org\n", true, "Brindle%20Moss"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = FolderWithGameData(false);
        platform::SetLogFile("");
        fs::copy_file(BM_ABOUT_PAGE, folder / "about.html");
        if (c.siteFile != nullptr) std::ofstream(folder / "data" / "site.cfg") << c.siteFile;
        PlaytestOptions options;
        options.dir = folder.string();
        options.frames = 70;
        std::string why;
        ASSERT_TRUE(ParseScript(kThreeLinks, &options.script, &why)) << why;
        const PlaytestResult result = RunPlaytest(options);
        EXPECT_EQ(result.exitCode, 0);
        ASSERT_EQ(result.opened.size(), 3u);
        const std::string page = "file://" + (folder / "about.html").string();
        if (c.aboutPage) {
            EXPECT_EQ(result.opened[0], page);
            EXPECT_EQ(result.opened[1], page + "#subscribe");
            EXPECT_TRUE(fs::is_regular_file(result.opened[0].substr(7)));  // the page is there
        } else {
            EXPECT_EQ(result.opened[0], "https://games.example.org/brindlemoss");
            EXPECT_EQ(result.opened[1], "https://games.example.org/brindlemoss/subscribe");
        }
        EXPECT_EQ(result.opened[2].rfind("mailto:", 0), 0u);
        EXPECT_NE(result.opened[2].find(std::string("games:%20") + c.mailHost), std::string::npos) << result.opened[2];
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
}

}  // namespace
