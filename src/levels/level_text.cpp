// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "level_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace levels {
namespace {

// Parses level source text line by line into levels, and formats levels and set details back into
// that text. ParseLevelText feeds the lines to ReadLine, which splits them with Tokenize and hands
// the words to the reader of that statement. Those readers share one Reader, whose Cursor holds
// the current level and its grid, so the order of lines matters: a `row` needs a `grid` before it
// in the same level, and a `path` needs a block. An error is recorded with its line number and
// reading goes on, so one pass finds many.
struct Cursor {
    Level* level = nullptr;
    // The grid of `row` statements.
    bool hasGrid = false;
    double dx = 8, dz = 8, zTop = 0, xCentre = 0;
    // Rows read since the last `grid` statement. Bare rows and rows with bad cells count too, so
    // the rows below them keep their places.
    int rowIndex = 0;
};

// A quoted string leaves a token of one quote mark, and its text goes to `quoted`, where a later
// string on the line replaces an earlier one. Unquoted words cannot start with a quote mark, so
// that token proves a real string. A '#' within quotes is text: set "A # B" # note gives two
// tokens and the text A # B.
std::vector<std::string> Tokenize(const std::string& line, std::string& quoted, bool& quoteError) {
    std::vector<std::string> tokens;
    quoteError = false;
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == '#') break;
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '"') {
            const size_t end = line.find('"', i + 1);
            if (end == std::string::npos) {
                quoteError = true;
                break;
            }
            quoted = line.substr(i + 1, end - i - 1);
            tokens.push_back("\"");
            i = end + 1;
            continue;
        }
        size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r' && line[end] != '#')
            ++end;
        tokens.push_back(line.substr(i, end - i));
        i = end;
    }
    return tokens;
}

// The whole string must be hex digits, with no 0x prefix. Callers pass at most 16 digits, which
// always fit in 64 bits.
bool ParseHex(const std::string& s, uint64_t& out, size_t maxDigits) {
    if (s.empty() || s.size() > maxDigits) return false;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out, 16);
    return ec == std::errc() && ptr == s.data() + s.size();
}

bool ParseReal(const std::string& s, Ext80& out) {
    // The raw form carries the bits of an extended value that a double cannot hold:
    // raw:3fff:8000000000000000 sets signExponent to hex 3fff and significand to hex
    // 8000000000000000. FormatReal writes this form.
    if (s.rfind("raw:", 0) == 0) {
        const size_t colon = s.find(':', 4);
        if (colon == std::string::npos) return false;
        uint64_t se = 0, sig = 0;
        if (!ParseHex(s.substr(4, colon - 4), se, 4) || !ParseHex(s.substr(colon + 1), sig, 16)) return false;
        out.signExponent = static_cast<uint16_t>(se);
        out.significand = sig;
        return true;
    }
    double d = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    // from_chars also accepts "inf" and "nan", so finiteness needs its own test. Trailing
    // characters, as in "8x", are refused by the pointer comparison.
    if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(d)) return false;
    out = FromDouble(d);
    return true;
}

bool ParseInt(const std::string& s, int32_t& out) {
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size();
}

// Takes a number as well as a name, so that kinds without a name survive FormatLevel and parsing.
// The end-of-list mark is refused because it is not a kind.
bool ParseKind(const std::string& s, int32_t& out) {
    if (s == "cube")
        out = kCube;
    else if (s == "triangle")
        out = kTriangle;
    else if (s == "circle")
        out = kCircle;
    else
        return ParseInt(s, out) && out != kEndOfList;
    return true;
}

const char* KindName(int32_t kind) {
    switch (kind) {
        case kCube: return "cube";
        case kTriangle: return "triangle";
        case kCircle: return "circle";
        default: return nullptr;
    }
}

/// One file being read: where its levels and errors go, and where in it the reading is.
struct Reader {
    LevelSet& set;
    const std::string& source;
    std::vector<std::string>& errors;
    // May be null when the caller does not want the set's name and author.
    SetInfo* info;
    Cursor cur;
    int lineNo = 0;
    /// Whether the current level has had a statement other than `level`.
    bool sawStatement = false;

    void Fail(const std::string& message) { errors.push_back(source + ":" + std::to_string(lineNo) + ": " + message); }
    void StartLevel(const std::string& title) {
        set.push_back(Level{});
        cur = Cursor{};
        // The push may move the levels in memory, so the pointer is taken anew after it. The fresh
        // Cursor also drops the previous level's grid: a grid does not carry over to the next
        // level.
        cur.level = &set.back();
        cur.level->title = title;
        cur.level->source = source;
    }
};

