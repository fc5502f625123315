// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The 3D passes of one camera: opaque meshes batched by mesh and texture, then blended meshes
// by render priority (lower first) and distance (farther first), then additive particles.
#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/type_ptr.hpp>

#include "engine/gl/gl_renderer.h"
#include "engine/internal/world_state.h"

namespace engine {
namespace {
// Each texel holds four floats, so 7 texels make 28; the 26 values in use leave two floats of
// padding. kMeshVertex multiplies its instance index by the same 7, so both must change together.
constexpr size_t kInstanceFloats = 28;  // model (16) + normal matrix (9) + alpha, in 7 texels

/// The box on screen, in viewport pixels, of world boxes added one by one.
class ScreenBox {
public:
    /// False once a corner lies behind the eye or is not a number: the box is then the whole
    /// viewport, and nothing more needs adding.
    bool Add(const glm::mat4& toClip, const glm::vec3& low, const glm::vec3& high) {
        for (int corner = 0; corner < 8 && !whole_; ++corner) {
            const glm::vec4 p = toClip * glm::vec4((corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y,
                                                   (corner & 4) ? high.z : low.z, 1.0f);
            if (!(p.w > 1e-4f) || !std::isfinite(p.x) || !std::isfinite(p.y)) {
                whole_ = true;
                break;
            }
            for (int k = 0; k < 2; ++k) {
                lo_[k] = std::min(lo_[k], p[k] / p.w);
                hi_[k] = std::max(hi_[k], p[k] / p.w);
            }
        }
        return !whole_;
    }

    /// x0, y0, x1, y1 from the viewport's corner; empty when nothing was added or all lies off
    /// the screen.
    void Pixels(int vw, int vh, int box[4]) const {
        if (whole_) {
            box[0] = 0, box[1] = 0, box[2] = vw, box[3] = vh;
            return;
        }
        // A pixel's margin for the rounding; the layer widens it by its own pixels. Clamped
        // before the conversion (a place far off the screen would not fit an int) to a pixel
        // beyond the edge, so that items wholly off the screen leave an empty box.
        const auto pixel = [](float ndc, int size) {
            return std::clamp((ndc * 0.5f + 0.5f) * float(size), -1.0f, float(size) + 1.0f);
        };
        box[0] = std::clamp(int(std::floor(pixel(lo_[0], vw))) - 1, 0, vw);
        box[1] = std::clamp(int(std::floor(pixel(lo_[1], vh))) - 1, 0, vh);
        box[2] = std::clamp(int(std::ceil(pixel(hi_[0], vw))) + 1, 0, vw);
        box[3] = std::clamp(int(std::ceil(pixel(hi_[1], vh))) + 1, 0, vh);
    }

private:
    static constexpr float kFar = std::numeric_limits<float>::max();
    float lo_[2] = {kFar, kFar}, hi_[2] = {-kFar, -kFar};
    bool whole_ = false;
};

}  // namespace

void GlRenderer::SetLightUniforms(GLint dir, GLint colour, const WorldState& world) {
    glm::vec3 d(world.light.direction.x, world.light.direction.y, world.light.direction.z);
    d = glm::length(d) > 1e-6f ? glm::normalize(d) : glm::vec3(0, -1, 0);
    glUniform3f(dir, d.x, d.y, d.z);
    glUniform4f(colour, world.light.color.r, world.light.color.g, world.light.color.b, world.light.color.a);
}

void GlRenderer::CollectMeshes(const WorldState& world, const glm::vec3& eye, const glm::vec3& forward) {
    items_.clear();
    if (transforms_.size() < world.meshes.size()) transforms_.resize(world.meshes.size());
    for (size_t i = 1; i < world.meshes.size(); ++i) {
        const MeshObject& m = world.meshes[i];
        if (!m.alive || !m.shown || m.resource < 0) continue;
        if (m.skinned ? size_t(m.resource) >= skins_.size() : size_t(m.resource) >= meshes_.size()) continue;
        const float alpha = std::isfinite(m.alpha) ? std::clamp(m.alpha, 0.0f, 1.0f) : 1.0f;
        if (alpha <= 0.0f) continue;
        if (!m.skinned && m.part >= int(meshes_[size_t(m.resource)].parts.size())) continue;
        bool textureAlpha = false;
        GLuint texture = TextureOf(world, m.texture, &textureAlpha);
        transforms_[i] = MeshTransform(world, m);
        const glm::vec3 at(transforms_[i].model[3]);
        DrawItem item;
        item.slot = int(i);
        item.resource = m.resource;
        item.part = m.skinned ? 0 : m.part;
        item.texture = texture;
        item.alpha = alpha;
        item.distance = glm::dot(at - eye, forward);
        const float reach = m.skinned    ? skins_[size_t(m.resource)].part.radius
                            : m.part < 0 ? meshes_[size_t(m.resource)].radius
                                         : meshes_[size_t(m.resource)].parts[size_t(m.part)].radius;
        const glm::mat3 model(transforms_[i].model);
        const float scale = std::max({glm::length(model[0]), glm::length(model[1]), glm::length(model[2])});
        item.farthest = item.distance + reach * scale;
        // A place that is not a number must not upset the sort: such a mesh goes last.
        if (!std::isfinite(item.farthest)) item.farthest = std::numeric_limits<float>::max();
        item.priority = m.priority;
        item.zBias = m.zBias;
        item.skinned = m.skinned;
        item.blended = alpha < 1.0f || textureAlpha || (!m.skinned && meshes_[size_t(m.resource)].translucent);
        item.soft = item.blended && m.soft;
        items_.push_back(item);
    }
    std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.blended != b.blended) return !a.blended;
        if (!a.blended) {
            if (a.skinned != b.skinned) return !a.skinned;
            if (a.resource != b.resource) return a.resource < b.resource;
            if (a.part != b.part) return a.part < b.part;
            if (a.texture != b.texture) return a.texture < b.texture;
            if (a.zBias != b.zBias) return a.zBias < b.zBias;
            return a.slot < b.slot;
        }
        if (a.priority != b.priority) return a.priority < b.priority;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.slot < b.slot;
    });
    OrderOpaqueFrontToBack();
}

