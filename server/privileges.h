// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The server never runs as root: started as root it needs --user and becomes that user (its
// groups too) before it opens the database; without --user it refuses to start.
#pragma once

#include <string>

namespace scores {

/// Not root: nothing to do (true). Root: false with a message when `user` is empty, unknown
/// or root itself, or when the switch fails or could be undone; true once running as `user`.
bool GiveUpRoot(const std::string& user, std::string* message);

}  // namespace scores
