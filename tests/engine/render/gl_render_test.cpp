// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The OpenGL renderer on a real window (run under Xvfb): what a frame shows, read back
// through screenshots, and closing and reopening in one process.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <epoxy/gl.h>

#include "engine/gl/gl_backends.h"
#include "engine/internal/world_state.h"
#include "engine/loaders/image_loader.h"
#include "fixtures.h"
#include "platform/log.h"
#include "platform/platform.h"

namespace {

using namespace engine;

std::vector<uint8_t> Solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    std::vector<uint8_t> px;
    for (int i = 0; i < 4; ++i) px.insert(px.end(), {r, g, b, a});
    return fixtures::EncodePng(2, 2, px);
}

class GlRender : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetLogFile("");
        platform::ResetWarnings();
        platform::WindowDesc desc;
        desc.right = 806;
        desc.bottom = 606 + platform::CaptionHeight();
        window = platform::CreateWindow(desc);
        ASSERT_NE(window, 0);
        if (!platform::NativeWindow(window)) GTEST_SKIP() << "no display";
        platform::ShowWindow(window);
        fixtures::WriteText(dir.Path("sprite.x"), fixtures::QuadMeshX());
        fixtures::WriteText(dir.Path("bar.x"), fixtures::SkinnedMeshX());
        fixtures::WriteBytes(dir.Path("red.png"), Solid(255, 0, 0, 255));
        fixtures::WriteBytes(dir.Path("blue.png"), Solid(0, 0, 255, 255));
        fixtures::WriteBytes(dir.Path("green.png"), Solid(0, 255, 0, 255));
        fixtures::WriteBytes(dir.Path("glow.dds"), fixtures::EncodeDds(2, 2, fixtures::Pixels(2, 2, 255), 32));
        fixtures::WriteBytes(dir.Path("font.wid"), fixtures::WidFont(32, 96));
        fixtures::WriteText(dir.Path("broken.x"), "xof 0302txt 0064\nMesh {");
        fixtures::WriteBytes(dir.Path("broken.png"), {1, 2, 3, 4, 5, 6, 7, 8, 9});
        render = CreateGlRender();
        ASSERT_TRUE(OpenRenderer());
    }
    void TearDown() override {
        render.reset();
        if (window) platform::DestroyWindow(window);
    }
    bool OpenRenderer() {
        DisplayRequest request;
        request.window = window;
        return render->Open(request);
    }

    // A world seen by the menu camera: (0, 10, 0) looking along +z.
    void MenuScene() {
        world = WorldState{};
        CameraObject camera;
        camera.alive = true;
        camera.location = {0, 10, 0};
        camera.lookAtSet = true;
        camera.lookAt = {0, 10, 10};
        world.cameras.push_back(camera);
        world.light.direction = {0, 0, 1};  // straight at the panels: full light
        world.light.color = {1, 1, 1, 0.3f};
    }
    iHandle AddTexture(const std::string& file) {
        TextureObject t;
        t.alive = true;
        t.resource = render->LoadTexture(dir.Path(file), 1);
        world.textures.push_back(t);
        return iHandle(world.textures.size() - 1);
    }
    /// One system of `count` glows of `colour`, emitted at once at `at`.
    void AddGlows(TVec3 at, TVec2 scale, TVec3 colour, int count) {
        ParticleObject system;
        system.alive = true;
        system.shown = true;
        system.texture = render->LoadTexture(dir.Path("glow.dds"), 0);
        system.lifetime = 5;
        system.colorStart = system.colorEnd = colour;
        world.particles.push_back(system);
        EmitterObject emitter;
        emitter.alive = true;
        emitter.system = iHandle(world.particles.size() - 1);
        emitter.location = at;
        emitter.scaleStart = emitter.scaleEnd = scale;
        emitter.pending = EmitRequest{count, 0};
        world.emitters.push_back(emitter);
    }
    iHandle AddPanel(TVec3 at, float size, iHandle texture, float alpha, int priority = 0) {
        MeshObject m;
        m.alive = true;
        m.shown = true;
        m.resource = render->LoadMesh(dir.Path("sprite.x"));
        m.location = at;
        m.scale = {size, size, 0};
        m.texture = texture;
        m.alpha = alpha;
        m.priority = priority;
        world.meshes.push_back(m);
        return iHandle(world.meshes.size() - 1);
    }
    // Renders one frame and returns it as RGBA, rows from the top.
    ImageData Frame(float dt = 0.016f) {
        const std::string path = dir.Path("frame.png");
        EXPECT_TRUE(render->Screenshot(path));
        render->Render(world, dt);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));  // the renderer's context is current
        ImageData image;
        std::string error;
        EXPECT_TRUE(LoadImageFile(path, &image, &error)) << error;
        if (const char* keep = std::getenv("BM_KEEP_FRAMES")) {
            // Look at a frame by eye: BM_KEEP_FRAMES=folder keeps each test's last one.
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            fixtures::WriteBytes(std::string(keep) + "/" + info->name() + ".png", fixtures::ReadBytes(path));
        }
        return image;
    }
    // The pixel under a screen-plane point (x -16..16, y -12..12).
    static const uint8_t* At(const ImageData& image, float x, float y) {
        int px = std::clamp(int((x + 16) / 32 * image.width), 0, image.width - 1);
        int py = std::clamp(int((12 - y) / 24 * image.height), 0, image.height - 1);
        return &image.rgba[(size_t(py) * image.width + px) * 4];
    }

    fixtures::TempDir dir;
    int32_t window = 0;
    std::unique_ptr<RenderBackend> render;
    WorldState world;
};

