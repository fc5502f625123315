// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// GlRenderer: context, resources and the frame's outer steps. The scene passes are in
// gl_scene_pass.cpp and the screen plane (sprites, text) in gl_plane_pass.cpp.
#include "engine/gl/gl_renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/gl/gl_backends.h"
#include "engine/internal/world_state.h"
#include "engine/loaders/image_loader.h"
#include "platform/log.h"
#include "platform/platform.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {
namespace {
/// The renderer whose context is open, for RequestScreenshot.
GlRenderer* g_openRenderer = nullptr;
}  // namespace

// Open makes a 3.3 core context on an existing platform window and builds the shared GPU objects;
// until it succeeds, the Load methods return -1 and Render does nothing. Loaded pictures pass
// through two tables: a texture id names a slot, and the slot names a reference-counted image that
// several ids can share. Render advances particles and animation clocks, then draws each live
// camera's scene with the screen plane over it, and ends in Present, which also writes a pending
// screenshot. Close frees the GPU objects while the window still exists and empties the tables, so
// ids from before it must not be used afterwards.
GlRenderer::GlRenderer() = default;
// Close skips its GL work when there is no context, so destroying a renderer that was never
// opened, or was already closed, only clears empty tables.
GlRenderer::~GlRenderer() { Close(); }

// Starts from a closed state, so a second Open replaces the first and drops its resources. The
// early failures reset window_ by hand because no context exists yet; once context_ is set,
// failure goes through Close instead. A refused full screen mode does not fail Open: the renderer
// carries on in the window.
bool GlRenderer::Open(const DisplayRequest& request) {
    Close();
    windowId_ = request.window;
    window_ = static_cast<SDL_Window*>(platform::NativeWindow(request.window));
    if (!window_) {
        platform::LogWarning("Renderer: window %d has no native window to draw on", request.window);
        return false;
    }
    // SDL can make a GL context only on a window created with the OpenGL flag, and that flag
    // cannot be added here.
    if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_OPENGL)) {
        platform::LogWarning("Renderer: the window was not made for OpenGL");
        window_ = nullptr;
        return false;
    }
    // SDL reads the version and profile when it creates the context, so they have to be set before
    // SDL_GL_CreateContext.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GLContext context = SDL_GL_CreateContext(window_);
    if (!context) {
        platform::LogWarning("Renderer: no OpenGL 3.3 core context: %s", SDL_GetError());
        window_ = nullptr;
        return false;
    }
    context_ = context;
    SDL_GL_MakeCurrent(window_, context);
    if (request.fullScreen) SetFullScreen(true, request.width, request.height, request.bits);
    // SDL returns 0 when the swap interval was accepted. A driver that refuses it leaves vsync_
    // false, and Vsync() reports that to callers.
    vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    // Needs the context to be current. Close can clean up after a half-finished build, since names
    // that were never made are still 0.
    if (!CreateGpuObjects()) {
        platform::LogWarning("Renderer: the GPU programs could not be made");
        Close();
        return false;
    }
    SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_);
    // Set last, so RequestScreenshot never reaches a renderer whose Open failed.
    g_openRenderer = this;
    return true;
}

// Leaving full screen ignores the size and depth arguments and returns true. Entering it picks the
// display's closest mode to the request; fullScreen_ changes only once SDL has accepted the
// switch, so a failure leaves the flag as it was.
bool GlRenderer::SetFullScreen(bool on, int width, int height, int bits) {
    if (!on) {
        if (fullScreen_) SDL_SetWindowFullscreen(window_, 0);
        fullScreen_ = false;
        return true;
    }
    SDL_DisplayMode want{};
    want.w = width;
    want.h = height;
    // 16 bits or fewer asks for RGB565, anything above for RGB888: a request of 16 gives 565,
    // while 24 and 32 both give 888.
    want.format = bits <= 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
    SDL_DisplayMode got{};
    // SDL gives a negative index when it cannot tell the window's display; the first display is
    // used then.
    int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    if (!SDL_GetClosestDisplayMode(display, &want, &got)) {
        platform::LogWarning("Renderer: no display mode near %dx%d; staying in a window", width, height);
        return false;
    }
    // The mode has to be set before the switch, because SDL_WINDOW_FULLSCREEN uses the mode stored
    // on the window.
    SDL_SetWindowDisplayMode(window_, &got);
    if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) != 0) {
        platform::LogWarning("Renderer: full screen refused: %s", SDL_GetError());
        return false;
    }
    fullScreen_ = true;
    return true;
}

