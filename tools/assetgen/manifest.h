// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The list of every file the game loads (tools/assetgen/manifest.txt).
#pragma once

#include <string>
#include <vector>

namespace ag {

struct ManifestEntry {
    std::string gamePath;  ///< as the program spells it: data\Sprite.x
    std::string maker;     ///< "assetgen", "audio" (sound folder) or "levelc"
};

/// Reads the manifest; throws std::runtime_error when it cannot.
std::vector<ManifestEntry> ReadManifest(const std::string& path);
/// The on-disk relative path of a game path: backslashes become slashes.
std::string DiskRelative(const std::string& gamePath);

}  // namespace ag
