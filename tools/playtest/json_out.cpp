// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "playtest/json_out.h"

#include <charconv>
#include <cmath>
#include <cstdio>

// Builds a JSON document in one growing string. Each value and each Begin first goes through
// Prefix, which reads the stack of flags in first_ to decide on comma, line break and key; each
// End pops that stack. The stack's size is also the nesting depth, two spaces a level, so the
// caller must pair every Begin with its End.
void JsonOut::Indent() {
    text_ += '\n';
    text_.append(first_.size() * 2, ' ');
}

void JsonOut::Prefix(const char* key) {
    // At the top level the stack is empty, so the outermost value gets no comma or line break.
    if (!first_.empty()) {
        if (!first_.back()) text_ += ',';
        first_.back() = false;
        Indent();
    }
    if (key != nullptr) {
        Quoted(key);
        text_ += ": ";
    }
}

void JsonOut::Quoted(const std::string& value) {
    text_ += '"';
    for (unsigned char c : value) {
        switch (c) {
            case '"': text_ += "\\\""; break;
            case '\\': text_ += "\\\\"; break;
            case '\n': text_ += "\\n"; break;
            case '\t': text_ += "\\t"; break;
            default:
                if (c < 0x20 || c >= 0x7f) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c));
                    text_ += escaped;
                } else {
                    text_ += char(c);
                }
        }
    }
    text_ += '"';
}

void JsonOut::BeginObject(const char* key) {
    // Before the push: comma and indent belong to the enclosing container.
    Prefix(key);
    text_ += '{';
    first_.push_back(true);
}

void JsonOut::EndObject() {
    const bool empty = first_.back();
    first_.pop_back();
    // After the pop, so the brace aligns with its opening line; an empty object stays {}.
    if (!empty) Indent();
    text_ += '}';
    if (first_.empty()) text_ += '\n';
}

void JsonOut::BeginArray(const char* key) {
    Prefix(key);
    text_ += '[';
    first_.push_back(true);
}

void JsonOut::EndArray() {
    const bool empty = first_.back();
    first_.pop_back();
    if (!empty) Indent();
    text_ += ']';
    if (first_.empty()) text_ += '\n';
}

void JsonOut::Int(const char* key, long long value) {
    Prefix(key);
    text_ += std::to_string(value);
}

void JsonOut::Number(const char* key, long double value) {
    Prefix(key);
    if (!std::isfinite(value)) {
        text_ += "null";
        return;
    }
    char buffer[48];
    // 17 significant digits bring back any double exactly.
    std::snprintf(buffer, sizeof buffer, "%.17Lg", value);
    text_ += buffer;
}

void JsonOut::Float(const char* key, float value) {
    Prefix(key);
    if (!std::isfinite(value)) {
        text_ += "null";
        return;
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating null, so result.ptr marks the end.
    text_.append(buffer, result.ptr);
}

void JsonOut::Bool(const char* key, bool value) {
    Prefix(key);
    text_ += value ? "true" : "false";
}

void JsonOut::String(const char* key, const std::string& value) {
    Prefix(key);
    Quoted(value);
}

void JsonOut::Null(const char* key) {
    Prefix(key);
    text_ += "null";
}
