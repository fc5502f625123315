// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The generated objects, placed as the game places them, have the sizes its numbers need:
// bats reach the walls at their travel limits, the ball rests against the bat, the walls
// stand where the level set expects them, and every control of the main menu and the monitor
// covers its pointer region as the menu camera sees it, and the game panel's labels stand by
// the numbers the in-game display prints over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "mesh_probe.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace {

const std::string kData = std::string(BM_RUNTIME_DIR) + "/data/";

struct Box3 {
    float x0 = 1e9f, y0 = 1e9f, z0 = 1e9f, x1 = -1e9f, y1 = -1e9f, z1 = -1e9f;
    void Add(const ProbeVertex& v) {
        x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), z0 = std::min(z0, v.z);
        x1 = std::max(x1, v.x), y1 = std::max(y1, v.y), z1 = std::max(z1, v.z);
    }
};

Box3 Bounds(const ProbeMesh& m, int firstPart = 0, int lastPart = 1 << 20) {
    Box3 b;
    for (int p = firstPart; p < int(m.parts.size()) && p <= lastPart; ++p)
        for (const auto& v : m.parts[size_t(p)].vertices) b.Add(v);
    return b;
}

TEST(Layout, BatsReachTheWallsAtTheirTravelLimits) {
    struct Case {
        int file, limit;
    };
    // Sizes 1..4 (files 5-7, 1-3, 8-10, 11-13) have the travel limits 70, 65, 60, 55.
    const Case cases[] = {{5, 70}, {6, 70},  {7, 70},  {1, 65},  {2, 65},  {3, 65}, {8, 60},
                          {9, 60}, {10, 60}, {11, 55}, {12, 55}, {13, 55}, {4, 65}};
    for (const auto& c : cases) {
        SCOPED_TRACE("Bita" + std::to_string(c.file));
        const ProbeMesh m = LoadProbe(kData + "Bita" + std::to_string(c.file) + ".x");
        ASSERT_TRUE(m.loaded);
        const Box3 hull = Bounds(m, 0, 3);  // the bare bat
        EXPECT_NEAR(hull.x1, -hull.x0, 0.01f);
        EXPECT_GE(hull.x1 + c.limit, 74.5f);
        EXPECT_LE(hull.x1 + c.limit, 77.0f);
        // A ball of radius 1.5 resting 3.33 in front of the centre touches the bat's front.
        EXPECT_NEAR(hull.z1 + 1.5f, 3.33f, 0.2f);
        EXPECT_GE(hull.y0, -0.01f);
    }
}

TEST(Layout, WallsStandWhereTheLevelsExpectThem) {
    for (int s = 1; s <= 3; ++s) {
        SCOPED_TRACE("Wall" + std::to_string(s));
        const ProbeMesh m = LoadProbe(kData + "Wall" + std::to_string(s) + ".x");
        ASSERT_TRUE(m.loaded);
        float innerX = 1e9f, innerTop = 1e9f;
        for (const auto& v : m.parts[0].vertices) {
            if (v.z < 45 && std::fabs(v.x) > 60) innerX = std::min(innerX, std::fabs(v.x));
            if (v.z > 45 && std::fabs(v.x) < 70) innerTop = std::min(innerTop, v.z);
        }
        EXPECT_NEAR(innerX, 77, 0.6f);    // side walls' inner faces
        EXPECT_NEAR(innerTop, 52, 0.6f);  // top wall: world z -148 with the walls at -200
    }
}

TEST(Layout, SpriteIsTheUnitQuadFacingTheCamera) {
    const ProbeMesh m = LoadProbe(kData + "sprite.x");
    ASSERT_TRUE(m.loaded);
    const Box3 b = Bounds(m);
    EXPECT_FLOAT_EQ(b.x0, -0.5f);
    EXPECT_FLOAT_EQ(b.x1, 0.5f);
    EXPECT_FLOAT_EQ(b.y0, -0.5f);
    EXPECT_FLOAT_EQ(b.y1, 0.5f);
    EXPECT_FLOAT_EQ(b.z0, 0);
    EXPECT_FLOAT_EQ(b.z1, 0);
    ASSERT_FALSE(m.parts[0].normals.empty());
    EXPECT_NEAR(std::fabs(m.parts[0].normals[0].z), 1, 1e-4);
}

// 2D convex hull containment of menu-space points.
struct Hull {
    std::vector<std::pair<float, float>> pts;
    void Build(std::vector<std::pair<float, float>> p) {
        std::sort(p.begin(), p.end());
        p.erase(std::unique(p.begin(), p.end()), p.end());
        auto cross = [](auto o, auto a, auto b) {
            return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first);
        };
        std::vector<std::pair<float, float>> h(2 * p.size());
        size_t k = 0;
        for (size_t i = 0; i < p.size(); ++i) {
            while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
            h[k++] = p[i];
        }
        for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
            while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
            h[k++] = p[i - 1];
        }
        h.resize(k - 1);
        pts = h;
    }
    bool Contains(float x, float y) const {
        for (size_t i = 0; i < pts.size(); ++i) {
            const auto a = pts[i], b = pts[(i + 1) % pts.size()];
            if ((b.first - a.first) * (y - a.second) - (b.second - a.second) * (x - a.first) < 0) return false;
        }
        return !pts.empty();
    }
};

