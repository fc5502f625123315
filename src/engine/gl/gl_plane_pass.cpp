// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The screen plane over a camera's view: sprites (in creation order), then printed text.
// The plane runs x -16..16 left to right and y -12..12 bottom to top whatever the viewport.
#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/gtc/type_ptr.hpp>

#include "engine/gl/gl_renderer.h"
#include "engine/internal/world_state.h"

namespace engine {
namespace {
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f; }

// The dark rim under printed text: its reach per unit of print height, its opacity at a full
// text opacity, and the four diagonal copies that make it (a drop towards the lower right
// reads as a shadow as well).
constexpr float kTextRim = 0.06f;
constexpr float kTextRimAlpha = 0.8f;
constexpr std::pair<float, float> kRimOffsets[4] = {{-0.7f, 0.7f}, {0.7f, 0.7f}, {-0.7f, -0.7f}, {1.0f, -1.2f}};
}  // namespace

void GlRenderer::FlushPlane(GLuint texture, bool coverage) {
    if (planeData_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, planeVbo_);
    if (planeData_.size() > planeCapacity_) {
        planeCapacity_ = std::max(planeData_.size(), planeCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(planeCapacity_ * sizeof(PlaneVertex)), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(planeData_.size() * sizeof(PlaneVertex)), planeData_.data());
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(planeProgram_.coverage, coverage ? 1 : 0);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(planeData_.size()));
    ++drawCalls_;
    planeData_.clear();
}

namespace {
template <typename Vec>
void AddQuad(Vec* out, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, float r, float g,
             float b, float a) {
    // (x0, y0) bottom-left with (u0, v1); (x1, y1) top-right with (u1, v0).
    out->push_back({x0, y0, u0, v1, r, g, b, a});
    out->push_back({x1, y0, u1, v1, r, g, b, a});
    out->push_back({x1, y1, u1, v0, r, g, b, a});
    out->push_back({x0, y0, u0, v1, r, g, b, a});
    out->push_back({x1, y1, u1, v0, r, g, b, a});
    out->push_back({x0, y1, u0, v0, r, g, b, a});
}
}  // namespace

void GlRenderer::AddText(const FontData& f, const PrintedText& text, bool rimmed) {
    const float sx = text.size.x / f.pixelHeight, sy = text.size.y / f.pixelHeight;
    const float iw = 1.0f / float(f.atlasWidth), ih = 1.0f / float(f.atlasHeight);
    const float r = Clamp01(text.color.r), g = Clamp01(text.color.g), b = Clamp01(text.color.b),
                a = Clamp01(text.color.a);
    const float rim = kTextRim * std::fabs(text.size.y);
    // The rim's copies of every letter go first, so no letter is covered by its neighbour's.
    for (int pass = rimmed ? 0 : 1; pass < 2; ++pass) {
        float pen = text.position.x;
        const float base = text.position.y;
        for (const char* p = text.text.c_str(); *p; ++p) {
            const unsigned char c = (unsigned char)*p;
            if (const FontGlyph* glyph = f.Glyph(c); glyph && glyph->x1 > glyph->x0) {
                const float x0 = pen + glyph->xoff * sx;
                const float top = base - glyph->yoff * sy;
                const float x1 = x0 + (glyph->x1 - glyph->x0) * sx;
                const float bottom = top - (glyph->y1 - glyph->y0) * sy;
                const float u0 = glyph->x0 * iw, v0 = glyph->y0 * ih, u1 = glyph->x1 * iw, v1 = glyph->y1 * ih;
                if (pass == 0) {
                    for (const auto& [dx, dy] : kRimOffsets)
                        AddQuad(&planeData_, x0 + dx * rim, bottom + dy * rim, x1 + dx * rim, top + dy * rim, u0, v0,
                                u1, v1, 0, 0, 0, kTextRimAlpha * a);
                } else {
                    AddQuad(&planeData_, x0, bottom, x1, top, u0, v0, u1, v1, r, g, b, a);
                }
            }
            pen += f.Advance(c) * sx + text.spacing;
        }
    }
}

void GlRenderer::DrawScreenPlane(const WorldState& world, int camera, int vx, int vy, int vw, int vh,
                                 bool firstCamera) {
    glViewport(vx, vy, vw, vh);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(planeProgram_.id);
    const glm::mat4 proj = ScreenPlaneProjection();
    glUniformMatrix4fv(planeProgram_.proj, 1, GL_FALSE, glm::value_ptr(proj));
    glUniform1i(planeProgram_.texture, 0);
    glBindSampler(0, planeSampler_);
    glBindVertexArray(planeVao_);
    planeData_.clear();

    GLuint current = 0;
    for (size_t i = 1; i < world.sprites.size(); ++i) {
        const SpriteObject& s = world.sprites[i];
        if (!s.alive || !s.shown) continue;
        const bool mine =
            s.camera == camera || (firstCamera && (s.camera <= 0 || size_t(s.camera) >= world.cameras.size() ||
                                                   !world.cameras[size_t(s.camera)].alive));
        if (!mine) continue;
        const float alpha = Clamp01(s.alpha);
        if (alpha <= 0) continue;
        bool hasAlpha;
        const GLuint texture = TextureOf(world, s.texture, &hasAlpha);
        if (texture != current) {
            FlushPlane(current, false);
            current = texture;
        }
        const float hw = s.scale.x * 0.5f, hh = s.scale.y * 0.5f;
        AddQuad(&planeData_, s.location.x - hw, s.location.y - hh, s.location.x + hw, s.location.y + hh, 0, 0, 1, 1, 1,
                1, 1, alpha);
    }
    FlushPlane(current, false);

    if (firstCamera) {
        // Opaque texts first, each over a thin dark rim, so a light text over a light or busy
        // picture keeps its letters' edges (on the dark panels the rim does not show). Then
        // the texts that fade (alpha below 1: the level banners as they pulse) as a glow
        // added to the picture: a yellow at half strength over the field's brown reads as a
        // lighter yellow, not as an olive that sinks into it.
        for (int glow = 0; glow < 2; ++glow) {
            current = 0;
            if (glow == 1) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            for (const PrintedText& text : world.texts) {
                if (text.font <= 0 || size_t(text.font) >= world.fonts.size()) continue;
                const FontObject& fo = world.fonts[size_t(text.font)];
                if (!fo.alive || fo.resource < 0 || size_t(fo.resource) >= fonts_.size()) continue;
                const float a = Clamp01(text.color.a);
                if ((a < 1) != (glow == 1)) continue;
                const GpuFont& font = fonts_[size_t(fo.resource)];
                if (font.texture != current) {
                    FlushPlane(current, true);
                    current = font.texture;
                }
                AddText(font.data, text, glow == 0);
            }
            FlushPlane(current, true);
        }
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glBindVertexArray(0);
    glBindSampler(0, 0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace engine
