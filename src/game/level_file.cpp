// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "game/internal/level_file.h"

#include <cmath>
#include <cstdio>

#include "game/internal/extended.h"

namespace {

// Turns the bytes of a level file into block records and path points, checking each offset and
// count against the bytes left before using it. ParseLevel finds the level through the offset
// table, then walks its variable-length records until the terminator or the first bad one.
// Failures go through Fail, which notes the reason and the byte offset and keeps the blocks
// already read. Integers are put together byte by byte, so neither alignment nor the machine's
// byte order matters.
int32_t ReadInt32(const uint8_t* p) {
    const uint32_t v = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
    return static_cast<int32_t>(v);
}

// Formats must use %lld, since both numbers are passed as long long. A format with one placeholder
// ignores b, and text beyond 159 characters is cut off.
std::string Describe(const char* format, long long a, long long b = 0) {
    char text[160];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// Returns false so that a caller can record the problem and leave in one statement.
bool Fail(TParsedLevel* out, size_t offset, std::string problem) {
    out->Problem = std::move(problem);
    out->ProblemOffset = offset;
    return false;
}

}  // namespace

int32_t LevelFileCount(const std::vector<uint8_t>& file) {
    if (file.size() < 4) return -1;
    return ReadInt32(file.data());
}

bool ParseLevel(const std::vector<uint8_t>& file, int32_t level, TParsedLevel* out) {
    // A result object may be reused, so whatever an earlier call left in it goes first.
    out->Blocks.clear();
    out->Points.clear();
    out->Problem.clear();
    out->ProblemOffset = 0;

    const size_t size = file.size();
    const uint8_t* data = file.data();
    const int32_t count = LevelFileCount(file);
    if (count < 0) return Fail(out, 0, "the file is too short to hold a level count");
    if (level < 1 || level > count)
        return Fail(out, 0, Describe("level number %lld is outside the file's %lld levels", level, count));

    // The count fills bytes 0 to 3, so level 1 has its entry at byte 4 and level 3 at byte 12. The
    // count itself may be wrong, hence the check against the file size.
    const size_t entry = 4 * size_t(level);
    if (entry + 4 > size) return Fail(out, entry, "the level offset table ends before this level's entry");
    const int32_t start = ReadInt32(data + entry);
    if (start < 0 || size_t(start) >= size)
        return Fail(
            out, entry,
            Describe("the level offset %lld points past the end (%lld bytes)", start, static_cast<long long>(size)));

    size_t pos = size_t(start);
    for (;;) {
        // pos never passes size, so the subtraction cannot wrap. The terminator needs a full 32
        // bytes as well, because this check comes before its kind is read.
        if (size - pos < kBlockRecordBytes) return Fail(out, pos, "the block list ends without its terminating record");
        const uint8_t* rec = data + pos;
        const int32_t kind = ReadInt32(rec);
        if (kind == -1) return true;
        const int32_t material = ReadInt32(rec + 4);
        const long double x = DecodeExtended(rec + 8);
        const long double z = DecodeExtended(rec + 18);
        const int32_t pathCount = ReadInt32(rec + 28);

        // Checked before the narrowing to uint8_t below, where a kind of 257 would turn into 1.
        if (kind < 1 || kind > 3) return Fail(out, pos, Describe("block kind %lld is not 1..3", kind));
        if (material < 1 || material > 8) return Fail(out, pos, Describe("block material %lld is not 1..8", material));
        if (!std::isfinite(x) || !std::isfinite(z)) return Fail(out, pos, "the block position is not a finite number");
        if (pathCount < 0) return Fail(out, pos, Describe("the path count %lld is negative", pathCount));
        const size_t after = pos + kBlockRecordBytes;
        // Dividing the bytes left avoids a product that could overflow. With 95 bytes left, 95 /
        // 30 gives 3, so a count of 3 passes and 4 is refused. Negative counts must be gone by
        // now, as the cast would make them huge.
        if (size_t(pathCount) > (size - after) / kPathPointBytes)
            return Fail(out, pos, Describe("the path count %lld points past the end", pathCount));

        TLevelBlockRecord block;
        block.Kind = uint8_t(kind);
        block.Material = uint8_t(material);
        block.X = x;
        block.Z = z;
        // An index and not a pointer, because Points may move in memory as it grows.
        block.FirstPoint = out->Points.size();
        block.PointCount = size_t(pathCount);
        block.Offset = pos;

        const size_t pointsBefore = out->Points.size();
        for (size_t i = 0; i < block.PointCount; ++i) {
            const uint8_t* p = data + after + i * kPathPointBytes;
            TPathPoint point;
            point.X = DecodeExtended(p);
            point.Z = DecodeExtended(p + 10);
            point.Duration = DecodeExtended(p + 20) * 10;
            // A corner that is not a number, or a segment of no time, would put the block
            // nowhere (the path step divides by the duration).
            if (!std::isfinite(point.X) || !std::isfinite(point.Z) || !std::isfinite(point.Duration) ||
                !(point.Duration > 0)) {
                // Drops the points already read for this block, so Points holds none that belong
                // to a block missing from Blocks.
                out->Points.resize(pointsBefore);
                return Fail(out, after + i * kPathPointBytes,
                            Describe("path point %lld of the block at %lld is not usable",
                                     static_cast<long long>(i + 1), static_cast<long long>(pos)));
            }
            out->Points.push_back(point);
        }
        out->Blocks.push_back(block);
        // A block at byte 100 with 2 points puts the next record at 100 + 32 + 60 = 192. The count
        // check above keeps this within the file.
        pos = after + block.PointCount * kPathPointBytes;
    }
}