void GlRenderer::OrderOpaqueFrontToBack() {
    // The opaque items come first, in runs that make one draw each (as DrawMeshItems joins
    // them). Depth decides what shows whatever their order, so the runs go by their far side,
    // nearest first: a backdrop behind everything is drawn last, where all that stands in
    // front of it already fills the depth buffer.
    groups_.clear();
    size_t i = 0;
    while (i < items_.size() && !items_[i].blended) {
        const DrawItem& first = items_[i];
        size_t end = i + 1;
        while (end < items_.size() && !first.skinned && !items_[end].blended && !items_[end].skinned &&
               items_[end].resource == first.resource && items_[end].part == first.part &&
               items_[end].texture == first.texture && items_[end].zBias == first.zBias)
            ++end;
        DrawGroup group{i, end, first.farthest};
        for (size_t k = i + 1; k < end; ++k) group.farthest = std::max(group.farthest, items_[k].farthest);
        groups_.push_back(group);
        i = end;
    }
    if (groups_.size() < 2) return;
    // std::sort, not stable_sort: the latter takes a buffer from the heap on every call.
    std::sort(groups_.begin(), groups_.end(), [](const DrawGroup& a, const DrawGroup& b) {
        if (a.farthest != b.farthest) return a.farthest < b.farthest;
        return a.begin < b.begin;
    });
    orderedItems_.clear();
    for (const DrawGroup& g : groups_)
        orderedItems_.insert(orderedItems_.end(), items_.begin() + std::ptrdiff_t(g.begin),
                             items_.begin() + std::ptrdiff_t(g.end));
    std::copy(orderedItems_.begin(), orderedItems_.end(), items_.begin());
}

// Skips the bind when the variant is already in use. Code that binds another program has to set
// meshVariant_ to -1, or the next mesh would be drawn with that program.
void GlRenderer::UseMeshProgram(int variant) {
    if (variant == meshVariant_) return;
    meshVariant_ = variant;
    glUseProgram(meshPrograms_[variant].id);
}

