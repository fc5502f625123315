// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Where the generator writes: game paths ("data\Sprite.x") mapped under one output folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ag {

/// Collects the files of one run. Paths are game paths with backslashes; on disk they become
/// <root>/data/Sprite.x. Folders are made as needed.
class Output {
public:
    explicit Output(std::string root) : root_(std::move(root)) {}
    /// The file path on disk for a game path (its folder is created).
    std::string DiskPath(const std::string& gamePath);
    /// Writes bytes to a game path; throws std::runtime_error when it cannot.
    void Write(const std::string& gamePath, const std::vector<uint8_t>& bytes);
    void Write(const std::string& gamePath, const std::string& text);
    /// Game paths written so far, in order.
    const std::vector<std::string>& Written() const { return written_; }
    const std::string& Root() const { return root_; }

private:
    std::string root_;
    std::vector<std::string> written_;
};

}  // namespace ag
