// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Texture packs: image N of a pack file as an engine texture.
//
// A pack starts with an index of 8-byte entries (offset, size: unsigned 32-bit little-endian,
// the offset counted from the start of the file), entry N describing image N, followed by the
// images themselves, each a complete image file.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/engine.h"

/// Largest pack read (ours are about 1 MiB); a bigger one is refused unread.
constexpr uint64_t kMaxPackFileBytes = uint64_t(64) << 20;

/// The bytes of image `index` of the pack at `path` (a game path). False, with one warning,
/// when the pack cannot be read or its entry or image lies past the end of the file.
bool ReadPackImage(const char* path, uint16_t index, std::vector<uint8_t>* out);
/// Texture of image `index` of the pack at `path` (a game path), created with
/// iTextureCreateFromMemory(..., imageNumber). 0 when the pack cannot be opened or the image
/// lies outside the file. Allowed while the engine is open; start-up and level build only
/// (it reads the file and allocates).
iHandle LoadPackedTexture(const char* path, uint16_t index, int32_t imageNumber);
/// iMeshShow on the mesh the object keeps in its first field.
template <class T>
void ShowObjectMesh(const T& object) {
    iMeshShow(object.Mesh);
}