void GlRenderer::DrawCameraScene(const WorldState& world, const CameraObject& camera, int vx, int vy, int vw, int vh) {
    glViewport(vx, vy, vw, vh);
    const glm::mat4 view = CameraView(camera);
    const glm::mat4 viewProj = CameraProjection(float(vw) / float(vh)) * view;
    // Row 2 of a left-handed view matrix is the viewing direction in world space.
    const glm::vec3 forward(view[0][2], view[1][2], view[2][2]);
    CollectMeshes(world, glm::vec3(camera.location.x, camera.location.y, camera.location.z), forward);

    // Instance table in draw order.
    instanceData_.resize(items_.size() * kInstanceFloats);
    for (size_t i = 0; i < items_.size(); ++i) {
        const ModelTransform& t = transforms_[size_t(items_[i].slot)];
        float* f = &instanceData_[i * kInstanceFloats];
        std::copy_n(glm::value_ptr(t.model), 16, f);
        for (int c = 0; c < 3; ++c) {
            f[16 + c * 4 + 0] = t.normal[c][0];
            f[16 + c * 4 + 1] = t.normal[c][1];
            f[16 + c * 4 + 2] = t.normal[c][2];
            f[16 + c * 4 + 3] = c == 0 ? items_[i].alpha : 0.0f;
        }
    }
    if (!items_.empty()) {
        glBindBuffer(GL_TEXTURE_BUFFER, instanceBuffer_);
        const size_t bytes = instanceData_.size() * sizeof(float);
        if (items_.size() > instanceCapacity_) {
            instanceCapacity_ = std::max(items_.size(), instanceCapacity_ * 2);
            glBufferData(GL_TEXTURE_BUFFER, GLsizeiptr(instanceCapacity_ * kInstanceFloats * sizeof(float)), nullptr,
                         GL_STREAM_DRAW);
            glBindTexture(GL_TEXTURE_BUFFER, instanceTexture_);
            glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, instanceBuffer_);
        }
        glBufferSubData(GL_TEXTURE_BUFFER, 0, GLsizeiptr(bytes), instanceData_.data());
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    // Faces are drawn from both sides: flat panels are seen from either side and lit as such.
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    for (const MeshProgram& program : meshPrograms_) {
        glUseProgram(program.id);
        glUniformMatrix4fv(program.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        SetLightUniforms(program.lightDir, program.lightColor, world);
        glUniform1i(program.texture, 0);
        glUniform1i(program.instances, 1);
    }
    meshVariant_ = -1;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_BUFFER, instanceTexture_);
    glActiveTexture(GL_TEXTURE0);
    size_t opaque = 0;
    while (opaque < items_.size() && !items_[opaque].blended) ++opaque;
    DrawMeshItems(world, viewProj, 0, opaque);
    DrawBlendedItems(world, viewProj, opaque, vx, vy, vw, vh);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);

    DrawParticles(world, viewProj, view, vx, vy, vw, vh);
}

void GlRenderer::DrawBlendedItems(const WorldState& world, const glm::mat4& viewProj, size_t from, int vx, int vy,
                                  int vw, int vh) {
    for (size_t i = from; i < items_.size();) {
        size_t end = i + 1;
        while (end < items_.size() && items_[end].soft == items_[i].soft) ++end;
        int box[4];
        if (items_[i].soft) ScreenBounds(viewProj, i, end, vw, vh, box);
        if (items_[i].soft && box[2] > box[0] && box[3] > box[1] && softLayer_.Begin(vx, vy, vw, vh, box)) {
            DrawMeshItems(world, viewProj, i, end, true);
            glDisable(GL_POLYGON_OFFSET_FILL);
            softLayer_.Composite();
            // The layer's program and texture units were its own.
            meshVariant_ = -1;
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_BUFFER, instanceTexture_);
            glActiveTexture(GL_TEXTURE0);
        } else {
            DrawMeshItems(world, viewProj, i, end);
        }
        i = end;
    }
}

void GlRenderer::ScreenBounds(const glm::mat4& viewProj, size_t from, size_t to, int vw, int vh, int box[4]) const {
    ScreenBox screen;
    for (size_t i = from; i < to; ++i) {
        // Soft items are never skinned (the mark is on plain meshes only).
        const GpuMesh& mesh = meshes_[size_t(items_[i].resource)];
        const bool whole = items_[i].part < 0;
        const glm::vec3 low = whole ? mesh.low : mesh.parts[size_t(items_[i].part)].low;
        const glm::vec3 high = whole ? mesh.high : mesh.parts[size_t(items_[i].part)].high;
        if (!screen.Add(viewProj * transforms_[size_t(items_[i].slot)].model, low, high)) break;
    }
    screen.Pixels(vw, vh, box);
}

