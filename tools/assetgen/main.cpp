// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// assetgen <outdir>: writes the game's data folder (and, through the audio generator, its
// sound folder) under <outdir>. The same sources give byte-identical files.
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <string>

#include "audio.h"
#include "fonts.h"
#include "generators.h"
#include "manifest.h"
#include "packs.h"

// Runs all generators into one output folder, then checks the result against the manifest. The
// data generators share one Output, whose list of written paths drives the check, while the audio
// generator gets its own folder and reports by return value. A wrong argument count exits with 2,
// and a failed step, a missing file or an exception with 1.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: assetgen <outdir>\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const std::string root = argv[1];
    try {
        ag::Output out(root);
        ag::GenerateMenuMeshes(out);
        ag::GenerateMenuTextures(out);
        ag::GenerateFonts(out);
        ag::GeneratePacks(out);
        ag::GenerateHelpPages(out);
        ag::GenerateFieldMeshes(out);
        ag::GenerateBatMeshes(out);
        ag::GenerateMonsters(out);
        ag::GenerateShapes(out);
        ag::GenerateFieldTextures(out);
        ag::GenerateDesktopIcon(out);
        if (!GenerateAudio((std::filesystem::path(root) / "sound").string())) {
            std::fprintf(stderr, "assetgen: the sounds could not be written\n");
            return 1;
        }

        // Every data file the game loads must have been made here.
        std::set<std::string> written(out.Written().begin(), out.Written().end());
        // Counted instead of stopping at the first, so one run names every missing file.
        int missing = 0;
        for (const auto& e : ag::ReadManifest(BM_ASSET_MANIFEST)) {
            // Entries of other makers, such as the sounds, are not expected in this list.
            if (e.maker != "assetgen") continue;
            // An exact text match: generators have to use the manifest's spelling, including case
            // and backslashes.
            if (!written.count(e.gamePath)) {
                std::fprintf(stderr, "assetgen: not made: %s\n", e.gamePath.c_str());
                ++missing;
            }
        }
        if (missing) return 1;

        uintmax_t bytes = 0;
        // Adds up whatever lies under data, including files from earlier runs, while the printed
        // count covers this run's list.
        for (const auto& p : std::filesystem::recursive_directory_iterator(std::filesystem::path(root) / "data"))
            if (p.is_regular_file()) bytes += p.file_size();
        const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("assetgen: %zu data files, %.1f MB in data/, %.1f s\n", out.Written().size(), bytes / 1e6, secs);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
