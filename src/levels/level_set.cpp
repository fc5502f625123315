// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "level_set.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "lbreakout.h"
#include "level_binary.h"
#include "level_check.h"
#include "level_text.h"

namespace levels {

namespace fs = std::filesystem;

namespace {

// Loads a player's level set from a path or from bytes and reports the outcome in one LoadedSet.
// LoadLevelSet checks and reads the file, LoadLevelSetBytes picks the format, and one reader per
// format fills a LevelSet, has it judged and stores the level file bytes to play. Failures do not
// throw here but set `refusal`, which is what Playable looks at. The name starts as the file's
// stem and gives way to one found inside the set.
std::string StemOf(const std::string& path) { return fs::path(path).stem().string(); }

// Folds A to Z only, so the result does not depend on the locale.
std::string LowerExtension(const std::string& path) {
    std::string ext = fs::path(path).extension().string();
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return ext;
}

/// The set's levels judged one by one; own formats are refused at the first unfair level.
void Judge(const LevelSet& set, LoadedSet& out) {
    out.problems.clear();
    // Entry n of `problems` belongs to set[n], which ReadLBreakoutSet relies on when it picks the
    // fair levels. The numbers given to CheckLevel start at 1.
    for (size_t n = 0; n < set.size(); ++n) out.problems.push_back(CheckLevel(set[n], int(n) + 1));
}

std::string FirstProblem(const LoadedSet& out, int* unfair) {
    std::string first;
    *unfair = 0;
    for (const std::vector<std::string>& p : out.problems) {
        if (p.empty()) continue;
        if (first.empty()) first = p.front();
        // Counts unfair levels, not messages: a level with three problems adds one.
        ++*unfair;
    }
    return first;
}

/// Our own formats: played whole when every level is fair, else refused.
void FinishOwnSet(const LevelSet& set, LoadedSet& out) {
    if (set.empty()) {
        out.refusal = out.origin + ": the set has no levels";
        return;
    }
    // Judging fills `problems` before any refusal, so a refused set still carries the findings for
    // its levels.
    Judge(set, out);
    int unfair = 0;
    const std::string first = FirstProblem(out, &unfair);
    if (unfair > 0) {
        out.refusal = first;
        if (unfair > 1) out.refusal += " (" + std::to_string(unfair) + " levels unfair)";
        return;
    }
    out.levelCount = int(set.size());
    // A level file's bytes were already stored by ReadLevelFileSet and stay as read; a source set
    // has none until it is encoded here.
    if (out.format != SetFormat::levelFile) out.bytes = EncodeLevelFile(set);
}

void ReadLevelFileSet(const std::vector<uint8_t>& bytes, LoadedSet& out) {
    LevelSet set;
    std::string error;
    if (!DecodeLevelFile(bytes, set, error)) {
        out.refusal = out.origin + ": damaged level file: " + error;
        return;
    }
    // Must come before the judging, because the problem messages begin with the level's source.
    for (Level& level : set) level.source = out.origin;
    out.bytes = bytes;  // played as it is: its CRC is the file's
    FinishOwnSet(set, out);
}

void ReadSourceSet(const std::string& text, LoadedSet& out) {
    LevelSet set;
    std::vector<std::string> errors;
    SetInfo info;
    if (!ParseLevelText(text, out.origin, set, errors, &info)) {
        out.refusal = errors.empty() ? out.origin + ": cannot be compiled" : errors.front();
        return;
    }
    if (!info.name.empty()) out.name = CleanSetName(info.name);
    out.author = CleanSetName(info.author);
    FinishOwnSet(set, out);
}

/// Written for another field: the unfair levels stay out, the rest play.
void ReadLBreakoutSet(const std::string& text, LoadedSet& out) {
    LevelSet set;
    std::vector<std::string> errors;
    SetInfo info;
    const bool read = ImportLBreakout(text, out.origin, set, info, errors);
    if (!info.name.empty()) out.name = CleanSetName(info.name);
    out.author = CleanSetName(info.author);
    // A damaged file is refused whole, like our own formats: never the levels before the fault.
    if (!read) {
        out.refusal = errors.empty() ? out.origin + ": not an LBreakout level set" : errors.front();
        return;
    }
    Judge(set, out);
    LevelSet fair;
    for (size_t n = 0; n < set.size(); ++n)
        if (out.problems[n].empty()) fair.push_back(set[n]);
    // `problems` keeps its entries for the levels left out, so it can be longer than levelCount:
    // of 10 levels with 3 unfair, it has 10 entries, levelCount is 7 and leftOut is 3.
    out.leftOut = int(set.size() - fair.size());
    out.levelCount = int(fair.size());
    if (fair.empty()) {
        out.refusal = out.origin + ": no level of the set fits this field";
        return;
    }
    out.bytes = EncodeLevelFile(fair);
}

uint32_t Fnv1a(const std::string& text) {
    uint32_t hash = 2166136261u;
    // The 32-bit FNV-1a step. The cast to an unsigned byte keeps characters above 127 from being
    // sign-extended, which would make the hash depend on the signedness of char.
    for (const char c : text) hash = (hash ^ uint8_t(c)) * 16777619u;
    return hash;
}

}  // namespace

bool LooksLikeLBreakout(const std::string& head) {
    // Skips a UTF-8 byte order mark. `at` never passes the end of the head, so the comparisons
    // below cannot throw, and a head that is too short just does not match.
    size_t at = head.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (at < head.size() && (head[at] == ' ' || head[at] == '\t' || head[at] == '\r' || head[at] == '\n')) ++at;
    return head.compare(at, 8, "Version:") == 0 || head.compare(at, 6, "Level:") == 0;
}

std::string CleanSetName(const std::string& name) {
    std::string clean;
    for (const char c : name) clean += (c >= ' ' && c <= '~') ? c : '?';
    const size_t first = clean.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    clean = clean.substr(first, clean.find_last_not_of(' ') - first + 1);
    if (clean.size() > kMaxSetNameChars) clean.resize(kMaxSetNameChars);
    return clean;
}

std::string SafeSetFileName(const std::string& name) {
    std::string safe;
    // A name longer than 40 counts as changed even if its characters are fine, since it gets cut.
    // "My Set" becomes "My_Set-" and eight hex digits, while "My_Set" stays as it is, so the two
    // do not meet.
    bool changed = name.empty() || name.size() > 40;
    for (const char c : name) {
        if (safe.size() == 40) break;
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        safe += ok ? c : '_';
        changed = changed || !ok;
    }
    if (!changed) return safe;
    char hash[16];
    // Hashes the name as given, not the cut one, so long names that share their first 40
    // characters still differ in the suffix.
    std::snprintf(hash, sizeof hash, "%08x", unsigned(Fnv1a(name)));
    return (safe.empty() ? std::string("set") : safe) + "-" + hash;
}

LoadedSet LoadLevelSetBytes(const std::vector<uint8_t>& bytes, const std::string& path) {
    LoadedSet out;
    out.origin = path;
    out.name = CleanSetName(StemOf(path));
    const std::string text(bytes.begin(), bytes.end());
    const std::string ext = LowerExtension(path);
    // The order of these tests decides the format: content that opens like an LBreakout set wins
    // over a .dat extension, and whatever is left is parsed as level source, whatever its
    // extension.
    if (bytes.size() > kMaxSetFileBytes) {
        out.refusal = path + ": larger than a level set can be";
    } else if (ext == ".dat" && !LooksLikeLBreakout(text)) {
        out.format = SetFormat::levelFile;
        ReadLevelFileSet(bytes, out);
    } else if (LooksLikeLBreakout(text)) {
        out.format = SetFormat::lbreakout;
        ReadLBreakoutSet(text, out);
    } else {
        out.format = SetFormat::levelSource;
        ReadSourceSet(text, out);
    }
    if (out.name.empty()) out.name = "Unnamed";
    return out;
}

LoadedSet LoadLevelSet(const std::string& path) {
    std::error_code error;
    LoadedSet refused;
    refused.origin = path;
    refused.name = CleanSetName(StemOf(path));
    if (!fs::is_regular_file(path, error)) {
        refused.refusal = path + ": no such file";
        return refused;
    }
    const uintmax_t size = fs::file_size(path, error);
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (error || size > kMaxSetFileBytes) {
        refused.refusal = path + (error ? ": cannot be read" : ": larger than a level set can be");
        return refused;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // Read what is there now, whatever the size said a moment ago (the file may change).
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size));
    // Reaching the end early means the file shrank since its size was taken, which is accepted. A
    // stream that did not open fails without eof and is refused here.
    if (!in && !in.eof()) {
        refused.refusal = path + ": cannot be read";
        return refused;
    }
    // Drops the unread tail of the buffer if the file shrank; without this the set would end in
    // zero bytes.
    bytes.resize(size_t(in.gcount()));
    return LoadLevelSetBytes(bytes, path);
}

}  // namespace levels
