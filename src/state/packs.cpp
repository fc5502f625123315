// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Texture packs. The file is opened for each image, its index entry and image read with two
// seeks; the image buffer lives only for the engine call (the engine copies it).
#include "state/packs.h"

#include <unistd.h>

#include <cerrno>

#include "platform/log.h"
#include "platform/platform.h"

namespace {

uint32_t ReadLe32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

/// Reads `size` bytes at `offset`; false on an error or a short read.
bool ReadAt(int fd, uint64_t offset, uint8_t* out, size_t size) {
    while (size > 0) {
        const ssize_t n = pread(fd, out, size, off_t(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        out += n;
        offset += uint64_t(n);
        size -= size_t(n);
    }
    return true;
}

/// The part of ReadPackImage that has the pack open (`fd`, `fileSize` bytes).
bool ReadOpenPack(int fd, uint64_t fileSize, const char* path, uint16_t index, std::vector<uint8_t>* out) {
    // Everything below is checked against the real size: a truncated or damaged pack gives
    // no texture rather than whatever bytes lie past its end.
    const uint64_t entryAt = uint64_t(index) * 8;
    if (entryAt + 8 > fileSize) {
        platform::LogWarning("texture pack %s has no index entry for image %u", path, unsigned(index));
        return false;
    }
    unsigned char entry[8];
    if (!ReadAt(fd, entryAt, entry, 8)) {
        platform::LogWarning("texture pack %s cannot be read", path);
        return false;
    }
    const uint64_t offset = ReadLe32(entry);
    const uint64_t size = ReadLe32(entry + 4);
    if (offset + size > fileSize) {
        platform::LogWarning("texture pack %s: image %u lies past the end of the file", path, unsigned(index));
        return false;
    }
    out->resize(size_t(size));
    if (size > 0 && !ReadAt(fd, offset, out->data(), size_t(size))) {
        platform::LogWarning("texture pack %s cannot be read", path);
        out->clear();
        return false;
    }
    return true;
}

}  // namespace

bool ReadPackImage(const char* path, uint16_t index, std::vector<uint8_t>* out) {
    out->clear();
    uint64_t fileSize = 0;
    std::string problem;
    const int fd = platform::OpenRegularFile(platform::ResolvePath(path), kMaxPackFileBytes, &fileSize, &problem);
    if (fd < 0) {
        platform::LogWarning("texture pack %s %s", path, problem.c_str());
        return false;
    }
    const bool read = ReadOpenPack(fd, fileSize, path, index, out);
    close(fd);
    return read;
}

iHandle LoadPackedTexture(const char* path, uint16_t index, int32_t imageNumber) {
    std::vector<uint8_t> image;
    if (!ReadPackImage(path, index, &image)) return 0;
    return iTextureCreateFromMemory(image.data(), int32_t(image.size()), imageNumber);
}