// Returns the renderer to its unopened state and may be called repeatedly. The order matters: GPU
// names are deleted while their context is current, then the context goes, and only then are the
// tables holding those names emptied.
void GlRenderer::Close() {
    if (g_openRenderer == this) g_openRenderer = nullptr;
    if (context_) {
        // The window may already be gone (destroyed before the engine closed): then the
        // context goes with everything in it, without touching the window.
        if (platform::NativeWindow(windowId_) == window_) {
            // Another context may be current on this thread, and the GL delete calls act on
            // whichever one is.
            SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
            DestroyGpuObjects();
            if (fullScreen_) SetFullScreen(false, 0, 0, 0);
        }
        // The context is released from the thread before it is deleted.
        SDL_GL_MakeCurrent(nullptr, nullptr);
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    }
    context_ = nullptr;
    window_ = nullptr;
    windowId_ = 0;
    fullScreen_ = false;
    vsync_ = false;
    // Ids are indices into these tables, so after the next Open they count from 0 again and an old
    // id could name a different resource. The lookup maps must be emptied along with them, or a
    // path would lead to an index that no longer exists.
    meshes_.clear();
    meshByPath_.clear();
    skins_.clear();
    images_.clear();
    imageByKey_.clear();
    textures_.clear();
    freeTextureSlots_.clear();
    fonts_.clear();
    fontByPath_.clear();
    particles_.Clear();
    skinTicks_.clear();
    screenshotPath_.clear();
}

