// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// levelc import-lbreakout: LBreakout level set files to our level sources.
#pragma once

#include <string>
#include <vector>

/// `inputs` are set files or folders of them (each regular file in a folder, sorted by name);
/// "--check" among them also runs the fairness check and prints how many levels fail for each
/// reason. Writes one .lvl per set into `output` (none when it is empty); returns the exit status.
int ImportLBreakoutCommand(const std::vector<std::string>& inputs, const std::string& output);
