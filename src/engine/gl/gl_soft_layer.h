// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Blended overlays the game marked soft (light beams, glows: no detail finer than a few
// pixels) are drawn at a fraction of the viewport's resolution and laid over the picture with
// a bilinear upscale. A software rasteriser pays per shaded pixel, and the menu's beams cover
// half the picture several times over.
#pragma once

#include <epoxy/gl.h>

#include "engine/gl/gl_shaders.h"

namespace engine {

/// Each side of the soft layer is the viewport's divided by this.
constexpr int kSoftLayerDivisor = 4;

/// The layer's own colour and depth. Owned by the renderer; every call needs its context
/// current, and Destroy must come before the context goes.
class SoftLayer {
public:
    /// Binds the layer for drawing the overlays of the viewport (GL pixels, from the bottom),
    /// clear within box (x0, y0, x1, y1 from the viewport's corner), the part of the viewport
    /// the overlays may cover: nothing outside it is cleared or laid over. The overlays are
    /// depth tested against one another only; blending into the layer must keep premultiplied
    /// colour: colour (src alpha, 1 - src alpha), alpha (1, 1 - src alpha). False: no layer
    /// (the driver refused it); the picture stays bound and the caller draws there as usual.
    bool Begin(int vx, int vy, int vw, int vh, const int box[4]);
    /// Lays the layer over the picture, bound again, where its overlays pass the picture's
    /// depth test at the picture's own resolution (what stands in front keeps a sharp edge).
    /// Leaves blending and the scissor test off, the depth mask on.
    void Composite();
    void Destroy();

private:
    bool Ensure(int width, int height);

    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0, vao_ = 0;
    LayerProgram program_;
    int width_ = 0, height_ = 0;
    int vx_ = 0, vy_ = 0, vw_ = 0, vh_ = 0;
    int box_[4] = {};       ///< in the picture's pixels from the viewport's corner, on the layer's grid
    bool refused_ = false;  ///< the driver refused the layer once: never asked again
};

}  // namespace engine