Hull Projected(const ProbeMesh& m, float scale, float a, float b, float c, const char* order, const float at[3]) {
    const float s[3] = {scale, scale, scale};
    std::vector<std::pair<float, float>> p;
    for (const auto& part : m.parts)
        for (const auto& v : part.vertices) {
            float X, Y;
            MenuSpace(Place(v, s, a, b, c, order, at), &X, &Y);
            p.push_back({X, Y});
        }
    Hull h;
    h.Build(p);
    return h;
}

// The middle and points most of the way to each corner of a region must be covered.
void ExpectCovers(const Hull& h, const std::vector<std::pair<float, float>>& region) {
    float cx = 0, cy = 0;
    for (auto p : region) cx += p.first / region.size(), cy += p.second / region.size();
    EXPECT_TRUE(h.Contains(cx, cy)) << "centre " << cx << ", " << cy;
    for (auto p : region) {
        const float x = cx + (p.first - cx) * 0.8f, y = cy + (p.second - cy) * 0.8f;
        EXPECT_TRUE(h.Contains(x, y)) << "towards corner " << p.first << ", " << p.second;
    }
}

TEST(Layout, MainMenuControlsCoverTheirPointerRegions) {
    struct Case {
        const char* file;
        float at[3], a, b, c;
        const char* order;
        std::vector<std::pair<float, float>> region;  // corners in menu space
    };
    const std::vector<Case> cases = {
        {"More_knop.x",
         {0.15f, 6.2f, 7.8f},
         0,
         0,
         0,
         "xyz",
         {{-2.100f, -9.296f}, {2.799f, -9.002f}, {3.125f, -11.725f}, {-2.0075f, -11.52f}}},
        {"Tell_knop.x",
         {-2.62f, 6.52f, 7.8f},
         0,
         0,
         0,
         "xyz",
         {{-8.49f, -8.05f}, {-3.80f, -8.52f}, {-4.99f, -11.30f}, {-9.66f, -9.72f}}},
        {"Sub_knop.x",
         {2.82f, 6.58f, 7.8f},
         0,
         0,
         0,
         "xyz",
         {{4.66f, -9.16f}, {8.585f, -7.70f}, {9.966f, -9.22f}, {6.845f, -11.345f}}},
        {"trg_knop.x", {-0.5f, 7.7f, 7.8f}, 0, 0, 10, "zyx", {{-0.52f, -5.348f}, {-2.003f, -6.199f}, {-0.52f, -7.0f}}},
        {"trg_knop.x", {0.5f, 7.7f, 7.8f}, 180, 0, 10, "zyx", {{0.52f, -5.348f}, {2.003f, -6.199f}, {0.52f, -7.0f}}},
        {"Krug_knop.x", {0, 9.3f, 7.8f}, 0, -3, 0, "yxz", {{-3, -4.4f}, {3, -4.4f}, {3, -1.96f}, {-3, -1.96f}}},
        {"Krug_knop.x", {0, 9.3f, 7.8f}, 0, -3, 0, "yxz", {{5.56f, -3.44f}, {7, -3.44f}, {7, -1.1f}, {5.56f, -1.1f}}},
        {"Krug_knop.x",
         {0, 9.3f, 7.8f},
         0,
         -3,
         0,
         "yxz",
         {{-6.7f, -3.44f}, {-5.26f, -3.44f}, {-5.26f, -1.1f}, {-6.7f, -1.1f}}},
        {"Krug_knop.x",
         {0, 9.3f, 7.8f},
         0,
         -3,
         0,
         "yxz",
         {{1.32f, -1.96f}, {4.64f, -1.96f}, {4.64f, -0.68f}, {1.32f, -0.68f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " at x " + std::to_string(c.at[0]));
        const ProbeMesh m = LoadProbe(kData + c.file);
        ASSERT_TRUE(m.loaded);
        ExpectCovers(Projected(m, 0.016f, c.a, c.b, c.c, c.order, c.at), c.region);
    }
}

TEST(Layout, LoweredMonitorFramesEveryMonitorMenu) {
    const ProbeMesh m = LoadProbe(kData + "Monit.x");
    ASSERT_TRUE(m.loaded);
    const float scale[3] = {0.03f, 0.03f, 0.018f}, at[3] = {0, 15.25f, 15.6f};
    // The glass: the vertices in the plane of the screen, inside the frame.
    std::vector<std::pair<float, float>> glass;
    float nearest = 1e9f;
    for (const auto& part : m.parts)
        for (const auto& v : part.vertices) {
            const ProbeVertex w = Place(v, scale, 0, 0, 0, "xyz", at);
            nearest = std::min(nearest, w.z);
            if (std::fabs(v.z) < 1e-3f) {
                float X, Y;
                MenuSpace(w, &X, &Y);
                glass.push_back({X, Y});
            }
        }
    ASSERT_FALSE(glass.empty());
    Hull opening;
    opening.Build(glass);
    // The union of the monitor menus' pointer regions (options, help, questions, records,
    // start game), and the corners of the largest panels' pictures.
    for (auto p : std::vector<std::pair<float, float>>{
             {-9.9f, 2.8f}, {10, 2.8f}, {10, 11}, {-9.9f, 11}, {-9.6f, 7.1f}, {9.6f, 9.6f}})
        EXPECT_TRUE(opening.Contains(p.first, p.second)) << p.first << ", " << p.second;
    // The frame stays behind the menus' plane z = 15.
    EXPECT_GT(nearest, 15.0f);
}

TEST(Layout, CursorTipLiesUnderThePointer) {
    const ProbeMesh m = LoadProbe(kData + "Kursor.x");
    ASSERT_TRUE(m.loaded);
    ProbeVertex tip{1e9f, 0, 0};
    for (const auto& v : m.parts[0].vertices)
        if (v.x < tip.x) tip = v;
    for (auto p : std::vector<std::pair<float, float>>{{0, 0}, {-10, 6}, {12, -9}}) {
        const float at[3] = {p.first / 6.9f + 0.08f, p.second / 6.9f + 9.95f, 3}, s[3] = {0.012f, 0.012f, 0.012f};
        float X, Y;
        MenuSpace(Place(tip, s, 0, 0, -30, "xyz", at), &X, &Y);
        EXPECT_NEAR(X, p.first, 0.35f);
        EXPECT_NEAR(Y, p.second, 0.35f);
    }
}

}  // namespace

// ---- The game panel under the in-game display --------------------------------------------

namespace {

// The texel of "Game panels.png" the game camera shows at screen-plane point (X, Y): the
// camera at (0, 105, -200.5) looks at (0, 0, -200) with a vertical field of 60 degrees over a
// plane of 32 x 24; the panel lies at height 50, x -42.3..42.3, z -173.5..-169.5, the
// picture's top row on its far edge.
std::pair<float, float> PanelTexel(float X, float Y, int width, int height) {
    const float fy = -105, fz = 0.5f, n = std::sqrt(fy * fy + fz * fz);
    const float f[3] = {0, fy / n, fz / n}, u[3] = {0, f[2], -f[1]};
    const float k = std::tan(30.0f * 3.14159265f / 180) / 12;
    const float dir[3] = {X * k, f[1] + u[1] * Y * k, f[2] + u[2] * Y * k};
    const float t = (50.0f - 105.0f) / dir[1];
    const float x = t * dir[0], z = -200.5f + t * dir[2];
    return {(x + 42.3f) / 84.6f * float(width), (-169.5f - z) / 4.0f * float(height)};
}

}  // namespace

TEST(Layout, GamePanelLabelsStandRightOfTheNumbersTheDisplayPrints) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load((kData + "Game panels.png").c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    // Label lettering is light brass; the rims, wells and the green are darker or greener.
    auto ink = [&](float X, float Y) {
        const auto [px, py] = PanelTexel(X, Y, w, h);
        if (px < 0 || py < 0 || px >= float(w) || py >= float(h)) return false;
        const stbi_uc* p = pixels + (size_t(py) * size_t(w) + size_t(px)) * 4;
        return p[0] > 220 && p[1] > 190 && p[2] < 170;
    };
    // The display's print positions (size 0.5, right-aligned texts end at their base; digits
    // reach about 0.3 above the base line) and the longest value each one shows.
    struct Case {
        const char* value;
        float right, baseline;
        int chars;
    };
    const Case cases[] = {
        {"clock 04:50 from X -10.8", -10.8f + 5 * 0.35f, 11.25f, 5},
        {"score", -9.2f, 10.25f, 7},
        {"speed -200", -2.05f, 11.25f, 4},
        {"missiles", -2.05f, 10.25f, 3},
        {"lives", -13.6f + 2 * 0.35f, 10.8f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        for (float X = c.right - 0.35f * float(c.chars); X <= c.right; X += 0.02f)
            for (float Y = c.baseline + 0.05f; Y <= c.baseline + 0.3f; Y += 0.02f)
                ASSERT_FALSE(ink(X, Y)) << "label lettering under the digits at " << X << ", " << Y;
        float firstInk = 1e9f;
        for (float X = c.right; X <= c.right + 1.5f && firstInk > 1e8f; X += 0.02f)
            for (float Y = c.baseline + 0.05f; Y <= c.baseline + 0.3f; Y += 0.02f)
                if (ink(X, Y)) firstInk = X;
        EXPECT_LE(firstInk - c.right, 0.6f) << "no label right beside the number";
    }
    stbi_image_free(pixels);
}