// Builds what every frame shares: the programs, the white texture, the buffers and the vertex
// layouts. The first program that fails ends the build with false and leaves cleaning up to the
// caller.
bool GlRenderer::CreateGpuObjects() {
    for (int v = 0; v < kMeshVariants; ++v)
        if (!BuildMeshProgram(&meshPrograms_[v], v)) return false;
    if (!BuildSkinProgram(&skinProgram_) || !BuildParticleProgram(&particleProgram_) ||
        !BuildPlaneProgram(&planeProgram_))
        return false;
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // With a single level declared, the texture is complete even under planeSampler_, whose
    // minifying filter expects mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);

    glGenBuffers(1, &instanceBuffer_);
    glGenTextures(1, &instanceTexture_);
    // Capacity 0 records that the buffer has a name but no storage yet. The particle and plane
    // buffers below start the same way.
    instanceCapacity_ = 0;

    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glEnableVertexAttribArray(0);
    // A ParticleInstance is read as three groups of four floats, at byte offsets 0, 16 and 32. A
    // change to that struct has to be matched here.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), nullptr);
    // Divisor 1 advances the attribute once per instance instead of once per vertex, so all
    // vertices of one particle read the same record.
    glVertexAttribDivisor(0, 1);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                          reinterpret_cast<void*>(4 * sizeof(float)));
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                          reinterpret_cast<void*>(8 * sizeof(float)));
    glVertexAttribDivisor(2, 1);
    particleCapacity_ = 0;

    glGenVertexArrays(1, &planeVao_);
    glGenBuffers(1, &planeVbo_);
    glBindVertexArray(planeVao_);
    glBindBuffer(GL_ARRAY_BUFFER, planeVbo_);
    glEnableVertexAttribArray(0);
    // The layout follows PlaneVertex: x, y at byte 0, u, v at byte 8 and r, g, b, a at byte 16,
    // with a stride of 32 bytes. Its fields cannot be reordered without changing these offsets.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(PlaneVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(PlaneVertex), reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(PlaneVertex), reinterpret_cast<void*>(4 * sizeof(float)));
    planeCapacity_ = 0;
    glBindVertexArray(0);
    // Sprites and glyphs never wrap round their edges.
    glGenSamplers(1, &planeSampler_);
    // While a sampler object is bound to a texture unit, its wrap and filter settings replace the
    // texture's own, so the same image can wrap on a mesh and clamp on the screen plane.
    glSamplerParameteri(planeSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(planeSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(planeSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(planeSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return true;
}

// Skips names that are 0 and resets the part afterwards, so a second call on the same part deletes
// nothing.
void GlRenderer::DestroyPart(GpuPart* part) {
    if (part->vao) glDeleteVertexArrays(1, &part->vao);
    if (part->vbo) glDeleteBuffers(1, &part->vbo);
    if (part->ibo) glDeleteBuffers(1, &part->ibo);
    *part = GpuPart{};
}

// Requires the renderer's context to be current. It zeroes the shared names and capacities, but
// the mesh table keeps only reset parts and the image and font tables keep their deleted names, so
// Close must clear those tables afterwards.
void GlRenderer::DestroyGpuObjects() {
    softLayer_.Destroy();
    for (GpuMesh& mesh : meshes_)
        for (GpuPart& part : mesh.parts) DestroyPart(&part);
    for (GpuSkin& skin : skins_) DestroyPart(&skin.part);
    for (GpuImage& image : images_)
        if (image.id) glDeleteTextures(1, &image.id);
    for (GpuFont& font : fonts_)
        if (font.texture) glDeleteTextures(1, &font.texture);
    for (MeshProgram& mesh : meshPrograms_) {
        if (mesh.id) glDeleteProgram(mesh.id);
        mesh = {};
    }
    GLuint programs[] = {skinProgram_.id, particleProgram_.id, planeProgram_.id};
    for (GLuint p : programs)
        if (p) glDeleteProgram(p);
    skinProgram_ = {};
    particleProgram_ = {};
    planeProgram_ = {};
    GLuint textures[] = {whiteTexture_, instanceTexture_};
    // GL ignores the name 0 in its delete calls, so these need no checks even when
    // CreateGpuObjects stopped before making them.
    glDeleteTextures(2, textures);
    GLuint buffers[] = {instanceBuffer_, particleVbo_, planeVbo_};
    glDeleteBuffers(3, buffers);
    if (planeSampler_) glDeleteSamplers(1, &planeSampler_);
    planeSampler_ = 0;
    GLuint arrays[] = {particleVao_, planeVao_};
    glDeleteVertexArrays(2, arrays);
    whiteTexture_ = instanceTexture_ = instanceBuffer_ = particleVbo_ = planeVbo_ = 0;
    particleVao_ = planeVao_ = 0;
    instanceCapacity_ = particleCapacity_ = planeCapacity_ = 0;
}

// ---- Meshes ------------------------------------------------------------------------------

GlRenderer::GpuPart GlRenderer::UploadPart(const MeshVertex* vertices, size_t vertexCount, const uint32_t* indices,
                                           size_t indexCount) {
    // Besides uploading, this measures the vertices for later use. The radius is taken from the
    // mesh's own origin, not from the middle of the box: vertices at (3,4,0) and (0,0,1) give
    // radius 5, low (0,0,0) and high (3,4,1). With no vertices, radius and box stay zero and flat
    // is false.
    GpuPart part;
    glGenVertexArrays(1, &part.vao);
    glGenBuffers(1, &part.vbo);
    glGenBuffers(1, &part.ibo);
    glBindVertexArray(part.vao);
    glBindBuffer(GL_ARRAY_BUFFER, part.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexCount * sizeof(MeshVertex)), vertices, GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array, so the array must be bound before
    // this and unbound before any other index buffer is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, part.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexCount * sizeof(uint32_t)), indices, GL_STATIC_DRAW);
    glEnableVertexAttribArray(kAttrPosition);
    glVertexAttribPointer(kAttrPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(kAttrNormal);
    glVertexAttribPointer(kAttrNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(kAttrUv);
    glVertexAttribPointer(kAttrUv, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glBindVertexArray(0);
    part.indexCount = GLsizei(indexCount);
    part.flat = vertexCount > 0;
    for (size_t v = 0; v < vertexCount; ++v) {
        const MeshVertex& m = vertices[v];
        part.radius = std::max(part.radius, glm::length(glm::vec3(m.position[0], m.position[1], m.position[2])));
        const glm::vec3 at(m.position[0], m.position[1], m.position[2]);
        // The first vertex starts the box. Starting from the default zero corners would stretch
        // the box of an off-centre part to include the origin.
        part.low = v == 0 ? at : glm::min(part.low, at);
        part.high = v == 0 ? at : glm::max(part.high, at);
        // Normals are compared byte for byte with the first one, so even a tiny difference makes
        // the part not flat.
        part.flat = part.flat && std::memcmp(m.normal, vertices[0].normal, sizeof m.normal) == 0;
    }
    return part;
}

// Uploads the vertices as stored, with bone numbers and weights beside them. The radius is
// measured on those stored positions, before any bone moves them; low, high and flat keep their
// defaults, so they say nothing about a skin.
GlRenderer::GpuPart GlRenderer::UploadSkinPart(const SkinMeshData& skin) {
    GpuPart part;
    glGenVertexArrays(1, &part.vao);
    glGenBuffers(1, &part.vbo);
    glGenBuffers(1, &part.ibo);
    glBindVertexArray(part.vao);
    glBindBuffer(GL_ARRAY_BUFFER, part.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(skin.vertices.size() * sizeof(SkinVertex)), skin.vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, part.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(skin.indices.size() * sizeof(uint32_t)), skin.indices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = sizeof(SkinVertex);
    glEnableVertexAttribArray(kAttrPosition);
    glVertexAttribPointer(kAttrPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(SkinVertex, base.position)));
    glEnableVertexAttribArray(kAttrNormal);
    glVertexAttribPointer(kAttrNormal, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(SkinVertex, base.normal)));
    glEnableVertexAttribArray(kAttrUv);
    glVertexAttribPointer(kAttrUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(SkinVertex, base.uv)));
    glEnableVertexAttribArray(kAttrBones);
    glVertexAttribIPointer(kAttrBones, 4, GL_UNSIGNED_BYTE, stride,
                           reinterpret_cast<void*>(offsetof(SkinVertex, bones)));
    glEnableVertexAttribArray(kAttrWeights);
    glVertexAttribPointer(kAttrWeights, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(SkinVertex, weights)));
    glBindVertexArray(0);
    part.indexCount = GLsizei(skin.indices.size());
    for (const SkinVertex& v : skin.vertices)
        part.radius =
            std::max(part.radius, glm::length(glm::vec3(v.base.position[0], v.base.position[1], v.base.position[2])));
    return part;
}

// A path already loaded returns its existing id, and meshes stay until Close. A failed load is not
// remembered, so the next call tries the file again.
int GlRenderer::LoadMesh(const std::string& path) {
    if (!context_) return -1;
    auto found = meshByPath_.find(path);
    if (found != meshByPath_.end()) return found->second;
    MeshData data;
    std::string error;
    if (!LoadMeshFile(path, &data, &error)) {
        platform::LogWarning("Mesh \"%s\" not loaded: %s", path.c_str(), error.c_str());
        return -1;
    }
    GpuMesh mesh;
    mesh.path = path;
    for (const MeshPartData& p : data.parts) {
        GpuPart part = UploadPart(p.vertices.data(), p.vertices.size(), p.indices.data(), p.indices.size());
        part.diffuse = glm::vec4(p.diffuse[0], p.diffuse[1], p.diffuse[2], p.diffuse[3]);
        // One part with a diffuse alpha below 1 marks the whole mesh: alphas of 1.0 and 0.5 make
        // it translucent.
        mesh.translucent = mesh.translucent || p.diffuse[3] < 1.0f;
        mesh.radius = std::max(mesh.radius, part.radius);
        // Must run before the push_back below, because an empty parts list is what marks the first
        // part, whose box is taken as it is.
        mesh.low = mesh.parts.empty() ? part.low : glm::min(mesh.low, part.low);
        mesh.high = mesh.parts.empty() ? part.high : glm::max(mesh.high, part.high);
        mesh.parts.push_back(part);
    }
    meshes_.push_back(std::move(mesh));
    int id = int(meshes_.size()) - 1;
    meshByPath_[path] = id;
    return id;
}

// An id outside the table, including the -1 of a failed load, counts as a mesh with no parts.
int GlRenderer::MeshPartCount(int mesh) const {
    if (mesh < 0 || size_t(mesh) >= meshes_.size()) return 0;
    return int(meshes_[size_t(mesh)].parts.size());
}

// Unlike LoadMesh, each successful call makes a new id with its own GPU buffers; only the decoded
// data is shared. Loading one path twice from empty gives ids 0 and 1, with two uploads but one
// file read.
int GlRenderer::LoadSkinMesh(const std::string& path) {
    if (!context_) return -1;
    std::shared_ptr<const SkinMeshData> shared;
    for (const GpuSkin& s : skins_)
        if (s.path == path) shared = s.data;
    if (!shared) {
        auto data = std::make_shared<SkinMeshData>();
        std::string error;
        if (!LoadSkinMeshFile(path, data.get(), &error)) {
            platform::LogWarning("Skinned mesh \"%s\" not loaded: %s", path.c_str(), error.c_str());
            return -1;
        }
        shared = data;
    }
    // Each skinned object keeps its own id (its own animation clock lives with its mesh slot).
    GpuSkin skin;
    skin.path = path;
    skin.data = shared;
    skin.part = UploadSkinPart(*shared);
    skin.part.diffuse = glm::vec4(shared->diffuse[0], shared->diffuse[1], shared->diffuse[2], shared->diffuse[3]);
    skins_.push_back(std::move(skin));
    return int(skins_.size()) - 1;
}

// ---- Textures ----------------------------------------------------------------------------

namespace {

/// The key a picture given as bytes is shared by: the packs hold the same picture under
/// several numbers (16 of a level's 86). It starts with a NUL, which no path holds, and names
/// the bytes by their length and two 64-bit hashes of them (FNV-1a and a multiply-rotate).
std::string MemoryImageKey(const uint8_t* bytes, size_t size, int mipLevels) {
    // Both hashes run over every byte, so the cost grows with the picture's size, but a repeated
    // picture then skips decoding and uploading.
    uint64_t fnv = 1469598103934665603ull, mix = 0x9E3779B97F4A7C15ull;
    for (size_t i = 0; i < size; ++i) {
        fnv = (fnv ^ bytes[i]) * 1099511628211ull;
        mix = ((mix ^ bytes[i]) * 0xFF51AFD7ED558CCDull);
        mix ^= mix >> 29;
    }
    char key[80];
    std::snprintf(key, sizeof key, "%cmemory %zu %016llx %016llx#%d", '\0', size, (unsigned long long)fnv,
                  (unsigned long long)mix, mipLevels);
    // The length is counted from the second character because the first is a NUL, where strlen
    // would stop at once. Building the string from a plain char pointer would give an empty key
    // for every picture.
    return std::string(key, 1 + std::strlen(key + 1));
}

}  // namespace

// Uploads the picture and returns its index in images_ with a reference count of 0. The caller has
// to enter the key in imageByKey_ and take the first reference through AddTextureSlot.
int GlRenderer::AddImage(const ImageData& image, int mipLevels, const std::string& key) {
    GpuImage gpu;
    gpu.hasAlpha = image.hasAlpha;
    gpu.hasInk = ImageInkBox(image, gpu.ink);
    ImageInkCells(image, gpu.inkCells);
    gpu.key = key;
    glGenTextures(1, &gpu.id);
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipLevels == 1) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    } else {
        // 0 asks for the full chain; any other count limits it. The levels are made here
        // rather than by glGenerateMipmap (see HalveImage).
        int level = 0;
        // Two buffers take turns, since each level is made from the one before and must not
        // overwrite its own source: level 1 goes into smaller[0], level 2 into smaller[1], level 3
        // into smaller[0] again.
        ImageData smaller[2];
        const ImageData* from = &image;
        // Level 0 counts towards the limit. With mipLevels 3, a large picture is halved twice,
        // giving levels 0 to 2; with 0 or less, halving goes on until both sides are 1.
        while ((from->width > 1 || from->height > 1) && (mipLevels <= 0 || level + 1 < mipLevels)) {
            ImageData& next = smaller[level % 2];
            HalveImage(*from, &next);
            ++level;
            glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, next.width, next.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         next.rgba.data());
            from = &next;
        }
        // The picture may reach 1 by 1 before the limit or stop above it, so the last level really
        // made is declared. Without this, a shortened chain would be incomplete and could not be
        // sampled with a mipmap filter.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    }
    // Entries emptied by ReleaseTexture are reused rather than erased, because erasing would shift
    // the indices held by textures_ and imageByKey_.
    for (size_t i = 0; i < images_.size(); ++i) {
        if (images_[i].id == 0 && images_[i].refs == 0) {
            images_[i] = gpu;
            return int(i);
        }
    }
    images_.push_back(gpu);
    return int(images_.size()) - 1;
}

// Gives out a texture id and counts one reference for it. The id released last is reused first:
// with ids 0, 1 and 2 in use, releasing 1 makes the next load return 1.
int GlRenderer::AddTextureSlot(int image) {
    images_[size_t(image)].refs++;
    if (!freeTextureSlots_.empty()) {
        int slot = freeTextureSlots_.back();
        freeTextureSlots_.pop_back();
        textures_[size_t(slot)].image = image;
        return slot;
    }
    textures_.push_back(TextureSlot{image});
    return int(textures_.size()) - 1;
}

// Every successful call returns a new id, even for a shared picture, so each id needs its own
// ReleaseTexture.
int GlRenderer::LoadTexture(const std::string& path, int mipLevels) {
    if (!context_) return -1;
    // The level count is part of the key, because the same file with another mip chain is a
    // different GPU texture: "a.png#0" and "a.png#1" are cached apart.
    const std::string key = path + "#" + std::to_string(mipLevels == 1 ? 1 : mipLevels);
    auto found = imageByKey_.find(key);
    if (found != imageByKey_.end()) return AddTextureSlot(found->second);
    ImageData image;
    std::string error;
    if (!LoadImageFile(path, &image, &error)) {
        platform::LogWarning("Texture \"%s\" not loaded: %s", path.c_str(), error.c_str());
        return -1;
    }
    int index = AddImage(image, mipLevels, key);
    imageByKey_[key] = index;
    return AddTextureSlot(index);
}

// Works like LoadTexture, with a key made from the bytes themselves. The key is looked up before
// decoding, so only the first copy of a picture pays for that.
int GlRenderer::LoadTextureFromMemory(const void* data, size_t size, int mipLevels) {
    if (!context_) return -1;
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    const std::string key = MemoryImageKey(bytes, size, mipLevels);
    auto found = imageByKey_.find(key);
    if (found != imageByKey_.end()) return AddTextureSlot(found->second);
    ImageData image;
    std::string error;
    if (!DecodeImage(bytes, size, &image, &error)) {
        platform::LogWarning("Texture from memory not loaded: %s", error.c_str());
        return -1;
    }
    int index = AddImage(image, mipLevels, key);
    imageByKey_[key] = index;
    return AddTextureSlot(index);
}

// Frees the id at once but the picture only with its last id: with two ids on one image, the first
// release takes refs from 2 to 1 and the second deletes the texture. Unknown ids are ignored.
void GlRenderer::ReleaseTexture(int texture) {
    if (texture < 0 || size_t(texture) >= textures_.size()) return;
    int image = textures_[size_t(texture)].image;
    // The slot is already free. Going on would put the id on the free list twice, and two later
    // loads would then share it.
    if (image < 0) return;
    textures_[size_t(texture)].image = -1;
    freeTextureSlots_.push_back(texture);
    GpuImage& gpu = images_[size_t(image)];
    if (--gpu.refs > 0) return;
    // The cache entry must go before the image is reset, since the key is lost with it. An entry
    // left behind would send a later load to an emptied or reused image.
    if (!gpu.key.empty()) imageByKey_.erase(gpu.key);
    if (gpu.id && context_) glDeleteTextures(1, &gpu.id);
    gpu = GpuImage{};
}

// The pointer leads into images_, so it must not be kept across a load, which may grow that
// vector, or a release, which may empty the entry.
const GlRenderer::GpuImage* GlRenderer::ImageOfTexture(int texture) const {
    if (texture < 0 || size_t(texture) >= textures_.size()) return nullptr;
    int image = textures_[size_t(texture)].image;
    if (image < 0) return nullptr;
    return &images_[size_t(image)];
}

GLuint GlRenderer::TextureOf(const WorldState& world, int handle, bool* hasAlpha) const {
    *hasAlpha = false;
    // A handle is the world's number for a texture object, whereas its resource is this renderer's
    // texture id. Handle 0 or below, a dead object and a freed id all end at the white texture,
    // reported as having no alpha, so the caller always gets a name to bind.
    if (handle <= 0 || size_t(handle) >= world.textures.size()) return whiteTexture_;
    const TextureObject& t = world.textures[size_t(handle)];
    if (!t.alive) return whiteTexture_;
    const GpuImage* image = ImageOfTexture(t.resource);
    if (!image) return whiteTexture_;
    *hasAlpha = image->hasAlpha;
    return image->id;
}

// ---- Fonts -------------------------------------------------------------------------------

int GlRenderer::LoadFont(const std::string& path) {
    if (!context_) return -1;
    auto found = fontByPath_.find(path);
    if (found != fontByPath_.end()) return found->second;
    GpuFont font;
    font.path = path;
    std::string error;
    if (!LoadFontFile(path, &font.data, &error)) {
        platform::LogWarning("Font \"%s\" not loaded: %s", path.c_str(), error.c_str());
        return -1;
    }
    glGenTextures(1, &font.texture);
    glBindTexture(GL_TEXTURE_2D, font.texture);
    // Atlas rows hold one byte per pixel and are packed tightly. Under GL's default alignment of
    // 4, a row 130 pixels wide would be read as 132 bytes and the glyphs would slant.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.data.atlasWidth, font.data.atlasHeight, 0, GL_RED, GL_UNSIGNED_BYTE,
                 font.data.atlas.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);  // complete under any sampler
    // The driver holds its own copy; text is laid out from the glyph boxes alone.
    std::vector<uint8_t>().swap(font.data.atlas);
    fonts_.push_back(std::move(font));
    int id = int(fonts_.size()) - 1;
    fontByPath_[path] = id;
    return id;
}