TEST_F(GlRender, LitPanelsBlendingAndRenderOrder) {
    MenuScene();
    const iHandle red = AddTexture("red.png"), blue = AddTexture("blue.png");
    AddPanel({-4, 10, 15}, 4, red, 1);        // opaque, left
    AddPanel({4, 10, 15}, 4, red, 1);         // right: red under ...
    AddPanel({4, 10, 14.9f}, 4, blue, 0.5f);  // ... half-faded blue
    AddPanel({0, 14, 15}, 3, blue, 1.7f);     // alpha above 1 draws as 1
    AddPanel({0, 6, 15}, 3, blue, 0.8f, 5);   // two blended panels in one place:
    AddPanel({0, 6, 15}, 3, red, 0.8f, 1);    // the higher priority draws last
    const ImageData frame = Frame();
    ASSERT_EQ(frame.width, 806);
    ASSERT_EQ(frame.height, 606);
    const float k = 1.3856f;  // screen-plane units per world unit at distance 15
    const uint8_t* left = At(frame, -4 * k, 0);
    EXPECT_GT(left[0], 230);
    EXPECT_LT(left[2], 20);
    const uint8_t* mixed = At(frame, 4 * k, 0);
    EXPECT_NEAR(mixed[0], 128, 20);
    EXPECT_NEAR(mixed[2], 128, 20);
    const uint8_t* over = At(frame, 0, 4 * k);
    EXPECT_GT(over[2], 230);
    EXPECT_LT(over[0], 20);
    const uint8_t* stacked = At(frame, 0, -4 * k);
    EXPECT_GT(stacked[2], stacked[0]);  // blue (priority 5) over red (priority 1)
    const uint8_t* corner = At(frame, -15.5f, 11.5f);
    EXPECT_LT(corner[0] + corner[1] + corner[2], 10);
}

TEST_F(GlRender, PanelsOnOnePlaneKeepTheirCreationOrder) {
    // A page background in the middle of the view, then a button off to the side on the same
    // plane: the button must stay on top although the background's centre is nearer the eye.
    MenuScene();
    const iHandle red = AddTexture("red.png"), blue = AddTexture("blue.png");
    AddPanel({0, 10, 15}, 16, red, 0.9f, 2);
    AddPanel({6, 10, 15}, 2, blue, 0.9f, 2);
    const ImageData frame = Frame();
    const uint8_t* button = At(frame, 6 * 1.3856f, 0);
    EXPECT_GT(button[2], button[0]);
}

