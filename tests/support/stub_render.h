// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// A render backend for headless tests that accepts every load (ids counted from 0) and draws
// nothing. Tests derive from it and override Render to look at the world of each frame.
#pragma once

#include <string>

#include "engine/internal/backend.h"
#include "engine/internal/world_state.h"

class StubRender : public engine::RenderBackend {
public:
    /// Parts every mesh file reports.
    explicit StubRender(int parts = 1) : parts_(parts) {}
    bool Open(const engine::DisplayRequest&) override { return true; }
    void Close() override {}
    int DisplayMode() const override { return 0; }
    int LoadMesh(const std::string&) override { return next_++; }
    int MeshPartCount(int) const override { return parts_; }
    int LoadSkinMesh(const std::string&) override { return next_++; }
    int LoadTexture(const std::string&, int) override { return next_++; }
    int LoadTextureFromMemory(const void*, size_t, int) override { return next_++; }
    void ReleaseTexture(int) override {}
    int LoadFont(const std::string&) override { return next_++; }
    float TextWidth(int, const char*, float, float) const override { return 0; }
    void Render(const engine::WorldState&, float) override {}
    void Wipe(float, float, float) override {}
    bool Screenshot(const std::string&) override { return false; }

private:
    int parts_;
    int next_ = 0;
};
