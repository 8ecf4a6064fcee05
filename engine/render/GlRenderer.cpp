// SPDX-License-Identifier: MIT
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/GlEffectShaders.h"
#include "engine/render/GlShaders.h"

namespace engine::render {
namespace {

// Draws a gathered frame with OpenGL: each camera's scene in turn, then the interface, into an
// offscreen target that is finally copied to the window. Within a camera, opaque meshes fill the
// depth buffer first; decals, lines, transparent meshes and particles then blend over them without
// writing depth. Meshes, pictures and glyphs are uploaded on first use and kept in caches that are
// checked for staleness on each lookup. The passes share GL state: the surface program is expected
// to be current between them, so a pass that switches programs switches back.
constexpr uint64_t kMeshSweepFrames = 300;  // how often freed meshes' uploads are released
// One counter serves both kinds of message in Draw. Once it is used up, errors are still cleared
// from GL but no longer logged.
constexpr int kMaxLoggedGlErrors = 5;

// Leaves the new texture bound to GL_TEXTURE_2D on the active unit.
GLuint MakeTexture(GLenum internal, GLenum format, int w, int h, const void* data, bool linear) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // The default alignment of 4 would expect padded rows, which one-byte glyph rows and their
    // sub-uploads need not have.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), w, h, 0, format, GL_UNSIGNED_BYTE,
                 data);
    // There are no mipmaps, so the filter must not be a mipmap one; GL's default minification
    // filter would leave the texture incomplete.
    GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

void SetColor3(GLint loc, Color c) { glUniform3f(loc, c.r, c.g, c.b); }

}  // namespace

// The context must already be current on this thread. A null result comes with a reason in `error`
// when the caller passed one.
std::unique_ptr<Renderer> CreateGlRenderer(std::string* error) {
    if (glGetString(GL_VERSION) == nullptr) {  // no context is current
        if (error) *error = "no current GL context";
        return nullptr;
    }
    // epoxy reports major * 10 + minor, so 33 means 3.3. GL ES is turned away as well, because the
    // shaders are written for desktop GLSL 3.30 core.
    if (epoxy_gl_version() < 33 || epoxy_is_desktop_gl() == 0) {
        if (error)
            *error =
                "GL 3.3 core is required, the context offers " + std::to_string(epoxy_gl_version());
        return nullptr;
    }
    auto r = std::make_unique<GlRenderer>();
    if (!r->Initialize(error)) return nullptr;
    return r;
}

// Needs the context still current, not only for this body: the programs and the frame target are
// members that delete their own GL objects afterwards.
GlRenderer::~GlRenderer() {
    for (auto& [ptr, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, p] : pictures_) glDeleteTextures(1, &p.texture);
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &glyphs_);
    GLuint vaos[] = {lineVao_, uiVao_, particleVao_}, vbos[] = {lineVbo_, uiVbo_, particleVbo_};
    glDeleteVertexArrays(3, vaos);
    glDeleteBuffers(3, vbos);
}

namespace {

// A scene fragment program with the shared fog and exposure after its
// version line.
std::string SceneFragment(const char* source) {
    std::string s = source;
    // GLSL wants the version line before everything else, while the shared functions must stand
    // before the main() that calls them, so they go right after the first newline.
    s.insert(s.find('\n') + 1, glsl::kSceneFinish);
    return s;
}

}  // namespace

