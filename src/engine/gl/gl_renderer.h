// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The OpenGL 3.3 core renderer: owns the GL context made on the platform window and every
// GPU resource. Main thread only. Resource ids are indices into its own tables; files are
// decoded once per path and shared (the game loads one picture for many objects).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "engine/gl/gl_math.h"
#include "engine/gl/gl_shaders.h"
#include "engine/gl/gl_soft_layer.h"
#include "engine/gl/particles.h"
#include "engine/internal/backend.h"
#include "engine/loaders/font_loader.h"
#include "engine/loaders/image_loader.h"
#include "engine/loaders/mesh_loader.h"

struct SDL_Window;

namespace engine {

class GlRenderer final : public RenderBackend {
public:
    GlRenderer();
    ~GlRenderer() override;

    bool Open(const DisplayRequest& request) override;
    void Close() override;
    int DisplayMode() const override { return fullScreen_ ? 1 : 0; }

    int LoadMesh(const std::string& path) override;
    int MeshPartCount(int mesh) const override;
    int LoadSkinMesh(const std::string& path) override;
    int LoadTexture(const std::string& path, int mipLevels) override;
    int LoadTextureFromMemory(const void* data, size_t size, int mipLevels) override;
    void ReleaseTexture(int texture) override;
    int LoadFont(const std::string& path) override;
    float TextWidth(int font, const char* text, float size, float spacing) const override;
    bool TextInk(int font, const char* text, float sizeX, float sizeY, float spacing, float box[4]) const override;
    bool TextureInk(int texture, float box[4]) const override;
    bool TextureInkCells(int texture, uint16_t cells[16]) const override;
    bool PictureSize(int* width, int* height) const override;

    void Render(const WorldState& world, float dt) override;
    void Wipe(float r, float g, float b) override;
    bool Screenshot(const std::string& pngPath) override;
    bool Vsync() const override { return vsync_; }

    /// Draw calls issued by the last Render (benchmarks, tests).
    int LastDrawCalls() const { return drawCalls_; }

private:
    struct GpuPart {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        glm::vec4 diffuse{1.0f};
        float radius = 0;                 ///< farthest vertex from the mesh's origin
        glm::vec3 low{0.0f}, high{0.0f};  ///< corners of the box round its vertices, own units
        bool flat = false;                ///< every normal the same: lit once per vertex
    };
    struct GpuMesh {
        std::string path;
        std::vector<GpuPart> parts;
        bool translucent = false;         ///< some material is not opaque
        float radius = 0;                 ///< of all parts
        glm::vec3 low{0.0f}, high{0.0f};  ///< of all parts
    };
    struct GpuSkin {
        std::string path;
        GpuPart part;
        std::shared_ptr<const SkinMeshData> data;
    };
    struct GpuImage {  ///< one decoded picture on the GPU, shared by texture ids
        GLuint id = 0;
        bool hasAlpha = false;
        bool hasInk = false;
        float ink[4] = {0, 0, 1, 1};  ///< layout checks: the at least half opaque part, uv
        uint16_t inkCells[16] = {};   ///< and the same as 16 x 16 cells
        int refs = 0;
        std::string key;  ///< cache key, empty for memory images
    };
    struct TextureSlot {
        int image = -1;  ///< index into images_, -1 = free slot
    };
    struct GpuFont {
        std::string path;
        FontData data;  ///< glyph boxes and sizes; the atlas is emptied once uploaded
        GLuint texture = 0;
    };
    struct DrawItem {
        int slot;      ///< mesh slot in the world
        int resource;  ///< mesh or skin id
        int part;      ///< -1: every part
        GLuint texture;
        float alpha;
        float distance;
        float farthest;  ///< distance of the item's far side (its bounding sphere's)
        int priority;
        int zBias;
        bool skinned;
        bool blended;
        bool soft;  ///< blended and marked soft: drawn in the soft layer
    };
    struct DrawGroup {  ///< opaque items that make one draw
        size_t begin, end;
        float farthest;
    };
    struct ParticleRun {
        GLuint texture;
        size_t begin, end;
    };
    struct PlaneVertex {
        float x, y, u, v, r, g, b, a;
    };

    bool CreateGpuObjects();
    void DestroyGpuObjects();
    bool SetFullScreen(bool on, int width, int height, int bits);
    GpuPart UploadPart(const MeshVertex* vertices, size_t vertexCount, const uint32_t* indices, size_t indexCount);
    GpuPart UploadSkinPart(const SkinMeshData& skin);
    static void DestroyPart(GpuPart* part);
    int AddImage(const ImageData& image, int mipLevels, const std::string& key);
    int AddTextureSlot(int image);
    const GpuImage* ImageOfTexture(int texture) const;
    GLuint TextureOf(const WorldState& world, int handle, bool* hasAlpha) const;

