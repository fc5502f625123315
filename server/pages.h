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
    std::vector<TRankedScore> Rows;
};

/// "easy", "normal", "hard".
const char* DifficultyName(int32_t difficulty);
/// "Easy", "Normal", "Hard".
const char* DifficultyTitle(int32_t difficulty);

/// &, <, >, " and ' as entities.
std::string HtmlEscape(const std::string& text);
/// A JSON string's inside: ", \ and the control characters escaped.
std::string JsonEscape(const std::string& text);

/// The page: every table given, each with its rank, name, country and score. `pageSize` is
/// the most entries a table shows; with `paged` (one table) the page links to the places
/// before and after.
std::string RenderPage(const std::vector<TTableView>& tables, int64_t pageSize, bool paged);
/// {"tables":[{"type":0,"difficulty":"easy","total":N,"offset":0,"entries":[{"rank":1,
/// "name":"...","country":"...","score":123,"submitted_at":1700000000}]}]}
std::string RenderJson(const std::vector<TTableView>& tables);

/// The style sheet the page links (/style.css).
extern const char* const kStyleSheet;

}  // namespace scores
