// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Panels, the highlight fade, button sounds and text colours.
#include "ui/panels.h"

#include "state/music.h"
#include "state/packs.h"

// Makes the quads that menus are built from, and sets their fade, sounds and text colour. Both
// ways of making a panel end in the same placing step, which leaves it hidden until a menu shows
// it. Handles and fade levels stay with the caller; nothing is kept here between frames.
void SetMenuTextColor(bool highlighted) {
    const TColor4& c = highlighted ? kMenuHighlightColor : kMenuTextColor;
    iPrintColorSet(c.r, c.g, c.b, c.a);
}

namespace {

void PlacePanel(iHandle mesh, float x, float y, float width, float height) {
    iMeshLocationSet(mesh, MakeVec3(x, y, kMonitorPlaneZ));
    iMeshScaleSet(mesh, width, height, 0);
    iMeshRenderPrioritySet(mesh, kPanelPriority);
    iMeshHide(mesh);
}

}  // namespace

iHandle MakePackPanel(const char* pack, uint16_t image, int32_t textureId, float x, float y, float width, float height,
                      const char* mesh) {
    const iHandle panel = iMeshCreate(mesh);
    iMeshTextureSet(panel, LoadPackedTexture(pack, image, textureId));
    PlacePanel(panel, x, y, width, height);
    return panel;
}

iHandle MakeFilePanel(const char* mesh, const char* picture, float x, float y, float width, float height) {
    const iHandle panel = iMeshCreate(mesh);
    // With a null picture the mesh stays untextured, and the caller can texture it later through
    // the returned handle.
    if (picture) iMeshTextureSet(panel, iTextureCreate(picture));
    PlacePanel(panel, x, y, width, height);
    return panel;
}

long double StepFade(long double level, bool selected, long double f) {
    if (selected) {
        // With f = 1 a level of 0.98 steps to 1.03 and then rests there, because it is no longer
        // below 1.
        if (level < 1) level += 0.05L * f;
    } else if (level > 0) {
        level -= 0.05L * f;
    }
    return level;
}

void FadeOverlay(iHandle overlay, long double& level, bool selected, long double f) {
    level = StepFade(level, selected, f);
    iMeshAlphaSet(overlay, float(level));
}

void PlayButtonSound(const TSettings& settings, iHandle sound) {
    SetEffectVolume(settings, sound);
    iSoundPlayNow(sound, 0);
}
