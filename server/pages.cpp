// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "pages.h"

#include <cstdio>
#include <ctime>

namespace scores {

// Builds what a reader of the score tables gets, as whole strings in memory: an HTML page and a
// JSON document, both made from the same TTableView list. RenderPage writes the frame and the
// navigation, then hands each table to AppendTable, which formats its rows with ScoreCell,
// Grouped, DayOf and HtmlEscape. RenderJson walks the same tables with JsonEscape and plain
// numbers. Nothing here reads the store or keeps state between calls, so the output follows from
// the arguments alone.
const char* DifficultyName(int32_t difficulty) {
    static const char* const kNames[3] = {"easy", "normal", "hard"};
    // The range test comes before the array access, so a difficulty outside 0..2 gives a word
    // instead of a read past the array. The lower-case word also serves as an element id in the
    // page.
    return difficulty >= 0 && difficulty <= 2 ? kNames[difficulty] : "unknown";
}

const char* StateName(TVerifyState state) {
    switch (state) {
        case TVerifyState::Queued: return "queued";
        case TVerifyState::Verified: return "verified";
        case TVerifyState::Moderation: return "moderation";
        case TVerifyState::Unverifiable: return "unverifiable";
        // Catches Unverified and also a number read from the database that matches no case, so the
        // result is never null.
        default: return "unverified";
    }
}

const char* DifficultyTitle(int32_t difficulty) {
    static const char* const kTitles[3] = {"Easy", "Normal", "Hard"};
    return difficulty >= 0 && difficulty <= 2 ? kTitles[difficulty] : "Unknown";
}

// Goes through the text once, character by character, so the ampersand of an entity just written
// is not escaped again: a<b becomes a&lt;b. Both kinds of quote are replaced, which lets the
// result stand in an attribute value as well as between tags.
std::string HtmlEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string JsonEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Plain char may be signed; without the cast a byte from 0x80 up would be negative and
        // print as eight hex digits instead of four.
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u == 0x7F || u >= 0x80) {
            // Stored text is printable ASCII; anything else is written as an escape all the same.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(u));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

namespace {

// Digits without separators, for links and JSON, where the commas of Grouped would break the
// number.
std::string Number(int64_t value) { return std::to_string(value); }

}  // namespace

std::string Grouped(int64_t value) {
    // The sign is taken off before the digits are counted; left in, -123456 would come out as
    // -,123,456.
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three. For 1234567 that
        // is at i = 1 (six left) and i = 4 (three left). The test i > 0 keeps 123456 from starting
        // with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

std::string DayOf(int64_t unixSeconds) {
    const std::time_t t = std::time_t(unixSeconds);
    std::tm utc{};
    // gmtime_r fills the caller's own struct, so threads can render at the same time, and the day
    // does not depend on the server's time zone: 1700000000 gives 2023-11-14. A time whose year
    // cannot be represented gives an empty string.
    if (!gmtime_r(&t, &utc)) return "";
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

namespace {

/// The score cell; a verified entry's carries the mark, which downloads its replay.
std::string ScoreCell(const TRankedScore& row) {
    std::string cell = "<td class=\"score\">" + Grouped(row.Score);
    // The link uses the entry's id and not its rank, because a rank shifts when a better score
    // arrives.
    if (row.State == TVerifyState::Verified)
        cell += " <a class=\"verified\" href=\"/replays/" + Number(row.Id) +
                ".rpl\" title=\"Verified: its replay played to this score. Download the replay\">&#10003;</a>";
    return cell + "</td>";
}

// Appends one section to `html`. With `paged` it ends in links to the neighbouring pages; without,
// it is a shortened table that links to its full list when there is more to see.
void AppendTable(std::string& html, const TTableView& table, int64_t pageSize, bool paged) {
    // Written with the entity because the text goes inside href attributes. Each link made below
    // adds it, so the verified-only choice survives a click.
    const std::string filter = table.VerifiedOnly ? "&amp;verified=1" : "";
    const std::string id = DifficultyName(table.Difficulty);
    html += "<section aria-labelledby=\"" + id + "-title\">\n";
    html += "<h2 id=\"" + id + "-title\">" + DifficultyTitle(table.Difficulty) + "</h2>\n";
    if (table.Rows.empty()) {
        html += "<p class=\"empty\">No scores yet.</p>\n";
    } else {
        html += "<table id=\"" + id +
                "\">\n<thead><tr><th class=\"rank\">Rank</th><th>Name</th>"
                "<th>Country</th><th class=\"score\">Score</th><th class=\"date\">Date</th></tr></thead>\n<tbody>\n";
        // An empty name stays an empty cell, as the game's own table shows it: blank.
        for (const TRankedScore& row : table.Rows) {
            const std::string day = DayOf(row.SubmittedAt);
            // Name and country are the only free text in a row and must pass through HtmlEscape;
            // the other cells are made of numbers and fixed words.
            html += "<tr><td class=\"rank\">" + Grouped(row.Rank) + "</td><td>" + HtmlEscape(row.Name) + "</td><td>" +
                    HtmlEscape(row.Country) + "</td>" + ScoreCell(row) + "<td class=\"date\"><time datetime=\"" + day +
                    "\">" + day + "</time></td></tr>\n";
        }
        html += "</tbody>\n</table>\n";
    }
    // The last place shown: offset 100 with 50 rows gives 150, and the line below reads "Places
    // 101–150" of the total. An empty table prints just the total, since it has no first and last
    // place to name.
    const int64_t shownTo = table.Offset + int64_t(table.Rows.size());
    html += "<p class=\"count\">";
    if (table.Rows.empty())
        html += Grouped(table.Total) + " entries";
    else
        html += "Places " + Grouped(table.Offset + 1) + "&ndash;" + Grouped(shownTo) + " of " + Grouped(table.Total);
    if (!paged && table.Total > shownTo)
        html += " &middot; <a href=\"/?type=" + Number(table.Difficulty) + filter + "\">all of " + id + "</a>";
    html += "</p>\n";
    if (paged) {
        const std::string base = "/?type=" + Number(table.Difficulty) + filter + "&amp;page=";
        // Pages count from 1: offset 200 with 100 entries a page is page 3. The test on pageSize
        // avoids a division by zero.
        const int64_t page = pageSize > 0 ? table.Offset / pageSize + 1 : 1;
        html += "<nav class=\"pages\">";
        if (page > 1) html += "<a rel=\"prev\" href=\"" + base + Number(page - 1) + "\">&larr; better</a>";
        // Only offered when entries remain after the last one shown, so a final page that is
        // exactly full has no link onward.
        if (table.Total > shownTo) html += "<a rel=\"next\" href=\"" + base + Number(page + 1) + "\">lower &rarr;</a>";
        html += "</nav>\n";
    }
    html += "</section>\n";
}

}  // namespace

std::string RenderPage(const std::vector<TTableView>& tables, int64_t pageSize, bool paged) {
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<title>Brindle Moss high scores</title>\n<link rel=\"icon\" href=\"/favicon.svg\" type=\"image/svg+xml\">\n"
        "<link rel=\"stylesheet\" href=\"/style.css\">\n</head>\n<body>\n"
        "<header>\n<h1>Brindle Moss high scores</h1>\n<nav class=\"tables\">";
    // The first table's flag speaks for the whole page, so all tables passed in should be filtered
    // alike.
    const bool verifiedOnly = !tables.empty() && tables.front().VerifiedOnly;
    const std::string filter = verifiedOnly ? "&amp;verified=1" : "";
    for (int d = 0; d <= 2; ++d)
        html += std::string("<a href=\"/?type=") + Number(d) + filter + "\">" + DifficultyTitle(d) + "</a>";
    html += std::string("<a href=\"") + (verifiedOnly ? "/?verified=1" : "/") + "\">All</a>";
    // The address of the present view without its page number: switching the filter changes how
    // many entries there are, so the reader starts again from the first page.
    std::string here = "/";
    if (paged && !tables.empty()) here += "?type=" + Number(tables.front().Difficulty);
    // The filter link offers the opposite of the present view. A paged address already has a type
    // parameter, so the next one is joined with an ampersand; otherwise it is the first and needs
    // the question mark.
    if (verifiedOnly)
        html += "<a class=\"filter\" href=\"" + here + "\">Every entry</a>";
    else
        html += "<a class=\"filter\" href=\"" + here + (paged ? "&amp;" : "?") + "verified=1\">Verified only</a>";
    html += "</nav>\n</header>\n<main>\n";
    for (const TTableView& table : tables) AppendTable(html, table, pageSize, paged);
    html +=
        "</main>\n<footer><p>The same tables as <a href=\"/scores.json\">JSON</a>.</p></footer>\n</body>\n</html>\n";
    return html;
}

// Commas are written before every element except the first, so there is no trailing comma, and an
// empty list still gives valid JSON: {"tables":[]}.
std::string RenderJson(const std::vector<TTableView>& tables) {
    std::string json = "{\"tables\":[";
    for (size_t t = 0; t < tables.size(); ++t) {
        const TTableView& table = tables[t];
        if (t > 0) json += ',';
        json += "{\"type\":" + Number(table.Difficulty) + ",\"difficulty\":\"" + DifficultyName(table.Difficulty) +
                "\",\"total\":" + Number(table.Total) + ",\"offset\":" + Number(table.Offset) + ",\"entries\":[";
        for (size_t i = 0; i < table.Rows.size(); ++i) {
            const TRankedScore& row = table.Rows[i];
            if (i > 0) json += ',';
            json += "{\"rank\":" + Number(row.Rank) + ",\"name\":\"" + JsonEscape(row.Name) + "\",\"country\":\"" +
                    JsonEscape(row.Country) + "\",\"score\":" + Number(row.Score) +
                    ",\"submitted_at\":" + Number(row.SubmittedAt) + ",\"state\":\"" + StateName(row.State) + "\"";
            // Written for the verified state alone, matching the mark in the HTML page.
            if (row.State == TVerifyState::Verified) json += ",\"replay\":\"/replays/" + Number(row.Id) + ".rpl\"";
            json += "}";
        }
        json += "]}";
    }
    json += "]}\n";
    return json;
}

// The raw string's own delimiter lets quotes and parentheses stand unescaped. Class names here
// must match those written by AppendTable and RenderPage. The width of main leaves 84rem inside
// its padding: three 25rem columns and two gaps take 78rem, so three tables fit side by side and
// fold to fewer on narrow screens.
const char* const kStyleSheet = R"css(:root { color-scheme: light dark; --accent: #2f6f4f; --line: #8884; }
* { box-sizing: border-box; }
body { margin: 0; font: 16px/1.4 system-ui, -apple-system, "Segoe UI", Roboto, "DejaVu Sans", sans-serif; }
header, main, footer { max-width: 86rem; margin: 0 auto; padding: 0 1rem; }
h1 { font-size: 1.6rem; margin: 1rem 0 0.5rem; color: var(--accent); }
nav.tables a, nav.pages a { display: inline-block; margin: 0 0.75rem 0.5rem 0; color: var(--accent); }
main { display: grid; gap: 1.5rem; grid-template-columns: repeat(auto-fit, minmax(min(25rem, 100%), 1fr)); align-items: start; }
section { min-width: 0; }
h2 { font-size: 1.2rem; margin: 0.5rem 0; border-bottom: 2px solid var(--accent); }
table { width: 100%; border-collapse: collapse; font-size: 0.95rem; }
th, td { padding: 0.3rem 0.35rem; text-align: left; border-bottom: 1px solid var(--line); }
td { overflow-wrap: anywhere; }
th { font-size: 0.75rem; text-transform: uppercase; letter-spacing: 0.03em; white-space: nowrap; }
/* Every score keeps room for the mark on its right: the scores stay aligned on their last digit. */
td.score, th.score { position: relative; padding-right: 1.3em; }
a.verified { position: absolute; right: 0.15em; color: var(--accent); font-weight: bold; text-decoration: none; }
td.rank, th.rank, td.score, th.score { text-align: right; font-variant-numeric: tabular-nums; white-space: nowrap; }
td.date, th.date { text-align: right; white-space: nowrap; font-variant-numeric: tabular-nums; }
td.date { font-size: 0.8em; opacity: 0.8; }
tbody tr:nth-child(-n+3) td { font-weight: bold; }
p.count, p.empty { font-size: 0.85rem; opacity: 0.8; }
footer { font-size: 0.85rem; opacity: 0.8; padding-bottom: 1rem; }
@media (max-width: 30rem) {
  table { font-size: 0.85rem; }
  th, td { padding: 0.25rem 0.2rem; }
}
)css";

// The icon is loaded as a document of its own and cannot use the style sheet's variables, so the
// accent colour is repeated here and has to be changed in both places.
const char* const kFavicon = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32">
<rect width="32" height="32" rx="6" fill="#2f6f4f"/>
<g fill="#e9c46a"><rect x="4" y="5" width="7" height="4" rx="1"/><rect x="12.5" y="5" width="7" height="4" rx="1"/><rect x="21" y="5" width="7" height="4" rx="1"/></g>
<g fill="#9fd8b8"><rect x="8" y="10.5" width="7" height="4" rx="1"/><rect x="17" y="10.5" width="7" height="4" rx="1"/></g>
<circle cx="19" cy="20" r="2.6" fill="#fff"/>
<rect x="9" y="25" width="14" height="3" rx="1.5" fill="#fff"/>
</svg>
)svg";

}  // namespace scores