void GlRenderer::DrawMeshItems(const WorldState& world, const glm::mat4& viewProj, size_t from, size_t to, bool soft) {
    bool blending = false;
    int bias = 0;
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
    for (size_t i = from; i < to;) {
        const DrawItem& first = items_[i];
        if (first.blended != blending) {
            blending = first.blended;
            if (blending) {
                glEnable(GL_BLEND);
                if (soft)
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                else
                    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            } else {
                glDisable(GL_BLEND);
            }
        }
        if (first.zBias != bias) {
            bias = first.zBias;
            if (bias != 0) {
                glEnable(GL_POLYGON_OFFSET_FILL);
                glPolygonOffset(-float(bias), -float(bias));
            } else {
                glDisable(GL_POLYGON_OFFSET_FILL);
            }
        }
        if (first.skinned) {
            DrawSkinItem(world, first, viewProj);
            meshVariant_ = -1;
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_BUFFER, instanceTexture_);
            glActiveTexture(GL_TEXTURE0);
            ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < to && !items_[end].skinned && items_[end].resource == first.resource &&
               items_[end].part == first.part && items_[end].texture == first.texture &&
               items_[end].zBias == first.zBias && items_[end].blended == first.blended)
            ++end;
        glBindTexture(GL_TEXTURE_2D, first.texture);
        const GpuMesh& mesh = meshes_[size_t(first.resource)];
        const size_t p0 = first.part < 0 ? 0 : size_t(first.part);
        const size_t p1 = first.part < 0 ? mesh.parts.size() : p0 + 1;
        for (size_t p = p0; p < p1; ++p) {
            const GpuPart& part = mesh.parts[p];
            UseMeshProgram((part.flat ? kMeshFlat : 0) | (first.blended ? kMeshBlended : 0));
            const MeshProgram& program = meshPrograms_[meshVariant_];
            glUniform1i(program.base, GLint(i));
            // A texture replaces the material's colour; its opacity still counts.
            const glm::vec4 diffuse =
                first.texture == whiteTexture_ ? part.diffuse : glm::vec4(1, 1, 1, part.diffuse.a);
            glUniform4fv(program.diffuse, 1, glm::value_ptr(diffuse));
            glBindVertexArray(part.vao);
            glDrawElementsInstanced(GL_TRIANGLES, part.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(end - i));
            ++drawCalls_;
        }
        i = end;
    }
    glBindVertexArray(0);
}

