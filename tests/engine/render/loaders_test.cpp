// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The asset loaders on small files written here, good and broken: a broken file must give
// false with a reason, never a crash, and a good one the data the renderer relies on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

#include "engine/loaders/font_loader.h"
#include "engine/loaders/image_loader.h"
#include "engine/loaders/mesh_loader.h"
#include "engine/loaders/sound_loader.h"
#include "engine/loaders/validate.h"
#include "fixtures.h"

namespace {

using namespace engine;

// One row of the decoder table. hasAlpha does double duty: it is the flag the decoder must report,
// and it picks which source pixels the result is compared with. On rows with ok false, lossless
// and hasAlpha are not read.
struct ImageCase {
    const char* name;
    std::vector<uint8_t> bytes;
    bool ok;
    bool lossless;  // pixels compared exactly
    bool hasAlpha;
};

// Keeps the first bytes and drops the rest. The min matters because resize would otherwise pad a
// short vector with zeros and turn a cut file into a longer one.
std::vector<uint8_t> Cut(std::vector<uint8_t> v, size_t keep) {
    v.resize(std::min(keep, v.size()));
    return v;
}

/// The PNG with an empty data chunk before its first one (right after the 8-byte signature and
/// the 25-byte header chunk): legal, and the decoder once copied zero bytes into a buffer it had
/// not made yet.
std::vector<uint8_t> WithEmptyFirstDataChunk(std::vector<uint8_t> png) {
    // A whole PNG chunk with nothing in it: a zero length, the type, then the checksum, which
    // covers the type even when there is no data. The checksum has to be right, or a decoder could
    // refuse the file for that instead of reaching the empty data.
    const uint8_t empty[] = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xaf, 0x06, 0x1e};
    png.insert(png.begin() + 33, std::begin(empty), std::end(empty));
    return png;
}

TEST(ImageLoader, DecodesEveryFormatAndRefusesBrokenFiles) {
    const int w = 4, h = 3;
    const auto opaque = fixtures::Pixels(w, h, 255);
    const auto translucent = fixtures::Pixels(w, h, 128);
    // Both altered DDS files start from a good one and change only the pixel format fields of the
    // header, so a refusal has to come from reading the format and not from a lack of bytes.
    auto dxt = fixtures::EncodeDds(w, h, opaque, 32);
    dxt[80] = 0x4;  // pixel format flags: a FourCC (block compressed)
    std::memcpy(&dxt[84], "DXT1", 4);
    auto dds16 = fixtures::EncodeDds(w, h, opaque, 24);
    // The low byte of the bit count, 24 before.
    dds16[88] = 16;
    // The cut lengths each land in a different place. A PNG cut at 40 has its signature and header
    // chunk (33 bytes) and 7 bytes of the next chunk. The DDS cut at 138 has its full 128-byte
    // header but 10 of the 48 pixel bytes that 4 x 3 x 4 needs, and the one cut at 60 ends inside
    // the header.
    const ImageCase cases[] = {
        {"png", fixtures::EncodePng(w, h, opaque), true, true, false},
        {"png with alpha", fixtures::EncodePng(w, h, translucent), true, true, true},
        {"png with an empty first data chunk", WithEmptyFirstDataChunk(fixtures::EncodePng(w, h, opaque)), true, true,
         false},
        {"bmp", fixtures::EncodeBmp(w, h, opaque), true, true, false},
        {"jpg", fixtures::EncodeJpg(w, h, opaque), true, false, false},
        {"dds 24-bit", fixtures::EncodeDds(w, h, opaque, 24), true, true, false},
        {"dds 32-bit", fixtures::EncodeDds(w, h, translucent, 32), true, true, true},
        {"png cut short", Cut(fixtures::EncodePng(w, h, opaque), 40), false, false, false},
        {"dds pixels cut short", Cut(fixtures::EncodeDds(w, h, opaque, 32), 128 + 10), false, false, false},
        {"dds header cut short", Cut(fixtures::EncodeDds(w, h, opaque, 32), 60), false, false, false},
        {"dds compressed", dxt, false, false, false},
        {"dds 16-bit", dds16, false, false, false},
        {"empty", {}, false, false, false},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, false, false, false},
    };
    for (const ImageCase& c : cases) {
        SCOPED_TRACE(c.name);
        ImageData image;
        std::string error;
        // For the empty row data() may be null with a size of 0, so the decoder must check the
        // size before it reads.
        const bool ok = DecodeImage(c.bytes.data(), c.bytes.size(), &image, &error);
        // An ASSERT leaves the whole test, not just this row, so a mismatch here also keeps the
        // later rows from running.
        ASSERT_EQ(ok, c.ok) << error;
        // The validator must give the same verdict as the decoder on every row, or a file could
        // pass the check and then fail to load.
        EXPECT_EQ(ValidateImageMemory(c.bytes.data(), c.bytes.size()), c.ok);
        if (!ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(image.width, w);
        EXPECT_EQ(image.height, h);
        EXPECT_EQ(image.hasAlpha, c.hasAlpha);
        // Four bytes per pixel with no row padding, also for sources that hold three: 4 x 3 x 4 =
        // 48. The stop on failure protects the indexing further down.
        ASSERT_EQ(image.rgba.size(), size_t(w * h * 4));
        const auto& want = c.hasAlpha ? translucent : opaque;
        if (c.lossless) {
            EXPECT_EQ(image.rgba, want);
        } else {
            // JPEG changes pixel values, so each channel may be off by up to 24 of 255. Alpha is
            // in the loop too, so a picture without alpha must come out close to 255 there.
            for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(image.rgba[i], want[i], 24) << i;
        }
    }
}

