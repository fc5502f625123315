// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The playtest harness's script parser on arbitrary text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "playtest/script.h"

// Aborts when ParseScript accepts a text but returns actions whose frames go backwards; refused
// text passes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<ScriptAction> actions;
    std::string error;
    if (ParseScript(std::string(reinterpret_cast<const char*>(data), size), &actions, &error)) {
        // Equal frames may follow each other: 5, 5, 9 passes, 5, 4 aborts. Starting at 1 leaves
        // empty and one-action scripts nothing to compare.
        for (size_t i = 1; i < actions.size(); ++i)
            if (actions[i].frame < actions[i - 1].frame) std::abort();
    }
    return 0;
}
