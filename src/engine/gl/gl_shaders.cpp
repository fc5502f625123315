// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "engine/gl/gl_shaders.h"

#include <string>

#include "platform/log.h"

namespace engine {
namespace {

// The lit shaders are compiled in variants (see MeshVariant): FLAT lights a part whose
// normals are all one in the vertex shader, once for each side, instead of per fragment;
// BLENDED keeps the discard of see-through fragments, which opaque draws never need (their
// alpha is 1) and which costs a software rasteriser its early depth write.
const char* kLitFragment = R"(
#ifdef FLAT
flat in vec3 vLightFront;
flat in vec3 vLightBack;
#else
in vec3 vNormal;
uniform vec3 uLightDir;
uniform vec4 uLightColor;   // a: ambient share
#endif
in vec2 vUv;
in float vAlpha;
uniform sampler2D uTexture;
uniform vec4 uDiffuse;
out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUv) * uDiffuse;
    float alpha = texel.a * vAlpha;
#ifdef BLENDED
    if (alpha < 0.004) discard;
#endif
#ifdef FLAT
    vec3 light = gl_FrontFacing ? vLightFront : vLightBack;
#else
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float lambert = max(dot(n, -uLightDir), 0.0);
    float ambient = clamp(uLightColor.a, 0.0, 1.0);
    vec3 light = uLightColor.rgb * (ambient + (1.0 - ambient) * lambert);
#endif
    fragColor = vec4(texel.rgb * light, alpha);
}
)";

// Each instance reads its seven texels in the order DrawCameraScene writes them: four columns of
// the model matrix, then three of the normal matrix, with the alpha in the spare w of the first
// normal column. gl_InstanceID starts from zero in every draw, so uBase carries the table index of
// the draw's first item: with uBase 5, the third instance (ID 2) starts at texel (5 + 2) * 7 = 49.
// A change to this layout must be made on both sides, together with kInstanceFloats.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
uniform samplerBuffer uInstances;   // 7 texels per instance
uniform int uBase;
#ifdef FLAT
uniform vec3 uLightDir;
uniform vec4 uLightColor;   // a: ambient share
flat out vec3 vLightFront;
flat out vec3 vLightBack;
#else
out vec3 vNormal;
#endif
out vec2 vUv;
out float vAlpha;
void main() {
    int i = (uBase + gl_InstanceID) * 7;
    mat4 model = mat4(texelFetch(uInstances, i), texelFetch(uInstances, i + 1),
                      texelFetch(uInstances, i + 2), texelFetch(uInstances, i + 3));
    vec4 n0 = texelFetch(uInstances, i + 4);
    vec4 n1 = texelFetch(uInstances, i + 5);
    vec4 n2 = texelFetch(uInstances, i + 6);
    vec3 normal = mat3(n0.xyz, n1.xyz, n2.xyz) * aNormal;
#ifdef FLAT
    // The same steps as the per-fragment lighting, for the face and for the back.
    vec3 n = normalize(normal);
    float ambient = clamp(uLightColor.a, 0.0, 1.0);
    float front = max(dot(n, -uLightDir), 0.0);
    vec3 back = -n;
    float behind = max(dot(back, -uLightDir), 0.0);
    vLightFront = uLightColor.rgb * (ambient + (1.0 - ambient) * front);
    vLightBack = uLightColor.rgb * (ambient + (1.0 - ambient) * behind);
#else
    vNormal = normal;
#endif
    vAlpha = n0.w;
    vUv = aUv;
    gl_Position = uViewProj * model * vec4(aPosition, 1.0);
}
)";

// The vertex is posed by the weighted sum of four bone matrices before the model matrix places it.
// The weights are not normalised here, so they have to add up to 1 in the mesh data, or the vertex
// is scaled. Bone indices must stay below 64, the array's size, which also has to hold the
// kMaxSkinBones matrices DrawSkinItem may upload.
const char* kSkinVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in uvec4 aBones;
layout(location = 4) in vec4 aWeights;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform float uAlpha;
uniform mat4 uBones[64];
out vec3 vNormal;
out vec2 vUv;
out float vAlpha;
void main() {
    mat4 skin = uBones[aBones.x] * aWeights.x + uBones[aBones.y] * aWeights.y +
                uBones[aBones.z] * aWeights.z + uBones[aBones.w] * aWeights.w;
    vNormal = uNormalMat * (mat3(skin) * aNormal);
    vAlpha = uAlpha;
    vUv = aUv;
    gl_Position = uViewProj * uModel * skin * vec4(aPosition, 1.0);
}
)";