TEST(ImageLoader, FileChecksAgreeWithTheDecoder) {
    fixtures::TempDir dir;
    fixtures::WriteBytes(dir.Path("good.png"), fixtures::EncodePng(2, 2, fixtures::Pixels(2, 2, 255)));
    // Only the first four bytes of the PNG signature are right; the zeros after them break it, so
    // a check of the letters alone would wrongly accept this file.
    fixtures::WriteBytes(dir.Path("bad.png"), {0x89, 'P', 'N', 'G', 0, 0, 0, 0, 1, 2});
    EXPECT_TRUE(ValidateImageFile(dir.Path("good.png")));
    EXPECT_FALSE(ValidateImageFile(dir.Path("bad.png")));
    EXPECT_FALSE(ValidateImageFile(dir.Path("missing.png")));
    // On some systems a folder can be opened like a file and fails only when read, so it is tried
    // apart from the missing file.
    EXPECT_FALSE(ValidateImageFile(dir.path()));  // a folder
}

TEST(ImageLoader, HalvingMakesTheNextMipLevel) {
    // Sizes halve down to 1 x 1; each texel is the mean of the pairs it covers, rounded per
    // pair as the GL's own mipmap pass does (so the loading screen looks the same as before).
    const struct {
        int w, h;
        std::vector<uint8_t> grey;  // one channel, repeated into r, g, b and a
        int outW, outH;
        // Traced for the 4 x 2 row: the left block holds 0, 2 over 8, 10. The pairs give (0 + 2 +
        // 1) / 2 = 1 and (8 + 10 + 1) / 2 = 9, and those give (1 + 9 + 1) / 2 = 5. The right block
        // goes through 5 and 13 to 9.
        std::vector<uint8_t> want;
    } cases[] = {
        {2, 2, {0, 255, 255, 255}, 1, 1, {192}},  // (128 + 255 + 1) / 2, not 191: rounded per pair
        {2, 2, {10, 11, 10, 11}, 1, 1, {11}},
        {4, 2, {0, 2, 4, 6, 8, 10, 12, 14}, 2, 1, {5, 9}},
        {3, 3, {1, 1, 100, 1, 1, 100, 100, 100, 100}, 1, 1, {1}},  // odd edges left out
        {1, 4, {0, 100, 200, 50}, 1, 2, {50, 125}},                // a side of 1 stays 1
        {1, 1, {77}, 1, 1, {77}},
    };
    for (const auto& c : cases) {
        ImageData in;
        in.width = c.w;
        in.height = c.h;
        in.hasAlpha = true;
        // Alpha gets the same value as the colours, so one expected number serves all four
        // channels and alpha must be averaged just as they are.
        for (uint8_t v : c.grey) in.rgba.insert(in.rgba.end(), {v, v, v, v});
        ImageData out;
        HalveImage(in, &out);
        ASSERT_EQ(out.width, c.outW) << c.w << "x" << c.h;
        ASSERT_EQ(out.height, c.outH) << c.w << "x" << c.h;
        ASSERT_EQ(out.rgba.size(), size_t(c.outW * c.outH * 4));
        // The flag has to be carried over from the input, since the pixels alone do not set it.
        EXPECT_TRUE(out.hasAlpha);
        for (size_t i = 0; i < c.want.size(); ++i)
            for (int ch = 0; ch < 4; ++ch)
                EXPECT_EQ(out.rgba[i * 4 + size_t(ch)], c.want[i]) << c.w << "x" << c.h << " texel " << i;
    }
}

