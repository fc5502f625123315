// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Every file of the manifest exists in the runtime folder and reads back with the standard
// readers: meshes with Assimp (part counts in file order), images with stb_image, packs by
// their index, shapes by their grammar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "manifest.h"
#include "mesh_probe.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace {

// Walks the manifest afresh in most tests: Entries picks rows by extension, Disk maps a game path
// into the runtime folder, and Bytes, LoadProbe or a text stream reads the file. The DDS and pack
// tests name their files outright instead. Nothing but this constant is shared between tests, so
// they can run in any order. Size and load checks are fatal and come before the indexing that
// relies on them.
const std::string kRoot = BM_RUNTIME_DIR;

std::string Disk(const std::string& gamePath) { return kRoot + "/" + ag::DiskRelative(gamePath); }

// A file that cannot be opened gives an empty vector rather than an error, so callers assert the
// size before they index.
std::vector<uint8_t> Bytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// An empty extension selects every entry. Otherwise the tail must match case and all, and the path
// must be longer than the extension itself.
std::vector<ag::ManifestEntry> Entries(const std::string& ext = "") {
    std::vector<ag::ManifestEntry> out;
    for (const auto& e : ag::ReadManifest(BM_ASSET_MANIFEST)) {
        if (ext.empty() || (e.gamePath.size() > ext.size() &&
                            e.gamePath.compare(e.gamePath.size() - ext.size(), ext.size(), ext) == 0))
            out.push_back(e);
    }
    return out;
}

// Little-endian read: bytes 20 00 00 00 (hex) give 32. The caller must make sure that at + 3 lies
// inside the buffer.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

TEST(AssetFiles, EveryManifestFileIsThere) {
    int checked = 0;
    for (const auto& e : Entries()) {
        SCOPED_TRACE(e.gamePath + " (made by " + e.maker + ")");
        // With an error code a missing file fails the expectation instead of throwing. file_size
        // then returns its largest value, so it is the is_regular_file check that reports the
        // absence.
        std::error_code ec;
        EXPECT_TRUE(std::filesystem::is_regular_file(Disk(e.gamePath), ec));
        EXPECT_GT(std::filesystem::file_size(Disk(e.gamePath), ec), 0u);
        ++checked;
    }
    // Without this floor an empty manifest would pass, as the loop would have nothing to check.
    EXPECT_GT(checked, 120);
}

TEST(AssetFiles, MeshesLoadWithTheirPartCounts) {
    for (const auto& e : Entries(".x")) {
        SCOPED_TRACE(e.gamePath);
        const ProbeMesh m = LoadProbe(Disk(e.gamePath));
        ASSERT_TRUE(m.loaded) << m.error;
        const std::string name = std::filesystem::path(ag::DiskRelative(e.gamePath)).filename().string();
        // rfind(text, 0) == 0 is a prefix test. Bat part files are single meshes, and Monit.x
        // shares the monsters' prefix without being one, hence both exceptions.
        const bool bat = name.rfind("Bita", 0) == 0 && name.find("part") == std::string::npos;
        const bool monster = name.rfind("Mon", 0) == 0 && name != "Monit.x";
        if (bat) {
            // File order: the bare bat (hull, ends, light strip) first, the fittings last.
            ASSERT_EQ(m.parts.size(), 11u);
            // Compared as prefixes, so a longer part name such as "Hull_1" would pass too. The
            // fatal count check above keeps these four indices in range.
            const char* first[4] = {"Hull", "LeftEnd", "RightEnd", "Light"};
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(m.parts[size_t(k)].name.rfind(first[k], 0), 0u) << m.parts[size_t(k)].name;
        } else if (!monster) {
            EXPECT_EQ(m.parts.size(), 1u);
        }
        for (const auto& p : m.parts) EXPECT_GE(p.vertices.size(), 3u);
        if (monster) {
            // LoadProbe adds up the bones of each part, so a bone that moves two parts counts
            // twice here.
            EXPECT_GT(m.bones, 2u);
            ASSERT_EQ(m.animations, 1u);
            EXPECT_NEAR(m.animationTicks, 1000, 1);
        }
    }
}