bool GlRenderer::Initialize(std::string* error) {
    // The temporary string returned by SceneFragment lives until the end of the full expression,
    // so its c_str() stays valid throughout Build.
    if (!surface_.Build(glsl::kSurfaceVertex, SceneFragment(glsl::kSurfaceFragment).c_str(), error)) return false;
    if (!interface_.Build(glsl::kInterfaceVertex, glsl::kInterfaceFragment, error)) return false;
    if (!decal_.Build(glsl::kSurfaceVertex, SceneFragment(glsl::kDecalFragment).c_str(), error)) return false;
    if (!particle_.Build(glsl::kParticleVertex, SceneFragment(glsl::kParticleFragment).c_str(), error))
        return false;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
    const uint8_t whitePixel[4] = {255, 255, 255, 255};
    // Stands in wherever no picture applies: multiplying by white leaves the colour as it is, so
    // plain and textured draws can share a shader.
    white_ = MakeTexture(GL_RGBA8, GL_RGBA, 1, 1, whitePixel, false);

    glGenVertexArrays(1, &lineVao_);
    glGenBuffers(1, &lineVbo_);
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    glEnableVertexAttribArray(0);
    // The vertex array remembers which buffer was bound at this call. Later uploads refill the
    // same buffer name, so the layout never has to be set again.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
    // Ribbons carry no normals, so slot 1 stays disabled and reads this constant. It belongs to
    // the context and not to the vertex array, so another glVertexAttrib call on slot 1 would
    // change it.
    glVertexAttrib3f(1, 0, 1, 0);

    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, u)));
    // Reads Color as four floats in a row; a change to that type's layout must be matched here and
    // in the particle setup.
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));

    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    // The slots below must agree with the layout locations in kParticleVertex: 0 position, 1 uv, 2
    // shape, 3 colour.
    const auto pstride = static_cast<GLsizei>(sizeof(ParticleVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, pstride,
                          reinterpret_cast<void*>(offsetof(ParticleVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, pstride,
                          reinterpret_cast<void*>(offsetof(ParticleVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, pstride,
                          reinterpret_cast<void*>(offsetof(ParticleVertex, shape)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, pstride,
                          reinterpret_cast<void*>(offsetof(ParticleVertex, color)));
    glBindVertexArray(0);
    return true;
}

// Returns the GPU copy of a mesh, making it on first use. The cache is keyed by address and checks
// only the owner, so a mesh whose data changes in place keeps its first upload; new geometry needs
// a new Mesh object.
const GlRenderer::GpuMesh* GlRenderer::Upload(const std::shared_ptr<const Mesh>& mesh) {
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end()) {
        // An address can be reused after a mesh is freed. The weak owner tells the cases apart:
        // lock() gives null for a dead mesh, which never equals the live one passed in.
        if (it->second.owner.lock() == mesh) return &it->second;
        glDeleteVertexArrays(1, &it->second.vao);  // an old mesh at the same address
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ibo);
        meshes_.erase(it);
    }
    GpuMesh g;
    g.owner = mesh;
    const MeshBounds box = mesh->Bounds();
    g.center = (box.min + box.max) * 0.5f;
    // The sphere is centred on the box but reaches only to the farthest vertex. A shape with tips
    // at distance 1 on each axis gets radius 1, not the 1.73 of the box's corner.
    for (const Vector3& p : mesh->positions) g.radius = std::max(g.radius, Vector3::Distance(p, g.center));
    std::vector<float> interleaved;
    interleaved.reserve(mesh->positions.size() * 6);
    for (size_t i = 0; i < mesh->positions.size(); ++i) {
        // A vertex without a normal gets an upward one, which keeps every vertex at six floats as
        // the stride below requires.
        Vector3 p = mesh->positions[i],
                n = i < mesh->normals.size() ? mesh->normals[i] : Vector3::Up();
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    // The index buffer binding is stored in the vertex array, so it has to be made while g.vao is
    // bound, and must not be undone before the array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    g.indexCount = static_cast<GLsizei>(mesh->indices.size());
    glBindVertexArray(0);
    return &meshes_.emplace(mesh.get(), g).first->second;
}

// The cache holds only weak owners and so never keeps a mesh alive; this frees the uploads of
// meshes that are gone. Meshes still owned elsewhere keep theirs, even if they were not drawn
// lately.
void GlRenderer::SweepMeshes() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (!it->second.owner.expired()) {
            ++it;
            continue;
        }
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ibo);
        it = meshes_.erase(it);
    }
}

// Returns the texture of a picture, uploading it again when its revision has changed. Missing or
// empty pictures give the white texture. An upload changes the bound texture, so callers bind the
// result afterwards.
GLuint GlRenderer::PictureTexture(const std::string& id, PictureCache& pictures) {
    const Picture* pic = pictures.Get(id);
    if (!pic || pic->empty()) return white_;
    uint64_t rev = pictures.revision(id);
    auto it = pictures_.find(id);
    if (it != pictures_.end() && it->second.revision == rev) return it->second.texture;
    if (it != pictures_.end()) glDeleteTextures(1, &it->second.texture);
    GLuint t = MakeTexture(GL_RGBA8, GL_RGBA, pic->width, pic->height, pic->pixels.data(), true);
    pictures_[id] = {t, rev};
    return t;
}

GLuint GlRenderer::GlyphTexture(Font* font) {
    if (!font) return white_;
    GlyphAtlas& atlas = font->atlas();
    // The first use, or a different font, needs the whole atlas; after that only changed rows are
    // sent.
    if (!glyphs_ || glyphFont_ != font) {
        if (glyphs_) glDeleteTextures(1, &glyphs_);
        glyphs_ =
            MakeTexture(GL_R8, GL_RED, GlyphAtlas::kSide, GlyphAtlas::kSide, atlas.pixels(), true);
        glyphFont_ = font;
        glyphRevision_ = atlas.revision();
        atlas.MarkUploaded();
        return glyphs_;
    }
    if (atlas.revision() != glyphRevision_ && atlas.dirtyMin() < atlas.dirtyMax()) {
        glBindTexture(GL_TEXTURE_2D, glyphs_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // dirtyMax is exclusive: with dirtyMin 40 and dirtyMax 64, 24 full-width rows starting at
        // row 40 are replaced.
        const int y0 = atlas.dirtyMin(), rows = atlas.dirtyMax() - atlas.dirtyMin();
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, GlyphAtlas::kSide, rows, GL_RED, GL_UNSIGNED_BYTE,
                        atlas.pixels() + static_cast<size_t>(y0) * GlyphAtlas::kSide);
        atlas.MarkUploaded();
    }
    glyphRevision_ = atlas.revision();
    return glyphs_;
}

// Draws one frame from start to finish. The caches may upload along the way, so the context must
// be current. If the target cannot be made, the frame is skipped and nothing reaches the window.
void GlRenderer::Draw(const FrameDrawList& frame, PictureCache& pictures) {
    // All cameras share one target and so one sample count; the last camera in drawing order
    // decides it.
    AntialiasingMode aa =
        frame.cameras.empty() ? AntialiasingMode::None : frame.cameras.back().antialiasing;
    if (!target_.Begin(frame.width, frame.height, SamplesForAntialiasing(aa, maxSamples_))) {
        if (errorsLogged_++ < kMaxLoggedGlErrors) Log::Error("Render: cannot make a frame buffer");
        return;
    }
    glDisable(GL_CULL_FACE);
    // glClear obeys the scissor rectangle, so a leftover one would leave part of the old frame
    // standing.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(frame.background.r, frame.background.g, frame.background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    for (const CameraDraw& cam : frame.cameras) DrawCamera(cam, frame, pictures);
    DrawInterface(frame, pictures);
    target_.End();
    // Sweeping waits until drawing is over, so no upload is released while a pass is using it. The
    // first sweep comes after the 300th drawn frame.
    if (++frames_ % kMeshSweepFrames == 0) SweepMeshes();
    // glGetError hands out one recorded error per call, so the loop runs until none is left;
    // otherwise old errors would show up in a later frame.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError())
        if (errorsLogged_++ < kMaxLoggedGlErrors)
            Log::Error("Render: GL error " + std::to_string(e));
}

// The planes of GL's clip volume for a view-projection matrix: w + x, w - x,
// w + y, w - y, w + z, w - z, each as a row combination, scaled so that
// (x, y, z) is a unit normal and a plane's value at a point is its distance.
GlRenderer::ViewVolume GlRenderer::ViewVolume::Of(const Matrix4& vp) {
    auto row = [&vp](int r) { return Vector4{vp.at(r, 0), vp.at(r, 1), vp.at(r, 2), vp.at(r, 3)}; };
    const Vector4 x = row(0), y = row(1), z = row(2), w = row(3);
    // A point is visible where -w <= x <= w, so w + x >= 0 is the left plane. With an identity
    // matrix this gives (1, 0, 0, 1): a point at x = -3 scores -2, two units outside.
    auto plane = [](Vector4 a, Vector4 b, float k) {
        Vector4 p{a.x + k * b.x, a.y + k * b.y, a.z + k * b.z, a.w + k * b.w};
        const float n = Vector3{p.x, p.y, p.z}.Magnitude();
        // A plane whose normal is zero cannot be scaled, so it is returned as it is instead of
        // being divided by zero.
        return n > 0 ? Vector4{p.x / n, p.y / n, p.z / n, p.w / n} : p;
    };
    return {{plane(w, x, 1), plane(w, x, -1), plane(w, y, 1), plane(w, y, -1), plane(w, z, 1), plane(w, z, -1)}};
}

// Tests the mesh's bounding sphere in world space against the six planes. False means wholly
// outside one of them; true may still be a miss, for instance near a corner of the volume, which
// costs a draw but hides nothing.
bool GlRenderer::ViewVolume::MayShow(const Matrix4& model, const GpuMesh& g) const {
    const Vector3 c = model.MultiplyPoint(g.center);
    // For a matrix of rotation and scale, the column lengths are the scales along the three axes.
    // Taking the largest keeps the sphere big enough: radius 2 under scales 1, 3, 1 becomes 6.
    const float scale = std::max({Vector3{model.at(0, 0), model.at(1, 0), model.at(2, 0)}.Magnitude(),
                                  Vector3{model.at(0, 1), model.at(1, 1), model.at(2, 1)}.Magnitude(),
                                  Vector3{model.at(0, 2), model.at(1, 2), model.at(2, 2)}.Magnitude()});
    const float r = g.radius * scale;
    for (const Vector4& p : planes)  // wholly behind one plane; a non-finite test keeps the mesh
        if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -r) return false;
    return true;
}

