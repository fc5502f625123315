// Whole-file reads for the loaders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Reads the whole regular file at `path`, one of at most `maxBytes` (the most a file of the
/// loader's kind can sanely be). False, with why in `error` ("cannot read the file: is a
/// FIFO, not a regular file"), when it is missing, special, too large or unreadable.
bool ReadFileBytes(const std::string& path, uint64_t maxBytes, std::vector<uint8_t>* out, std::string* error);

/// Little-endian readers over a byte range; each returns false when the range is too short.
class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool U16(uint16_t* v);
    bool U32(uint32_t* v);
    bool F32(float* v);
    bool Bytes(size_t n, const uint8_t** at);
    bool Skip(size_t n);
    size_t Offset() const { return pos_; }
    size_t Remaining() const { return size_ - pos_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

}  // namespace engine