// The renderer lights a face from the side it is seen from, so a face wound against its
// normals shows dark: every triangle must turn clockwise seen from the side its normals face.
TEST(AssetFiles, FacesAreWoundWithTheirNormals) {
    for (const auto& e : Entries(".x")) {
        SCOPED_TRACE(e.gamePath);
        const ProbeMesh m = LoadProbe(Disk(e.gamePath));
        ASSERT_TRUE(m.loaded);
        int wrong = 0, total = 0;
        for (const auto& p : m.parts) {
            // LoadProbe adds normals in step with vertices, so unequal sizes mean the part has
            // none. If that holds for every part, total stays 0 and the check after the loop
            // fails.
            if (p.normals.size() != p.vertices.size()) continue;
            for (size_t i = 0; i + 2 < p.indices.size(); i += 3) {
                const auto& a = p.vertices[p.indices[i]];
                const auto& b = p.vertices[p.indices[i + 1]];
                const auto& c = p.vertices[p.indices[i + 2]];
                const float ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z, vx = c.x - a.x, vy = c.y - a.y,
                            vz = c.z - a.z;
                // Cross product of the edges a-b and a-c. For a (0,0,0), b (0,1,0), c (1,0,0),
                // clockwise seen from negative z, it gives (0,0,-1), pointing at that viewer.
                const float nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
                // Slivers (a sphere's pole) have no reliable direction.
                const float longest = std::max({ux * ux + uy * uy + uz * uz, vx * vx + vy * vy + vz * vz});
                // The cross product's length is compared with the longer squared edge, which makes
                // the test independent of scale: perpendicular edges of 1 and 0.0005 give 0.0005,
                // under the 0.001 limit.
                if (std::sqrt(nx * nx + ny * ny + nz * nz) < 1e-3f * longest) continue;
                float sx = 0, sy = 0, sz = 0;
                for (int k = 0; k < 3; ++k) {
                    const auto& n = p.normals[p.indices[i + size_t(k)]];
                    sx += n.x, sy += n.y, sz += n.z;
                }
                ++total;
                // Only the sign matters, so the three corner normals are summed without
                // normalising. A product of exactly zero counts as wrong.
                if (nx * sx + ny * sy + nz * sz <= 0) ++wrong;
            }
        }
        EXPECT_GT(total, 0);
        // Integer division: 1000 triangles tolerate 20 wrong ones, while a mesh with fewer than 50
        // tolerates none.
        EXPECT_LE(wrong, total / 50) << wrong << " of " << total << " triangles wound against their normals";
    }
}

TEST(AssetFiles, ImagesDecode) {
    for (const std::string ext : {".png", ".jpg", ".bmp"}) {
        for (const auto& e : Entries(ext)) {
            SCOPED_TRACE(e.gamePath);
            int w = 0, h = 0, c = 0;
            // The pixels are forced to four channels, while c receives the file's own count. The
            // size checks below are non-fatal, so the buffer is still freed when they fail.
            unsigned char* px = stbi_load(Disk(e.gamePath).c_str(), &w, &h, &c, 4);
            ASSERT_NE(px, nullptr) << stbi_failure_reason();
            EXPECT_GE(w, 16);
            EXPECT_GE(h, 16);
            stbi_image_free(px);
        }
    }
}

TEST(AssetFiles, ParticleGlowIsAnUncompressed32BitDds) {
    const auto b = Bytes(Disk("data\\particle_clot.dds"));
    ASSERT_GE(b.size(), 128u);
    EXPECT_EQ(std::memcmp(b.data(), "DDS ", 4), 0);
    // Height comes before width in a DDS header, which with its four-byte magic fills the first
    // 128 bytes.
    const uint32_t h = U32(b, 12), w = U32(b, 16);
    EXPECT_EQ(U32(b, 88), 32u);           // bits per pixel
    EXPECT_EQ(U32(b, 80) & 0x41, 0x41u);  // RGB with alpha
    EXPECT_EQ(U32(b, 104), 0xFF000000u);  // alpha mask
    // Equality rules out mipmaps or trailing data: 64 x 64 needs 128 + 16384 = 16512 bytes. The
    // alpha mask above puts alpha in each texel's fourth byte, hence the + 3 below.
    EXPECT_EQ(b.size(), 128 + size_t(w) * h * 4);
    // A soft round glow: opaque-ish in the middle, clear in the corner.
    EXPECT_GT(b[128 + (size_t(h / 2) * w + w / 2) * 4 + 3], 200);
    EXPECT_EQ(b[128 + 3], 0);
}

