// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The cameras' projection against the pointer's menu space: buttons built by the menus must
// sit under the regions in which the pointer selects them, and the 3D cursor under the pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/gl/gl_math.h"

namespace {

using namespace engine;

constexpr float kAspect = 806.0f / 606.0f;

CameraObject MenuCamera() {
    CameraObject c;
    c.alive = true;
    c.location = {0, 10, 0};
    c.lookAtSet = true;
    c.lookAt = {0, 10, 10};
    return c;
}

CameraObject GameCamera() {
    CameraObject c;
    c.alive = true;
    c.location = {0, 105, -200.5f};
    c.lookAtSet = true;
    c.lookAt = {0, 0, -200};
    return c;
}

struct Rect {
    float x0, x1, y0, y1;
};

// Screen-plane bounds of a "data\sprite.x" panel (a unit quad) placed as the menus place it.
Rect ProjectPanel(const CameraObject& camera, TVec3 at, float w, float h, bool lying) {
    WorldState world;
    MeshObject mesh;
    mesh.alive = true;
    mesh.location = at;
    mesh.scale = {w, h, 0};
    if (lying) mesh.euler = Euler{90, 0, 0, {'x', 'y', 'z', 0}};
    const ModelTransform t = MeshTransform(world, mesh);
    Rect r{1e9f, -1e9f, 1e9f, -1e9f};
    for (float cx : {-0.5f, 0.5f})
        for (float cy : {-0.5f, 0.5f}) {
            glm::vec3 p(t.model * glm::vec4(cx, cy, 0, 1));
            glm::vec2 s;
            EXPECT_TRUE(ProjectToScreenPlane(camera, kAspect, p, &s));
            r.x0 = std::min(r.x0, s.x);
            r.x1 = std::max(r.x1, s.x);
            r.y0 = std::min(r.y0, s.y);
            r.y1 = std::max(r.y1, s.y);
        }
    return r;
}

TEST(Projection, CursorMeshFollowsThePointerOverTheWholeMenuSpace) {
    // The menus place the cursor mesh at (X / 6.9 + 0.08, Y / 6.9 + 9.95, 3): the small
    // constant offset puts the arrow's tip on the pointer, the 1 / 6.9 must match the view.
    const CameraObject camera = MenuCamera();
    glm::vec2 origin;
    ASSERT_TRUE(ProjectToScreenPlane(camera, kAspect, {0.08f, 9.95f, 3}, &origin));
    EXPECT_LT(glm::length(origin), 0.8f);
    const float points[][2] = {{-16, 12}, {16, -12}, {16, 12}, {-16, -12}, {8, -3}, {-4, 0.5f}};
    for (const auto& p : points) {
        const float X = p[0], Y = p[1];
        glm::vec2 s;
        ASSERT_TRUE(ProjectToScreenPlane(camera, kAspect, {X / 6.9f + 0.08f, Y / 6.9f + 9.95f, 3}, &s));
        EXPECT_NEAR(s.x - origin.x, X, 0.2f) << X << "," << Y;
        EXPECT_NEAR(s.y - origin.y, Y, 0.2f) << X << "," << Y;
    }
}

TEST(Projection, MenuButtonsLieUnderTheirHitRegions) {
    struct Case {
        const char* name;
        bool game;  // built for the game camera, lying flat (Euler 90, 0, 0)
        TVec3 at;
        float w, h;
        Rect region;  // menu-space hit region
        bool wide;    // the region reaches past the picture on purpose
    } cases[] = {
        {"quit yes", false, {-1.8f, 12.8f, 15}, 3.7f, 1.8f, {-5, 0, 3, 4.5f}, false},
        {"quit no", false, {1.8f, 12.8f, 15}, 3.7f, 1.8f, {0, 5, 3, 4.5f}, false},
        {"start play", false, {-4.7f, 13, 15}, 4, 2, {-9.3f, -3.75f, 2.8f, 5.5f}, false},
        {"start mode 0", false, {-3, 16, 15}, 4, 2, {-6.5f, -1.4f, 7.6f, 8.8f}, false},
        {"start mode 1", false, {1, 15, 15}, 4, 2, {-1, 4.1f, 6.3f, 7.5f}, false},
        {"start mode 2", false, {5, 14, 15}, 4, 2, {4.5f, 9.6f, 5, 6.1f}, false},
        {"help previous", false, {1.5f, 12.5f, 15}, 5, 3.3f, {0, 4.6f, 2.9f, 3.9f}, false},
        {"help next", false, {5, 12.5f, 15}, 5, 3.3f, {4.6f, 9.4f, 2.9f, 3.9f}, false},
        {"exit game yes", true, {-2.5f, 86, -203.4f}, 5, 2.5f, {-5, 0.2f, -4, -2.5f}, false},
        {"exit game no", true, {2.5f, 86, -203.4f}, 5, 2.5f, {0.2f, 5, -4, -2.5f}, false},
        {"name entry ok", true, {-1.85f, 86, -206.9f}, 5, 2.5f, {-4.6f, 0.7f, -7.8f, -6.5f}, false},
        {"name entry cancel", true, {3.15f, 86, -206.9f}, 5, 2.5f, {0.7f, 6, -7.8f, -6.5f}, false},
    };
    constexpr float kSlack = 0.75f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Rect b = ProjectPanel(c.game ? GameCamera() : MenuCamera(), c.at, c.w, c.h, c.game);
        const float cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2;
        EXPECT_GT(cx, c.region.x0);
        EXPECT_LT(cx, c.region.x1);
        EXPECT_GT(cy, c.region.y0 - 0.1f);
        EXPECT_LT(cy, c.region.y1 + 0.1f);
        if (c.wide) continue;
        EXPECT_GE(c.region.x0, b.x0 - kSlack);
        EXPECT_LE(c.region.x1, b.x1 + kSlack);
        EXPECT_GE(c.region.y0, b.y0 - kSlack);
        EXPECT_LE(c.region.y1, b.y1 + kSlack);
    }
}

