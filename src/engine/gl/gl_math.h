// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The renderer's geometry, free of any GL call: Euler orders, model and normal matrices,
// cameras and the screen plane. Left-handed world (x right, y up, z forward), degrees.
#pragma once

#include <glm/glm.hpp>

#include "engine/internal/world_state.h"

namespace engine {

/// Vertical field of view of every camera, degrees.
constexpr float kFieldOfViewY = 60.0f;
constexpr float kNearPlane = 0.5f;
constexpr float kFarPlane = 4000.0f;
/// The screen plane of sprites and printed text: x -16..16, y -12..12.
constexpr float kPlaneHalfWidth = 16.0f;
constexpr float kPlaneHalfHeight = 12.0f;

/// Rotation that applies the turns in the order the string names them ("xyz": about x by a
/// first, then y by b, then z by c). Letters other than x, y, z are skipped.
glm::mat3 EulerRotation(float a, float b, float c, const char* order);
inline glm::mat3 EulerRotation(const Euler& e) { return EulerRotation(e.a, e.b, e.c, e.order); }

/// Same, with the turns about y left out (a body's own turn comes from the physics).
glm::mat3 EulerRotationWithoutY(const Euler& e);

struct ModelTransform {
    glm::mat4 model{1.0f};
    glm::mat3 normal{1.0f};  ///< for normals; a zero scale axis counts as 1
};

/// Where a mesh stands: its own location, Euler and scale, carried by its body when it has
/// one (body location and turn, then the body's Euler without its y turns).
ModelTransform MeshTransform(const WorldState& world, const MeshObject& mesh);

/// Camera view (world -> eye, looking along +z) and projection for a viewport aspect.
glm::mat4 CameraView(const CameraObject& camera);
glm::mat4 CameraProjection(float aspect);

/// Screen plane -> clip space of a viewport.
glm::mat4 ScreenPlaneProjection();

/// A world point seen by a camera, in screen-plane units (x -16..16 left to right, y -12..12
/// bottom to top). False when the point lies behind the camera.
bool ProjectToScreenPlane(const CameraObject& camera, float aspect, const glm::vec3& point, glm::vec2* out);

}  // namespace engine
