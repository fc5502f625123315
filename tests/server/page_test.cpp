// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The page as a player reads it: scores with their thousands grouped, the day each came, an
// empty name left blank as the game's own table leaves it, and the game's own name on top.
#include <gtest/gtest.h>

#include "pages.h"

namespace {

TEST(Page, NumbersAreGroupedByThousands) {
    const struct {
        int64_t value;
        const char* shown;
    } cases[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {123456, "123,456"}, {99999999, "99,999,999"}};
    for (const auto& c : cases) EXPECT_EQ(scores::Grouped(c.value), c.shown) << c.value;
}

TEST(Page, ARowShowsItsDayAndAnEmptyNameBlank) {
    scores::TTableView table;
    table.Difficulty = 1;
    table.Total = 1234;
    table.Rows.push_back({1, "", "Chile", 1234567, 1798761600});  // 2027-01-01 00:00:00 UTC
    table.Rows.push_back({2, "Ann", "", 5, 1798847999});          // 2027-01-01 23:59:59 UTC
    const std::string html = scores::RenderPage({table}, 100, false);
    EXPECT_NE(html.find("<title>Brindle Moss high scores</title>"), std::string::npos);
    EXPECT_NE(html.find("<link rel=\"icon\" href=\"/favicon.svg\""), std::string::npos);
    EXPECT_NE(html.find("<tr><td class=\"rank\">1</td><td></td><td>Chile</td><td class=\"score\">1,234,567</td>"
                        "<td class=\"date\"><time datetime=\"2027-01-01\">2027-01-01</time></td></tr>"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("<td class=\"score\">5</td><td class=\"date\"><time datetime=\"2027-01-01\">"),
              std::string::npos);
    EXPECT_NE(html.find("Places 1&ndash;2 of 1,234"), std::string::npos) << html;
}

}  // namespace
