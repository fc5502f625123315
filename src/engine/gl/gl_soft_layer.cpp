// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "engine/gl/gl_soft_layer.h"

#include <algorithm>

#include "platform/log.h"

namespace engine {
namespace {

/// For the texture bound to GL_TEXTURE_2D: one level, no wrapping round the edges.
void SetSampling(GLint filter) {
    // Only level 0 gets storage in Ensure, hence the maximum level of 0 set with the filters.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
}

}  // namespace

// The program and vertex array are made once and kept; the textures get new storage only when the
// size changes, under the same ids, so a frame of unchanged size returns early. A refusal is
// remembered, so a failing driver is not asked to build again every frame.
bool SoftLayer::Ensure(int width, int height) {
    if (refused_) return false;
    if (!program_.id && !BuildLayerProgram(&program_)) {
        refused_ = true;
        return false;
    }
    if (!vao_) glGenVertexArrays(1, &vao_);
    if (framebuffer_ && width == width_ && height == height_) return true;
    if (!framebuffer_) {
        glGenFramebuffers(1, &framebuffer_);
        glGenTextures(1, &colour_);
        glGenTextures(1, &depth_);
    }
    width_ = width;
    height_ = height;
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    SetSampling(GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // Nearest: a depth between two surfaces' would belong to neither.
    SetSampling(GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Bound back before the result is looked at, so a false return from Begin still leaves the
    // picture bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        platform::LogWarning("Renderer: no soft layer (framebuffer incomplete); soft overlays draw at full size");
        refused_ = true;
    }
    return complete;
}

bool SoftLayer::Begin(int vx, int vy, int vw, int vh, const int box[4]) {
    constexpr int d = kSoftLayerDivisor;
    // Rounded up so the layer covers a last partial block: a viewport 1022 wide gets 256 layer
    // pixels, not 255.
    const int w = (vw + d - 1) / d;
    const int h = (vh + d - 1) / d;
    if (!Ensure(w, h)) return false;
    vx_ = vx;
    vy_ = vy;
    vw_ = vw;
    vh_ = vh;
    // The box in layer pixels, one wider each way, is laid over; one more each way is
    // cleared, because the upscale at the box's edge reads its neighbours and the layer keeps
    // what earlier frames drew outside the box.
    const int lx0 = std::max(0, box[0] / d - 1), ly0 = std::max(0, box[1] / d - 1);
    // For x from 10 to 50 in a viewport 1024 wide: lx0 is 1 and lx1 is 14, the clear runs from 0
    // to 15, and box_ holds 4 to 56.
    const int lx1 = std::min(w, (box[2] + d - 1) / d + 1), ly1 = std::min(h, (box[3] + d - 1) / d + 1);
    const int cx0 = std::max(0, lx0 - 1), cy0 = std::max(0, ly0 - 1);
    const int cx1 = std::min(w, lx1 + 1), cy1 = std::min(h, ly1 + 1);
    box_[0] = lx0 * d;
    box_[1] = ly0 * d;
    // The rounded-up layer can reach past the viewport: 256 * 4 is 1024 where the viewport ends at
    // 1022.
    box_[2] = std::min(vw, lx1 * d);
    box_[3] = std::min(vh, ly1 * d);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, w, h);
    glEnable(GL_SCISSOR_TEST);
    // The scissor limits the clear and the overlays drawn after it; it stays on until Composite.
    glScissor(cx0, cy0, cx1 - cx0, cy1 - cy0);
    glClearColor(0, 0, 0, 0);
    glClearDepth(1.0);
    // glClear leaves depth alone while the depth mask is off.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
}

void SoftLayer::Composite() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(vx_, vy_, vw_, vh_);
    // box_ counts from the viewport's corner but the scissor from the window's, so the viewport's
    // offset is added.
    glScissor(vx_ + box_[0], vy_ + box_[1], box_[2] - box_[0], box_[3] - box_[1]);
    glDepthMask(GL_FALSE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_BLEND);
    // The layer's colour is already multiplied by its alpha; a source factor of alpha would darken
    // it twice.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_.id);
    glUniform1i(program_.layer, 0);
    glUniform1i(program_.depth, 1);
    // Unit 1 is bound first so that unit 0 is left active.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

// Resetting the whole object clears the ids and refused_, so a second call deletes nothing and a
// later Begin starts afresh.
void SoftLayer::Destroy() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteTextures(1, &colour_);
    if (depth_) glDeleteTextures(1, &depth_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_.id) glDeleteProgram(program_.id);
    *this = SoftLayer{};
}

}  // namespace engine