void GlRenderer::DrawSkinItem(const WorldState& world, const DrawItem& item, const glm::mat4& viewProj) {
    const GpuSkin& skin = skins_[size_t(item.resource)];
    const SkinMeshData& data = *skin.data;
    skinGlobals_.resize(data.nodes.size());
    skinBones_.resize(size_t(kMaxSkinBones), glm::mat4(1.0f));
    double ticks = size_t(item.slot) < skinTicks_.size() ? skinTicks_[size_t(item.slot)] : 0.0;
    PoseSkin(data, ticks, skinGlobals_.data());
    const size_t bones = std::min(data.bones.size(), size_t(kMaxSkinBones));
    for (size_t b = 0; b < bones; ++b) skinBones_[b] = skinGlobals_[size_t(data.bones[b].node)] * data.bones[b].offset;
    const ModelTransform& t = transforms_[size_t(item.slot)];
    glUseProgram(skinProgram_.id);
    glUniformMatrix4fv(skinProgram_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix4fv(skinProgram_.model, 1, GL_FALSE, glm::value_ptr(t.model));
    glUniformMatrix3fv(skinProgram_.normalMat, 1, GL_FALSE, glm::value_ptr(t.normal));
    glUniform1f(skinProgram_.alpha, item.alpha);
    glUniformMatrix4fv(skinProgram_.bones, GLsizei(bones), GL_FALSE, glm::value_ptr(skinBones_[0]));
    glUniform1i(skinProgram_.texture, 0);
    // As for plain meshes: the material colour shows only where no texture replaces it.
    const glm::vec4 diffuse =
        item.texture == whiteTexture_ ? skin.part.diffuse : glm::vec4(1, 1, 1, skin.part.diffuse.a);
    glUniform4fv(skinProgram_.diffuse, 1, glm::value_ptr(diffuse));
    SetLightUniforms(skinProgram_.lightDir, skinProgram_.lightColor, world);
    glBindTexture(GL_TEXTURE_2D, item.texture);
    glBindVertexArray(skin.part.vao);
    glDrawElements(GL_TRIANGLES, skin.part.indexCount, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
}

bool GlRenderer::ParticleBounds(const glm::mat4& viewProj, int vw, int vh, int box[4]) const {
    // A particle is a quad facing the camera (in a plane parallel to the picture's) within
    // this reach of its centre: on screen, within reach x the lens's scale / depth of it.
    const glm::mat4 lens = CameraProjection(float(vw) / float(vh));
    box[0] = vw, box[1] = vh, box[2] = 0, box[3] = 0;
    double covered = 0;
    for (const ParticleInstance& p : particleData_) {
        const float reach = std::max(p.width, p.height) + std::sqrt(p.dx * p.dx + p.dy * p.dy + p.dz * p.dz);
        const glm::vec4 c = viewProj * glm::vec4(p.x, p.y, p.z, 1.0f);
        int own[4] = {0, 0, vw, vh};
        if (c.w > 1e-4f && std::isfinite(c.x) && std::isfinite(c.y)) {
            const float rx = reach * std::abs(lens[0][0]) / c.w, ry = reach * std::abs(lens[1][1]) / c.w;
            ScreenBox one;
            one.Add(glm::mat4(1.0f), glm::vec3(c.x / c.w - rx, c.y / c.w - ry, 0),
                    glm::vec3(c.x / c.w + rx, c.y / c.w + ry, 0));
            one.Pixels(vw, vh, own);
        }
        if (own[2] <= own[0] || own[3] <= own[1]) continue;
        covered += double(own[2] - own[0]) * double(own[3] - own[1]);
        for (int k = 0; k < 2; ++k) {
            box[k] = std::min(box[k], own[k]);
            box[k + 2] = std::max(box[k + 2], own[k + 2]);
        }
    }
    if (box[2] <= box[0] || box[3] <= box[1]) return false;
    // A glow's quad fills about a quarter of its own box; laying the layer over costs about
    // one full-size pass over the box, so the layer pays once the glows cover it about once.
    constexpr double kCrowded = 4;
    return covered >= kCrowded * double(box[2] - box[0]) * double(box[3] - box[1]);
}

void GlRenderer::DrawParticles(const WorldState& world, const glm::mat4& viewProj, const glm::mat4& view, int vx,
                               int vy, int vw, int vh) {
    // Every shown system's particles in one buffer; neighbours sharing a picture make one run.
    particleData_.clear();
    particleRuns_.clear();
    for (size_t s = 1; s < world.particles.size(); ++s) {
        const ParticleObject& system = world.particles[s];
        if (!system.alive || !system.shown) continue;
        const size_t begin = particleData_.size();
        particles_.Gather(int(s), system, &particleData_);
        if (particleData_.size() == begin) continue;
        const GpuImage* image = ImageOfTexture(system.texture);
        const GLuint texture = image ? image->id : whiteTexture_;
        if (!particleRuns_.empty() && particleRuns_.back().texture == texture)
            particleRuns_.back().end = particleData_.size();
        else
            particleRuns_.push_back(ParticleRun{texture, begin, particleData_.size()});
    }
    if (particleData_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    if (particleData_.size() > particleCapacity_) {
        particleCapacity_ = std::max(particleData_.size(), particleCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(particleCapacity_ * sizeof(ParticleInstance)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(particleData_.size() * sizeof(ParticleInstance)),
                    particleData_.data());

    glUseProgram(particleProgram_.id);
    glUniformMatrix4fv(particleProgram_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3f(particleProgram_.right, view[0][0], view[1][0], view[2][0]);
    glUniform3f(particleProgram_.up, view[0][1], view[1][1], view[2][1]);
    glUniform1i(particleProgram_.texture, 0);
    // Particles are glows without fine detail: where they crowd their box on screen they are
    // drawn into the soft layer, a quarter of the pixels each way (about 0.6 ms of a level's 13).
    int box[4];
    const bool layered = ParticleBounds(viewProj, vw, vh, box) && softLayer_.Begin(vx, vy, vw, vh, box);
    glBindVertexArray(particleVao_);
    if (layered) {
        // First the nearest depth of the glows (what the layer is tested by when laid over),
        // then their light, added up as on the picture.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        DrawParticleRuns();
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
        glDepthMask(GL_FALSE);
        DrawParticleRuns();
        glBindVertexArray(0);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        softLayer_.Composite();
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glDepthMask(GL_FALSE);
    DrawParticleRuns();
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::DrawParticleRuns() {
    for (const ParticleRun& run : particleRuns_) {
        glBindTexture(GL_TEXTURE_2D, run.texture);
        // GL 3.3 has no base instance: point the attributes at the run.
        const size_t offset = run.begin * sizeof(ParticleInstance);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), reinterpret_cast<void*>(offset));
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                              reinterpret_cast<void*>(offset + 4 * sizeof(float)));
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                              reinterpret_cast<void*>(offset + 8 * sizeof(float)));
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(run.end - run.begin));
        ++drawCalls_;
    }
}

}  // namespace engine