// Ink starts at alpha 128. The box is given in fractions of the picture as left, top, right,
// bottom, and the cells as sixteen rows of sixteen bits, where bit x stands for column x.
TEST(ImageLoader, InkIsWhereThePictureIsAtLeastHalfOpaque) {
    ImageData image;
    image.width = 8;
    image.height = 4;
    image.rgba.assign(8 * 4 * 4, 0);
    const auto alpha = [&](int x, int y, uint8_t a) { image.rgba[size_t(y * 8 + x) * 4 + 3] = a; };
    float box[4];
    uint16_t cells[16];
    EXPECT_FALSE(ImageInkBox(image, box)) << "a clear picture has no ink";
    alpha(0, 0, 127);  // less than half: not ink
    alpha(2, 1, 128);
    alpha(5, 2, 255);
    ASSERT_TRUE(ImageInkBox(image, box));
    // The right and bottom edges lie past the last ink pixel: ink spans x 2 to 5 and y 1 to 2, so
    // the box ends at (5 + 1) / 8 and (2 + 1) / 4. The pixel at (0, 0) with alpha 127 must not
    // pull the start to 0.
    const float want[4] = {2 / 8.0f, 1 / 4.0f, 6 / 8.0f, 3 / 4.0f};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(box[i], want[i]) << i;
    // The array is not initialised, so the call must write all sixteen rows, the empty ones
    // included.
    ImageInkCells(image, cells);
    // Pixel (2, 1) sets bit 4 of row 4 and pixel (5, 2) bit 10 of row 8. A pixel here spans 2 x 4
    // cells, yet just the first of them is set, so rows 5 to 7 stay zero.
    for (int y = 0; y < 16; ++y)  // 16 x 16 cells over 8 x 4 pixels: pixel (x, y) in cell (2x, 4y)
        EXPECT_EQ(cells[y], y == 4 ? 1u << 4 : y == 8 ? 1u << 10 : 0u) << "row " << y;
}

TEST(MeshLoader, QuadKeepsTheFilesFrameUvsAndWinding) {
    fixtures::TempDir dir;
    fixtures::WriteText(dir.Path("sprite.x"), fixtures::QuadMeshX());
    MeshData mesh;
    std::string error;
    ASSERT_TRUE(LoadMeshFile(dir.Path("sprite.x"), &mesh, &error)) << error;
    ASSERT_EQ(mesh.parts.size(), 1u);
    const MeshPartData& part = mesh.parts[0];
    ASSERT_EQ(part.indices.size(), 6u);
    // Without this flag the check on texture coordinates would pass unseen if no vertex lay in
    // that corner.
    bool foundBottomLeft = false;
    for (const MeshVertex& v : part.vertices) {
        EXPECT_FLOAT_EQ(v.position[2], 0.0f);
        EXPECT_NEAR(v.normal[2], -1.0f, 1e-5f);  // faces the camera standing at -z
        if (v.position[0] < 0 && v.position[1] < 0) {
            foundBottomLeft = true;
            EXPECT_FLOAT_EQ(v.uv[0], 0.0f);  // v runs down the picture, as the file says
            EXPECT_FLOAT_EQ(v.uv[1], 1.0f);
        }
    }
    EXPECT_TRUE(foundBottomLeft);
    // Every triangle stays clockwise seen from -z: (b - a) x (c - a) points at the viewer.
    for (size_t t = 0; t < part.indices.size(); t += 3) {
        const float* a = part.vertices[part.indices[t]].position;
        const float* b = part.vertices[part.indices[t + 1]].position;
        const float* c = part.vertices[part.indices[t + 2]].position;
        // The z part of the cross product. For a = (0, 0), b = (0, 1), c = (1, 1) it is 0 * 1 - 1
        // * 1 = -1: negative, so the triangle faces -z. Swapping two indices would flip the sign.
        const float z = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
        EXPECT_LT(z, 0.0f) << "triangle " << t / 3;
    }
}

