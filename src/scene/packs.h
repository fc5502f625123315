// Texture packs: image N of a pack file as an engine texture.
#pragma once

#include <cstdint>

#include "engine/engine.h"

/// Texture of image `index` of the pack at `path` (a game path), created with
/// iTextureCreateFromMemory(..., imageNumber). 0 when the pack cannot be opened or the image
/// lies outside the file.
iHandle LoadPackedTexture(const char* path, uint16_t index, int32_t imageNumber);
/// iMeshShow on the mesh the object keeps in its first field.
template <class T>
void ShowObjectMesh(const T& object) { iMeshShow(object.Mesh); }
