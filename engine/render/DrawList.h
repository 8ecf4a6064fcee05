// SPDX-License-Identifier: MIT
#pragma once
// What one frame draws, gathered from the scene by the RenderSystem and
// handed to a Renderer backend. Plain data; lives for one Draw call (the
// meshes it shares stay alive as long as someone holds them).
//
// 3-D: per active camera, in drawing order, the view and projection (already
// in GL's clip convention), the opaque meshes, the transparent meshes sorted
// back to front, the line ribbons, the decals and the particles. Interface: triangles in
// screen pixels (origin bottom-left, y up) in batches of one texture and one
// clipping rectangle, in drawing order (canvases by sorting order, each tree
// in hierarchy order).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/AntialiasingMode.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Matrix4.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Rect.h"

namespace engine::render {

class Font;

struct MeshDraw {
    std::shared_ptr<const Mesh> mesh;
    Matrix4 model;
    Matrix4 normalMatrix;  // rotation times inverse scale: keeps normals upright
    Material material;
    float viewDepth = 0;  // distance along the camera's forward axis
    bool sheltered = false;  // MeshRenderer::sheltered
};

// A ribbon already expanded to triangles in world space (facing the camera).
struct LineDraw {
    std::vector<Vector3> triangles;  // three corners per triangle
    Color color;
};

// A decal's box projector: the parts of the receivers' surfaces inside the
// box, facing the projector, show the picture.
struct DecalDraw {
    Matrix4 worldToDecal;  // world to the unit box (-0.5..0.5 on every axis)
    Vector3 direction;     // where the decal projects (world, unit): the box's +z axis
    float facingLimit = -1;  // least cos between -direction and a surface's normal
    std::string picture;
    Color color;  // alpha includes the fade factor
    bool lit = false;
    bool skipsSheltered = false;  // Decal::skipsSheltered
    std::vector<uint32_t> receivers;  // indices into the camera's opaque draws inside the box
};

// One corner of a particle's quad, already in world space and facing the camera.
struct ParticleVertex {
    Vector3 position;
    float u, v;   // 0..1 across and along the quad
    float shape;  // 0 a round flake, 1 a streak fading toward its tail (v = 0)
    Color color;
};

// Distance fog: a surface d metres away takes 1 - exp(-density * d) of `color`.
struct Fog {
    Color color = Color::White();
    float density = 0;  // per metre; 0 = no fog
};

struct KeyLight {
    Vector3 direction{0.35f, -0.8f, 0.5f};  // where the light travels (world)
    Color color{1, 0.98f, 0.92f, 1};
    Color ambient{0.42f, 0.45f, 0.5f, 1};
};

struct CameraDraw {
    Matrix4 view;
    Matrix4 projection;
    Vector3 position;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color clearColor;
    AntialiasingMode antialiasing = AntialiasingMode::None;
    float exposure = 1;  // Camera::exposure, made finite and not negative
    std::vector<MeshDraw> opaque;
    std::vector<MeshDraw> transparent;
    std::vector<LineDraw> lines;
    std::vector<DecalDraw> decals;
    std::vector<ParticleVertex> particles;  // six corners per particle, every emitter at once
};

struct UiVertex {
    float x, y;   // screen pixels
    float u, v;   // texture coordinates (v = 0 at the picture's top row)
    Color color;  // straight (not premultiplied) alpha
};

enum class UiTexture { White, Glyphs, Picture };

struct UiBatch {
    UiTexture texture = UiTexture::White;
    std::string picture;  // UiTexture::Picture only
    bool clipped = false;
    ui::Rect clip;  // screen pixels, when clipped
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;  // a multiple of 3
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<UiBatch> batches;

    // Appends one triangle, joining the last batch when its state matches.
    void AddTriangle(const UiBatch& state, const UiVertex& a, const UiVertex& b, const UiVertex& c);
    void Clear() {
        vertices.clear();
        batches.clear();
    }
};

struct FrameDrawList {
    int width = 0, height = 0;          // surface, pixels
    Color background = Color::Black();  // shown where no camera draws
    KeyLight light;
    Fog fog;
    std::vector<CameraDraw> cameras;
    UiDrawList ui;
    Font* font = nullptr;  // owner of the glyph atlas the interface samples
};

}  // namespace engine::render
