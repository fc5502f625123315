// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Screenshots for the playtest harness: the renderer saves the next frame it presents. With
// the region overlay, the pointer regions live at the frame asked for are outlined on the
// saved picture afterwards, to check by eye that every button lies inside its region.
#include <cstdio>
#include <filesystem>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/gl/gl_backends.h"
#include "menus/internal/pointer_regions.h"
#include "menus/menus.h"
#include "platform/platform.h"
#include "playtest/harness.h"

namespace {

struct PendingOverlay {
    std::string path;
    std::vector<PointerRegion> regions;
};

std::vector<PendingOverlay> pending;

/// Outline colours: the main menu's controls, the monitor menus, the dialogs over the game.
void ColourOf(RegionGroup group, uint8_t rgb[3]) {
    switch (group) {
        case RegionGroup::MainControls:
            rgb[0] = 255;
            rgb[1] = 32;
            rgb[2] = 32;
            break;
        case RegionGroup::NameEntry:
        case RegionGroup::ExitGame:
            rgb[0] = 255;
            rgb[1] = 0;
            rgb[2] = 255;
            break;
        default:
            rgb[0] = 0;
            rgb[1] = 255;
            rgb[2] = 255;
            break;
    }
}

/// Menu space spans the whole picture: X -16..16 left to right, Y 12..-12 top to bottom;
/// pixels are tested at their centres.
void DrawOutline(unsigned char* pixels, int w, int h, const PointerRegion& region) {
    std::vector<unsigned char> inside(size_t(w) * size_t(h));
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            const double x = (px + 0.5) / w * 32 - 16;
            const double y = 12 - (py + 0.5) / h * 24;
            inside[size_t(py) * size_t(w) + size_t(px)] = region.Contains(x, y) ? 1 : 0;
        }
    uint8_t rgb[3];
    ColourOf(region.Group, rgb);
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            if (!inside[size_t(py) * size_t(w) + size_t(px)]) continue;
            bool edge = false;
            for (int dy = -1; dy <= 1 && !edge; ++dy)
                for (int dx = -1; dx <= 1 && !edge; ++dx) {
                    const int nx = px + dx, ny = py + dy;
                    edge = nx < 0 || ny < 0 || nx >= w || ny >= h || !inside[size_t(ny) * size_t(w) + size_t(nx)];
                }
            if (!edge) continue;
            unsigned char* p = pixels + (size_t(py) * size_t(w) + size_t(px)) * 4;
            p[0] = rgb[0];
            p[1] = rgb[1];
            p[2] = rgb[2];
            p[3] = 255;
        }
}

bool Overlay(const PendingOverlay& overlay, std::string* why) {
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(overlay.path.c_str(), &w, &h, &channels, 4);
    if (pixels == nullptr) {
        *why = "screenshot " + overlay.path + ": cannot read it back for the regions";
        return false;
    }
    for (const PointerRegion& r : overlay.regions) DrawOutline(pixels, w, h, r);
    const bool written = stbi_write_png(overlay.path.c_str(), w, h, 4, pixels, w * 4) != 0;
    stbi_image_free(pixels);
    if (!written) *why = "screenshot " + overlay.path + ": cannot write the regions";
    return written;
}

}  // namespace

bool RequestPlaytestScreenshot(const std::string& path, std::string* why, TFrontEnd* regions) {
    if (platform::Headless()) {
        *why = "not available headless";
        return false;
    }
    std::error_code ignored;
    if (regions) std::filesystem::remove(path, ignored);  // an old picture is not this one
    if (!engine::RequestScreenshot(path)) {
        *why = "not available (no renderer open)";
        return false;
    }
    if (regions) {
        PendingOverlay overlay{path, {}};
        for (const PointerRegion* r : LivePointerRegions(*regions)) overlay.regions.push_back(*r);
        pending.push_back(std::move(overlay));
    }
    return true;
}

bool FinishRegionOverlays(std::string* why) {
    bool ok = true;
    for (size_t i = 0; i < pending.size();) {
        std::error_code ignored;
        if (!std::filesystem::exists(pending[i].path, ignored)) {
            ++i;
            continue;
        }
        if (!Overlay(pending[i], why)) ok = false;
        pending.erase(pending.begin() + std::ptrdiff_t(i));
    }
    return ok;
}
