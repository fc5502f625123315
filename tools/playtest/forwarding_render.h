// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// A render backend that hands every call to the one it wraps: the base of the harness's and
// the measuring tool's watchers, which override only what they look at.
#pragma once

#include <memory>
#include <string>

#include "engine/internal/backend.h"

// Implements the engine's render interface by passing each call, with its arguments and its
// result, to the backend it owns. It keeps no state besides that backend, so a derived class can
// override a single method and leave the others working as before. An override that still wants
// the real effect, such as a drawn picture, has to call this class's version.
class TForwardingRender : public engine::RenderBackend {
public:
    // Takes over ownership. The backend must not be null, since the methods below use it without a
    // check.
    explicit TForwardingRender(std::unique_ptr<engine::RenderBackend> inner) : inner_(std::move(inner)) {}

    bool Open(const engine::DisplayRequest& request) override { return inner_->Open(request); }
    void Close() override { inner_->Close(); }
    int DisplayMode() const override { return inner_->DisplayMode(); }
    int LoadMesh(const std::string& path) override { return inner_->LoadMesh(path); }
    int MeshPartCount(int mesh) const override { return inner_->MeshPartCount(mesh); }
    int LoadSkinMesh(const std::string& path) override { return inner_->LoadSkinMesh(path); }
    int LoadTexture(const std::string& path, int mipLevels) override { return inner_->LoadTexture(path, mipLevels); }
    // The pointer and size go through as they are; no copy of the data is made here.
    int LoadTextureFromMemory(const void* data, size_t size, int mipLevels) override {
        return inner_->LoadTextureFromMemory(data, size, mipLevels);
    }
    void ReleaseTexture(int texture) override { inner_->ReleaseTexture(texture); }
    int LoadFont(const std::string& path) override { return inner_->LoadFont(path); }
    float TextWidth(int font, const char* text, float size, float spacing) const override {
        return inner_->TextWidth(font, text, size, spacing);
    }
    // `box` is really a pointer, so the caller must provide room for four floats, which the
    // wrapped backend may fill.
    bool TextInk(int font, const char* text, float sizeX, float sizeY, float spacing, float box[4]) const override {
        return inner_->TextInk(font, text, sizeX, sizeY, spacing, box);
    }
    bool TextureInk(int texture, float box[4]) const override { return inner_->TextureInk(texture, box); }
    bool TextureInkCells(int texture, uint16_t cells[16]) const override {
        return inner_->TextureInkCells(texture, cells);
    }
    bool PictureSize(int* width, int* height) const override { return inner_->PictureSize(width, height); }
    void Render(const engine::WorldState& world, float dt) override { inner_->Render(world, dt); }
    void Wipe(float r, float g, float b) override { inner_->Wipe(r, g, b); }
    bool Screenshot(const std::string& pngPath) override { return inner_->Screenshot(pngPath); }
    bool Vsync() const override { return inner_->Vsync(); }

private:
    // Destroyed together with the wrapper. No Close is sent from here at that point.
    std::unique_ptr<engine::RenderBackend> inner_;
};