TEST_F(GlRender, OpaquePanelsShowWhateverTheirDrawingOrder) {
    // Opaque draws are reordered nearest first; each instance must keep its own place and
    // texture, and what is nearer must stay in front, however the panels were made.
    for (const bool backdropFirst : {true, false}) {
        MenuScene();
        const iHandle red = AddTexture("red.png"), blue = AddTexture("blue.png"), green = AddTexture("green.png");
        if (backdropFirst) AddPanel({0, 10, 20}, 30, green, 1);
        AddPanel({-5, 10, 12}, 3, red, 1);
        AddPanel({5, 10, 16}, 3, red, 1);
        AddPanel({0, 10, 14}, 3, blue, 1);
        AddPanel({5, 10, 15}, 1, blue, 1);  // in front of the right red panel
        if (!backdropFirst) AddPanel({0, 10, 20}, 30, green, 1);
        const ImageData frame = Frame();
        const struct {
            float x, distance;
            int channel;
        } expected[] = {{-5, 12, 0}, {0, 14, 2}, {5, 15, 2}, {6.2f, 16, 0}, {-13.5f, 20, 1}};
        for (const auto& e : expected) {
            const uint8_t* px = At(frame, e.x * 1.3856f * 15 / e.distance, 0);
            EXPECT_GT(px[e.channel], 200) << "x " << e.x << (backdropFirst ? ", backdrop first" : ", backdrop last");
            EXPECT_LT(px[(e.channel + 1) % 3], 30) << "x " << e.x;
        }
    }
}

TEST_F(GlRender, SoftOverlaysLookLikeSharpOnesAndKeepTheirPlaceInTheOrder) {
    // Soft overlays are drawn at a lower resolution: away from their edges the picture must be
    // the one the same panels give unmarked, what stands in front of them must keep its edge to
    // the pixel, and a blended panel between two soft runs must stay between them.
    const auto scene = [&](bool soft) {
        MenuScene();
        const iHandle red = AddTexture("red.png"), blue = AddTexture("blue.png"), green = AddTexture("green.png");
        AddPanel({0, 10, 20}, 30, green, 1);
        AddPanel({-4, 10, 12}, 3, red, 1);  // opaque, in front of the soft panels
        const iHandle backSoft = AddPanel({-2, 10, 18}, 12, blue, 0.5f, 0);
        AddPanel({2, 10, 16}, 6, red, 0.5f, 1);
        const iHandle frontSoft = AddPanel({4, 10, 14}, 4, blue, 0.6f, 2);
        world.meshes[size_t(backSoft)].soft = soft;
        world.meshes[size_t(frontSoft)].soft = soft;
        return Frame();
    };
    const ImageData sharp = scene(false);
    const ImageData soft = scene(true);
    const float k = 1.3856f;  // screen-plane units per world unit at distance 15
    const struct {
        const char* what;
        float x, y;
        int tolerance;
    } points[] = {
        {"soft panel over the backdrop", -6 * k, 3 * k, 3},
        {"red between the soft runs", 1.5f * k, -2 * k, 3},
        {"front soft run over the red", 4 * k * 15 / 14, 0, 3},
        {"opaque red inside its edge", (-4 + 1.45f) * k * 15 / 12, 0, 0},
        {"backdrop beside it all", -14 * k, -10, 0},
    };
    for (const auto& p : points) {
        const uint8_t* a = At(sharp, p.x, p.y);
        const uint8_t* b = At(soft, p.x, p.y);
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(a[c], b[c], p.tolerance) << p.what << ", channel " << c;
    }
    EXPECT_GT(At(soft, -6 * k, 3 * k)[2], 100);  // the soft panel shows at all
}