TEST(MeshLoader, SeveralMeshesArePartsInFileOrder) {
    fixtures::TempDir dir;
    fixtures::WriteText(dir.Path("two.x"), fixtures::TwoPartMeshX());
    fixtures::WriteText(dir.Path("cube.x"), fixtures::CubeMeshX());
    MeshData mesh;
    std::string error;
    ASSERT_TRUE(LoadMeshFile(dir.Path("two.x"), &mesh, &error)) << error;
    ASSERT_EQ(mesh.parts.size(), 2u);
    EXPECT_EQ(mesh.parts[0].vertices.size(), 4u);
    ASSERT_EQ(mesh.parts[1].vertices.size(), 3u);
    // The height tells the two parts apart, so this fails if they come out in the other order.
    for (const MeshVertex& v : mesh.parts[1].vertices) EXPECT_GE(v.position[1], 5.0f);
    int parts = 0;
    EXPECT_TRUE(ValidateMeshFile(dir.Path("two.x"), &parts));
    EXPECT_EQ(parts, 2);
    // The same MeshData is used again on purpose of the next check: one part afterwards means that
    // a load replaces the old parts and does not add to them.
    ASSERT_TRUE(LoadMeshFile(dir.Path("cube.x"), &mesh, &error)) << error;
    ASSERT_EQ(mesh.parts.size(), 1u);
    // Six faces of two triangles with three indices each.
    EXPECT_EQ(mesh.parts[0].indices.size(), 36u);
}

TEST(MeshLoader, FrameTransformsAreBakedInAsDirectXReadsThem) {
    // A frame turned 90 degrees about y and moved 5 along z, rows as DirectX writes them:
    // the vertex (0, 0, 1) ends at (1, 0, 5).
    fixtures::TempDir dir;
    // With row vectors, (0, 0, 1, 1) picks the third row plus the fourth: (1, 0, 0) + (0, 0, 5) =
    // (1, 0, 5). Read as columns, the same numbers would give x = -1 and z = 0, so a transposed
    // matrix is caught.
    fixtures::WriteText(dir.Path("frame.x"), R"(xof 0302txt 0064
Frame Turned {
 FrameTransformMatrix { 0.0,0.0,-1.0,0.0, 0.0,1.0,0.0,0.0, 1.0,0.0,0.0,0.0, 0.0,0.0,5.0,1.0;; }
 Mesh Tri {
  3;
  0.0;0.0;1.0;,
  0.0;1.0;1.0;,
  1.0;0.0;1.0;;
  1;
  3;0,1,2;;
 }
}
)");
    MeshData mesh;
    std::string error;
    ASSERT_TRUE(LoadMeshFile(dir.Path("frame.x"), &mesh, &error)) << error;
    ASSERT_EQ(mesh.parts.size(), 1u);
    bool found = false;
    for (const MeshVertex& v : mesh.parts[0].vertices) {
        // Skips the vertex that starts at (0, 1, 1). Of the other two, (1, 0, 1) ends at (1, 0,
        // 4), so only the vertex from (0, 0, 1) can match.
        if (std::fabs(v.position[1]) > 1e-4f) continue;
        if (std::fabs(v.position[0] - 1) < 1e-4f && std::fabs(v.position[2] - 5) < 1e-4f) found = true;
    }
    EXPECT_TRUE(found);
}

