// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The engine API: every call the game makes into the 3D engine.
//
// Conventions shared by every call:
// - Handles are 32-bit signed integers; 0 means "none". A call given handle 0, or a handle
//   of a destroyed object, does nothing (and a getter answers zeros).
// - Booleans are 32-bit: 0 false, -1 true. Results that are "nonzero" mean true.
// - Vectors are passed by address (a C++ reference); getters write to the address given.
// - Text is zero-terminated 8-bit. Asset paths use the game's own spelling ("data\Sprite.x"):
//   backslashes and any letter case, resolved under the working folder.
// - The world is left-handed: x right, y up, z forward. Angles are in degrees.
// - A missing or broken asset still gives a working handle that draws or plays nothing;
//   the engine logs one warning for it.
//
// Every call must be made from the main thread.
#pragma once

#include <cstdint>

struct TVec2 {
    float x, y;
};
struct TVec3 {
    float x, y, z;
};
struct TColor4 {
    float r, g, b, a;
};

inline TVec2 MakeVec2(float x, float y) { return TVec2{x, y}; }
inline TVec3 MakeVec3(float x, float y, float z) { return TVec3{x, y, z}; }
inline TColor4 MakeColor4(float r, float g, float b, float a) { return TColor4{r, g, b, a}; }

using iHandle = int32_t;
using iBool = int32_t;
constexpr iBool iTrue = -1;
constexpr iBool iFalse = 0;

// ---- Lifecycle -------------------------------------------------------------------------
// Typical pass: ErrorFlagSet(0), Open(window, 0), Settings(block), then the phase loop
// (Main; IsInitializing -> InitBegin/InitEnd; RunBegin/RunEnd; Render), then ExitBegin,
// ExitEnd, Close. Close destroys every engine object; handles from before are dead.

/// window: the platform window id (platform::Window::Id). Returns nonzero on success.
iBool i3ImpactOpen(int32_t window, int32_t flags);
/// block: six words {0, 0, DisplayModeCode, EngineOption, FullScreen, SettingsTail}.
/// DisplayModeCode = pixels x bits of the full-screen mode. Returns nonzero on success.
iBool i3ImpactSettings(const int32_t* block);
void i3ImpactClose();
void i3ImpactErrorFlagSet(int32_t value);
int32_t i3ImpactErrorFlag();
iBool i3ImpactIsRendering();
/// 0 asks the phase loop to end.
void i3ImpactIsRenderingSet(iBool value);
iBool i3ImpactIsActive();
iBool i3ImpactIsReady();
/// One pass of the engine: input is sampled, physics stepped, the phase machine advanced.
void i3ImpactMain();
iBool i3ImpactIsExecuting();
/// True on the first pass after Open: the program creates its objects between InitBegin/End.
iBool i3ImpactIsInitializing();
void i3ImpactInitBegin();
void i3ImpactInitEnd();
iBool i3ImpactIsSkippingRunPhase();
void i3ImpactRunBegin();
void i3ImpactRunEnd();
/// True after iRenderingDisable: the program draws with iRender itself.
iBool i3ImpactIsSkippingRenderPhase();
void i3ImpactRender();
void i3ImpactExitBegin();
void i3ImpactExitEnd();
/// Greater than 0 while a full-screen display mode runs.
int32_t iDisplayMode();

// ---- Timing and display ----------------------------------------------------------------
/// Fixed physics step in seconds; 0 freezes the world.
void iSimulationFrqSet(float step);
/// Target frame interval in seconds (pacing); 0 lets the engine choose.
void iFrqSet(float step);
/// Solver accuracy (higher = more iterations).
void iPhysicsAccuracySet(float accuracy);
/// Physics steps the last i3ImpactMain took (what a replay keeps of the physics clock).
int32_t iPhysicsStepsLast();
/// The next i3ImpactMain takes exactly `steps` steps (while the world is not frozen), whatever
/// the clock says: a replay plays its game's steps again. -1 hands the choice back to the clock.
void iPhysicsStepsForce(int32_t steps);
/// The physics world made anew from the bodies as they stand, `first` (count of them) in that
/// order before every other body: what follows depends only on the bodies, not on the ones that
/// came and went before (a level starts the same whatever was played before it). Not during a
/// step.
void iPhysicsRebuild(const iHandle* first, int32_t count);
/// Draws the current scene and presents it at once.
void iRender();
/// The next frame presented is saved as a PNG at `pngPath`. iFalse when the renderer cannot
/// (headless) or the engine is closed.
iBool iScreenshotSave(const char* pngPath);
/// Turns off the engine's own render phase; the program calls iRender.
void iRenderingDisable();
/// Clears the window to the colour (0..1 each) and presents it.
void iScreenWipe(float r, float g, float b);
/// Mip levels for textures created from now on: 0 = full chain, 1 = base level only.
void iTextureMipLevelsSet(int32_t levels);
/// Whether Esc may end the engine loop. This engine never quits on Esc by itself.
void iEscEnable(iBool enable);
/// Asks the engine loop to end (as the window's close button does).
void iExit();
/// Seconds since the engine was opened.
float iSystemTimer();

