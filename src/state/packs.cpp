// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Texture packs. The file is opened for each image, its index entry and image read with two
// seeks; the image buffer lives only for the engine call (the engine copies it).
#include "state/packs.h"

#include <fstream>

#include "platform/log.h"
#include "platform/platform.h"

namespace {

uint32_t ReadLe32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace

bool ReadPackImage(const char* path, uint16_t index, std::vector<uint8_t>* out) {
    out->clear();
    const std::string resolved = platform::ResolvePath(path);
    std::ifstream file(resolved, std::ios::binary);
    if (!file) {
        platform::LogWarning("texture pack %s cannot be opened", path);
        return false;
    }
    file.seekg(0, std::ios::end);
    const std::streamoff fileSize = file.tellg();
    if (fileSize < 0) {
        platform::LogWarning("texture pack %s cannot be read", path);
        return false;
    }
    // Everything below is checked against the real size: a truncated or damaged pack gives
    // no texture rather than whatever bytes lie past its end.
    const uint64_t entryAt = uint64_t(index) * 8;
    if (entryAt + 8 > uint64_t(fileSize)) {
        platform::LogWarning("texture pack %s has no index entry for image %u", path, unsigned(index));
        return false;
    }
    unsigned char entry[8];
    file.seekg(std::streamoff(entryAt));
    if (!file.read(reinterpret_cast<char*>(entry), 8)) {
        platform::LogWarning("texture pack %s cannot be read", path);
        return false;
    }
    const uint64_t offset = ReadLe32(entry);
    const uint64_t size = ReadLe32(entry + 4);
    if (offset + size > uint64_t(fileSize)) {
        platform::LogWarning("texture pack %s: image %u lies past the end of the file", path,
                             unsigned(index));
        return false;
    }
    out->resize(size_t(size));
    file.seekg(std::streamoff(offset));
    if (size > 0 && !file.read(reinterpret_cast<char*>(out->data()), std::streamsize(size))) {
        platform::LogWarning("texture pack %s cannot be read", path);
        out->clear();
        return false;
    }
    return true;
}

iHandle LoadPackedTexture(const char* path, uint16_t index, int32_t imageNumber) {
    std::vector<uint8_t> image;
    if (!ReadPackImage(path, index, &image)) return 0;
    return iTextureCreateFromMemory(image.data(), int32_t(image.size()), imageNumber);
}