TEST(AssetFiles, PacksHoldADecodableImageAtEveryIndex) {
    // Each number is the highest index, inclusive: 10 stands for eleven images, 0 to 10.
    const std::map<std::string, int> used = {{"data\\Loading.dat", 10},
                                             {"data\\Forms.dat", 54},
                                             {"data\\OptMenu.dat", 27},
                                             {"data\\BonInd.dat", 7},
                                             {"data\\Bonuses.dat", 16}};
    for (const auto& [pack, highest] : used) {
        SCOPED_TRACE(pack);
        const auto b = Bytes(Disk(pack));
        // The index holds eight bytes per image, offset then size, so a highest index of 54 needs
        // 55 * 8 = 440 bytes before any entry may be read.
        ASSERT_GE(b.size(), size_t(highest + 1) * 8);
        for (int n = 0; n <= highest; ++n) {
            const uint32_t off = U32(b, size_t(n) * 8), size = U32(b, size_t(n) * 8 + 4);
            // Offsets count from the start of the pack. The sum is widened to size_t before the
            // comparison, and the check must precede the decoder, which reads straight from this
            // buffer.
            ASSERT_LE(size_t(off) + size, b.size()) << "image " << n;
            int w = 0, h = 0, c = 0;
            unsigned char* px = stbi_load_from_memory(b.data() + off, int(size), &w, &h, &c, 4);
            ASSERT_NE(px, nullptr) << "image " << n;
            stbi_image_free(px);
        }
    }
}

// The grammar of docs/formats.md: "spg 1" first, then circles and convex polygons of 3..8
// corners.
TEST(AssetFiles, ShapesParse) {
    for (const auto& e : Entries(".spg")) {
        SCOPED_TRACE(e.gamePath);
        std::ifstream f(Disk(e.gamePath));
        std::string line;
        ASSERT_TRUE(std::getline(f, line));
        EXPECT_EQ(line, "spg 1");
        int shapes = 0;
        while (std::getline(f, line)) {
            // Blank lines and # comments do not count as shapes, so a file holding nothing else
            // fails the minimum below.
            if (line.empty() || line[0] == '#') continue;
            std::istringstream s(line);
            std::string word;
            s >> word;
            if (word == "circle") {
                float cx, cz, r;
                ASSERT_TRUE(s >> cx >> cz >> r);
                EXPECT_GT(r, 0);
            } else if (word == "poly") {
                int n;
                ASSERT_TRUE(s >> n);
                // The corner count must be checked before it sizes the vector, which stores x and
                // z in turn: corner i is at 2i and 2i + 1.
                ASSERT_GE(n, 3);
                ASSERT_LE(n, 8);
                std::vector<float> xz(size_t(2 * n));
                for (auto& v : xz) ASSERT_TRUE(s >> v);
                float sign = 0;
                for (int i = 0; i < n; ++i) {
                    // The indices wrap round, so the last corners are tested as well: with n = 4
                    // and i = 3, j is 0 and k is 1.
                    const int j = (i + 1) % n, k = (i + 2) % n;
                    const float cross = (xz[2 * j] - xz[2 * i]) * (xz[2 * k + 1] - xz[2 * j + 1]) -
                                        (xz[2 * j + 1] - xz[2 * i + 1]) * (xz[2 * k] - xz[2 * j]);
                    // The first turn sets the direction, so either winding is accepted. A straight
                    // corner has a cross product of 0 and fails.
                    if (sign == 0) sign = cross;
                    EXPECT_GT(cross * sign, 0) << "not convex at corner " << j;
                }
            } else {
                ADD_FAILURE() << "unknown statement " << word;
            }
            ++shapes;
        }
        EXPECT_GE(shapes, 1);
    }
    for (const auto& e : Entries(".ply")) {
        SCOPED_TRACE(e.gamePath);
        std::ifstream f(Disk(e.gamePath));
        std::string line;
        int vertices = -1, faces = -1;
        while (std::getline(f, line) && line != "end_header") {
            // sscanf leaves its target alone when the line does not match, so a header lacking
            // either count keeps -1 and fails below.
            std::sscanf(line.c_str(), "element vertex %d", &vertices);
            std::sscanf(line.c_str(), "element face %d", &faces);
        }
        ASSERT_GT(vertices, 0);
        ASSERT_GT(faces, 0);
        int lines = 0;
        while (std::getline(f, line)) ++lines;
        // The body must hold one text line per vertex and per face: 8 vertices and 6 faces make
        // 14. A blank line would count as well.
        EXPECT_EQ(lines, vertices + faces);
    }
}

}  // namespace