// Runs one camera's passes in a fixed order. The opaque pass must come first, because the later
// ones test against its depth and blend over its colour.
void GlRenderer::DrawCamera(const CameraDraw& cam, const FrameDrawList& frame,
                            PictureCache& pictures) {
    const ViewVolume view = ViewVolume::Of(cam.projection * cam.view);
    // Clears cover the whole surface. With DepthOnly the colours of earlier cameras remain and
    // this one draws on top of them; with other flags both colour and depth are kept.
    if (cam.clearFlags == CameraClearFlags::SolidColor) {
        glClearColor(cam.clearColor.r, cam.clearColor.g, cam.clearColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam.clearFlags == CameraClearFlags::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    surface_.Use();
    SetSceneUniforms(surface_, cam, frame);
    glUniform1i(surface_.Uniform("uPicture"), 0);
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Has to run while the surface program is current, since it fills that program's uniforms. The
    // decals it returns are the ones the surface shader does not handle, drawn below in a pass of
    // their own.
    const std::vector<const DecalDraw*> ownPass = SetSurfaceDecals(cam);
    DrawMeshes(cam.opaque, view);
    // Lines and transparent meshes use the same program, and a count left standing would paint
    // decals on them too.
    glUniform1i(surface_.Uniform("uDecalCount"), 0);

    glEnable(GL_BLEND);
    // Alpha gets its own factors so that coverage adds up: 0.5 drawn over 1 stays 1, where the
    // colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still hidden by opaque ones in front, but do not hide each other, so
    // their order in the lists decides how they mix.
    glDepthMask(GL_FALSE);
    // The decal pass draws the receivers' own triangles again with the same
    // vertex shader, so a small constant pull is enough; a slope-scaled one
    // would lift floors seen at a grazing angle through the walls in front.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(0, -4);
    DrawDecals(ownPass, cam, view, frame, pictures);
    glDisable(GL_POLYGON_OFFSET_FILL);
    DrawLines(cam.lines);
    DrawMeshes(cam.transparent, view);
    DrawParticles(cam, frame);
    // glClear leaves depth untouched while the mask is off, so without this the next camera or
    // frame would start with stale depth.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

// Expects the surface program to be current and the depth and blend state to be set by the caller;
// it serves both the opaque and the transparent list, in the order given.
void GlRenderer::DrawMeshes(const std::vector<MeshDraw>& draws, const ViewVolume& view) {
    glUniform1i(surface_.Uniform("uTextured"), 0);
    const GLint model = surface_.Uniform("uModel"), normal = surface_.Uniform("uNormalMatrix");
    const GLint color = surface_.Uniform("uColor"), emissive = surface_.Uniform("uEmissive"),
                lit = surface_.Uniform("uLit"), sheltered = surface_.Uniform("uSheltered");
    // Tracks the value last sent, so the uniform is set only when it changes. The explicit 0 below
    // makes the two agree at the start, because a program keeps its uniforms between calls.
    bool shelteredNow = false;
    glUniform1i(sheltered, 0);
    for (const MeshDraw& d : draws) {
        const GpuMesh* g = Upload(d.mesh);
        if (!view.MayShow(d.model, *g)) continue;
        if (d.sheltered != shelteredNow) {
            shelteredNow = d.sheltered;
            glUniform1i(sheltered, shelteredNow ? 1 : 0);
        }
        glUniformMatrix4fv(model, 1, GL_FALSE, d.model.data());
        glUniformMatrix4fv(normal, 1, GL_FALSE, d.normalMatrix.data());
        const Color& c = d.material.color;
        glUniform4f(color, c.r, c.g, c.b, c.a);
        SetColor3(emissive, d.material.emissiveColor);
        glUniform1i(lit, d.material.lit ? 1 : 0);
        glBindVertexArray(g->vao);
        glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
}

// glUniform calls act on the program in use, so `program` must be current before this is called.
// Names a program lacks resolve to -1 and are ignored, which lets one function serve all the scene
// programs.
void GlRenderer::SetSceneUniforms(GlProgram& program, const CameraDraw& cam,
                                  const FrameDrawList& frame) {
    Matrix4 vp = cam.projection * cam.view;
    glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, vp.data());
    // Normalised so that the shaders' dot product with a unit normal is a cosine.
    Vector3 d = frame.light.direction.Normalized();
    glUniform3f(program.Uniform("uLightDirection"), d.x, d.y, d.z);
    SetColor3(program.Uniform("uLightColor"), frame.light.color);
    SetColor3(program.Uniform("uAmbient"), frame.light.ambient);
    glUniform3f(program.Uniform("uEye"), cam.position.x, cam.position.y, cam.position.z);
    SetColor3(program.Uniform("uFogColor"), frame.fog.color);
    // A negative density would make the fog share 1 - exp(-density * d) negative, so it is raised
    // to 0, meaning no fog.
    glUniform1f(program.Uniform("uFogDensity"), std::max(frame.fog.density, 0.0f));
    glUniform1f(program.Uniform("uExposure"), cam.exposure);
}

// Packs plain-colour decals into uniform arrays so that the opaque pass can shade them directly,
// and returns the rest. The returned pointers refer to cam.decals and last only as long as that
// list is unchanged.
std::vector<const DecalDraw*> GlRenderer::SetSurfaceDecals(const CameraDraw& cam) {
    std::vector<const DecalDraw*> rest;
    float fromWorld[glsl::kMaxSurfaceDecals * 16], color[glsl::kMaxSurfaceDecals * 4],
        projection[glsl::kMaxSurfaceDecals * 4];
    GLint lit[glsl::kMaxSurfaceDecals], skipsSheltered[glsl::kMaxSurfaceDecals];
    int n = 0;
    for (const DecalDraw& d : cam.decals) {
        // A decal with a picture, or one beyond the array size, goes to the separate pass. For
        // plain, picture, plain the two plain ones take slots 0 and 1, and the picture one is
        // returned.
        if (!d.picture.empty() || n == glsl::kMaxSurfaceDecals) {
            rest.push_back(&d);
            continue;
        }
        std::copy(d.worldToDecal.m.begin(), d.worldToDecal.m.end(), fromWorld + n * 16);
        const float c[4] = {d.color.r, d.color.g, d.color.b, d.color.a};
        // The direction and the facing limit share one vec4, with the limit in w.
        const float p[4] = {d.direction.x, d.direction.y, d.direction.z, d.facingLimit};
        std::copy(c, c + 4, color + n * 4);
        std::copy(p, p + 4, projection + n * 4);
        lit[n] = d.lit ? 1 : 0;
        skipsSheltered[n] = d.skipsSheltered ? 1 : 0;
        ++n;
    }
    // Sent even when it is 0; the arrays are only filled when there is something to put in them.
    glUniform1i(surface_.Uniform("uDecalCount"), n);
    if (n > 0) {
        glUniformMatrix4fv(surface_.Uniform("uDecalFromWorld"), n, GL_FALSE, fromWorld);
        glUniform4fv(surface_.Uniform("uDecalColor"), n, color);
        glUniform4fv(surface_.Uniform("uDecalProjection"), n, projection);
        glUniform1iv(surface_.Uniform("uDecalLit"), n, lit);
        glUniform1iv(surface_.Uniform("uDecalSkipsSheltered"), n, skipsSheltered);
    }
    return rest;
}

// Draws each decal by drawing its receivers' meshes again with the decal program, whose fragment
// shader drops the points outside the box. The caller sets blending and the depth offset that lets
// these repeated triangles win over the originals.
void GlRenderer::DrawDecals(const std::vector<const DecalDraw*>& decals, const CameraDraw& cam,
                            const ViewVolume& view, const FrameDrawList& frame, PictureCache& pictures) {
    if (decals.empty()) return;
    decal_.Use();
    SetSceneUniforms(decal_, cam, frame);
    glUniform1i(decal_.Uniform("uPicture"), 0);
    const GLint model = decal_.Uniform("uModel"), normal = decal_.Uniform("uNormalMatrix");
    for (const DecalDraw* dp : decals) {
        const DecalDraw& d = *dp;
        const bool textured = !d.picture.empty();
        glBindTexture(GL_TEXTURE_2D, textured ? PictureTexture(d.picture, pictures) : white_);
        glUniform1i(decal_.Uniform("uTextured"), textured ? 1 : 0);
        glUniform1i(decal_.Uniform("uLit"), d.lit ? 1 : 0);
        glUniformMatrix4fv(decal_.Uniform("uWorldToDecal"), 1, GL_FALSE, d.worldToDecal.data());
        glUniform3f(decal_.Uniform("uDirection"), d.direction.x, d.direction.y, d.direction.z);
        glUniform1f(decal_.Uniform("uFacingLimit"), d.facingLimit);
        glUniform4f(decal_.Uniform("uColor"), d.color.r, d.color.g, d.color.b, d.color.a);
        // Receivers are positions in this camera's opaque list, so that list must keep the order
        // it had when they were recorded; an index past its end is skipped.
        for (uint32_t i : d.receivers) {
            if (i >= cam.opaque.size()) continue;
            const MeshDraw& r = cam.opaque[i];
            const GpuMesh* g = Upload(r.mesh);
            if (!view.MayShow(r.model, *g)) continue;
            glUniformMatrix4fv(model, 1, GL_FALSE, r.model.data());
            glUniformMatrix4fv(normal, 1, GL_FALSE, r.normalMatrix.data());
            glBindVertexArray(g->vao);
            glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
        }
    }
    glBindVertexArray(0);
    // DrawLines and DrawMeshes set surface uniforms without choosing a program, so it has to be
    // current again here.
    surface_.Use();
}

void GlRenderer::DrawParticles(const CameraDraw& cam, const FrameDrawList& frame) {
    if (cam.particles.empty()) return;
    particle_.Use();
    SetSceneUniforms(particle_, cam, frame);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    // Giving the buffer new storage each time lets the driver keep the old data for draws still in
    // progress instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(cam.particles.size() * sizeof(ParticleVertex)),
                 cam.particles.data(), GL_STREAM_DRAW);
    // All emitters' quads go out in one call, six corners per particle, in list order.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(cam.particles.size()));
    glBindVertexArray(0);
    surface_.Use();
}

void GlRenderer::DrawLines(const std::vector<LineDraw>& lines) {
    if (lines.empty()) return;
    // Uniforms keep what the last mesh left behind, so each one that would tint, light or move the
    // ribbons is reset. DrawMeshes sets its own values again afterwards.
    glUniform1i(surface_.Uniform("uLit"), 0);
    glUniform1i(surface_.Uniform("uTextured"), 0);
    SetColor3(surface_.Uniform("uEmissive"), Color::Black());
    // The triangles are already in world space, so the model matrix must do nothing.
    glUniformMatrix4fv(surface_.Uniform("uModel"), 1, GL_FALSE, Matrix4::Identity().data());
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    for (const LineDraw& l : lines) {
        if (l.triangles.empty()) continue;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(l.triangles.size() * sizeof(Vector3)),
                     l.triangles.data(), GL_STREAM_DRAW);
        glUniform4f(surface_.Uniform("uColor"), l.color.r, l.color.g, l.color.b, l.color.a);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(l.triangles.size()));
    }
    glBindVertexArray(0);
}