// An unknown font measures as 0 wide, so text can be laid out even after its font failed to load.
float GlRenderer::TextWidth(int font, const char* text, float size, float spacing) const {
    if (font < 0 || size_t(font) >= fonts_.size()) return 0;
    return TextAdvance(fonts_[size_t(font)].data, text, size, spacing);
}

bool GlRenderer::TextInk(int font, const char* text, float sizeX, float sizeY, float spacing, float box[4]) const {
    if (font < 0 || size_t(font) >= fonts_.size()) return false;
    return TextInkBox(fonts_[size_t(font)].data, text, sizeX, sizeY, spacing, box);
}

// Returns false and leaves the box untouched for a freed or unknown id, and for a picture in which
// no ink was found. The measurement was made at upload, so nothing is read back from the GPU.
bool GlRenderer::TextureInk(int texture, float box[4]) const {
    const GpuImage* image = ImageOfTexture(texture);
    if (!image || !image->hasInk) return false;
    for (int i = 0; i < 4; ++i) box[i] = image->ink[i];
    return true;
}

bool GlRenderer::TextureInkCells(int texture, uint16_t cells[16]) const {
    const GpuImage* image = ImageOfTexture(texture);
    if (!image || !image->hasInk) return false;
    for (int i = 0; i < 16; ++i) cells[i] = image->inkCells[i];
    return true;
}

