// SPDX-License-Identifier: MIT
#pragma once
// GLSL 3.30 core sources of the GL backend's two programs: the surface
// program (meshes and line ribbons: base colour, optional picture, one key
// light plus ambient, up to kMaxSurfaceDecals plain decals laid over the
// opaque meshes in the same pass, emissive added last, distance fog) and the
// interface program
// (screen-pixel triangles with a picture, or glyph coverage used as alpha).

namespace engine::render::glsl {

// Plain (picture-less) decals the surface program lays on in the opaque pass;
// the size of its decal arrays.
inline constexpr int kMaxSurfaceDecals = 4;

inline constexpr const char* kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat4 uNormalMatrix;
out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
invariant gl_Position;  // the decal pass redraws these triangles at the same depth
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    vNormal = mat3(uNormalMatrix) * aNormal;
    vUv = vec2(aPosition.x + 0.5, 0.5 - aPosition.y);
    vWorld = world.xyz;
}
)";

// What every scene fragment program ends with, put after its version line
// (SceneFragment in the renderer): the distance fog over the lit colour,
// then the camera's exposure.
inline constexpr const char* kSceneFinish = R"(uniform vec3 uEye;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uExposure;
vec3 FoggedAndExposed(vec3 rgb, vec3 world) {
    float fog = 1.0 - exp(-uFogDensity * distance(world, uEye));
    return mix(rgb, uFogColor, fog) * uExposure;
}
)";

inline constexpr const char* kSurfaceFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform int uLit;
uniform int uTextured;
uniform sampler2D uPicture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uDecalCount;
uniform mat4 uDecalFromWorld[4];
uniform vec4 uDecalColor[4];
uniform vec4 uDecalProjection[4];
uniform int uDecalLit[4];
uniform int uDecalSkipsSheltered[4];
uniform int uSheltered;
out vec4 fragColor;
void main() {
    vec4 c = uColor;
    if (uTextured == 1) c *= texture(uPicture, vUv);
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient + uLightColor * max(dot(n, -uLightDirection), 0.0);
    vec3 rgb = uLit == 1 ? c.rgb * light : c.rgb;
    for (int i = 0; i < uDecalCount; ++i) {
        vec3 p = (uDecalFromWorld[i] * vec4(vWorld, 1.0)).xyz;
        if (any(greaterThan(abs(p), vec3(0.5)))) continue;
        if (uSheltered == 1 && uDecalSkipsSheltered[i] == 1) continue;
        if (dot(n, -uDecalProjection[i].xyz) < uDecalProjection[i].w) continue;
        vec3 d = uDecalLit[i] == 1 ? uDecalColor[i].rgb * light : uDecalColor[i].rgb;
        rgb = mix(rgb, d, uDecalColor[i].a);
    }
    fragColor = vec4(FoggedAndExposed(rgb + uEmissive, vWorld), c.a);
}
)";

inline constexpr const char* kInterfaceVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

inline constexpr const char* kInterfaceFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uCoverage;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    fragColor = uCoverage == 1 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
}
)";

}  // namespace engine::render::glsl