TEST(Projection, EulerOrdersApplyTheirTurnsInTheOrderNamed) {
    // A turn about y carries +z towards +x; "xyz" turns about x first.
    const struct {
        float a, b, c;
        const char* order;
        glm::vec3 in, out;
    } cases[] = {
        {0, 90, 0, "xyz", {0, 0, 1}, {1, 0, 0}},
        {90, 0, 0, "xyz", {0, 0, -1}, {0, 1, 0}},  // a panel facing -z turned to face up
        {0, 0, 90, "xyz", {1, 0, 0}, {0, 1, 0}},
        {90, 90, 0, "xyz", {0, 1, 0}, {1, 0, 0}},   // x first: y -> z, then y: z -> x
        {90, 90, 0, "yxz", {0, 0, 1}, {1, 0, 0}},   // y first: z -> x, then x leaves x
        {90, 90, 0, "yxz", {1, 0, 0}, {0, 1, 0}},   // x -> -z, then about x: -z -> y
        {90, 0, -90, "yxy", {0, 0, 1}, {0, 0, 1}},  // the lid's order: y, x, y again
        {180, 0, 0, "zyx", {1, 0, 0}, {-1, 0, 0}},
    };
    for (const auto& c : cases) {
        glm::vec3 got = EulerRotation(c.a, c.b, c.c, c.order) * c.in;
        EXPECT_NEAR(got.x, c.out.x, 1e-5f) << c.order << " " << c.a << "," << c.b << "," << c.c;
        EXPECT_NEAR(got.y, c.out.y, 1e-5f) << c.order << " " << c.a << "," << c.b << "," << c.c;
        EXPECT_NEAR(got.z, c.out.z, 1e-5f) << c.order << " " << c.a << "," << c.b << "," << c.c;
    }
}

TEST(Projection, BodyMeshesFollowTheirBody) {
    WorldState world;
    world.bodies.resize(2);
    world.bodyPoses.resize(2);
    world.bodies[1].alive = true;
    world.bodies[1].euler = Euler{0, 0, 90, {'x', 'y', 'z', 0}};  // the bonus spin: about z
    world.bodyPoses[1].location = {10, 2, -200};
    world.bodyPoses[1].turn = 90;
    MeshObject mesh;
    mesh.alive = true;
    mesh.body = 1;
    const ModelTransform t = MeshTransform(world, mesh);
    // Spin about z first (+x -> +y), then the turn about y, then the body's place.
    glm::vec3 p(t.model * glm::vec4(1, 0, 0, 1));
    EXPECT_NEAR(p.x, 10, 1e-4f);
    EXPECT_NEAR(p.y, 3, 1e-4f);
    EXPECT_NEAR(p.z, -200, 1e-4f);
    glm::vec3 q(t.model * glm::vec4(0, 0, 1, 1));  // +z turned onto +x
    EXPECT_NEAR(q.x, 11, 1e-4f);
    EXPECT_NEAR(q.z, -200, 1e-4f);
    // A dead body leaves the mesh where it stands itself.
    world.bodies[1].alive = false;
    mesh.location = {1, 2, 3};
    glm::vec3 r(MeshTransform(world, mesh).model * glm::vec4(0, 0, 0, 1));
    EXPECT_NEAR(r.x, 1, 1e-5f);
    EXPECT_NEAR(r.z, 3, 1e-5f);
}

TEST(Projection, FlatPanelsKeepUsableNormals) {
    WorldState world;
    MeshObject mesh;
    mesh.alive = true;
    mesh.scale = {19.36f, 14.52f, 0};
    const ModelTransform t = MeshTransform(world, mesh);
    glm::vec3 n = glm::normalize(t.normal * glm::vec3(0, 0, -1));
    EXPECT_NEAR(n.z, -1, 1e-5f);
}

}  // namespace
