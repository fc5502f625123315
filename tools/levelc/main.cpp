// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// levelc: the level compiler.
//   levelc compile <folders or .lvl files> -o Levels.dat   check, then write the level file
//   levelc decompile Levels.dat -o <folder>                 one .lvl source per level
//   levelc check <folders, .lvl files or a .dat file>      fairness and sanity report
//   levelc import-lbreakout [--check] <set files or folders> [-o <folder>]
//                                                           LBreakout sets to .lvl sources
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "import_lbreakout.h"
#include "levels/level_binary.h"
#include "levels/level_check.h"
#include "levels/level_sources.h"
#include "levels/level_text.h"

using namespace levels;

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: levelc compile <folders or .lvl files> -o <Levels.dat>\n"
                 "       levelc decompile <Levels.dat> -o <folder>\n"
                 "       levelc check <folders, .lvl files or a level file>\n"
                 "       levelc import-lbreakout [--check] <set files or folders> [-o <folder>]\n");
    return 2;
}

// The result doubles as the exit status: an empty list prints nothing and gives 0, so a caller can
// return it without testing first.
int PrintErrors(const std::vector<std::string>& errors) {
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    return errors.empty() ? 0 : 1;
}

bool IsLevelFile(const std::string& path) {
    // The comparison is case-sensitive, so "a.DAT" counts as a source path, and so does a folder
    // named "a.dat".
    return std::filesystem::path(path).extension() == ".dat" && std::filesystem::is_regular_file(path);
}

// Level sources or one binary level file, as the arguments name them.
bool LoadAny(const std::vector<std::string>& inputs, LevelSet& set, std::vector<std::string>& errors) {
    // Only a lone argument can be the binary file; next to a second argument, a .dat path goes
    // through the source expansion below.
    if (inputs.size() == 1 && IsLevelFile(inputs[0])) {
        std::vector<uint8_t> bytes;
        std::string error;
        if (!ReadFileBytes(inputs[0], bytes))
            error = "cannot read";
        else
            DecodeLevelFile(bytes, set, error);
        // The text decides the outcome here: an empty string means the set was loaded.
        if (!error.empty()) errors.push_back(inputs[0] + ": " + error);
        for (Level& l : set) l.source = inputs[0];
        return error.empty();
    }
    const std::vector<std::string> files = ExpandSourcePaths(inputs, errors);
    // Loading runs even after the expansion reported errors, so one run can list the messages of
    // both steps; errors from either make the result false.
    return LoadLevelSources(files, set, errors) && errors.empty();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string command = argv[1];
    std::vector<std::string> inputs;
    std::string output;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-o") {
            // A trailing "-o" has no value to take and ends in the usage text; with several, the
            // last one wins.
            if (++i >= argc) return Usage();
            output = argv[i];
        } else {
            inputs.push_back(arg);
        }
    }
    if (inputs.empty()) return Usage();
    std::vector<std::string> errors;

    if (command == "check") {
        LevelSet set;
        if (!LoadAny(inputs, set, errors)) return PrintErrors(errors);
        const int rc = PrintErrors(CheckLevelSet(set));
        if (rc == 0) std::printf("%zu levels, all fair\n", set.size());
        return rc;
    }
    if (command == "import-lbreakout") return ImportLBreakoutCommand(inputs, output);
    if (command == "compile") {
        if (output.empty()) return Usage();
        LevelSet set;
        if (!LoadAny(inputs, set, errors)) return PrintErrors(errors);
        // Stops before the output is opened for writing, so an existing level file is left as it
        // was.
        if (set.empty()) return PrintErrors({"no levels to compile"});
        if (!WriteFileBytes(output, EncodeLevelFile(set))) return PrintErrors({output + ": cannot write"});
        return 0;
    }
    if (command == "decompile") {
        if (output.empty() || inputs.size() != 1) return Usage();
        std::vector<uint8_t> bytes;
        if (!ReadFileBytes(inputs[0], bytes)) return PrintErrors({inputs[0] + ": cannot read"});
        LevelSet set;
        std::string error;
        if (!DecodeLevelFile(bytes, set, error)) return PrintErrors({inputs[0] + ": " + error});
        std::error_code ec;
        // Passing ec keeps a failure from throwing; the loop below still tries each file.
        std::filesystem::create_directories(output, ec);
        for (size_t i = 0; i < set.size(); ++i) {
            char name[32];
            // Names count from 1: index 0 gives "/level001.lvl". Three digits are a minimum, so
            // index 999 gives "/level1000.lvl"; even a 20-digit number fits the 32 bytes.
            std::snprintf(name, sizeof name, "/level%03zu.lvl", i + 1);
            const std::string text = FormatLevel(set[i]);
            // A failed write is noted and the loop goes on, so the rest of the levels still come
            // out and the status becomes 1.
            if (!WriteFileBytes(output + name, std::vector<uint8_t>(text.begin(), text.end())))
                errors.push_back(output + name + ": cannot write");
        }
        return PrintErrors(errors);
    }
    return Usage();
}
