// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Reading level sources and level files from disk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level_data.h"

namespace levels {

/// Expands each argument: a folder gives its files ending in `extension` (every file when it
/// is empty) sorted by name, a file stands for itself. Missing paths and folders without such
/// files go to `errors`.
std::vector<std::string> ExpandSourcePaths(const std::vector<std::string>& args, std::vector<std::string>& errors,
                                           const std::string& extension = ".lvl");

/// Parses the source files in order into one level set.
bool LoadLevelSources(const std::vector<std::string>& files, LevelSet& set, std::vector<std::string>& errors);

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes);
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace levels
