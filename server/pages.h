// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// What the server shows: the web page of the high-score tables (plain HTML and one style sheet
// of its own, no scripts) and the same tables as JSON. Player text is escaped on the way out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store.h"

namespace scores {

/// One table as shown: its difficulty, how many entries it holds, and the entries from place
/// Offset + 1 on.
struct TTableView {
    int32_t Difficulty = 0;
    int64_t Total = 0;
    int64_t Offset = 0;
    bool VerifiedOnly = false;  ///< Total and Rows are of the verified entries
    std::vector<TRankedScore> Rows;
};

/// "unverified", "queued", "verified", "moderation", "unverifiable".
const char* StateName(TVerifyState state);
/// "easy", "normal", "hard".
const char* DifficultyName(int32_t difficulty);
/// "Easy", "Normal", "Hard".
const char* DifficultyTitle(int32_t difficulty);

/// A whole number with a comma between groups of three digits: 1234567 as "1,234,567".
std::string Grouped(int64_t value);
/// The UTC day of a Unix time, "2027-01-31".
std::string DayOf(int64_t unixSeconds);
/// &, <, >, " and ' as entities.
std::string HtmlEscape(const std::string& text);
/// A JSON string's inside: ", \ and the control characters escaped.
std::string JsonEscape(const std::string& text);

/// The page: every table given, each with its rank, name, country, score and the day it came. `pageSize` is
/// the most entries a table shows; with `paged` (one table) the page links to the places
/// before and after.
std::string RenderPage(const std::vector<TTableView>& tables, int64_t pageSize, bool paged);
/// {"tables":[{"type":0,"difficulty":"easy","total":N,"offset":0,"entries":[{"rank":1,
/// "name":"...","country":"...","score":123,"submitted_at":1700000000,"state":"verified"}]}]}; a
/// verified entry also has "replay":"/replays/<id>.rpl".
std::string RenderJson(const std::vector<TTableView>& tables);

/// The style sheet the page links (/style.css).
extern const char* const kStyleSheet;
/// The page's icon (/favicon.svg): two rows of bricks, a ball and the bat.
extern const char* const kFavicon;

}  // namespace scores