// Particles are drawn into the soft layer: their light must still add to the picture behind
// them, and an opaque panel in front must hide them to its edge.
TEST_F(GlRender, ParticleGlowsAddUpBehindWhatStandsInFront) {
    MenuScene();
    AddPanel({0, 10, 20}, 30, AddTexture("green.png"), 1);
    AddPanel({-1.5f, 10, 12}, 3, AddTexture("red.png"), 1);
    AddGlows({0, 10, 15}, {8, 8}, {0, 0, 1}, 8);  // crowded: they go through the layer
    const ImageData frame = Frame();
    const float k = 1.3856f;  // screen-plane units per world unit at distance 15
    const uint8_t* glow = At(frame, 0.5f * k, 0);
    const uint8_t* panel = At(frame, -0.5f * k * 15 / 12, 0);
    const uint8_t* beside = At(frame, 0.5f * k, 8);
    const struct {
        const char* what;
        const uint8_t* at;
        int rgb[3];
        int tolerance;
    } points[] = {
        {"blue glow added to the green behind it", glow, {0, 255, 255}, 12},
        {"red panel in front of the glow", panel, {255, 0, 0}, 0},
        {"green beside the glow", beside, {0, 255, 0}, 0},
    };
    for (const auto& p : points)
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(p.at[c], p.rgb[c], p.tolerance) << p.what << ", channel " << c;
}

TEST_F(GlRender, LightingFollowsTheLightAndItsAmbientShare) {
    MenuScene();
    AddPanel({0, 10, 15}, 6, AddTexture("red.png"), 1);
    const struct {
        TVec3 direction;
        float ambient;
        int red;
    } cases[] = {
        {{0, 0, 1}, 0.3f, 255},  // light straight at the panel
        {{0, 0, -1}, 0.3f, 77},  // from behind: ambient only
        {{0, 0, -1}, 0.0f, 0},
        {{1, 0, 1}, 0.0f, 180},  // 45 degrees: cos 45
    };
    for (const auto& c : cases) {
        world.light.direction = c.direction;
        world.light.color = {1, 1, 1, c.ambient};
        const ImageData frame = Frame();
        EXPECT_NEAR(At(frame, 0, 0)[0], c.red, 6) << c.direction.x << "," << c.direction.z << " ambient " << c.ambient;
    }
}

TEST_F(GlRender, SpritesTextAndParticlesOnTop) {
    MenuScene();
    // A green sprite in the top-left of the screen plane.
    SpriteObject sprite;
    sprite.alive = true;
    sprite.shown = true;
    sprite.camera = 1;
    sprite.texture = AddTexture("green.png");
    sprite.location = {-10, 8};
    sprite.scale = {4, 4};
    world.sprites.push_back(sprite);
    // Text in the bottom half: the fixture font's glyphs are solid 8 x 10 blocks.
    FontObject font;
    font.alive = true;
    font.resource = render->LoadFont(dir.Path("font.wid"));
    ASSERT_GE(font.resource, 0);
    world.fonts.push_back(font);
    PrintedText text;
    text.text = "HHHH";
    text.position = {-2, -6};
    text.size = {3.2f, 3.2f};  // 16 px fonts: 0.2 units per pixel, glyphs 2 units tall
    text.font = 1;
    text.color = {1, 1, 0, 1};
    world.texts.push_back(text);
    EXPECT_NEAR(render->TextWidth(font.resource, "HHHH", 3.2f, 0), 4 * 6 * 0.2f, 1e-4f);
    // Particles straight ahead.
    AddGlows({6, 10, 10}, {2, 2}, {1, 1, 1}, 5);

    const ImageData frame = Frame();
    const uint8_t* s = At(frame, -10, 8);
    EXPECT_GT(s[1], 230);
    EXPECT_LT(s[0], 20);
    const uint8_t* glyph = At(frame, -2 + 0.8f, -6 + 1.0f);  // inside the first letter
    EXPECT_GT(glyph[0], 200);
    EXPECT_GT(glyph[1], 200);
    EXPECT_LT(glyph[2], 40);
    const uint8_t* below = At(frame, -2 + 0.8f, -6 - 1.0f);  // under the base line: empty
    EXPECT_LT(below[0], 20);
    const uint8_t* spark = At(frame, 6 * 2.0784f, 0);  // 16 / (10 tan 30 x aspect) per unit
    EXPECT_GT(spark[0] + spark[1] + spark[2], 150);
}