// Uploads the whole interface once, then draws it batch by batch. Depth testing is off, so later
// batches cover earlier ones and the batch order alone decides what is on top.
void GlRenderer::DrawInterface(const FrameDrawList& frame, PictureCache& pictures) {
    const UiDrawList& ui = frame.ui;
    if (ui.vertices.empty()) return;
    interface_.Use();
    // Maps pixels to clip space with the origin at the bottom left: on a surface 800 wide, x = 0
    // lands on -1, 400 on 0 and 800 on 1.
    Matrix4 proj =
        Matrix4::Ortho(0, static_cast<float>(frame.width), 0, static_cast<float>(frame.height));
    glUniformMatrix4fv(interface_.Uniform("uProjection"), 1, GL_FALSE, proj.data());
    glUniform1i(interface_.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui.vertices.size() * sizeof(UiVertex)),
                 ui.vertices.data(), GL_STREAM_DRAW);
    const GLint coverage = interface_.Uniform("uCoverage");
    for (const UiBatch& b : ui.batches) {
        // Either lookup may upload and rebind textures, so the bind comes after it. Glyph batches
        // without a font fall back to white.
        GLuint tex = b.texture == UiTexture::Glyphs    ? GlyphTexture(frame.font)
                     : b.texture == UiTexture::Picture ? PictureTexture(b.picture, pictures)
                                                       : white_;
        glBindTexture(GL_TEXTURE_2D, tex);
        // The glyph atlas has a single red channel while the other textures are RGBA, so the
        // shader must know which kind it is sampling.
        glUniform1i(coverage, b.texture == UiTexture::Glyphs ? 1 : 0);
        if (b.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // GL's scissor also counts from the bottom left, so no flip is needed. The corner is
            // cut to whole pixels and the size rounded: x 3.7 becomes 3, width 10.6 becomes 11.
            glScissor(static_cast<GLint>(b.clip.x), static_cast<GLint>(b.clip.y),
                      static_cast<GLsizei>(b.clip.width + 0.5f),
                      static_cast<GLsizei>(b.clip.height + 0.5f));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.firstVertex),
                     static_cast<GLsizei>(b.vertexCount));
    }
    // The copy to the window in target_.End() obeys the scissor too, so the last batch's rectangle
    // would otherwise crop the finished frame.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace engine::render