    void DrawCameraScene(const WorldState& world, const CameraObject& camera, int vx, int vy, int vw, int vh);
    /// forward: the camera's viewing direction; blended meshes sort by depth along it, so
    /// panels lying on one plane keep their creation order.
    void CollectMeshes(const WorldState& world, const glm::vec3& eye, const glm::vec3& forward);
    /// Opaque draws nearest first, so that what they hide fails the depth test before shading.
    void OrderOpaqueFrontToBack();
    void UseMeshProgram(int variant);
    /// The blended items in runs: soft ones through the soft layer, the rest into the picture.
    void DrawBlendedItems(const WorldState& world, const glm::mat4& viewProj, size_t from, int vx, int vy, int vw,
                          int vh);
    /// The part of the viewport (GL pixels from its corner) the items' bounding spheres cover
    /// on screen: x0, y0, x1, y1. The whole viewport when one reaches behind the camera.
    void ScreenBounds(const glm::mat4& viewProj, size_t from, size_t to, int vw, int vh, int box[4]) const;
    /// soft: blending into the soft layer, which keeps premultiplied colour.
    void DrawMeshItems(const WorldState& world, const glm::mat4& viewProj, size_t from, size_t to, bool soft = false);
    void DrawSkinItem(const WorldState& world, const DrawItem& item, const glm::mat4& viewProj);
    void DrawParticles(const WorldState& world, const glm::mat4& viewProj, const glm::mat4& view, int vx, int vy,
                       int vw, int vh);
    void DrawParticleRuns();
    /// The particles' box on screen; true when they cover it crowded enough for the soft
    /// layer to pay.
    bool ParticleBounds(const glm::mat4& viewProj, int vw, int vh, int box[4]) const;
    void DrawScreenPlane(const WorldState& world, int camera, int vx, int vy, int vw, int vh, bool firstCamera);
    void FlushPlane(GLuint texture, bool coverage);
    /// The quads of one printed text in font `f`; `rimmed`: with its dark rim under it.
    void AddText(const FontData& f, const PrintedText& text, bool rimmed);
    void SetLightUniforms(GLint dir, GLint colour, const WorldState& world);
    void Present();

    SDL_Window* window_ = nullptr;
    int32_t windowId_ = 0;
    void* context_ = nullptr;
    bool fullScreen_ = false;
    bool vsync_ = false;
    int drawableW_ = 0, drawableH_ = 0;

    MeshProgram meshPrograms_[kMeshVariants];
    int meshVariant_ = -1;  ///< the mesh program in use while drawing meshes
    SkinProgram skinProgram_;
    ParticleProgram particleProgram_;
    PlaneProgram planeProgram_;
    SoftLayer softLayer_;
    GLuint whiteTexture_ = 0;
    GLuint instanceBuffer_ = 0, instanceTexture_ = 0;
    size_t instanceCapacity_ = 0;  ///< instances the buffer holds
    GLuint particleVao_ = 0, particleVbo_ = 0;
    size_t particleCapacity_ = 0;
    GLuint planeVao_ = 0, planeVbo_ = 0, planeSampler_ = 0;
    size_t planeCapacity_ = 0;  ///< vertices

    std::vector<GpuMesh> meshes_;
    std::map<std::string, int> meshByPath_;
    std::vector<GpuSkin> skins_;
    std::vector<GpuImage> images_;
    std::map<std::string, int> imageByKey_;
    std::vector<TextureSlot> textures_;
    std::vector<int> freeTextureSlots_;
    std::vector<GpuFont> fonts_;
    std::map<std::string, int> fontByPath_;

    // Per-frame work lists: they keep their capacity from frame to frame.
    std::vector<DrawItem> items_, orderedItems_;
    std::vector<DrawGroup> groups_;
    std::vector<ModelTransform> transforms_;  ///< by mesh slot
    std::vector<float> instanceData_;
    std::vector<double> skinTicks_;  ///< animation clock of each mesh slot
    std::vector<glm::mat4> skinGlobals_, skinBones_;
    std::vector<ParticleInstance> particleData_;
    std::vector<ParticleRun> particleRuns_;
    std::vector<PlaneVertex> planeData_;
    ParticleField particles_;
    int drawCalls_ = 0;
    std::string screenshotPath_;
};

}  // namespace engine