// All three attributes are per particle; the quad's corners come from the bits of gl_VertexID, in
// triangle strip order. The quad reaches half a width ahead of the centre and trails the whole
// streak behind it. With width and height 2 and a streak of 6, extent is 8, running from +1 to -7,
// and the thickness is 2 * (2/8)^0.25, about 1.41. The colour is then scaled by 2/8 * 2/1.41,
// about 0.35, so area times light stays at 4. ParticleBounds relies on no corner going beyond the
// larger side plus the motion's length.
const char* kParticleVertex = R"(
layout(location = 0) in vec4 aCentre;   // xyz, width
layout(location = 1) in vec4 aColour;   // rgb, height
layout(location = 2) in vec4 aMotion;   // xyz: the way it moves over the streak time
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vUv;
out vec3 vColour;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) - 0.5;
    // Facing the camera, drawn out along its motion as the eye sees it: a fast spark is a
    // streak a little thinner than its glow, a slow one a round glow.
    vec2 seen = vec2(dot(aMotion.xyz, uRight), dot(aMotion.xyz, uUp));
    float streak = length(seen);
    vec2 along = streak > 1e-4 ? seen / streak : vec2(1.0, 0.0);
    vec2 across = vec2(-along.y, along.x);
    float extent = aCentre.w + streak;
    float width = aColour.w * pow(aColour.w / (aColour.w + streak), 0.25);
    vec2 p2 = along * (corner.x * extent) + across * (corner.y * width) - along * (0.5 * streak);
    vec3 p = aCentre.xyz + uRight * p2.x + uUp * p2.y;
    vUv = vec2(corner.x + 0.5, 0.5 - corner.y);
    // The streak's light is the glow's, spread over its larger area.
    vColour = aColour.rgb * (aCentre.w / extent) * (aColour.w / width);
    gl_Position = uViewProj * vec4(p, 1.0);
}
)";

// Glows are blended with GL_ONE, GL_ONE, so the texture's alpha has to be multiplied in here; the
// blend stage would not apply it. In the soft layer the alpha factors are GL_ZERO, GL_ONE, and the
// 1.0 written here is dropped.
const char* kParticleFragment = R"(
in vec2 vUv;
in vec3 vColour;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    fragColor = vec4(texel.rgb * vColour * texel.a, 1.0);
}
)";

const char* kPlaneVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = aUv;
    vColour = aColour;
    gl_Position = uProj * vec4(aPosition, 0.0, 1.0);
}
)";

// With uCoverage set, the red channel becomes the opacity of a white texel, so the vertex colour
// alone gives the tint: red 0.5 under an opaque green vertex gives green at half opacity.
const char* kPlaneFragment = R"(
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
uniform bool uCoverage;   // the texture is a grey coverage atlas
out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    if (uCoverage) texel = vec4(1.0, 1.0, 1.0, texel.r);
    fragColor = texel * vColour;
}
)";

