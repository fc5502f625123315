// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// A small JSON writer for the playtest dumps: objects, arrays, numbers, strings, booleans.
// Keys are given with each value inside an object and left null inside an array.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class JsonOut {
public:
    void BeginObject(const char* key = nullptr);
    void EndObject();
    void BeginArray(const char* key = nullptr);
    void EndArray();
    void Int(const char* key, long long value);
    /// Non-finite values are written as null.
    void Number(const char* key, long double value);
    /// The shortest text that reads back as the same float (0.7f is written 0.7); non-finite
    /// values are written as null.
    void Float(const char* key, float value);
    void Bool(const char* key, bool value);
    /// 8-bit text; bytes above 127 are written as the characters U+0080..U+00FF.
    void String(const char* key, const std::string& value);
    void Null(const char* key);

    /// The document so far (complete once every Begin has its End).
    const std::string& Text() const { return text_; }

private:
    void Prefix(const char* key);
    void Indent();
    void Quoted(const std::string& value);

    std::string text_;
    std::vector<bool> first_;  ///< per open container: nothing written in it yet
};