// Gives the whole drawable in pixels, including any bars beside the picture. It uses the size the
// last Render or Wipe saw and asks SDL only when there is none yet; without a context the outputs
// are not written.
bool GlRenderer::PictureSize(int* width, int* height) const {
    if (!context_) return false;
    int w = drawableW_, h = drawableH_;
    if (w <= 0 || h <= 0) SDL_GL_GetDrawableSize(window_, &w, &h);
    *width = w;
    *height = h;
    return w > 0 && h > 0;
}

// ---- Frames ------------------------------------------------------------------------------

void GlRenderer::Render(const WorldState& world, float dt) {
    if (!context_) return;
    drawCalls_ = 0;
    SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_);
    particles_.Update(world, dt);
    // The clocks are kept by the world's mesh slot and the list only grows, so existing clocks
    // survive when meshes are added.
    if (skinTicks_.size() < world.meshes.size()) skinTicks_.resize(world.meshes.size(), 0.0);
    // Counting starts at 1 because slot 0 holds no object; the camera loop below does the same.
    for (size_t i = 1; i < world.meshes.size(); ++i) {
        const MeshObject& m = world.meshes[i];
        // A hidden mesh keeps its clock where it stopped and resumes from there, while a dead slot
        // goes back to 0 so that its next mesh starts afresh. At speed 30, a dt of 0.02 adds 0.6.
        // A speed that is not finite is skipped, since adding it once would spoil the clock for
        // every later frame.
        if (m.alive && m.skinned && m.shown && std::isfinite(m.animationSpeed))
            skinTicks_[i] += double(dt) * m.animationSpeed;
        else if (!m.alive)
            skinTicks_[i] = 0;
    }

    glViewport(0, 0, drawableW_, drawableH_);
    // glClear obeys the scissor box and the depth mask, so both are reset first; otherwise parts
    // of the last frame or its depth could remain.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // The picture keeps its shape in a window of any size: the cameras' viewports are
    // fractions of the picture, the bars beside it stay black.
    const platform::PictureBox picture = platform::PictureRect(drawableW_, drawableH_);
    bool anyCamera = false;
    for (size_t c = 1; c < world.cameras.size(); ++c) {
        const CameraObject& camera = world.cameras[c];
        if (!camera.alive) continue;
        // For example, with a picture box at x 240, y 0 and 1440 by 1080 in a 1920 by 1080
        // drawable, the viewport {0.5, 0, 0.5, 0.5} gives vx 960, vy 0, vw 720 and vh 540. Then
        // glY is 1080 - 0 - 540 = 540, the upper right quarter of the picture.
        const int vx = picture.x + int(camera.viewport[0] * picture.w + 0.5f);
        const int vy = picture.y + int(camera.viewport[1] * picture.h + 0.5f);
        // At least one pixel is kept, so a very small viewport does not round to a size of 0.
        const int vw = std::max(1, int(camera.viewport[2] * picture.w + 0.5f));
        const int vh = std::max(1, int(camera.viewport[3] * picture.h + 0.5f));
        // Viewport fractions count from the picture's top; GL counts from the bottom.
        const int glY = drawableH_ - vy - vh;
        DrawCameraScene(world, camera, vx, glY, vw, vh);
        // Drawn after the scene so that it lies on top. The last argument is true for the first
        // live camera only, which need not be the one in slot 1.
        DrawScreenPlane(world, int(c), vx, glY, vw, vh, !anyCamera);
        anyCamera = true;
    }
    // With no live camera the screen plane still appears, over the whole picture and under camera
    // number 0.
    if (!anyCamera)
        DrawScreenPlane(world, 0, picture.x, drawableH_ - picture.y - picture.h, picture.w, picture.h, true);
    Present();
}

