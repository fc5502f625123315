// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "import_lbreakout.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "levels/lbreakout.h"
#include "levels/level_check.h"
#include "levels/level_rows.h"
#include "levels/level_sources.h"
#include "levels/level_text.h"

using namespace levels;

namespace {

// The problems the fairness check reports, by a phrase of each message.
constexpr const char* kReasons[] = {
    "no ball can reach", "no breakable block", "more than",   "reaches into a side wall", "outside the block band",
    "overlaps",          "is not 1 (cube)",    "is not 1..8", "not a finite position",    "duration",
};

// Returns the first phrase of kReasons found in the message, so the table's order decides when a
// message contains two. The phrases must follow the wording of CheckLevel's messages: a reworded
// one drops into "other" without an error.
std::string ReasonOf(const std::string& problem) {
    for (const char* r : kReasons)
        if (problem.find(r) != std::string::npos) return r;
    return "other";
}

// A file name from the set's name: letters, digits, '-' and '_' (anything else becomes '_'),
// numbered when two sets share one.
std::string FileNameOf(const std::string& name, std::set<std::string>& taken) {
    std::string base;
    // The cast matters, since isalnum is undefined for negative values and bytes above 127 may be
    // negative as char. "My Set!" becomes "My_Set_".
    for (const char c : name) base += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    if (base.empty()) base = "set";
    std::string file = base + ".lvl";
    // insert reports false for a name already in `taken`, so three sets called "set" become
    // set.lvl, set-2.lvl and set-3.lvl. Only names given out through `taken` are compared, not
    // files already on disk.
    for (int n = 2; !taken.insert(file).second; ++n) file = base + "-" + std::to_string(n) + ".lvl";
    return file;
}

std::string SourceText(const std::string& file, const SetInfo& info, const LevelSet& levels) {
    std::string text = "# Imported by levelc from the LBreakout level set " +
                       std::filesystem::path(file).filename().string() +
                       ";\n# the levels are their authors' work, under that set's licence.\n" + FormatSetInfo(info);
    for (const Level& level : levels) {
        text += "\n";
        std::string rows;
        // The spacing 8 is tried first, and 7 only if that gave no text. A level that fits neither
        // grid is written by FormatLevel instead.
        for (const double dz : {8.0, 7.0})
            if (rows.empty()) rows = FormatLevelRows(level, RowGrid{14, 8, dz, 45});
        text += rows.empty() ? FormatLevel(level) : rows;
    }
    return text;
}

// One level can count under several reasons, so the numbers in `failing` may add up to more than
// the levels that are not fair.
struct Totals {
    size_t sets = 0, levels = 0, fair = 0;
    std::map<std::string, int> failing;  // levels per reason
};

void CheckSet(const LevelSet& set, Totals& totals) {
    for (size_t i = 0; i < set.size(); ++i) {
        const std::vector<std::string> problems = CheckLevel(set[i], static_cast<int>(i + 1));
        // A set, so that each reason counts once per level: three overlaps add 1 to "overlaps",
        // while an overlap and a bad duration add 1 to each.
        std::set<std::string> reasons;
        for (const std::string& p : problems) reasons.insert(ReasonOf(p));
        for (const std::string& r : reasons) ++totals.failing[r];
        totals.fair += problems.empty();
    }
}

}  // namespace

int ImportLBreakoutCommand(const std::vector<std::string>& args, const std::string& output) {
    std::vector<std::string> inputs;
    const bool check = std::count(args.begin(), args.end(), "--check") > 0;
    // The flag may stand anywhere among the arguments and must not reach ExpandSourcePaths as a
    // path.
    std::copy_if(args.begin(), args.end(), std::back_inserter(inputs), [](const auto& a) { return a != "--check"; });
    std::vector<std::string> errors;
    const std::vector<std::string> files = ExpandSourcePaths(inputs, errors, "");
    // An empty `output` means that nothing is written; the sets are still imported, counted and,
    // if asked, checked.
    if (!output.empty()) std::filesystem::create_directories(output);
    std::set<std::string> taken;
    Totals totals;
    LBreakoutFits fits;
    for (const std::string& file : files) {
        std::vector<uint8_t> bytes;
        if (!ReadFileBytes(file, bytes)) {
            errors.push_back(file + ": cannot read");
            continue;
        }
        LevelSet set;
        SetInfo info;
        // A file that cannot be imported is left out of the totals and the loop goes on. `errors`
        // and `fits` are handed to every call, so they gather results over the whole run.
        if (!ImportLBreakout(std::string(bytes.begin(), bytes.end()), file, set, info, errors, fits)) continue;
        ++totals.sets;
        totals.levels += set.size();
        if (check) CheckSet(set, totals);
        if (output.empty()) continue;
        const std::string path = output + "/" + FileNameOf(info.name, taken);
        const std::string text = SourceText(file, info, set);
        if (!WriteFileBytes(path, std::vector<uint8_t>(text.begin(), text.end())))
            errors.push_back(path + ": cannot write");
        else
            std::printf("%s: %zu levels by %s\n", path.c_str(), set.size(), info.author.c_str());
    }
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    std::printf(
        "%zu sets, %zu levels: %d as drawn, %d with rows merged (%d of them dropping no brick, %d bricks "
        "dropped in all; %d where bricks won over walls); %d with a door cut into their walls (%d blocks)\n",
        totals.sets, totals.levels, fits.asDrawn, fits.merged, fits.mergedLossless, fits.cellsLost, fits.bricksWon,
        fits.withDoors, fits.doorCells);
    if (check) {
        // Cannot wrap below zero: with --check every counted set goes through CheckSet, which adds
        // at most 1 to `fair` per level.
        std::printf("%zu levels fair, %zu not\n", totals.fair, totals.levels - totals.fair);
        for (const auto& [reason, n] : totals.failing) std::printf("  %5d  %s\n", n, reason.c_str());
    }
    // Any error gives 1, even if other sets were written. Unfair levels do so only with --check;
    // with no levels and no errors, 0 == 0 holds and the result is 0.
    return errors.empty() && (!check || totals.fair == totals.levels) ? 0 : 1;
}