TEST_F(GlRender, SkinnedMeshesAndBodiesDraw) {
    MenuScene();
    world.bodies.resize(2);
    world.bodyPoses.resize(2);
    world.bodies[1].alive = true;
    world.bodyPoses[1].location = {-3, 10, 15};
    MeshObject skin;
    skin.alive = true;
    skin.shown = true;
    skin.skinned = true;
    skin.resource = render->LoadSkinMesh(dir.Path("bar.x"));
    ASSERT_GE(skin.resource, 0);
    skin.location = {3, 9, 12};
    skin.scale = {6, 6, 6};
    skin.animationSpeed = 100;
    skin.texture = AddTexture("red.png");
    world.meshes.push_back(skin);
    iHandle carried = AddPanel({0, 0, 0}, 2, AddTexture("blue.png"), 1);
    world.meshes[size_t(carried)].body = 1;
    const ImageData frame = Frame(0.25f);
    const uint8_t* onBody = At(frame, -3 * 1.3856f, 0);
    EXPECT_GT(onBody[2], 200);
    int redPixels = 0;
    for (size_t i = 0; i < frame.rgba.size(); i += 4) redPixels += frame.rgba[i] > 50;
    EXPECT_GT(redPixels, 50);
}

TEST_F(GlRender, BrokenFilesWarnOnceAndGiveMinusOne) {
    EXPECT_EQ(render->LoadMesh(dir.Path("broken.x")), -1);
    EXPECT_EQ(render->LoadTexture(dir.Path("broken.png"), 0), -1);
    EXPECT_EQ(render->LoadSkinMesh(dir.Path("missing.x")), -1);
    EXPECT_EQ(render->LoadFont(dir.Path("sprite.x")), -1);
    EXPECT_EQ(platform::WarningCount(), 4);
    EXPECT_EQ(render->MeshPartCount(-1), 0);
    const uint8_t junk[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(render->LoadTextureFromMemory(junk, sizeof junk, 1), -1);
    // Handles to nothing draw nothing and do not crash.
    MenuScene();
    MeshObject ghost;
    ghost.alive = true;
    ghost.shown = true;
    ghost.resource = 12345;
    ghost.texture = 77;
    world.meshes.push_back(ghost);
    Frame();
}

TEST_F(GlRender, WipeAndSharedTexturesAndRelease) {
    EXPECT_TRUE(RequestScreenshot(dir.Path("wipe.png")));  // the hook the playtest uses
    render->Wipe(0, 0, 1);
    ImageData image;
    std::string error;
    ASSERT_TRUE(LoadImageFile(dir.Path("wipe.png"), &image, &error)) << error;
    EXPECT_EQ(image.rgba[2], 255);
    EXPECT_EQ(image.rgba[0], 0);
    // One picture loaded twice: two ids; releasing one keeps the other drawing.
    MenuScene();
    const iHandle a = AddTexture("red.png"), b = AddTexture("red.png");
    EXPECT_NE(world.textures[size_t(a)].resource, world.textures[size_t(b)].resource);
    render->ReleaseTexture(world.textures[size_t(a)].resource);
    world.textures[size_t(a)].alive = false;
    AddPanel({0, 10, 15}, 6, b, 1);
    EXPECT_GT(At(Frame(), 0, 0)[0], 200);
    const auto png = fixtures::ReadBytes(dir.Path("green.png"));
    EXPECT_GE(render->LoadTextureFromMemory(png.data(), png.size(), 0), 0);
}

// The same bytes loaded again share one picture: each load keeps its own id, and releasing
// one, or all of them and loading again, leaves every panel drawing its own picture.
TEST_F(GlRender, PicturesOfTheSameBytesShareOneButKeepTheirIds) {
    const auto red = fixtures::ReadBytes(dir.Path("red.png")), green = fixtures::ReadBytes(dir.Path("green.png"));
    auto fromMemory = [&](const std::vector<uint8_t>& bytes) {
        TextureObject t;
        t.alive = true;
        t.resource = render->LoadTextureFromMemory(bytes.data(), bytes.size(), 1);
        world.textures.push_back(t);
        return iHandle(world.textures.size() - 1);
    };
    auto release = [&](iHandle h) {
        render->ReleaseTexture(world.textures[size_t(h)].resource);
        world.textures[size_t(h)].alive = false;
    };
    MenuScene();
    const iHandle first = fromMemory(red), second = fromMemory(red), other = fromMemory(green);
    EXPECT_NE(world.textures[size_t(first)].resource, world.textures[size_t(second)].resource);
    const iHandle panel = AddPanel({0, 10, 15}, 6, first, 1);
    release(first);
    struct Case {
        const char* what;
        iHandle texture;
        bool red;
    };
    const Case cases[] = {{"the other red after one is released", second, true},
                          {"green beside them", other, false},
                          {"red loaded again after all were released", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        iHandle texture = c.texture;
        if (texture == 0) {
            release(second);
            texture = fromMemory(red);
        }
        world.meshes[size_t(panel)].texture = texture;
        const ImageData frame = Frame();
        const uint8_t* centre = At(frame, 0, 0);
        EXPECT_GT(c.red ? centre[0] : centre[1], 200);
        EXPECT_LT(c.red ? centre[1] : centre[0], 50);
    }
}

TEST_F(GlRender, ClosingAndReopeningInOneProcess) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        MenuScene();
        AddPanel({0, 10, 15}, 6, AddTexture(round % 2 ? "blue.png" : "red.png"), 1);
        const ImageData frame = Frame();
        const uint8_t* centre = At(frame, 0, 0);
        EXPECT_GT(round % 2 ? centre[2] : centre[0], 200);
        render->Close();
        EXPECT_EQ(render->LoadMesh(dir.Path("sprite.x")), -1);  // closed: nothing loads
        EXPECT_FALSE(RequestScreenshot(dir.Path("closed.png")));
        ASSERT_TRUE(OpenRenderer());
    }
}

}  // namespace