// The texts fail at different depths: nothing at all, a vertex list that stops midway, no header,
// and a complete mesh whose face count is zero.
TEST(MeshLoader, BrokenFilesFailWithAReason) {
    fixtures::TempDir dir;
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty.x", ""},
        {"cut.x", "xof 0302txt 0064\nMesh Quad {\n 4;\n -0.5;-0.5;"},
        {"words.x", "this is not a mesh at all"},
        {"nofaces.x", "xof 0302txt 0064\nMesh Dot {\n 1;\n 0.0;0.0;0.0;;\n 0;;\n}\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixtures::WriteText(dir.Path(c.name), c.text);
        MeshData mesh;
        std::string error;
        EXPECT_FALSE(LoadMeshFile(dir.Path(c.name), &mesh, &error));
        EXPECT_FALSE(error.empty());
        // Starts at -1 so that the 0 expected below can only come from the validator writing it on
        // failure.
        int parts = -1;
        EXPECT_FALSE(ValidateMeshFile(dir.Path(c.name), &parts));
        EXPECT_EQ(parts, 0);
        EXPECT_FALSE(ValidateSkinMeshFile(dir.Path(c.name)));
    }
    MeshData mesh;
    std::string error;
    EXPECT_FALSE(LoadMeshFile(dir.Path("missing.x"), &mesh, &error));
}

TEST(SkinMeshLoader, RotationKeysTurnTheWayDirectXDoes) {
    fixtures::TempDir dir;
    fixtures::WriteText(dir.Path("bar.x"), fixtures::SkinnedMeshX());
    SkinMeshData skin;
    std::string error;
    ASSERT_TRUE(LoadSkinMeshFile(dir.Path("bar.x"), &skin, &error)) << error;
    ASSERT_FALSE(skin.bones.empty());
    EXPECT_DOUBLE_EQ(skin.duration, 100.0);
    ASSERT_EQ(skin.vertices.size(), 3u);
    EXPECT_TRUE(ValidateSkinMeshFile(dir.Path("bar.x")));

    // The tip of the bar (0, 0, 2): a turn about y carries +z towards +x.
    std::vector<glm::mat4> globals(skin.nodes.size());
    // Poses the skeleton at the given time and then skins one vertex on the CPU, so the test sees
    // the final position and not just the matrices.
    auto tip = [&](double ticks) {
        PoseSkin(skin, ticks, globals.data());
        const SkinVertex* v = nullptr;
        for (const SkinVertex& sv : skin.vertices)
            if (sv.base.position[2] > 1.5f) v = &sv;
        glm::vec4 p(v->base.position[0], v->base.position[1], v->base.position[2], 1);
        glm::vec4 out(0);
        for (int k = 0; k < 4; ++k) {
            // The offset takes the point from the mesh into the bone's own space, and the node's
            // matrix takes it out again in the new pose. All four slots are read, so a slot with
            // zero weight still needs a bone index within range.
            const SkinBone& bone = skin.bones[v->bones[k]];
            out += v->weights[k] * (globals[size_t(bone.node)] * bone.offset * p);
        }
        return glm::vec3(out);
    };
    // The bar turns 90 degrees over 100 ticks. At 50 it stands at 45 degrees, so x and z are both
    // 2 * sin 45 = sqrt 2. The end is tried just short of 100 because time wraps, as 150 reading
    // like 50 shows.
    const struct {
        double ticks;
        glm::vec3 want;
    } poses[] = {
        {0, {0, 0, 2}},
        {50, {std::sqrt(2.0f), 0, std::sqrt(2.0f)}},
        {99.999, {2, 0, 0}},
        {150, {std::sqrt(2.0f), 0, std::sqrt(2.0f)}},  // wraps round the animation
    };
    for (const auto& pose : poses) {
        SCOPED_TRACE(pose.ticks);
        glm::vec3 got = tip(pose.ticks);
        EXPECT_NEAR(got.x, pose.want.x, 1e-3f);
        EXPECT_NEAR(got.y, pose.want.y, 1e-3f);
        EXPECT_NEAR(got.z, pose.want.z, 1e-3f);
    }
}

