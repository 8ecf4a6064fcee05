// SPDX-License-Identifier: MIT
#pragma once
// The GL 3.3 core backend. Each frame: clear to the frame's background;
// per camera, clear as the camera asks, draw the opaque meshes with up to
// four plain decals' box projectors applied in the same pass (weather on the
// ground costs no second pass), then the other decals (each one's receivers
// drawn again through its box projector, blended, depth-tested, pulled
// toward the camera), the line ribbons, the
// transparent meshes back to front and the particles in one draw; then the interface on
// top in screen pixels with scissor clipping. Meshes, pictures and the glyph
// atlas are uploaded on first use and kept (a mesh's upload is freed once
// the mesh itself is gone). The frame is drawn into GlFrameTarget, whose
// sample count follows the last camera's anti-aliasing mode.
//
// Created by CreateGlRenderer with a current context (3.3 core or newer)
// that must stay current and alive until the renderer is destroyed.

#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/GlFrameTarget.h"
#include "engine/render/GlProgram.h"
#include "engine/render/Renderer.h"

namespace engine::render {

class GlRenderer : public Renderer {
  public:
    GlRenderer() = default;
    ~GlRenderer() override;
    // Builds the programs and buffers; false with `error` set on failure.
    bool Initialize(std::string* error);

    const char* name() const override { return "gl"; }
    bool drawsPixels() const override { return true; }
    void Draw(const FrameDrawList& frame, PictureCache& pictures) override;
    std::optional<Picture> ReadLastFrame() override { return target_.Read(); }
    uint64_t frameCount() const override { return frames_; }
    // GL_MAX_SAMPLES of the context.
    int maxSamples() const { return maxSamples_; }

  private:
    struct GpuMesh {
        std::weak_ptr<const Mesh> owner;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        Vector3 center{};  // a sphere round the mesh, in its own space
        float radius = 0;
    };
    // The six planes of a camera's view volume (inside where
    // dot(xyz, p) + w >= 0), for leaving out meshes wholly outside it: the
    // software rasterizer shades every vertex it is given.
    struct ViewVolume {
        Vector4 planes[6];
        static ViewVolume Of(const Matrix4& viewProjection);
        bool MayShow(const Matrix4& model, const GpuMesh& g) const;
    };
    struct GpuPicture {
        GLuint texture = 0;
        uint64_t revision = 0;
    };

    void DrawCamera(const CameraDraw& cam, const FrameDrawList& frame, PictureCache& pictures);
    void DrawMeshes(const std::vector<MeshDraw>& draws, const ViewVolume& view);
    void SetSceneUniforms(GlProgram& program, const CameraDraw& cam, const FrameDrawList& frame);
    // Hands the first plain decals to the surface program; returns the rest.
    std::vector<const DecalDraw*> SetSurfaceDecals(const CameraDraw& cam);
    void DrawDecals(const std::vector<const DecalDraw*>& decals, const CameraDraw& cam, const ViewVolume& view,
                    const FrameDrawList& frame, PictureCache& pictures);
    void DrawParticles(const CameraDraw& cam, const FrameDrawList& frame);
    void DrawLines(const std::vector<LineDraw>& lines);
    void DrawInterface(const FrameDrawList& frame, PictureCache& pictures);
    const GpuMesh* Upload(const std::shared_ptr<const Mesh>& mesh);
    void SweepMeshes();
    GLuint PictureTexture(const std::string& id, PictureCache& pictures);
    GLuint GlyphTexture(Font* font);

    GlProgram surface_, interface_, decal_, particle_;
    GlFrameTarget target_;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::map<std::string, GpuPicture, std::less<>> pictures_;
    GLuint white_ = 0, glyphs_ = 0;
    const Font* glyphFont_ = nullptr;
    uint64_t glyphRevision_ = 0;
    GLuint lineVao_ = 0, lineVbo_ = 0, uiVao_ = 0, uiVbo_ = 0;
    GLuint particleVao_ = 0, particleVbo_ = 0;
    int maxSamples_ = 0;
    uint64_t frames_ = 0;
    int errorsLogged_ = 0;
};

}  // namespace engine::render
