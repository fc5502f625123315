// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// enginedemo: opens a window, builds a small scene through the engine API from files it writes
// itself (lit textured cubes, a half-faded quad, a sprite, printed text, particles), renders a
// few frames and saves the last one as a PNG.
//
//   enginedemo [--out FILE.png] [--frames N] [--keep]
//
// Exit codes: 0 the PNG was written and shows a picture; 1 failure; 77 no display.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "demo_assets.h"
#include "engine/engine.h"
#include "engine/gl/gl_backends.h"
#include "engine/loaders/image_loader.h"
#include "platform/log.h"
#include "platform/platform.h"

namespace {

// Drives the engine once from start to shutdown and judges the result by its last picture. main
// writes the assets into a temporary folder and makes that the working directory, because Build
// names its files relative to it. Build returns the handles that Frame needs to move the scene
// before each render. After the engine has closed, LooksDrawn reads the saved PNG back, and its
// verdict together with the warning count decides the exit code.
struct Options {
    std::string out = "enginedemo.png";
    int frames = 30;
    bool keep = false;
};

bool ParseArgs(int argc, char** argv, Options* o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option given last without its value fails this test and ends in the usage message.
        if (a == "--out" && i + 1 < argc) {
            o->out = argv[++i];
        } else if (a == "--frames" && i + 1 < argc) {
            // atoi gives 0 for text that is no number, so such input, like 0, 1 or a negative
            // count, becomes 2 frames.
            o->frames = std::max(2, std::atoi(argv[++i]));
        } else if (a == "--keep") {
            o->keep = true;
        } else {
            std::fprintf(stderr, "usage: enginedemo [--out FILE.png] [--frames N] [--keep]\n");
            return false;
        }
    }
    return true;
}

// The scene: the menu camera's view, three turning cubes, a faded pane of glass over the
// middle one, a sprite badge in the corner, two lines of text and a fountain of sparks.
struct Scene {
    // Only the handles that Frame changes are kept; the camera, glass, badge and particles are set
    // up once in Build.
    iHandle cubes[3] = {0, 0, 0};
    iHandle emitter = 0;
};

Scene Build() {
    Scene s;
    iHandle camera = iCameraCreate(0, 0, 1, 1);
    iCameraLocationSet(camera, MakeVec3(0, 10, 0));
    // The view runs along +z from the origin at height 10, so the glass at z = 12 stands in front
    // of the cubes at z = 16.
    iCameraLookAt(camera, MakeVec3(0, 10, 10), 1);
    iLightDirectionalSet(MakeVec3(-1, -1, 1), MakeColor4(1, 1, 1, 0.3f));

    iTextureMipLevelsSet(0);
    for (int i = 0; i < 3; ++i) {
        // WriteDemoAssets writes this as data/cube.x. The backslash and the capital letter leave
        // it to the engine's file lookup to match the two, as with Checker.png below.
        s.cubes[i] = iMeshCreate("data\\Cube.x");
        iMeshTextureSet(s.cubes[i], iTextureCreate("data\\Checker.png"));
        // Places the cubes at x = -5, 0 and 5.
        iMeshLocationSet(s.cubes[i], MakeVec3(-5.0f + 5.0f * i, 9, 16));
        iMeshScaleSet(s.cubes[i], 3, 3, 3);
        iMeshShow(s.cubes[i]);
    }
    iHandle glass = iMeshCreate("data\\quad.x");
    iMeshTextureSet(glass, iTextureCreate("data\\glass.png"));
    iMeshLocationSet(glass, MakeVec3(0, 9, 12));
    iMeshScaleSet(glass, 6, 6, 0);
    iMeshAlphaSet(glass, 0.5f);
    iMeshRenderPrioritySet(glass, 2);
    iMeshShow(glass);

    iHandle badge = iSpriteCreate("data\\quad.x", camera);
    iSpriteTextureSwap(badge, iTextureCreate("data\\badge.png"));
    iSpriteLocationSet(badge, MakeVec2(12, 8));
    iSpriteScaleSet(badge, MakeVec2(5, 5));
    iSpriteShow(badge);

    iHandle sparks = iParticleCreate("data\\spark.dds", 40);
    iParticleGravitySet(sparks, MakeVec3(0, -6, 0));
    iParticleAirResistanceSet(sparks, 0.5f);
    iParticleColorSet(sparks, MakeVec3(1, 0.9f, 0.3f), MakeVec3(1, 0.2f, 0.1f));
    iParticleLifetimeSet(sparks, 1.5f);
    iParticleRenderModeSet(sparks, 0);
    iParticleShow(sparks);
    s.emitter = iParticleEmitterCreate(sparks);
    iParticleEmitterLocationSet(s.emitter, MakeVec3(0, 5.5f, 12));
    iParticleEmitterDirectionSet(s.emitter, MakeVec3(-0.4f, 1, -0.2f), MakeVec3(0.4f, 1, 0.2f));
    iParticleEmitterSpeedSet(s.emitter, 4, 6);
    iParticleEmitterScaleSet(s.emitter, MakeVec2(0.6f, 0.6f), MakeVec2(0.2f, 0.2f));
    return s;
}