// Fills the entire drawable, bars included, and shows it at once without waiting for a Render.
// Each colour part is held to the range 0 to 1.
void GlRenderer::Wipe(float r, float g, float b) {
    if (!context_) return;
    SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_);
    glViewport(0, 0, drawableW_, drawableH_);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(std::clamp(r, 0.0f, 1.0f), std::clamp(g, 0.0f, 1.0f), std::clamp(b, 0.0f, 1.0f), 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Present();
}

// Only stores the path; the file is written by the next Present, so true means accepted, not
// saved. A second request before then replaces the first.
bool GlRenderer::Screenshot(const std::string& pngPath) {
    if (!context_ || pngPath.empty()) return false;
    screenshotPath_ = pngPath;
    return true;
}

// The one place where a frame reaches the window, used by both Render and Wipe. While the drawable
// has no size, a pending screenshot is kept for a later frame.
void GlRenderer::Present() {
    if (!screenshotPath_.empty() && drawableW_ > 0 && drawableH_ > 0) {
        std::vector<uint8_t> pixels(size_t(drawableW_) * drawableH_ * 4);
        // The pixels are read before the swap, because the back buffer's contents are undefined
        // after it.
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, drawableW_, drawableH_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        const size_t row = size_t(drawableW_) * 4;
        // GL returns the bottom row first and a PNG starts at the top, so rows trade places in
        // pairs. With 5 rows, 0 swaps with 4 and 1 with 3, while the middle one stays.
        for (int y = 0; y < drawableH_ / 2; ++y)
            std::swap_ranges(pixels.begin() + y * row, pixels.begin() + (y + 1) * row,
                             pixels.begin() + (drawableH_ - 1 - y) * row);
        // Blending can leave alpha below 255 in the back buffer, which would make the saved
        // picture partly transparent though the window shows it opaque.
        for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
        if (!stbi_write_png(screenshotPath_.c_str(), drawableW_, drawableH_, 4, pixels.data(), int(row)))
            platform::LogWarning("Screenshot \"%s\" could not be written", screenshotPath_.c_str());
        // Cleared after a failed write as well, so one bad path is reported once instead of on
        // every frame.
        screenshotPath_.clear();
    }
    SDL_GL_SwapWindow(window_);
}

// The caller owns the renderer, which is still closed and needs Open before it can load or draw.
std::unique_ptr<RenderBackend> CreateGlRender() { return std::make_unique<GlRenderer>(); }

// Returns false when no renderer is open or the path is empty.
bool RequestScreenshot(const std::string& pngPath) { return g_openRenderer && g_openRenderer->Screenshot(pngPath); }

}  // namespace engine
