// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "engine/physics/shape_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace engine::physics;

namespace {

// Feeds small text shapes to ParseSpg and ParsePly and checks what they leave in a ShapeSet
// against counts and areas worked out by hand. Winding is checked with the signed shoelace sum
// below, positive for counter-clockwise corners in x-z: the wedge (0,0), (0,4), (3,0) gives -12 as
// written, so it must come out reversed. Bad inputs run through two parameterised suites sharing
// BadText, where a parser has to return false, give a reason and leave the set empty.
float TwiceArea(const ShapePolygon& p) {
    float twice = 0;
    for (int i = 0; i < p.count; ++i) {
        int j = (i + 1) % p.count;
        twice += p.x[i] * p.z[j] - p.x[j] * p.z[i];
    }
    return twice;
}

TEST(SpgFile, ReadsCirclesPolygonsAndFrictionInAnyWinding) {
    const char* text =
        "# a ball and a wedge\n"
        "spg 1\n"
        "\n"
        "friction 0.25   # slightly rough\n"
        "circle 1 -2 1.5\n"
        "poly 3 0 0  0 4  3 0\n"  // clockwise in x-z
        "poly 4 -1 -1 1 -1 1 1 -1 1\n";
    ShapeSet set;
    std::string error;
    ASSERT_TRUE(ParseSpg(text, &set, &error)) << error;
    EXPECT_FLOAT_EQ(set.friction, 0.25f);
    ASSERT_EQ(set.circles.size(), 1u);
    EXPECT_FLOAT_EQ(set.circles[0].x, 1);
    EXPECT_FLOAT_EQ(set.circles[0].z, -2);
    ASSERT_EQ(set.polygons.size(), 2u);
    for (const ShapePolygon& p : set.polygons) EXPECT_GT(TwiceArea(p), 0) << "not turned counter-clockwise";
    // The circle gives pi * 1.5 * 1.5, the wedge 3 * 4 / 2 = 6 and the 2 x 2 square 4, so a lost
    // shape shows up in the sum.
    EXPECT_NEAR(set.Area(), 3.14159265f * 2.25f + 6 + 4, 1e-4);
    EXPECT_FLOAT_EQ(set.NarrowestWidth(), 2);  // the square; the wedge is 2.4 across its long edge
}

// (2,0) lies between (0,0) and (4,0), so it bounds nothing and five listed corners come back as
// four. The null error pointer checks that a caller may decline the reason.
TEST(SpgFile, CornersOnAStraightEdgeAreDropped) {
    ShapeSet set;
    ASSERT_TRUE(ParseSpg("spg 1\npoly 5 0 0 2 0 4 0 4 4 0 4\n", &set, nullptr));
    ASSERT_EQ(set.polygons.size(), 1u);
    EXPECT_EQ(set.polygons[0].count, 4);
}

// One bad input for either parser. The name becomes the suffix of the test's name, so GoogleTest
// needs it to be unique within its suite and free of spaces.
struct BadText {
    const char* name;
    const char* text;
};

class SpgMalformed : public testing::TestWithParam<BadText> {};

TEST_P(SpgMalformed, IsRejectedWithAReasonAndNoShapes) {
    ShapeSet set;
    // A stale circle goes in first, so the Empty check below holds only if a failed parse also
    // clears what the caller had.
    set.circles.push_back({});
    std::string error;
    EXPECT_FALSE(ParseSpg(GetParam().text, &set, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(set.Empty());
}

// Some cases would pass a simpler check. The pentagram turns the same way at every corner yet goes
// round twice, so the sign of the turns is not enough; the two halves of SelfCrossing cancel to a
// signed area of 0; nan is not below 0, so a plain test for a negative radius misses it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpgMalformed,
    testing::Values(
        BadText{"Empty", ""}, BadText{"OnlyComments", "# nothing\n\n"}, BadText{"WrongMagic", "spx 1\ncircle 0 0 1\n"},
        BadText{"WrongVersion", "spg 2\ncircle 0 0 1\n"}, BadText{"NoShapes", "spg 1\nfriction 0\n"},
        BadText{"NegativeRadius", "spg 1\ncircle 0 0 -1\n"}, BadText{"NanRadius", "spg 1\ncircle 0 0 nan\n"},
        BadText{"InfiniteCentre", "spg 1\ncircle inf 0 1\n"}, BadText{"ExtraValue", "spg 1\ncircle 0 0 1 7\n"},
        BadText{"NotANumber", "spg 1\ncircle 0 zero 1\n"}, BadText{"CountMismatch", "spg 1\npoly 3 0 0 1 0\n"},
        BadText{"TooManyCorners", "spg 1\npoly 9 0 0 1 0 2 1 2 2 1 3 0 3 -1 2 -1 1 -.5 .5\n"},
        BadText{"TwoCorners", "spg 1\npoly 2 0 0 1 0\n"}, BadText{"Concave", "spg 1\npoly 4 0 0 4 0 1 1 0 4\n"},
        BadText{"SelfCrossing", "spg 1\npoly 4 0 0 2 2 2 0 0 2\n"},
        BadText{"Pentagram", "spg 1\npoly 5 0 10 5.9 -8.1 -9.5 3.1 9.5 3.1 -5.9 -8.1\n"},
        BadText{"NoArea", "spg 1\npoly 3 0 0 1 0 2 0\n"},
        BadText{"CornersWelded", "spg 1\npoly 4 0 0 1 0 1 1 1.01 1\n"}, BadText{"UnknownStatement", "spg 1\nbox 1 2\n"},
        BadText{"NegativeFriction", "spg 1\nfriction -1\ncircle 0 0 1\n"},
        BadText{"Binary", "\x89PNG\r\n\x1a\n\0\0\0"}),
    [](const testing::TestParamInfo<BadText>& info) { return std::string(info.param.name); });

// A box 10 wide (x), 2 deep (z), 4 tall (y): only its top and bottom lie flat in x-z.
const char* kBoxPly =
    "ply\n"
    "format ascii 1.0\n"
    "comment made by hand\n"
    "element vertex 8\n"
    "property float x\nproperty float y\nproperty float z\nproperty float nx\n"
    "element face 8\n"
    "property list uchar int vertex_indices\n"
    "end_header\n"
    "-5 0 -1 0\n5 0 -1 0\n5 0 1 0\n-5 0 1 0\n"
    "-5 4 -1 0\n5 4 -1 0\n5 4 1 0\n-5 4 1 0\n"
    "3 0 1 2\n3 0 2 3\n"  // bottom
    "4 4 5 6 7\n"         // top, as one quad
    "3 0 1 5\n3 0 5 4\n"  // front, on edge
    "3 1 2 6\n3 1 6 5\n"  // side, on edge
    "3 0 4 4\n";          // a degenerate face
}  // namespace

// Height is ignored, so a face on edge projects to a line without area and must be skipped. The
// total of 20 is 10 x 2; 40 would mean the top was counted too.
TEST(PlyFile, KeepsTrianglesLyingInThePlaneAndSkipsThoseOnEdge) {
    ShapeSet set;
    std::string error;
    ASSERT_TRUE(ParsePly(kBoxPly, &set, &error)) << error;
    EXPECT_TRUE(set.circles.empty());
    // The bottom's 2 triangles; the top quad's fan projects onto the same two.
    EXPECT_EQ(set.polygons.size(), 2u);
    EXPECT_NEAR(set.Area(), 20, 1e-4);
    for (const ShapePolygon& p : set.polygons) EXPECT_GT(TwiceArea(p), 0);
}

// All three faces project to the corners (0,0), (4,0), (0,4), so the search for duplicates must
// not depend on height, winding or the corner a face starts with.
TEST(PlyFile, ATriangleProjectingOntoAKeptOneIsDropped) {
    const char* text =
        "ply\nformat ascii 1.0\nelement vertex 6\nproperty float x\nproperty float y\nproperty float z\n"
        "element face 3\nproperty list uchar int vertex_indices\nend_header\n"
        "0 0 0\n4 0 0\n0 0 4\n0 5 0\n4 5 0\n0 5 4\n"
        "3 0 1 2\n3 5 4 3\n3 1 2 0\n";  // the bottom, the top (wound the other way), the bottom again
    ShapeSet set;
    ASSERT_TRUE(ParsePly(text, &set, nullptr));
    EXPECT_EQ(set.polygons.size(), 1u);
}

// Values follow the order the header declares, whatever the line breaks: the material row is
// consumed first, z comes before x, and two vertices share a line. The face row is flags 1, a list
// length written 3.0, then the indices. The corners are (0,0), (4,0), (0,4) in x-z, an area of 8.
TEST(PlyFile, ReadsOtherElementsAndWhitespaceLayouts) {
    const char* text =
        "ply\r\nformat ascii 1.0\r\n"
        "element material 1\r\nproperty list uchar float colour\r\n"
        "element vertex 3\r\nproperty double z\r\nproperty double x\r\nproperty double y\r\n"
        "element face 1\r\nproperty uchar flags\r\nproperty list uint8 uint32 vertex_index\r\n"
        "end_header\r\n"
        "3 0.5 0.5 0.5\r\n"
        "0 0 9  0 4 9\r\n4 0 9\r\n"
        "1 3.0 0 1 2\r\n";
    ShapeSet set;
    std::string error;
    ASSERT_TRUE(ParsePly(text, &set, &error)) << error;
    ASSERT_EQ(set.polygons.size(), 1u);
    EXPECT_NEAR(set.Area(), 8, 1e-5);
}

class PlyMalformed : public testing::TestWithParam<BadText> {};

TEST_P(PlyMalformed, IsRejectedWithAReasonAndNoShapes) {
    ShapeSet set;
    std::string error;
    EXPECT_FALSE(ParsePly(GetParam().text, &set, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(set.Empty());
}

// Stands apart from PLY_HEAD so that a case can put another element ahead of the vertices. Both
// stop inside the header, leaving each case to add its own end_header.
#define PLY_HEAD_VERTEX "element vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
#define PLY_HEAD "ply\nformat ascii 1.0\n" PLY_HEAD_VERTEX
// Three vertices make 0 to 2 the valid indices, so 3 is the first one out of range.
// OnlyStandingFaces has z = 0 at every corner and so no area. In HugeCountWithoutProperties a row
// takes no text, so running out of data can't end a loop over its rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlyMalformed,
    testing::Values(
        BadText{"Empty", ""}, BadText{"NotPly", "spg 1\ncircle 0 0 1\n"},
        BadText{"Binary", "ply\nformat binary_little_endian 1.0\nelement vertex 0\nend_header\n"},
        BadText{"NoEndHeader", PLY_HEAD "element face 1\nproperty list uchar int vertex_indices\n"},
        BadText{"NoFormat", "ply\nelement vertex 0\nend_header\n"},
        BadText{"NoFaces", PLY_HEAD "end_header\n0 0 0 1 0 0 0 0 1\n"},
        BadText{"IndexOutOfRange", PLY_HEAD
                "element face 1\nproperty list uchar int vertex_indices\nend_header\n0 0 0 1 0 0 0 0 1\n3 0 1 3\n"},
        BadText{"NegativeIndex", PLY_HEAD
                "element face 1\nproperty list uchar int vertex_indices\nend_header\n0 0 0 1 0 0 0 0 1\n3 0 -1 2\n"},
        BadText{"EndsInsideData", PLY_HEAD
                "element face 1\nproperty list uchar int vertex_indices\nend_header\n0 0 0 1 0 0 0 0 1\n3 0 1\n"},
        BadText{"VertexNotANumber", PLY_HEAD
                "element face 1\nproperty list uchar int vertex_indices\nend_header\n0 0 0 one 0 0 0 0 1\n3 0 1 2\n"},
        BadText{"VertexWithoutZ",
                "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nelement face 0\n"
                "property list uchar int vertex_indices\nend_header\n0 0 1 0 0 1\n"},
        BadText{"OnlyStandingFaces", PLY_HEAD
                "element face 1\nproperty list uchar int vertex_indices\nend_header\n0 0 0 1 0 0 1 5 0\n3 0 1 2\n"},
        BadText{"HugeCount",
                "ply\nformat ascii 1.0\nelement vertex 99999999999\nproperty float x\nproperty float z\n"
                "element face 0\nproperty list uchar int vertex_indices\nend_header\n"},
        // An element with no properties and a count of about 10^17 once kept the reader busy for ever.
        BadText{"HugeCountWithoutProperties",
                "ply\nformat ascii 1.0\nelement other 125555555555555555\n" PLY_HEAD_VERTEX
                "element face 0\nproperty list uchar int vertex_indices\nend_header\n0 0 0 1 0 0 0 0 1\n"},
        BadText{"FaceOfTwo", PLY_HEAD
                "element face 1\nproperty list uchar int vertex_indices\nend_header\n0 0 0 1 0 0 0 0 1\n2 0 1\n"}),
    [](const testing::TestParamInfo<BadText>& info) { return std::string(info.param.name); });
