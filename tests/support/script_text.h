// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// A harness script written out as text in a test, parsed; a line the parser refuses fails the
// test with the parser's reason.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "playtest/script.h"

inline std::vector<ScriptAction> Script(const std::string& text) {
    std::vector<ScriptAction> actions;
    std::string why;
    EXPECT_TRUE(ParseScript(text, &actions, &why)) << why;
    return actions;
}
