// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The file checks parse each file with the same loaders the drawing backends use, so a file
// that the headless run accepts is one the renderer can draw.
#include "engine/loaders/validate.h"

#include "engine/loaders/file_bytes.h"
#include "engine/loaders/font_loader.h"
#include "engine/loaders/image_loader.h"
#include "engine/loaders/mesh_loader.h"
#include "engine/loaders/sound_loader.h"

namespace engine {

bool ValidateMeshFile(const std::string& path, int* parts) {
    MeshData mesh;
    std::string error;
    bool ok = LoadMeshFile(path, &mesh, &error);
    if (parts) *parts = ok ? int(mesh.parts.size()) : 0;
    return ok;
}

bool ValidateSkinMeshFile(const std::string& path) {
    SkinMeshData skin;
    std::string error;
    return LoadSkinMeshFile(path, &skin, &error);
}

bool ValidateImageFile(const std::string& path) {
    ImageData image;
    std::string error;
    return LoadImageFile(path, &image, &error);
}

bool ValidateImageMemory(const void* data, size_t size) {
    ImageData image;
    std::string error;
    return DecodeImage(static_cast<const uint8_t*>(data), size, &image, &error);
}

bool ValidateFontFile(const std::string& path) {
    FontData font;
    std::string error;
    return LoadFontFile(path, &font, &error);
}

bool ValidateSoundFile(const std::string& path) {
    WaveInfo info;
    std::string error;
    return CheckWaveFile(path, &info, &error);
}

}  // namespace engine
