// SPDX-License-Identifier: MIT
#pragma once
// GLSL 3.30 core sources of the GL backend's effect programs.
//
// Decals: the receivers' meshes are drawn again with the surface program's
// vertex shader; the fragment shader maps each surface point into the
// decal's unit box, keeps only points inside it that face the projector and
// shows the picture there, lit like the surface when asked, under the same
// fog. Particles: camera-facing quads with a colour per corner; a flake is a
// soft round dot, a streak fades across its width and toward its tail; both
// are tinted by the scene's light and fogged. Both fragment programs take
// the fog and exposure of kSceneFinish.

namespace engine::render::glsl {

inline constexpr const char* kDecalFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
uniform mat4 uWorldToDecal;
uniform vec3 uDirection;
uniform float uFacingLimit;
uniform vec4 uColor;
uniform int uLit;
uniform int uTextured;
uniform sampler2D uPicture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec3 p = (uWorldToDecal * vec4(vWorld, 1.0)).xyz;
    if (any(greaterThan(abs(p), vec3(0.5)))) discard;
    vec3 n = normalize(vNormal);
    if (dot(n, -uDirection) < uFacingLimit) discard;
    vec4 c = uColor;
    if (uTextured == 1) c *= texture(uPicture, vec2(p.x + 0.5, 0.5 - p.y));
    vec3 rgb = c.rgb;
    if (uLit == 1) rgb = c.rgb * (uAmbient + uLightColor * max(dot(n, -uLightDirection), 0.0));
    fragColor = vec4(FoggedAndExposed(rgb, vWorld), c.a);
}
)";

inline constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in float aShape;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out float vShape;
out vec4 vColor;
out vec3 vWorld;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vUv = aUv;
    vShape = aShape;
    vColor = aColor;
    vWorld = aPosition;
}
)";

inline constexpr const char* kParticleFragment = R"(#version 330 core
in vec2 vUv;
in float vShape;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    float across = 1.0 - abs(vUv.x * 2.0 - 1.0);
    float a;
    if (vShape > 0.5) {
        a = smoothstep(0.0, 0.6, across) * vUv.y;
    } else {
        float r = length(vUv * 2.0 - 1.0);
        a = 1.0 - smoothstep(0.55, 1.0, r);
    }
    if (a <= 0.01) discard;
    vec3 rgb = vColor.rgb * min(uAmbient + uLightColor, vec3(1.0));
    fragColor = vec4(FoggedAndExposed(rgb, vWorld), vColor.a * a);
}
)";

}  // namespace engine::render::glsl
