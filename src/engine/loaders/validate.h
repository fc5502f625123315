// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// File checks shared by every backend: a file is opened and parsed the same way whether the
// engine draws or not. Each answers false (the caller warns once) when the file is missing
// or broken.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

/// A mesh file; *parts receives its number of meshes (file order) when not null.
bool ValidateMeshFile(const std::string& path, int* parts);
bool ValidateSkinMeshFile(const std::string& path);
bool ValidateImageFile(const std::string& path);
bool ValidateImageMemory(const void* data, size_t size);
bool ValidateFontFile(const std::string& path);
bool ValidateSoundFile(const std::string& path);

}  // namespace engine
