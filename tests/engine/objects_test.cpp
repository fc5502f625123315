// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include <cstring>

#include "fakes.h"

namespace {

// The tests read the engine's tables directly because many settings have no getter among the i...
// calls. A handle is used as the index into the table of its own kind, so the number alone does
// not say whether it names a mesh, a body or a sound.
const engine::WorldState& World() { return engine::CurrentWorld(); }

// Numbering runs separately for each kind, so the first camera, mesh, texture and body all get 1.
// Since it starts over after a close, a handle kept across a reopen can name a different object.
TEST_F(EngineTest, HandlesCountFromOneAndDieWithTheEngine) {
    const iHandle cam = iCameraCreate(0, 0, 1, 1);
    const iHandle m1 = iMeshCreate("data\\sprite.x");
    const iHandle m2 = iMeshCreate("data\\sprite.x");
    const iHandle tex = iTextureCreate("data\\Title.png");
    const iHandle body = iBodySGCreate("data\\ball.spg", 1);
    EXPECT_EQ(cam, 1);
    EXPECT_EQ(m1, 1);
    EXPECT_EQ(m2, 2);
    EXPECT_EQ(tex, 1);
    EXPECT_EQ(body, 1);
    iBodyLocationSet(body, MakeVec3(3, 4, 5), 0);

    // The body was placed away from the origin before this close, so a getter still reading the
    // old entry would give 12 rather than 0.
    i3ImpactClose();
    // Old handles are dead: harmless, and getters answer zeros.
    iMeshShow(m1);
    iMeshLocationSet(m2, MakeVec3(1, 1, 1));
    // Starts as nines so that a getter which returns without writing leaves a sum of 27 and fails
    // the check.
    TVec3 v{9, 9, 9};
    iBodyLocation(body, &v);
    EXPECT_EQ(v.x + v.y + v.z, 0.0f);
    iCameraLocation(cam, &v);
    EXPECT_EQ(v.x + v.y + v.z, 0.0f);

    ASSERT_TRUE(Open());
    EXPECT_EQ(iMeshCreate("data\\sprite.x"), 1);
    EXPECT_EQ(iBodySGCreate("data\\ball.spg", 1), 1);
    // One mesh gives a table of two entries: index 0 is filler, which keeps handle 1 at index 1
    // and leaves 0 free to mean "none".
    EXPECT_EQ(World().meshes.size(), 2u);
}

TEST_F(EngineTest, NoneAndDestroyedHandlesAreHarmless) {
    const iHandle mesh = iMeshCreate("data\\sprite.x");
    const iHandle body = iBodySGCreate("data\\ball.spg", 1);
    const iHandle other = iBodySGCreate("data\\ball.spg", 1);
    const iHandle link = iBodyBodyCreate(body, other);
    iMeshDestroy(mesh);
    // The link goes before its body, so it dies by its own destroy call and not as a side effect
    // of iBodyDestroy.
    iBodyBodyDestroy(link);
    iBodyDestroy(body);
    // Four ways for a handle to be bad: none, negative, destroyed and never given out. The test
    // makes no sprites, sounds, emitters or cameras, so to those calls the dead mesh's number is
    // just another unknown handle.
    for (iHandle h : {iHandle(0), iHandle(-1), mesh, iHandle(999)}) {
        iMeshShow(h);
        iMeshTextureSet(h, 1);
        iMeshEulerOrientationSet(h, 1, 2, 3, "xyz");
        iMeshDestroy(h);
        iSkinMeshAnimationSpeedSet(h, 10);
        iSpriteShow(h);
        iSpriteTextureSwap(h, 1);
        iSoundPlay(h, 0);
        iSoundVolumeSet(h, 1);
        EXPECT_FALSE(iSoundPlaying(h));
        iParticleEmitterEmit(h, 10, 1);
        iParticleShow(h);
        iCameraLookAt(h, MakeVec3(0, 0, 1), 1);
    }
    for (iHandle h : {iHandle(0), body, iHandle(999)}) {
        iBodyEnable(h);
        iBodyLocationSet(h, MakeVec3(1, 2, 3), -1);
        iBodyVelocitySet(h, MakeVec3(1, 2, 3));
        iBodyEulerOrientationSet(h, 0, 90, 0, "xyz", -1);
        iBodyPhysicsReset(h);
        // Declared inside the loop so every handle starts from sevens again; a getter that skipped
        // its output would leave 21.
        TVec3 v{7, 7, 7};
        iBodyVelocity(h, &v);
        EXPECT_EQ(v.x + v.y + v.z, 0.0f);
        iBodyDestroy(h);
    }
    for (iHandle h : {iHandle(0), link, iHandle(999)}) {
        iBodyBodyEnable(h, -1);
        iBodyBodyRestitutionSet(h, 1);
        EXPECT_EQ(iBodyBodyFeedback(h, -1, -1, 0, 0, 0, 0, 0, 0), 0);
        iBodyBodyDestroy(h);
    }
    // Destroying marks the entry dead and leaves it in the table, so the indexes of later objects
    // do not shift.
    EXPECT_FALSE(World().meshes[size_t(mesh)].alive);
    // Dead handles must be ignored silently. A warning for each such call would fail here.
    EXPECT_EQ(platform::WarningCount(), 0);
}

// A missing file does not make creation fail: the caller gets a normal handle whose object has no
// resource, so game code can go on using it without checks.
TEST_F(EngineTest, MissingAssetWarnsOnceAndStillGivesAHandle) {
    const iHandle a = iMeshCreate("data\\Missing.x");
    const iHandle b = iMeshCreate("data\\Missing.x");
    const iHandle t1 = iTextureCreate("data\\nothing.png");
    const iHandle t2 = iTextureCreate("data\\nothing.png");
    const iHandle s = iSoundCreate("sound\\none.wav", 0);
    const iHandle f = iFontCreate("data\\none.wid", 1);
    for (iHandle h : {a, b, t1, t2, s, f}) EXPECT_GT(h, 0);
    // A resource of -1 marks an object with nothing loaded behind it. The handle and its table
    // entry are still valid.
    EXPECT_EQ(World().meshes[size_t(a)].resource, -1);
    EXPECT_EQ(World().textures[size_t(t2)].resource, -1);
    EXPECT_EQ(World().sounds[size_t(s)].resource, -1);
    // One warning per missing file, however often it is asked for.
    EXPECT_EQ(platform::WarningCount(), 4);
    iMeshShow(a);
    // Playing a sound without a resource is accepted but starts nothing, so it must not be
    // reported as playing afterwards.
    iSoundPlayNow(s, 0);
    EXPECT_FALSE(iSoundPlaying(s));

    // Found files resolve from any spelling, with no warning.
    platform::ResetWarnings();
    const iHandle ok = iMeshCreate("DATA\\SPRITE.X");
    EXPECT_GE(World().meshes[size_t(ok)].resource, 0);
    // The stored source is the name as spelled on disk with forward slashes, not the string passed
    // in. Different spellings of one file therefore end up under the same name.
    EXPECT_EQ(World().meshes[size_t(ok)].source, "data/Sprite.x");
    EXPECT_EQ(platform::WarningCount(), 0);
}

TEST_F(EngineTest, MeshFilesLoadOnceAndPartsAreChecked) {
    // The fake renderer will report three parts for a mesh file, so parts 0 to 2 exist and part 3
    // is the first one out of range.
    render->parts = 3;
    const int before = render->loads;
    const iHandle a = iMeshCreate("data\\sprite.x");
    const iHandle b = iBodyMeshPartCreate("data\\Sprite.x", 2, 0);
    const iHandle c = iBodyMeshPartCreate("data\\Sprite.x", 3, 0);
    iSpriteCreate("data\\sprite.x", 1);
    // Four objects ask for the file in two spellings, yet the renderer loads it once. The count is
    // taken as a difference so that loads made earlier do not matter.
    EXPECT_EQ(render->loads - before, 1);
    // A part of -1 means the whole mesh, as opposed to a single numbered part.
    EXPECT_EQ(World().meshes[size_t(a)].part, -1);
    EXPECT_EQ(World().meshes[size_t(b)].part, 2);
    // The file itself loaded, but the part does not exist, so the object is treated like one whose
    // file is missing. This is also the single warning counted below.
    EXPECT_EQ(World().meshes[size_t(c)].resource, -1);
    EXPECT_EQ(platform::WarningCount(), 1);
}

TEST_F(EngineTest, StateCallsLandInTheTables) {
    const iHandle mesh = iMeshCreate("data\\sprite.x");
    iMeshEulerOrientationSet(mesh, 10, 20, 30, "zyx");
    iMeshScaleSet(mesh, 1, 2, 3);
    iMeshAlphaSet(mesh, 1.7f);  // kept as set
    const engine::MeshObject& m = World().meshes[size_t(mesh)];
    EXPECT_STREQ(m.euler.order, "zyx");
    EXPECT_EQ(m.euler.b, 20);
    EXPECT_EQ(m.scale.z, 3);
    EXPECT_EQ(m.alpha, 1.7f);
    iMeshEulerOrientationSet(mesh, 1, 2, 3, "xq");  // a bad order: xyz and one warning
    // The bad order is replaced as a whole. Nothing of "xq" and nothing of the earlier "zyx" may
    // remain.
    EXPECT_STREQ(World().meshes[size_t(mesh)].euler.order, "xyz");
    EXPECT_EQ(platform::WarningCount(), 1);

    const iHandle cam = iCameraCreate(0, 0, 1, 1);
    iCameraEulerOrientationSet(cam, 0, 0, 0, "xyz");
    iCameraLocationSet(cam, MakeVec3(0, 105, -200.5f));
    iCameraLookAt(cam, MakeVec3(0, 0, -200), 1);
    TVec3 at;
    iCameraLocation(cam, &at);
    EXPECT_EQ(at.y, 105);
    EXPECT_TRUE(World().cameras[size_t(cam)].lookAtSet);

    iTextureMipLevelsSet(1);
    EXPECT_EQ(World().textureMipLevels, 1);
    iSimulationFrqSet(0.013333f);
    EXPECT_FLOAT_EQ(World().simulationStep, 0.013333f);
    iPhysicsAccuracySet(5);
    // Accuracy is checked on the fake physics backend, which shows that the call is passed on to
    // it.
    EXPECT_EQ(physics->accuracy, 5);
}

// Swap differs from set in what happens to the old texture: swap destroys its table entry and
// releases its resource. The cases run the same steps on sprites and meshes through function
// pointers, so both must follow one rule.
TEST_F(EngineTest, TextureSwapReleasesTheOldTexture) {
    const iHandle sprite = iSpriteCreate("data\\sprite.x", 1);
    const iHandle mesh = iMeshCreate("data\\sprite.x");
    struct Case {
        const char* what;
        void (*set)(iHandle, iHandle);
        void (*swap)(iHandle, iHandle);
        iHandle object;
        iHandle (*texture)(iHandle);
    };
    const Case cases[] = {
        {"sprite", iSpriteTextureSet, iSpriteTextureSwap, sprite,
         [](iHandle s) { return World().sprites[size_t(s)].texture; }},
        {"mesh", iMeshTextureSet, iMeshTextureSwap, mesh, [](iHandle m) { return World().meshes[size_t(m)].texture; }},
    };
    for (const Case& c : cases) {
        // The fake keeps adding to this list, so it is emptied before each case to compare exact
        // contents.
        render->released.clear();
        const iHandle first = iTextureCreate("data\\Title.png");
        const iHandle second = iTextureCreate("data\\Title.png");
        c.set(c.object, first);
        // Both resource numbers are read while the textures are alive, because the swaps below
        // destroy them.
        const int firstResource = World().textures[size_t(first)].resource;
        const int secondResource = World().textures[size_t(second)].resource;
        c.swap(c.object, second);
        EXPECT_EQ(c.texture(c.object), second) << c.what;
        EXPECT_EQ(render->released, std::vector<int>({firstResource})) << c.what;
        EXPECT_FALSE(World().textures[size_t(first)].alive) << c.what;
        // Without a check for the same handle, this swap would release the texture the object is
        // still using.
        c.swap(c.object, second);  // the same texture again: nothing released
        EXPECT_EQ(render->released.size(), 1u) << c.what;
        c.swap(c.object, 0);  // none: the last one released, the object without a texture
        EXPECT_EQ(c.texture(c.object), 0) << c.what;
        EXPECT_EQ(render->released, std::vector<int>({firstResource, secondResource})) << c.what;
        // The object has no texture by now, so there is nothing left to release and the count
        // stays at 2.
        c.swap(c.object, 0);
        EXPECT_EQ(render->released.size(), 2u) << c.what;
    }
}

TEST_F(EngineTest, TextTakesThePrintColourAndIsCapped) {
    const iHandle font = iFontCreate("data\\_fontw\\Orange LET.wid", 1);
    // The print colour is engine state copied into each text at the time of iPrint. Changing it to
    // green later must leave "Score" red.
    iPrintColorSet(1, 0, 0, 1);
    iPrint("Score", MakeVec2(-15, 11), MakeVec2(1, 1), 0.1f, font);
    iPrintColorSet(0, 1, 0, 1);
    iPrint("Lives", MakeVec2(10, 11), MakeVec2(1, 1), 0, font);
    ASSERT_EQ(World().texts.size(), 2u);
    EXPECT_EQ(World().texts[0].text, "Score");
    EXPECT_EQ(World().texts[0].color.r, 1);
    EXPECT_EQ(World().texts[1].color.g, 1);
    // A null string must not crash. The hide right after it empties the list, so the count below
    // starts from zero.
    iPrint(nullptr, MakeVec2(0, 0), MakeVec2(1, 1), 0, font);
    iPrintsHide();
    EXPECT_TRUE(World().texts.empty());

    // Of 600 prints the first 512 are kept and 88 are dropped, with one warning for all of them
    // and not one per text.
    for (int i = 0; i < 600; ++i) iPrint("x", MakeVec2(0, 0), MakeVec2(1, 1), 0, font);
    EXPECT_EQ(World().texts.size(), 512u);
    EXPECT_EQ(platform::WarningCount(), 1);
}

TEST_F(EngineTest, EmissionsAddUpUntilTheRendererTakesThem) {
    const iHandle system = iParticleCreate("data\\Title.png", 20);
    const iHandle emitter = iParticleEmitterCreate(system);
    iParticleEmitterEmit(emitter, 100, 0.3f);
    iParticleEmitterEmit(emitter, 20, 0.5f);
    iParticleEmitterEmit(emitter, 0, 9);  // nothing
    // Counts add up, 100 + 20 = 120, but durations do not: the result is 0.5 and not 0.8. The
    // emission of zero particles must leave both alone, or its 9 seconds would show up here.
    EXPECT_EQ(World().emitters[size_t(emitter)].pending.count, 120);
    EXPECT_FLOAT_EQ(World().emitters[size_t(emitter)].pending.seconds, 0.5f);
    // The pending count of 120 is well above the capacity of 20, so requests are not cut to the
    // capacity when they are queued.
    EXPECT_EQ(World().particles[size_t(system)].capacity, 20);
}

TEST_F(EngineTest, SoundsPlayOnceRestartAndClampVolume) {
    const iHandle music = iSoundCreate("sound\\MusMenu.WAV", 0);
    ASSERT_GT(music, 0);
    // The resource number is the index into the fake's own sound list, where starts, loop and
    // volume are recorded.
    const int r = World().sounds[size_t(music)].resource;
    iSoundPlay(music, -1);
    iSoundPlay(music, -1);  // already playing: not started again
    EXPECT_EQ(sound->sounds[size_t(r)].starts, 1);
    EXPECT_EQ(sound->sounds[size_t(r)].loop, -1);
    // iSoundPlayNow restarts a sound that is already playing, which iSoundPlay leaves alone, so
    // the count goes from 1 to 2.
    iSoundPlayNow(music, 0);
    EXPECT_EQ(sound->sounds[size_t(r)].starts, 2);
    EXPECT_TRUE(iSoundPlaying(music));
    iSoundStop(music, 0);
    EXPECT_FALSE(iSoundPlaying(music));

    // Volumes are limited to 0..1: 1.5 becomes 1, -0.2 becomes 0, and values inside the range pass
    // unchanged. The backend and the table must agree on the limited value.
    struct Case {
        float in, out;
    } cases[] = {{0.8266667f, 0.8266667f}, {1.5f, 1}, {-0.2f, 0}, {0, 0}, {1, 1}};
    for (const Case& c : cases) {
        iSoundVolumeSet(music, c.in);
        EXPECT_FLOAT_EQ(sound->sounds[size_t(r)].volume, c.out) << c.in;
        EXPECT_FLOAT_EQ(World().sounds[size_t(music)].volume, c.out) << c.in;
    }
}

}  // namespace
