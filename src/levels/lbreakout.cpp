// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "lbreakout.h"

#include <algorithm>
#include <map>

#include "internal/lbreakout_grid.h"

namespace levels {

namespace {

using lbreakout::Grid;
using lbreakout::kColumns;
using lbreakout::kRows;

constexpr size_t kMaxFileBytes = 4u << 20;  // the largest installed set is about 60 KiB
constexpr size_t kMaxLevels = 1000;
constexpr size_t kMaxLineBytes = 256;
constexpr size_t kMaxNameChars = 48;  // titles, authors and set names are shown on screen

// Latin-1 letters 0xC0..0xFF written without their accents (the game's font is ASCII).
constexpr char kLatin1Base[] = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTsaaaaaaaceeeeiiiidnooooo/ouuuuyty";

// Printable ASCII only, no quote (the level source quotes titles), trimmed and bounded.
std::string CleanText(const std::string& raw) {
    std::string out;
    for (const char ch : raw) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"')
            out += '\'';
        else if (c == '\t' || (c >= 0x20 && c < 0x7f))
            out += c == '\t' ? ' ' : ch;
        else if (c >= 0xc0)
            out += kLatin1Base[c - 0xc0];
    }
    const size_t first = out.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    out = out.substr(first, out.find_last_not_of(' ') - first + 1);
    return out.size() > kMaxNameChars ? out.substr(0, kMaxNameChars) : out;
}

// The text's lines in order, without their line ends ("\n" or "\r\n"); never past the end.
class Lines {
public:
    /// A UTF-8 byte order mark at the start is not part of the first line.
    explicit Lines(const std::string& text) : text_(text), pos_(text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0) {}
    bool Next(std::string& line) {
        if (pos_ >= text_.size()) return false;
        size_t end = text_.find('\n', pos_);
        if (end == std::string::npos) end = text_.size();
        last_ = pos_;
        line = text_.substr(pos_, end - pos_);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        pos_ = end + 1;
        ++number_;
        return true;
    }
    int Number() const { return number_; }
    /// Reads the line just read again next time.
    void Back() {
        pos_ = last_;
        --number_;
    }

private:
    const std::string& text_;
    size_t pos_, last_ = 0;
    int number_ = 0;
};

class Reader {
public:
    Reader(const std::string& text, const std::string& source, std::vector<std::string>& errors)
        : lines_(text), source_(source), errors_(errors) {}

    bool Fail(const std::string& message, int line = -1) {
        errors_.push_back(source_ + ":" + std::to_string(line < 0 ? lines_.Number() : line) + ": " + message);
        return false;
    }

    // The next line, or a message that the file ends inside `what`.
    bool Expect(std::string& line, const char* what) {
        if (!lines_.Next(line)) return Fail(std::string("the file ends inside ") + what, lines_.Number() + 1);
        if (line.size() > kMaxLineBytes) return Fail("a line longer than " + std::to_string(kMaxLineBytes) + " bytes");
        return true;
    }

    bool ExpectWord(const char* word, const char* what) {
        std::string line;
        if (!Expect(line, what)) return false;
        if (line == word) return true;
        return Fail(std::string("expected \"") + word + "\", found \"" + CleanText(line) + "\"");
    }

    bool Rows(Grid* grid, const char* what) {
        std::string line;
        for (int r = 0; r < kRows; ++r) {
            if (!Expect(line, what)) return false;
            // Some installed sets have rows of 15: the cells past the fourteenth are not drawn.
            if (line.size() < static_cast<size_t>(kColumns))
                return Fail("a row of " + std::to_string(line.size()) + " cells, expected " + std::to_string(kColumns));
            if (!grid) continue;
            grid->rows[r] = line.substr(0, kColumns);
            for (const char c : grid->rows[r])
                if (!lbreakout::BrickOf(c).known)
                    return Fail("unknown brick letter '" + CleanText(std::string(1, c)) + "'");
        }
        return true;
    }

    // One level after its "Level:" line.
    bool Level(Grid& grid) {
        grid.line = lines_.Number();
        std::string author, title;
        if (!Expect(author, "a level's author") || !Expect(title, "a level's title")) return false;
        grid.author = CleanText(author);
        grid.title = CleanText(title);
        return ExpectWord("Bricks:", "a level") && Rows(&grid, "a brick grid") && ExpectWord("Bonus:", "a level") &&
               Rows(nullptr, "a bonus grid");
    }

    // The "Version:" line that most sets open with (older ones start with their first level),
    // after any blank lines.
    bool Version() {
        std::string line;
        while (lines_.Next(line) && line.find_first_not_of(" \t") == std::string::npos) continue;
        if (line.rfind("Version:", 0) == 0) return true;
        if (line == "Level:") {
            lines_.Back();
            return true;
        }
        return Fail("not an LBreakout level set: it starts with neither \"Version:\" nor \"Level:\"",
                    std::max(1, lines_.Number()));
    }

    // The next "Level:" line, past blank lines; false at the end of the text.
    bool NextLevel(bool& fault) {
        std::string line;
        fault = false;
        while (lines_.Next(line)) {
            if (line.find_first_not_of(" \t") == std::string::npos) continue;
            if (line == "Level:") return true;
            fault = true;
            return Fail("expected \"Level:\", found \"" + CleanText(line) + "\"");
        }
        return false;
    }

private:
    Lines lines_;
    const std::string& source_;
    std::vector<std::string>& errors_;
};

// The file's name without its folders.
std::string BaseName(const std::string& source) {
    const size_t slash = source.find_last_of("/\\");
    return slash == std::string::npos ? source : source.substr(slash + 1);
}

// The author of at least half the levels, or "various".
std::string SetAuthor(const std::map<std::string, int>& counts, size_t levels) {
    std::string best;
    int most = 0;
    for (const auto& [name, n] : counts)
        if (n > most && !name.empty()) best = name, most = n;
    return static_cast<size_t>(most) * 2 >= levels ? best : "various";
}

}  // namespace

bool ImportLBreakout(const std::string& text, const std::string& source, LevelSet& set, SetInfo& info,
                     std::vector<std::string>& errors) {
    LBreakoutFits fits;
    return ImportLBreakout(text, source, set, info, errors, fits);
}

bool ImportLBreakout(const std::string& text, const std::string& source, LevelSet& set, SetInfo& info,
                     std::vector<std::string>& errors, LBreakoutFits& fits) {
    Reader reader(text, source, errors);
    if (text.size() > kMaxFileBytes) return reader.Fail("larger than " + std::to_string(kMaxFileBytes) + " bytes", 1);
    if (!reader.Version()) return false;
    std::map<std::string, int> authors;
    size_t count = 0;
    bool fault = false;
    bool ok = true;
    while (reader.NextLevel(fault)) {
        if (++count > kMaxLevels) {
            ok = reader.Fail("more than " + std::to_string(kMaxLevels) + " levels");
            break;
        }
        Grid grid;
        if (!reader.Level(grid)) {
            ok = false;
            break;
        }
        lbreakout::Fit fit;
        Level level = lbreakout::LayOut(grid, fit);
        level.source = source;
        set.push_back(std::move(level));
        fits.Count(fit.merges, fit.cellsLost, fit.doorCells, fit.bricksWon);
        ++authors[grid.author];
    }
    if (fault) ok = false;
    if (ok && count == 0) ok = reader.Fail("no levels");
    info.name = CleanText(BaseName(source));
    info.author = SetAuthor(authors, count);
    return ok;
}

}  // namespace levels
