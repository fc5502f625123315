// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Pieces of the playtest harness's dump, found by their keys, for the harness's tests.
#pragma once

#include <string>

/// The object a menu has in the dump's "menus" section (up to its first closing brace).
inline std::string MenuEntry(const std::string& dump, const std::string& menu) {
    const size_t menus = dump.find("\"menus\": {");
    if (menus == std::string::npos) return {};
    const size_t at = dump.find("\"" + menu + "\": {", menus);
    if (at == std::string::npos) return {};
    return dump.substr(at, dump.find('}', at) - at);
}
