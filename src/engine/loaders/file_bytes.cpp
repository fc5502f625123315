/*
 * Reads files whole through the platform layer, then lets loaders walk the bytes with a
 * little-endian cursor whose typed reads all pass through Bytes, the one place that checks bounds
 * and moves the position.
 */
#include "engine/loaders/file_bytes.h"

#include <cstring>

#include "platform/platform.h"

namespace engine {

bool ReadFileBytes(const std::string& path, uint64_t maxBytes, std::vector<uint8_t>* out, std::string* error) {
    std::string problem;
    if (platform::ReadFile(path, maxBytes, out, &problem)) return true;
    *error = "cannot read the file: it " + problem;
    return false;
}

bool ByteReader::Bytes(size_t n, const uint8_t** at) {
    // Compared by subtraction, since pos_ + n could wrap for a huge n; on failure neither the
    // position nor *at changes.
    if (n > size_ - pos_) return false;
    *at = data_ + pos_;
    pos_ += n;
    return true;
}

bool ByteReader::Skip(size_t n) {
    const uint8_t* at;
    return Bytes(n, &at);
}

bool ByteReader::U16(uint16_t* v) {
    const uint8_t* p;
    if (!Bytes(2, &p)) return false;
    *v = uint16_t(p[0] | (p[1] << 8));
    return true;
}

bool ByteReader::U32(uint32_t* v) {
    const uint8_t* p;
    if (!Bytes(4, &p)) return false;
    *v = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
    return true;
}

bool ByteReader::F32(float* v) {
    uint32_t bits;
    if (!U32(&bits)) return false;
    std::memcpy(v, &bits, 4);
    return true;
}

}  // namespace engine