namespace {

TEST_F(GlRender, WindowGoneBeforeTheEngineCloses) {
    MenuScene();
    AddPanel({0, 10, 15}, 6, AddTexture("red.png"), 1);
    Frame();
    platform::DestroyWindow(window);
    window = 0;
    render->Close();  // must not touch the dead window
    EXPECT_FALSE(RequestScreenshot(dir.Path("gone.png")));
}

}  // namespace

namespace {

TEST_F(GlRender, FullScreenModesOpenDrawAndLeave) {
    for (const auto& mode : {std::array<int, 3>{640, 480, 16}, {800, 600, 32}, {1024, 768, 32}}) {
        SCOPED_TRACE(mode[0]);
        render->Close();
        DisplayRequest request;
        request.window = window;
        request.fullScreen = true;
        request.width = mode[0];
        request.height = mode[1];
        request.bits = mode[2];
        ASSERT_TRUE(render->Open(request));
        EXPECT_GT(render->DisplayMode(), 0);  // the display's closest mode
        MenuScene();
        AddPanel({0, 10, 15}, 6, AddTexture("red.png"), 1);
        const ImageData frame = Frame();
        EXPECT_GT(At(frame, 0, 0)[0], 200);
        render->Close();
        EXPECT_EQ(render->DisplayMode(), 0);
        ASSERT_TRUE(OpenRenderer());  // back in a window
        EXPECT_EQ(render->DisplayMode(), 0);
    }
}

}  // namespace