// ---- Camera and light ------------------------------------------------------------------
/// Viewport (x, y, w, h) as fractions of the window.
iHandle iCameraCreate(float x, float y, float w, float h);
void iCameraEulerOrientationSet(iHandle camera, float a, float b, float c, const char* order);
void iCameraLocationSet(iHandle camera, const TVec3& location);
void iCameraLocation(iHandle camera, TVec3* out);
/// up = 1 uses world up (0, 1, 0).
void iCameraLookAt(iHandle camera, const TVec3& target, int32_t up);
void iLightDirectionalSet(const TVec3& direction, const TColor4& color);

// ---- Meshes ----------------------------------------------------------------------------
iHandle iMeshCreate(const char* path);
void iMeshDestroy(iHandle mesh);
void iMeshShow(iHandle mesh);
void iMeshHide(iHandle mesh);
void iMeshLocationSet(iHandle mesh, const TVec3& location);
void iMeshScaleSet(iHandle mesh, float x, float y, float z);
/// order: the axes in the order the turns are applied, e.g. "xyz", "zyx", "yxy".
void iMeshEulerOrientationSet(iHandle mesh, float a, float b, float c, const char* order);
/// Kept as set; clamped to 0..1 when drawn.
void iMeshAlphaSet(iHandle mesh, float alpha);
void iMeshTextureSet(iHandle mesh, iHandle texture);
/// Replaces the mesh's texture; the old one is released (no other mesh or sprite may still
/// show it). 0 leaves the mesh without a texture.
void iMeshTextureSwap(iHandle mesh, iHandle texture);
/// Blended meshes draw in rising priority.
void iMeshRenderPrioritySet(iHandle mesh, int32_t priority);
void iMeshZBiasSet(iHandle mesh, int32_t bias);
/// Marks a blended mesh without fine detail (a beam of light, a glow): the renderer may draw
/// it at a lower resolution and lay it over the picture, where it then hides nothing drawn
/// after it. Soft meshes next to one another in the blended order share one such layer. Off
/// by default; an opaque mesh draws as usual whatever its mark.
void iMeshSoftSet(iHandle mesh, iBool soft);

/// A mesh carried by a body: it follows the body's location and turn.
iHandle iBodyMeshCreate(const char* path, iHandle body);
/// Part `part` (0-based, file order) of a multi-mesh file, carried by a body.
iHandle iBodyMeshPartCreate(const char* path, int32_t part, iHandle body);

// ---- Skinned meshes --------------------------------------------------------------------
iHandle iSkinMeshCreate(const char* path);
/// A skinned mesh carried by a body.
iHandle iBodySkinMeshCreate(const char* path, iHandle body);
void iSkinMeshShow(iHandle skin);
void iSkinMeshHide(iHandle skin);
/// Animation speed in ticks per second of the file's animation.
void iSkinMeshAnimationSpeedSet(iHandle skin, float speed);
void iSkinMeshEulerOrientationSet(iHandle skin, float a, float b, float c, const char* order);
void iSkinMeshLocationSet(iHandle skin, const TVec3& location);
void iSkinMeshScaleSet(iHandle skin, float x, float y, float z);

// ---- Textures and sprites --------------------------------------------------------------
iHandle iTextureCreate(const char* path);
/// The engine copies the bytes (a complete image file) before returning. imageNumber is an
/// identifier of the caller's choosing, kept with the texture.
iHandle iTextureCreateFromMemory(const void* data, int32_t size, int32_t imageNumber);
/// A screen-plane quad (x -16..16 left to right, y -12..12 bottom to top), drawn over the scene.
iHandle iSpriteCreate(const char* path, iHandle camera);
void iSpriteTextureSet(iHandle sprite, iHandle texture);
/// Replaces the sprite's texture; the old one is released.
void iSpriteTextureSwap(iHandle sprite, iHandle texture);
void iSpriteLocationSet(iHandle sprite, const TVec2& location);
void iSpriteScaleSet(iHandle sprite, const TVec2& scale);
void iSpriteAlphaSet(iHandle sprite, float alpha);
void iSpriteShow(iHandle sprite);
void iSpriteHide(iHandle sprite);

// ---- Text ------------------------------------------------------------------------------
iHandle iFontCreate(const char* path, iHandle camera);
/// Adds a line of text to the screen plane; it stays until iPrintsHide. position is the left
/// end of the base line, size the glyph scale, spacing the extra advance between letters.
void iPrint(const char* text, const TVec2& position, const TVec2& size, float spacing, iHandle font);
/// Colour for the texts printed from now on.
void iPrintColorSet(float r, float g, float b, float a);
/// Removes every printed text.
void iPrintsHide();

