// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The renderer without a display: every file is opened and checked as the real renderer
// would, nothing is drawn. A full-screen request is reported as a running display mode so
// that the program's full-screen paths run the same without a screen.
#include <cstring>
#include <vector>

#include "engine/internal/backend.h"
#include "engine/internal/world_state.h"
#include "engine/loaders/validate.h"
#include "platform/log.h"

namespace engine {
namespace {

class HeadlessRender : public RenderBackend {
public:
    bool Open(const DisplayRequest& request) override {
        request_ = request;
        open_ = true;
        return true;
    }
    void Close() override {
        open_ = false;
        meshParts_.clear();
        skinCount_ = fontCount_ = 0;
        textureLive_.clear();
    }
    int DisplayMode() const override { return open_ && request_.fullScreen ? 1 : 0; }

    int LoadMesh(const std::string& path) override {
        int parts = 0;
        if (!ValidateMeshFile(path, &parts)) {
            platform::LogWarning("cannot load mesh %s", path.c_str());
            return -1;
        }
        meshParts_.push_back(parts < 1 ? 1 : parts);
        return int(meshParts_.size() - 1);
    }
    int MeshPartCount(int mesh) const override {
        return mesh >= 0 && size_t(mesh) < meshParts_.size() ? meshParts_[size_t(mesh)] : 0;
    }
    int LoadSkinMesh(const std::string& path) override {
        if (!ValidateSkinMeshFile(path)) {
            platform::LogWarning("cannot load skinned mesh %s", path.c_str());
            return -1;
        }
        return skinCount_++;
    }
    int LoadTexture(const std::string& path, int mipLevels) override {
        if (!ValidateImageFile(path)) {
            platform::LogWarning("cannot load image %s", path.c_str());
            return -1;
        }
        return NewTexture();
    }
    int LoadTextureFromMemory(const void* data, size_t size, int mipLevels) override {
        if (!ValidateImageMemory(data, size)) {
            platform::LogWarning("cannot decode an image of %zu bytes in memory", size);
            return -1;
        }
        return NewTexture();
    }
    void ReleaseTexture(int texture) override {
        if (texture >= 0 && size_t(texture) < textureLive_.size()) textureLive_[size_t(texture)] = false;
    }
    int LoadFont(const std::string& path) override {
        if (!ValidateFontFile(path)) {
            platform::LogWarning("cannot load font %s", path.c_str());
            return -1;
        }
        return fontCount_++;
    }
    /// Without the font's metrics: every letter half the size wide.
    float TextWidth(int font, const char* text, float size, float spacing) const override {
        if (!text) return 0;
        const size_t n = std::strlen(text);
        return float(n) * (0.5f * size + spacing);
    }

    bool PictureSize(int* width, int* height) const override {
        if (!open_) return false;
        *width = request_.width;
        *height = request_.height;
        return true;
    }

    void Render(const WorldState& world, float dt) override {
        // The particles of an emission would start here: the requests are used up.
        for (const EmitterObject& e : world.emitters) e.pending = EmitRequest{};
    }
    void Wipe(float r, float g, float b) override {}
    bool Screenshot(const std::string& pngPath) override { return false; }

private:
    int NewTexture() {
        textureLive_.push_back(true);
        return int(textureLive_.size() - 1);
    }

    DisplayRequest request_;
    bool open_ = false;
    std::vector<int> meshParts_;
    std::vector<bool> textureLive_;
    int skinCount_ = 0, fontCount_ = 0;
};

}  // namespace

std::unique_ptr<RenderBackend> CreateHeadlessRender() { return std::make_unique<HeadlessRender>(); }

}  // namespace engine
