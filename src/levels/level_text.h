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
/// `info`, when given, takes the file's `set` and `author` statements.
bool ParseLevelText(const std::string& text, const std::string& source, LevelSet& set, std::vector<std::string>& errors,
                    SetInfo* info = nullptr);

/// The `set` and `author` lines that open a set's source (none for an empty field).
std::string FormatSetInfo(const SetInfo& info);

/// One level as source text, block by block; parsing it gives back the same records.
std::string FormatLevel(const Level& level);

/// A number as the sources write it: the shortest decimal when the value is a double, or the
/// exact bits ("raw:SSEE:SIGNIFICAND" in hex) when it is not.
std::string FormatReal(Ext80 value);

}  // namespace levels