// ---- Particles -------------------------------------------------------------------------
/// texture: the particle picture; capacity: particles alive at once per emitter (x10 internally).
iHandle iParticleCreate(const char* texture, int32_t capacity);
void iParticleGravitySet(iHandle system, const TVec3& gravity);
void iParticleAirResistanceSet(iHandle system, float resistance);
void iParticleColorSet(iHandle system, const TVec3& start, const TVec3& end);
/// Seconds a particle lives.
void iParticleLifetimeSet(iHandle system, float seconds);
/// 0: additive billboards.
void iParticleRenderModeSet(iHandle system, int32_t mode);
void iParticleShow(iHandle system);
void iParticleHide(iHandle system);
iHandle iParticleEmitterCreate(iHandle system);
void iParticleEmitterLocationSet(iHandle emitter, const TVec3& location);
void iParticleEmitterDirectionSet(iHandle emitter, const TVec3& from, const TVec3& to);
void iParticleEmitterSpeedSet(iHandle emitter, float from, float to);
/// Particle size at birth and at death.
void iParticleEmitterScaleSet(iHandle emitter, const TVec2& start, const TVec2& end);
/// Emits `count` particles spread over `seconds`.
void iParticleEmitterEmit(iHandle emitter, int32_t count, float seconds);

// ---- Input -----------------------------------------------------------------------------
/// DirectInput scan codes (1 = Esc, 57 = Space, 203 = Left, 205 = Right, ...).
iBool iKeyDown(int32_t code);
/// True in the frame in which the key went down.
iBool iKeyClick(int32_t code);
/// What was typed before the last i3ImpactMain, in order, zero-terminated: the characters
/// the player's keyboard layout gives (8-bit), with Backspace as 8 and Enter as 13 where they
/// were pressed among them (a pad's confirm types Enter too). Whatever one frame cannot hold
/// (255 characters) comes in the next.
const char* iKeyText();
/// 0 left, 1 right, 2 middle.
iBool iMouseButtonDown(int32_t button);
iBool iMouseButtonClick(int32_t button);
/// Pointer position 0..1 across the window: left to right, top to bottom.
float iMouseX();
float iMouseY();
/// Horizontal pointer motion during the last frame, in window pixels (negative: leftward).
/// Also reported while the pointer is captured, when iMouseX stands still.
float iMouseMoveX();
/// Holds the pointer in the window, hidden, reporting motion only (true), or gives it back.
/// The hold lapses while the window is without the focus and comes back with it.
void iMouseCapture(iBool capture);
/// Moves the pointer to the given 0..1 position.
void iMouseReset(const TVec2& position);
void iMouseResolutionSet(int32_t resolution);
/// The game's own keys that a game pad's left, right and A also press (0: none), besides
/// the arrows and Enter they always press (engine/input_feed.h). Takes effect at the next
/// i3ImpactMain; allowed at any time.
void iPadKeysSet(int32_t left, int32_t right, int32_t confirm);

// ---- Sound -----------------------------------------------------------------------------
iHandle iSoundCreate(const char* path, int32_t flags);
/// Starts the sound unless it is already playing; loop -1 repeats until stopped.
void iSoundPlay(iHandle sound, int32_t loop);
/// Starts the sound from the beginning now; loop -1 repeats until stopped.
void iSoundPlayNow(iHandle sound, int32_t loop);
void iSoundStop(iHandle sound, int32_t flags);
/// 0..1.
void iSoundVolumeSet(iHandle sound, float volume);
iBool iSoundPlaying(iHandle sound);

// ---- Bodies ----------------------------------------------------------------------------
// All motion happens in the x-z plane; y is the game's own. A body starts disabled.

/// From a shape file: ".spg" gives a moving body of the given mass; ".ply" a static body.
iHandle iBodySGCreate(const char* path, float mass);
void iBodyDestroy(iHandle body);
void iBodyEnable(iHandle body);
void iBodyDisable(iHandle body);
void iBodyLocation(iHandle body, TVec3* out);
/// reset nonzero also clears the body's contacts with its old place.
void iBodyLocationSet(iHandle body, const TVec3& location, iBool reset);
void iBodyVelocity(iHandle body, TVec3* out);
void iBodyVelocitySet(iHandle body, const TVec3& velocity);
/// The turn about y drives the physics; all three angles are kept for the meshes on it.
void iBodyEulerOrientationSet(iHandle body, float a, float b, float c, const char* order, iBool reset);
/// Clears velocities, forces and contacts.
void iBodyPhysicsReset(iHandle body);
/// a linear drag, b share of linear velocity kept per step, c angular drag, d share of
/// angular velocity kept per step.
void iBodyDampingSet(iHandle body, float a, float b, float c, float d);

// ---- Body-to-body links ----------------------------------------------------------------
// Two bodies collide only while an enabled link joins them.

iHandle iBodyBodyCreate(iHandle a, iHandle b);
void iBodyBodyDestroy(iHandle link);
void iBodyBodyEnable(iHandle link, iBool enable);
void iBodyBodyRestitutionSet(iHandle link, float restitution);
void iBodyBodyFeedbackEnable(iHandle link, iBool a, iBool b, iBool c);
/// 0: the bodies report contact but pass through each other.
void iBodyBodyCollisionResponseEnable(iHandle link, iBool enable);
/// Nonzero when the pair touched during the steps since the previous frame.
int32_t iBodyBodyFeedback(iHandle link, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f, int32_t g,
                          int32_t h);