void ReadLevelStatement(Reader& r, const std::vector<std::string>& t, const std::string& quoted) {
    if (t.size() > 2 || (t.size() == 2 && t[1] != "\"")) {
        r.Fail("expected: level [\"title\"]");
        return;
    }
    // A file's first level may begin without a `level` line; a `level` line that
    // comes before any block names that same level.
    if (r.cur.level && !r.sawStatement)
        r.cur.level->title = quoted;
    else
        r.StartLevel(t.size() == 2 ? quoted : std::string());
    // Until another statement follows, a further `level` line only renames this level instead of
    // adding an empty one.
    r.sawStatement = false;
}

void ReadGrid(Reader& r, const std::vector<std::string>& t) {
    Cursor& cur = r.cur;
    Ext80 v[4];
    if (t.size() < 4 || t.size() > 5) {
        r.Fail("expected: grid <dx> <dz> <top z> [<centre x>]");
        return;
    }
    bool ok = true;
    // Numbers go to a local array first, so a bad `grid` line leaves the grid in force untouched.
    for (size_t i = 1; i < t.size(); ++i) ok = ok && ParseReal(t[i], v[i - 1]);
    if (!ok) {
        r.Fail("grid: bad number");
        return;
    }
    cur.hasGrid = true;
    cur.dx = ToDouble(v[0]);
    cur.dz = ToDouble(v[1]);
    cur.zTop = ToDouble(v[2]);
    cur.xCentre = t.size() == 5 ? ToDouble(v[3]) : 0.0;
    // A level may have several grids; the rows of the new one start again at its own top z.
    cur.rowIndex = 0;
}

/// The kind of a two-letter row cell ("c3", "t1", "o8"), or 0 when the letter is not one.
int32_t CellKind(const std::string& cell) {
    int32_t kind = 0;
    if (cell.size() == 2) {
        if (cell[0] == 'c')
            kind = kCube;
        else if (cell[0] == 't')
            kind = kTriangle;
        else if (cell[0] == 'o')
            kind = kCircle;
    }
    return kind;
}

/// A row of the grid: each bad cell is its own error, the good ones are still placed.
void ReadRow(Reader& r, const std::vector<std::string>& t) {
    Cursor& cur = r.cur;
    if (!cur.hasGrid) {
        r.Fail("row before any grid statement");
        return;
    }
    const double z = cur.zTop - cur.rowIndex * cur.dz;
    // The word `row` itself is not a cell. A bare `row` gives n = 0 and places nothing, but still
    // moves down one row.
    const size_t n = t.size() - 1;
    for (size_t j = 0; j < n; ++j) {
        const std::string& cell = t[j + 1];
        if (cell == "..") continue;
        const int32_t kind = CellKind(cell);
        // The kind is tested first: it is 0 unless the cell has two characters, so cell[1] is read
        // only when it exists.
        if (kind == 0 || cell[1] < '1' || cell[1] > '8') {
            r.Fail("row: bad cell '" + cell + "' (c, t or o and a material 1..8, or ..)");
            continue;
        }
        Block b;
        b.kind = kind;
        b.material = cell[1] - '0';
        // A row is centred by its own number of cells, ".." included, so rows of different lengths
        // do not share columns. With dx 8 and centre 0, three cells lie at -8, 0 and 8, and
        // fourteen start at -52.
        b.x = FromDouble(cur.xCentre + (static_cast<double>(j) - (n - 1) / 2.0) * cur.dx);
        b.z = FromDouble(z);
        b.line = r.lineNo;
        cur.level->blocks.push_back(b);
    }
    ++cur.rowIndex;
}

void ReadBlock(Reader& r, const std::vector<std::string>& t) {
    Block b;
    if (t.size() != 5) {
        r.Fail("expected: block <kind> <material> <x> <z>");
        return;
    }
    if (!ParseKind(t[1], b.kind)) {
        r.Fail("block: bad kind '" + t[1] + "'");
        return;
    }
    // Unlike a `row` cell, this takes any 32-bit number as the material, without the limit of 1 to
    // 8.
    if (!ParseInt(t[2], b.material) || !ParseReal(t[3], b.x) || !ParseReal(t[4], b.z)) {
        r.Fail("block: bad number");
        return;
    }
    b.line = r.lineNo;
    r.cur.level->blocks.push_back(b);
}