// Returns 0 after logging when the source does not compile; otherwise the caller owns the shader
// and must delete it.
GLuint Compile(GLenum kind, const char* defines, const char* source, const char* name) {
    GLuint shader = glCreateShader(kind);
    // GLSL wants #version ahead of everything else, so the sources leave it out and the defines
    // follow it, before the #ifdef lines that test them. The pieces are joined without separators,
    // hence the newline that ends each define.
    const char* parts[3] = {"#version 330 core\n", defines, source};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // A longer log is cut to fit the buffer.
        char log[1024] = {0};
        glGetShaderInfoLog(shader, sizeof log - 1, nullptr, log);
        platform::LogWarning("Renderer: the %s shader does not compile: %s", name, log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// One triangle over the whole viewport; the layer covers the same view, so its uv is the
// fragment's place in the viewport.
const char* kLayerVertex = R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Colour filtered; depth the nearest layer pixel's, tested against the picture's at its own
// resolution, so what stands in front keeps a sharp edge.
const char* kLayerFragment = R"(
in vec2 vUv;
uniform sampler2D uLayer;
uniform sampler2D uLayerDepth;
out vec4 fragColor;
void main() {
    vec4 colour = texture(uLayer, vUv);
    if (colour == vec4(0.0)) discard;
    gl_FragDepth = texture(uLayerDepth, vUv).r;
    fragColor = colour;
}
)";

// Both stages get the same defines because FLAT changes what passes between them: with it in one
// stage only, the inputs and outputs would no longer match. Returns 0 on any failure, with nothing
// left to free.
GLuint Link(const char* vertex, const char* fragment, const char* name, const char* defines = "") {
    GLuint vs = Compile(GL_VERTEX_SHADER, defines, vertex, name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, defines, fragment, name);
    // Checked only after both compiles, so one run logs the errors of both stages.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked here; GL frees them once the program is deleted, so this
    // one call covers the failed link too.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {0};
        glGetProgramInfoLog(program, sizeof log - 1, nullptr, log);
        platform::LogWarning("Renderer: the %s program does not link: %s", name, log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace

// On failure id is 0 and the locations are left untouched. The variant indexes the table
// unchecked, so it must lie in 0 to kMeshVariants - 1.
bool BuildMeshProgram(MeshProgram* p, int variant) {
    // The order follows the bits DrawMeshItems puts together: kMeshFlat has to be 1 and
    // kMeshBlended 2, so that 3 selects both.
    static const char* const kDefines[kMeshVariants] = {"", "#define FLAT\n", "#define BLENDED\n",
                                                        "#define FLAT\n#define BLENDED\n"};
    p->id = Link(kMeshVertex, kLitFragment, "mesh", kDefines[variant]);
    if (!p->id) return false;
    p->viewProj = glGetUniformLocation(p->id, "uViewProj");
    p->instances = glGetUniformLocation(p->id, "uInstances");
    p->base = glGetUniformLocation(p->id, "uBase");
    p->texture = glGetUniformLocation(p->id, "uTexture");
    // The light is read in the vertex stage with FLAT and in the fragment stage without; the
    // lookup by name is the same for either.
    p->lightDir = glGetUniformLocation(p->id, "uLightDir");
    p->lightColor = glGetUniformLocation(p->id, "uLightColor");
    p->diffuse = glGetUniformLocation(p->id, "uDiffuse");
    return true;
}

bool BuildSkinProgram(SkinProgram* p) {
    // Never FLAT, as the skin's vertex shader hands over only vNormal. BLENDED is always on
    // because this one program draws opaque and see-through skins alike.
    p->id = Link(kSkinVertex, kLitFragment, "skinned mesh", "#define BLENDED\n");
    if (!p->id) return false;
    p->viewProj = glGetUniformLocation(p->id, "uViewProj");
    p->model = glGetUniformLocation(p->id, "uModel");
    p->normalMat = glGetUniformLocation(p->id, "uNormalMat");
    p->alpha = glGetUniformLocation(p->id, "uAlpha");
    // This is the location of the array's first matrix; DrawSkinItem fills the rest from it by
    // count.
    p->bones = glGetUniformLocation(p->id, "uBones");
    p->texture = glGetUniformLocation(p->id, "uTexture");
    p->lightDir = glGetUniformLocation(p->id, "uLightDir");
    p->lightColor = glGetUniformLocation(p->id, "uLightColor");
    p->diffuse = glGetUniformLocation(p->id, "uDiffuse");
    return true;
}

bool BuildParticleProgram(ParticleProgram* p) {
    p->id = Link(kParticleVertex, kParticleFragment, "particle");
    if (!p->id) return false;
    p->viewProj = glGetUniformLocation(p->id, "uViewProj");
    p->right = glGetUniformLocation(p->id, "uRight");
    p->up = glGetUniformLocation(p->id, "uUp");
    p->texture = glGetUniformLocation(p->id, "uTexture");
    return true;
}

bool BuildPlaneProgram(PlaneProgram* p) {
    p->id = Link(kPlaneVertex, kPlaneFragment, "screen plane");
    if (!p->id) return false;
    p->proj = glGetUniformLocation(p->id, "uProj");
    p->texture = glGetUniformLocation(p->id, "uTexture");
    p->coverage = glGetUniformLocation(p->id, "uCoverage");
    return true;
}

// The vertex shader takes no attributes: vertices 0, 1 and 2 land at (-1,-1), (3,-1) and (-1,3),
// enough to cover the viewport.
bool BuildLayerProgram(LayerProgram* p) {
    p->id = Link(kLayerVertex, kLayerFragment, "soft layer");
    if (!p->id) return false;
    p->layer = glGetUniformLocation(p->id, "uLayer");
    // Both samplers point at texture unit 0 after linking, so the code that draws must give them
    // separate units.
    p->depth = glGetUniformLocation(p->id, "uLayerDepth");
    return true;
}

}  // namespace engine
