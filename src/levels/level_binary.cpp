// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "level_binary.h"

namespace levels {
namespace {

// The cast to unsigned lets the shifts work on the two's complement bits, so -1 goes out as four
// bytes of 0xFF.
void PutI32(std::vector<uint8_t>& out, int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

// Overwrites four bytes that must already be there, unlike PutI32, which appends.
void SetU32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

void PutExt(std::vector<uint8_t>& out, Ext80 v) {
    const auto bytes = ToBytes(v);
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// Each byte is widened to unsigned before its shift, since a top byte of 0x80 or more shifted by
// 24 would overflow a signed int.
int32_t GetI32(const uint8_t* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

}  // namespace

std::vector<uint8_t> EncodeLevelFile(const LevelSet& set) {
    // The count, then the offset table, both filled in place.
    std::vector<uint8_t> out(4 + 4 * set.size(), 0);
    SetU32(out, 0, static_cast<uint32_t>(set.size()));
    for (size_t n = 0; n < set.size(); ++n) {
        // The list starts at the current end of the output, so its offset is taken before any
        // record is appended. The count fills the first four bytes, which puts the first level's
        // offset at byte 4 and the third's at byte 12.
        SetU32(out, 4 * (n + 1), static_cast<uint32_t>(out.size()));
        for (const Block& b : set[n].blocks) {
            PutI32(out, b.kind);
            PutI32(out, b.material);
            PutExt(out, b.x);
            PutExt(out, b.z);
            PutI32(out, static_cast<int32_t>(b.path.size()));
            for (const PathPoint& p : b.path) {
                PutExt(out, p.x);
                PutExt(out, p.z);
                PutExt(out, p.duration);
            }
        }
        PutI32(out, kEndOfList);
        // Pads the end marker with 28 zero bytes to a whole record, because the decoder wants 32
        // bytes left in the file before it looks at the kind.
        out.resize(out.size() + kBlockRecordBytes - 4, 0);
    }
    return out;
}

// On failure the set keeps the levels completed before the fault and the one being read is
// dropped.
bool DecodeLevelFile(const std::vector<uint8_t>& bytes, LevelSet& set, std::string& error) {
    set.clear();
    const size_t size = bytes.size();
    if (size < 4) {
        error = "file too short for the level count";
        return false;
    }
    const int32_t count = GetI32(bytes.data());
    // Summed in 64 bits so that a huge count cannot wrap; a count of 3 needs at least 16 bytes.
    if (count < 0 || 4 + 4 * static_cast<uint64_t>(count) > size) {
        error = "level count " + std::to_string(count) + " does not fit the file";
        return false;
    }
    for (int32_t n = 1; n <= count; ++n) {
        Level level;
        level.title = "Level " + std::to_string(n);
        // Going through uint32_t keeps offsets of 2 GiB and more from turning negative.
        const int64_t offset = static_cast<uint32_t>(GetI32(bytes.data() + 4 * n));
        size_t pos = static_cast<size_t>(offset);
        const std::string where = "level " + std::to_string(n) + ": ";
        for (;;) {
            if (pos + kBlockRecordBytes > size) {
                error = where + "block list runs past the end of the file";
                return false;
            }
            const uint8_t* r = bytes.data() + pos;
            Block b;
            b.kind = GetI32(r);
            if (b.kind == kEndOfList) break;
            b.material = GetI32(r + 4);
            b.x = FromBytes(r + 8);
            b.z = FromBytes(r + 18);
            const int32_t pathCount = GetI32(r + 28);
            pos += kBlockRecordBytes;
            // The whole path is checked before its first point is read: 2 points need 60 bytes
            // after the record.
            if (pathCount < 0 || pos + static_cast<uint64_t>(pathCount) * kPathPointBytes > size) {
                error = where + "path of " + std::to_string(pathCount) + " points does not fit the file";
                return false;
            }
            for (int32_t i = 0; i < pathCount; ++i) {
                const uint8_t* p = bytes.data() + pos;
                b.path.push_back(PathPoint{FromBytes(p), FromBytes(p + 10), FromBytes(p + 20)});
                pos += kPathPointBytes;
            }
            level.blocks.push_back(std::move(b));
        }
        set.push_back(std::move(level));
    }
    return true;
}

}  // namespace levels