TEST(FontLoader, ReadsMetricsAndMeasuresText) {
    // The font covers 96 codes from 32, so 'A' (65) is in it and 200 is not.
    const auto bytes = fixtures::WidFont(32, 96);
    FontData font;
    std::string error;
    ASSERT_TRUE(DecodeFont(bytes.data(), bytes.size(), &font, &error)) << error;
    EXPECT_EQ(font.glyphs.size(), 96u);
    EXPECT_FLOAT_EQ(font.pixelHeight, 16.0f);
    // The atlas holds one byte per texel.
    EXPECT_EQ(font.atlas.size(), size_t(font.atlasWidth * font.atlasHeight));
    ASSERT_NE(font.Glyph('A'), nullptr);
    EXPECT_EQ(font.Glyph(200), nullptr);
    // Each letter is 6 pixels wide in a font 16 high, and spacing goes only between letters. "AB"
    // is 2 * 0.6 + 0.1 = 1.3; "Score 100" has nine letters of 6 * 0.8 / 16 = 0.3 and eight gaps.
    const struct {
        const char* text;
        float size, spacing, width;
    } widths[] = {
        {"", 1, 0.5f, 0},
        {"A", 1.6f, 0.1f, 0.6f},  // 6 px * 1.6 / 16, no spacing after one letter
        {"AB", 1.6f, 0.1f, 1.3f},
        {"A\xC8", 1.6f, 0, 1.2f},  // a missing letter advances like a space
        {"Score 100", 0.8f, 0.2f, 9 * 0.3f + 8 * 0.2f},
    };
    for (const auto& c : widths) EXPECT_NEAR(TextAdvance(font, c.text, c.size, c.spacing), c.width, 1e-5f) << c.text;

    // What the letters cover: nothing for no letter; a second letter and the spacing before it
    // widen the box by exactly the pen's step, the start and the height stay.
    float one[4], two[4], spaced[4];
    EXPECT_FALSE(TextInkBox(font, "", 1.6f, 1.6f, 0.1f, one));
    ASSERT_TRUE(TextInkBox(font, "A", 1.6f, 1.6f, 0, one));
    ASSERT_TRUE(TextInkBox(font, "AA", 1.6f, 1.6f, 0, two));
    ASSERT_TRUE(TextInkBox(font, "AA", 1.6f, 1.6f, 0.25f, spaced));
    EXPECT_LT(one[1], one[3]);
    EXPECT_FLOAT_EQ(two[0], one[0]);
    EXPECT_FLOAT_EQ(two[1], one[1]);
    EXPECT_FLOAT_EQ(two[3], one[3]);
    EXPECT_NEAR(two[2] - one[2], TextAdvance(font, "A", 1.6f, 0), 1e-5f);
    EXPECT_NEAR(spaced[2] - two[2], 0.25f, 1e-5f);
}