/// A point of the path of the level's last block.
void ReadPath(Reader& r, const std::vector<std::string>& t) {
    Level& level = *r.cur.level;
    PathPoint p;
    if (t.size() != 4) {
        r.Fail("expected: path <x> <z> <duration>");
        return;
    }
    if (level.blocks.empty()) {
        r.Fail("path before any block");
        return;
    }
    if (!ParseReal(t[1], p.x) || !ParseReal(t[2], p.z) || !ParseReal(t[3], p.duration)) {
        r.Fail("path: bad number");
        return;
    }
    // Points keep the order of their lines. After a `row`, the last block is the rightmost one
    // placed by it.
    level.blocks.back().path.push_back(p);
}

/// `set "Name"` or `author "Name"`: about the whole set, allowed anywhere, the last one counts.
void ReadSetStatement(Reader& r, const std::vector<std::string>& t, const std::string& quoted) {
    if (t.size() != 2 || t[1] != "\"" || quoted.empty()) {
        r.Fail("expected: " + t[0] + " \"name\"");
        return;
    }
    // Tested after the syntax, so a malformed statement is an error even when nobody asked for the
    // info.
    if (!r.info) return;
    (t[0] == "set" ? r.info->name : r.info->author) = quoted;
}

void ReadLine(Reader& r, const std::string& line) {
    std::string quoted;
    bool quoteError = false;
    const std::vector<std::string> t = Tokenize(line, quoted, quoteError);
    if (quoteError) {
        r.Fail("unterminated quote");
        return;
    }
    if (t.empty()) return;
    const std::string& word = t[0];
    if (word == "level") {
        ReadLevelStatement(r, t, quoted);
        return;
    }
    // Handled before a level is opened below, so these lines neither start an untitled level nor
    // count as a statement of the current one.
    if (word == "set" || word == "author") {
        ReadSetStatement(r, t, quoted);
        return;
    }
    // Any other word opens an untitled level if there is none yet, even an unknown one, so the
    // statement readers can rely on cur.level being set.
    if (!r.cur.level) r.StartLevel(std::string());
    r.sawStatement = true;
    if (word == "grid")
        ReadGrid(r, t);
    else if (word == "row")
        ReadRow(r, t);
    else if (word == "block")
        ReadBlock(r, t);
    else if (word == "path")
        ReadPath(r, t);
    else
        r.Fail("unknown statement '" + word + "'");
}

}  // namespace

std::string FormatReal(Ext80 value) {
    if (IsExactDouble(value)) {
        char buf[64];
        // to_chars without a precision writes the shortest text that reads back as the same
        // double, such as 45 or -46.67. Infinities and NaN fall through to the raw form, since
        // ParseReal refuses them as words.
        auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, ToDouble(value));
        const std::string text(buf, ptr);
        if (std::isfinite(ToDouble(value))) return text;
    }
    char buf[48];
    std::snprintf(buf, sizeof buf, "raw:%04x:%016llx", value.signExponent,
                  static_cast<unsigned long long>(value.significand));
    return buf;
}

bool ParseLevelText(const std::string& text, const std::string& source, LevelSet& set, std::vector<std::string>& errors,
                    SetInfo* info) {
    // `errors` may already hold messages from other files, so success means that none were added
    // here.
    const size_t errorsBefore = errors.size();
    Reader reader{set, source, errors, info, {}};
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        ++reader.lineNo;
        ReadLine(reader, line);
    }
    return errors.size() == errorsBefore;
}

std::string FormatSetInfo(const SetInfo& info) {
    std::string out;
    // An empty name is left out rather than written as "", which ReadSetStatement would refuse.
    if (!info.name.empty()) out += "set \"" + info.name + "\"\n";
    if (!info.author.empty()) out += "author \"" + info.author + "\"\n";
    return out;
}

std::string FormatLevel(const Level& level) {
    std::string out = "level \"" + level.title + "\"\n";
    for (const Block& b : level.blocks) {
        const char* name = KindName(b.kind);
        out += "block " + (name ? std::string(name) : std::to_string(b.kind)) + " " + std::to_string(b.material) + " " +
               FormatReal(b.x) + " " + FormatReal(b.z) + "\n";
        // Path lines must directly follow their block, because ReadPath adds a point to the last
        // block read.
        for (const PathPoint& p : b.path)
            out += "path " + FormatReal(p.x) + " " + FormatReal(p.z) + " " + FormatReal(p.duration) + "\n";
    }
    return out;
}

}  // namespace levels
