// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "engine/gl/gl_math.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

glm::mat3 AxisRotation(char axis, float degrees) {
    const float r = glm::radians(degrees);
    const float c = std::cos(r), s = std::sin(r);
    // Columns; a turn about y carries +z towards +x, as DirectX's rotations do.
    switch (axis) {
        case 'x':
        case 'X': return glm::mat3(1, 0, 0, 0, c, s, 0, -s, c);
        case 'y':
        case 'Y': return glm::mat3(c, 0, -s, 0, 1, 0, s, 0, c);
        case 'z':
        case 'Z': return glm::mat3(c, s, 0, -s, c, 0, 0, 0, 1);
        default: return glm::mat3(1.0f);
    }
}

// Angles belong to positions in the order, not to axes: with "zyx", a turns about z and c about x.
// A null or empty order means "xyz", and letters after the third are ignored.
glm::mat3 Rotation(float a, float b, float c, const char* order, bool skipY) {
    static const char kDefault[] = "xyz";
    if (!order || !*order) order = kDefault;
    const float angles[3] = {a, b, c};
    glm::mat3 m(1.0f);
    for (int i = 0; i < 3 && order[i]; ++i) {
        // The index still advances past a skipped y, so the later letters keep their own angles.
        if (skipY && (order[i] == 'y' || order[i] == 'Y')) continue;
        // Multiplying on the left makes earlier letters act first: "xyz" ends as Z * Y * X.
        m = AxisRotation(order[i], angles[i]) * m;
    }
    return m;
}

// Keeps a flattened axis from putting infinity into the normal matrix.
float SafeInverse(float s) { return std::fabs(s) < 1e-8f ? 1.0f : 1.0f / s; }

}  // namespace

glm::mat3 EulerRotation(float a, float b, float c, const char* order) { return Rotation(a, b, c, order, false); }

glm::mat3 EulerRotationWithoutY(const Euler& e) { return Rotation(e.a, e.b, e.c, e.order, true); }

ModelTransform MeshTransform(const WorldState& world, const MeshObject& mesh) {
    glm::mat3 rotation = EulerRotation(mesh.euler);
    glm::vec3 location(mesh.location.x, mesh.location.y, mesh.location.z);
    // Handle 0 means no body. Both arrays are indexed by the handle, so both sizes are checked; a
    // dead body leaves the mesh at its own placement.
    if (mesh.body > 0 && size_t(mesh.body) < world.bodies.size() && size_t(mesh.body) < world.bodyPoses.size() &&
        world.bodies[size_t(mesh.body)].alive) {
        const WorldState::BodyPose& pose = world.bodyPoses[size_t(mesh.body)];
        glm::mat3 carry = AxisRotation('y', pose.turn) * EulerRotationWithoutY(world.bodies[size_t(mesh.body)].euler);
        // The mesh's location is an offset in the body's frame. With a turn of 90, no other body
        // angles and the body at (10, 0, 5), an offset of (0, 0, 2) lands at (12, 0, 5).
        location = glm::vec3(pose.location.x, pose.location.y, pose.location.z) + carry * location;
        rotation = carry * rotation;
    }
    ModelTransform t;
    const glm::vec3 s(mesh.scale.x, mesh.scale.y, mesh.scale.z);
    glm::mat3 scaled = rotation * glm::mat3(s.x, 0, 0, 0, s.y, 0, 0, 0, s.z);
    t.model = glm::mat4(scaled);
    t.model[3] = glm::vec4(location, 1.0f);
    // Inverse scale keeps normals perpendicular to stretched surfaces: an axis scaled by 2 gets
    // 0.5. The results are not unit length.
    t.normal = rotation * glm::mat3(SafeInverse(s.x), 0, 0, 0, SafeInverse(s.y), 0, 0, 0, SafeInverse(s.z));
    return t;
}

glm::mat4 CameraView(const CameraObject& camera) {
    const glm::vec3 eye(camera.location.x, camera.location.y, camera.location.z);
    if (camera.lookAtSet) {
        glm::vec3 target(camera.lookAt.x, camera.lookAt.y, camera.lookAt.z);
        glm::vec3 forward = target - eye;
        // A target on top of the eye gives no direction, so the Euler angles below decide the view
        // instead.
        if (glm::length(forward) > 1e-6f) {
            glm::vec3 up(0, 1, 0);
            // Looking straight up or down: pick another up so the view stays defined.
            if (glm::length(glm::cross(glm::normalize(forward), up)) < 1e-4f) up = glm::vec3(0, 0, 1);
            return glm::lookAtLH(eye, target, up);
        }
    }
    glm::mat4 world(EulerRotation(camera.euler));
    world[3] = glm::vec4(eye, 1.0f);
    // The matrix places the camera in the world; its inverse takes world points to the eye.
    return glm::inverse(world);
}

glm::mat4 CameraProjection(float aspect) {
    // Written as a negation so that NaN is caught along with zero and negative aspects.
    if (!(aspect > 0) || !std::isfinite(aspect)) aspect = 4.0f / 3.0f;
    return glm::perspectiveLH_NO(glm::radians(kFieldOfViewY), aspect, kNearPlane, kFarPlane);
}

glm::mat4 ScreenPlaneProjection() {
    return glm::ortho(-kPlaneHalfWidth, kPlaneHalfWidth, -kPlaneHalfHeight, kPlaneHalfHeight);
}

bool ProjectToScreenPlane(const CameraObject& camera, float aspect, const glm::vec3& point, glm::vec2* out) {
    glm::vec4 clip = CameraProjection(aspect) * CameraView(camera) * glm::vec4(point, 1.0f);
    // With this projection w is the depth in front of the eye, so the test also prevents a
    // division by zero. On false, out is left untouched.
    if (clip.w <= 1e-6f) return false;
    *out = glm::vec2(clip.x / clip.w * kPlaneHalfWidth, clip.y / clip.w * kPlaneHalfHeight);
    return true;
}

}  // namespace engine
