// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "scores/internal/score_panels.h"

#include "state/packs.h"

const char* const kFormsPack = "data\\Forms.dat";

// Each call creates its own mesh, even for a repeated image number: the two field strips of the
// name entry share one image yet are placed and shown separately.
iHandle MakeFormsPanel(uint16_t image, int32_t imageNumber, const TVec3& at, float width, float height,
                       int32_t priority, bool upright) {
    const iHandle mesh = iMeshCreate("data\\sprite.x");
    iMeshTextureSet(mesh, LoadPackedTexture(kFormsPack, image, imageNumber));
    if (upright) iMeshEulerOrientationSet(mesh, 90, 0, 0, "xyz");
    iMeshLocationSet(mesh, at);
    iMeshScaleSet(mesh, width, height, 0);
    iMeshRenderPrioritySet(mesh, priority);
    // Stays hidden until the owning menu shows it.
    iMeshHide(mesh);
    return mesh;
}
