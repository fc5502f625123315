// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "lbreakout.h"

namespace levels {

bool ImportLBreakout(const std::string&, const std::string& source, LevelSet&, SetInfo&,
                     std::vector<std::string>& errors) {
    errors.push_back(source + ":1: LBreakout level sets are not read yet");
    return false;
}

}  // namespace levels
