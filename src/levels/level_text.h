// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The readable level sources (docs/levels.md): parsing them and writing them back.
#pragma once

#include <string>
#include <vector>

#include "level_data.h"

namespace levels {

/// Parses one source file and appends its levels to `set`. Faults go to `errors` as
/// "source:line: message"; returns false when there was any.
bool ParseLevelText(const std::string& text, const std::string& source, LevelSet& set,
                    std::vector<std::string>& errors);

/// One level as source text, block by block; parsing it gives back the same records.
std::string FormatLevel(const Level& level);

/// A number as the sources write it: the shortest decimal when the value is a double, or the
/// exact bits ("raw:SSEE:SIGNIFICAND" in hex) when it is not.
std::string FormatReal(Ext80 value);

}  // namespace levels