TEST(FontLoader, BrokenFontsFail) {
    // The broken fonts differ from a good one in a single respect, so each row shows that its own
    // check works.
    const auto good = fixtures::WidFont(32, 4);
    auto badMagic = good;
    badMagic[0] = 'X';
    auto zeroHeight = good;
    // Four zero bytes are the float 0, a height that text sizes could not be divided by.
    std::memset(&zeroHeight[8], 0, 4);
    auto glyphOutside = good;
    const float far = 5000;
    // The header takes 24 bytes, and x1 sits 8 bytes into the glyph's record.
    std::memcpy(&glyphOutside[24 + 8], &far, 4);  // x1 of glyph 0
    auto wrongAtlas = fixtures::WidFont(32, 4);
    wrongAtlas[4] = uint8_t(wrongAtlas[4] + 1);  // header width no longer the PNG's
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"bad magic", badMagic},
        {"zero pixel height", zeroHeight},
        {"glyph outside the atlas", glyphOutside},
        {"atlas size differs", wrongAtlas},
        {"cut in the glyph table", Cut(good, 40)},
        {"cut in the atlas", Cut(good, good.size() - 20)},
        {"empty", {}},
    };
    // Cutting at 40 leaves the header and 16 bytes of the glyph table, while losing the last 20
    // bytes leaves the table whole and damages only the picture behind it.
    for (const auto& c : cases) {
        FontData font;
        std::string error;
        EXPECT_FALSE(DecodeFont(c.bytes.data(), c.bytes.size(), &font, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    fixtures::TempDir dir;
    fixtures::WriteBytes(dir.Path("good.wid"), good);
    fixtures::WriteBytes(dir.Path("bad.wid"), badMagic);
    EXPECT_TRUE(ValidateFontFile(dir.Path("good.wid")));
    EXPECT_FALSE(ValidateFontFile(dir.Path("bad.wid")));
    EXPECT_FALSE(ValidateFontFile(dir.Path("missing.wid")));
}

// The edits rely on the plain wave layout: the format chunk's body at 20 to 35, the data chunk's
// header at 36 with its size at 40, and samples from 44. Cut at 36 the file ends just before the
// data chunk; cut at 24 it has 4 of the 16 format bytes.
TEST(SoundLoader, ChecksTheWaveHeader) {
    const auto good = fixtures::SineWave(0.1f, 22050, 0.5f);
    auto mp3 = good;
    mp3[20] = 0x55;  // format tag: MPEG layer 3
    auto noData = Cut(good, 36);
    auto shortFormat = Cut(good, 24);
    auto longClaim = good;  // data chunk says more than the file holds: still playable
    // The size is little-endian, so these two bytes turn 4410 into 65535.
    longClaim[40] = 0xFF;
    longClaim[41] = 0xFF;
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        bool ok;
    } cases[] = {
        {"pcm", good, true},
        {"data longer than the file", longClaim, true},
        {"mp3 inside", mp3, false},
        {"no data chunk", noData, false},
        {"format chunk cut", shortFormat, false},
        {"not riff", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, false},
        {"empty", {}, false},
    };
    for (const auto& c : cases) {
        WaveInfo info;
        std::string error;
        EXPECT_EQ(ParseWave(c.bytes.data(), c.bytes.size(), &info, &error), c.ok) << c.name << ": " << error;
        if (c.ok) {
            EXPECT_EQ(info.channels, 1) << c.name;
            EXPECT_EQ(info.sampleRate, 22050) << c.name;
            // 0.1 s at 22050 Hz is 2205 samples of two bytes. The row with the long claim must
            // give the same number, so the size is limited to what the file really holds.
            EXPECT_EQ(info.dataBytes, 4410u) << c.name;
        }
    }
    fixtures::TempDir dir;
    fixtures::WriteBytes(dir.Path("good.wav"), good);
    fixtures::WriteBytes(dir.Path("bad.wav"), mp3);
    EXPECT_TRUE(ValidateSoundFile(dir.Path("good.wav")));
    EXPECT_FALSE(ValidateSoundFile(dir.Path("bad.wav")));
    EXPECT_FALSE(ValidateSoundFile(dir.Path("missing.wav")));
}

}  // namespace

// This test stands outside the unnamed namespace, but the using directive in there still reaches
// it, so the engine types need no prefix.
TEST(SkinMeshLoader, KeepsTheMaterialColour) {
    // Monsters carry no texture: their colour comes from the file's material.
    std::string text = fixtures::SkinnedMeshX();
    // One material for one face, whose index is 0. The text ends with the marker it replaces, so
    // the skin header follows the material and stays in the file.
    const std::string material =
        "  MeshMaterialList { 1; 1; 0;; Material { 0.2;0.6;0.3;1.0;; 0.0; 0.0;0.0;0.0;; "
        "0.0;0.0;0.0;; } }\n  XSkinMeshHeader";
    // The marker must be in the fixture's text with exactly these two leading spaces: if find came
    // back empty-handed, replace would throw out_of_range.
    text.replace(text.find("  XSkinMeshHeader"), std::string("  XSkinMeshHeader").size(), material);
    fixtures::TempDir dir;
    fixtures::WriteText(dir.Path("green.x"), text);
    SkinMeshData skin;
    std::string error;
    ASSERT_TRUE(LoadSkinMeshFile(dir.Path("green.x"), &skin, &error)) << error;
    // The three values differ, so swapped channels would show.
    EXPECT_NEAR(skin.diffuse[0], 0.2f, 1e-4);
    EXPECT_NEAR(skin.diffuse[1], 0.6f, 1e-4);
    EXPECT_NEAR(skin.diffuse[2], 0.3f, 1e-4);
}