void Frame(const Scene& s, int frame, iHandle font) {
    // The angles come from the frame number and not from the previous angles, so a given frame
    // turns the cubes the same way in each run: frame 10 puts the third cube at 40 and 110
    // degrees.
    for (int i = 0; i < 3; ++i)
        iMeshEulerOrientationSet(s.cubes[i], 20.0f + 10 * i, float(frame * 3 + 40 * i), 0, "xyz");
    // Frames 0, 5, 10 and so on; the default 30 frames give six bursts, the last at frame 25.
    if (frame % 5 == 0) iParticleEmitterEmit(s.emitter, 40, 0.2f);
    iPrintsHide();
    iPrintColorSet(1, 1, 1, 1);
    iPrint("Brindlemoss engine demo", MakeVec2(-14, 10), MakeVec2(1.2f, 1.2f), 0.05f, font);
    // The same numbers as palette::kMenuText in tools/assetgen/widgets.h, repeated here by hand.
    iPrintColorSet(0.6627451f, 0.6666667f, 0.972549f, 1);
    char line[64];
    std::snprintf(line, sizeof line, "frame %d", frame);
    iPrint(line, MakeVec2(-14, -11), MakeVec2(0.8f, 0.8f), 0.1f, font);
}

// A written frame that is not blank: some pixels well lit, and some colour in it.
bool LooksDrawn(const std::string& png) {
    engine::ImageData image;
    std::string error;
    if (!engine::LoadImageFile(png, &image, &error)) {
        std::fprintf(stderr, "enginedemo: %s: %s\n", png.c_str(), error.c_str());
        return false;
    }
    size_t lit = 0;
    // Adds up red, green and blue and leaves alpha out, so a grey of 51 in each channel (153)
    // counts as lit.
    for (size_t i = 0; i < image.rgba.size(); i += 4)
        lit += image.rgba[i] + image.rgba[i + 1] + image.rgba[i + 2] > 150;
    // More than a twentieth of the pixels must be lit: over 24000 in a picture of 800 x 600. An
    // image without pixels fails, since 0 is not more than 0.
    return lit > image.rgba.size() / 4 / 20;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArgs(argc, argv, &options)) return 1;
    if (platform::Headless()) {
        std::fprintf(stderr, "enginedemo: no display\n");
        return 77;
    }
    // The process id keeps runs at the same time out of each other's folders.
    const std::filesystem::path work =
        std::filesystem::temp_directory_path() / ("bm_enginedemo_" + std::to_string(getpid()));
    std::filesystem::create_directories(work);
    // Must be resolved before the working directory changes. A relative path would otherwise point
    // into the work folder, which is deleted before LooksDrawn opens the picture.
    const std::string out = std::filesystem::absolute(options.out).string();
    if (!demo::WriteDemoAssets(work.string())) {
        std::fprintf(stderr, "enginedemo: cannot write the assets into %s\n", work.c_str());
        return 1;
    }
    std::filesystem::current_path(work);
    platform::SetLogFile("");

    platform::WindowDesc desc;
    desc.right = 806;
    desc.bottom = 606 + platform::CaptionHeight();
    desc.title = "Brindlemoss engine demo";
    const int32_t window = platform::CreateWindow(desc);
    if (!window || !platform::NativeWindow(window)) {
        std::fprintf(stderr, "enginedemo: no window\n");
        return 77;
    }
    platform::ShowWindow(window);
    engine::UseBackends(engine::CreateGlRender(), engine::CreateMixerSound());
    i3ImpactErrorFlagSet(0);
    const int32_t block[6] = {0, 0, 0, 0, 0, 0};
    if (!i3ImpactOpen(window, 0) || !i3ImpactSettings(block)) {
        std::fprintf(stderr, "enginedemo: the engine does not open\n");
        platform::DestroyWindow(window);
        return 1;
    }
    iRenderingDisable();
    const Scene scene = Build();
    const iHandle font = iFontCreate("data\\font.wid", 1);
    for (int f = 0; f < options.frames; ++f) {
        Frame(scene, f, font);
        // Asked for ahead of the last iRender, as no later render follows that could fulfil it.
        if (f == options.frames - 1) engine::RequestScreenshot(out);
        platform::SleepMs(16);
        iRender();
    }
    i3ImpactClose();
    platform::DestroyWindow(window);
    // Steps out of the work folder first, so that the process does not remain in a directory that
    // is being removed.
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    if (!options.keep) std::filesystem::remove_all(work);
    // Read after the shutdown, so warnings logged while closing count too, but before LooksDrawn
    // loads the PNG. Any warning makes the exit code 1, even with a good picture.
    const int warnings = platform::WarningCount();
    if (!LooksDrawn(out)) {
        std::fprintf(stderr, "enginedemo: %s is missing or blank\n", out.c_str());
        return 1;
    }
    std::printf("enginedemo: wrote %s (%d warnings)\n", out.c_str(), warnings);
    return warnings == 0 ? 0 : 1;
}
