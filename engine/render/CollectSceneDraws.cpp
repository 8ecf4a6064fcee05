// SPDX-License-Identifier: MIT
#include "engine/render/CollectSceneDraws.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Decal.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/PrimitiveMeshes.h"

namespace engine::render {
namespace {

// Builds one CameraDraw per active camera, holding the meshes, lines, decals and particles it
// shows. CollectSceneDraws gathers meshes and live emitters once, then copies or expands them for
// each camera, because depths, ribbons and particle quads depend on the eye. Opaque draws must be
// complete before AddDecals runs, since decals store indices into that list. Lines, decals and
// particles are then added to the same CameraDraw.
Vector3 SafeInverse(Vector3 s) {
    // A flattened axis gives 0 instead of infinity, which would spoil the normal matrix.
    auto inv = [](float v) { return std::fabs(v) > 1e-8f ? 1.0f / v : 0.0f; };
    return {inv(s.x), inv(s.y), inv(s.z)};
}

// A mesh set directly wins over an id, and an id over the primitive. A failed id lookup doesn't
// fall back to the primitive; GatherMeshes skips a null result.
std::shared_ptr<const Mesh> ResolveMesh(const MeshRenderer& r, MeshCache& meshes) {
    if (r.mesh) return r.mesh;
    if (!r.meshId.empty()) return meshes.Get(r.meshId);
    return PrimitiveMesh(r.primitive);
}

std::vector<MeshDraw> GatherMeshes(const Runtime& runtime, MeshCache& meshes) {
    std::vector<MeshDraw> out;
    for (MeshRenderer* r : runtime.FindObjectsOfType<MeshRenderer>()) {
        if (!r->isActiveAndEnabled() || r->material.color.a <= 0) continue;
        auto mesh = ResolveMesh(*r, meshes);
        if (!mesh || mesh->indices.empty()) continue;
        const Transform& t = r->transform();
        Vector3 s = t.lossyScale();
        Quaternion q = t.rotation();
        MeshDraw d;
        d.mesh = std::move(mesh);
        d.model = Matrix4::TRS(t.position(), q, s);
        // Normals need the inverse transpose of rotation times scale, which is rotation times
        // inverse scale. Scaling x by 2 multiplies a normal's x by 0.5, keeping it perpendicular
        // to the stretched surface.
        d.normalMatrix = Matrix4::Rotate(q) * Matrix4::Scale(SafeInverse(s));
        d.material = r->material;
        d.sheltered = r->sheltered;
        out.push_back(std::move(d));
    }
    return out;
}

CameraDraw SetUpCamera(Camera& cam, float aspect) {
    // Writes the aspect back to the camera, so aspect() reports the surface being drawn.
    cam.SetAspect(aspect);
    CameraDraw cd;
    const Transform& t = cam.transform();
    cd.position = t.position();
    cd.view = cam.worldToCameraMatrix();
    float nearZ = std::max(cam.nearClipPlane, 1e-4f);
    float farZ = std::max(cam.farClipPlane, nearZ * 1.001f);
    // Uses the target's aspect, not the Screen's as Camera::projectionMatrix does, with the same
    // limits on angle and planes.
    cd.projection =
        Matrix4::Perspective(std::clamp(cam.fieldOfView, 1.0f, 179.0f), aspect, nearZ, farZ);
    cd.clearFlags = cam.clearFlags;
    cd.clearColor = cam.clearColor;
    cd.antialiasing = cam.antialiasingMode;
    // A NaN or infinite exposure counts as 1, and a negative one becomes 0.
    cd.exposure = std::isfinite(cam.exposure) ? std::max(cam.exposure, 0.0f) : 1.0f;
    return cd;
}

void AddLines(const Runtime& runtime, CameraDraw& cd) {
    for (LineRenderer* l : runtime.FindObjectsOfType<LineRenderer>()) {
        if (!l->isActiveAndEnabled() || l->positions.size() < 2 || l->color.a <= 0) continue;
        std::vector<Vector3> pts = l->positions;
        if (!l->useWorldSpace)
            for (Vector3& p : pts) p = l->transform().TransformPoint(p);
        // The ribbon is turned to face this camera's eye, so it can't be shared between cameras.
        cd.lines.push_back({BuildLineRibbon(pts, l->width, l->loop, cd.position), l->color});
    }
}

struct Box {
    Vector3 min, max;
    bool Overlaps(const Box& o) const {
        // Boxes that merely touch count as overlapping.
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
};

// The world box around `local` (a box in the space `m` maps from).
Box Transformed(const Box& local, const Matrix4& m) {
    // Works on centre and half size. Absolute matrix entries add up each axis's largest reach, so
    // no corners need visiting: a unit cube turned 45 degrees about z reaches 0.5 * 0.707 * 2 =
    // 0.707 in x.
    Vector3 c = (local.min + local.max) * 0.5f, e = (local.max - local.min) * 0.5f;
    Vector3 wc = m.MultiplyPoint(c);
    auto extent = [&](int r) {
        return std::fabs(m.at(r, 0)) * e.x + std::fabs(m.at(r, 1)) * e.y +
               std::fabs(m.at(r, 2)) * e.z;
    };
    const Vector3 we{extent(0), extent(1), extent(2)};
    return {wc - we, wc + we};
}

// A mesh's own box, worked out once per mesh (meshes are immutable once
// shared) and kept while the mesh lives: decals ask for every opaque draw's
// box each frame. Main thread only, like the rest of the gathering.
Box LocalBounds(const std::shared_ptr<const Mesh>& mesh) {
    struct Entry {
        // A weak pointer lets the mesh be freed. It also exposes a new mesh at a reused address,
        // because the old owner then no longer locks to the same mesh.
        std::weak_ptr<const Mesh> owner;
        Box box;
    };
    static std::unordered_map<const Mesh*, Entry> cache;
    auto it = cache.find(mesh.get());
    if (it != cache.end() && it->second.owner.lock() == mesh) return it->second.box;
    constexpr size_t kPruneAbove = 4096;
    // Only entries of freed meshes are removed, so the cache can stay above the limit while that
    // many meshes live.
    if (cache.size() > kPruneAbove)
        std::erase_if(cache, [](const auto& e) { return e.second.owner.expired(); });
    const MeshBounds bounds = mesh->Bounds();
    const Box box{bounds.min, bounds.max};
    cache[mesh.get()] = {mesh, box};
    return box;
}

void AddDecals(const Runtime& runtime, CameraDraw& cd) {
    std::vector<Box> receivers;  // world boxes of the opaque draws, made once a decal needs them
    for (Decal* d : runtime.FindObjectsOfType<Decal>()) {
        // Written as a negated comparison so that a NaN fade is rejected too.
        if (!d->isActiveAndEnabled() || !(d->fadeFactor > 0)) continue;
        Color c = d->color;
        c.a *= std::clamp(d->fadeFactor, 0.0f, 1.0f);
        if (!(c.a > 0)) continue;
        const Transform& t = d->transform();
        Vector3 s = Vector3::Scale(t.lossyScale(), {d->size.x, d->size.y, d->depth});
        // The size is inverted below, so a decal flat along any axis is skipped before it can
        // divide by zero.
        if (!(std::fabs(s.x) > 1e-6f && std::fabs(s.y) > 1e-6f && std::fabs(s.z) > 1e-6f)) continue;
        Quaternion q = t.rotation();
        const Box box = Transformed({{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                                    Matrix4::TRS(t.position(), q, s));
        // Built at most once per camera and kept in the order of cd.opaque, so an index into one
        // is valid for the other.
        if (receivers.empty() && !cd.opaque.empty()) {
            receivers.reserve(cd.opaque.size());
            for (const MeshDraw& m : cd.opaque)
                receivers.push_back(Transformed(LocalBounds(m.mesh), m.model));
        }
        DecalDraw dd;
        // Undoes the decal's placement, reading right to left: move to the origin, unrotate,
        // divide by size. With a size of 4 along x, a point 2 metres from the centre maps to 0.5,
        // the edge of the unit box.
        dd.worldToDecal = Matrix4::Scale({1 / s.x, 1 / s.y, 1 / s.z}) *
                          Matrix4::Rotate(Quaternion::Inverse(q)) *
                          Matrix4::Translate(t.position() * -1.0f);
        dd.direction = (q * Vector3::Forward()).Normalized();
        dd.facingLimit = d->facingLimit;
        dd.picture = d->picture;
        dd.color = c;
        dd.lit = d->lit;
        dd.skipsSheltered = d->skipsSheltered;
        for (size_t i = 0; i < receivers.size(); ++i)
            if (receivers[i].Overlaps(box) && !(dd.skipsSheltered && cd.opaque[i].sheltered))
                dd.receivers.push_back(static_cast<uint32_t>(i));
        cd.decals.push_back(std::move(dd));
    }
}

// Particles nearer the eye than this are left out: right at the lens a drop
// or a flake would fill a large part of the screen (and cost as much to draw).
constexpr float kNearParticleMetres = 2;

size_t CountParticles(const std::vector<ParticleEmitter*>& emitters) {
    size_t n = 0;
    for (const ParticleEmitter* e : emitters) n += e->particles().size();
    return n;
}

void AddParticles(const std::vector<ParticleEmitter*>& emitters, const Camera& cam,
                  CameraDraw& cd) {
    const size_t count = CountParticles(emitters);
    if (count == 0) return;
    // Six vertices per particle, as two triangles. This is an upper bound, as particles close to
    // the eye are skipped.
    cd.particles.reserve(count * 6);
    const Vector3 right = cam.transform().right(), up = cam.transform().up();
    for (const ParticleEmitter* e : emitters) {
        const float half = e->size * 0.5f;
        const Color c = e->color;
        for (const Particle& p : e->particles()) {
            if ((p.position - cd.position).SqrMagnitude() < kNearParticleMetres * kNearParticleMetres)
                continue;
            Vector3 a, b, sa, sb;  // quad: a - sa, a + sa at v = 0; b - sb, b + sb at v = 1
            float shape = 0;
            if (e->shape == ParticleShape::Streak) {
                shape = 1;
                b = p.position;
                // The tail trails behind the particle by its travel in streakSeconds: 10 m/s for
                // 0.05 s gives a streak of 0.5 metres.
                a = p.position - p.velocity * e->streakSeconds;
                Vector3 side = Vector3::Cross(b - a, p.position - cd.position);
                // A streak seen end-on, or one without length, has no usable cross product, so the
                // camera's right axis gives it width.
                side = side.SqrMagnitude() > 1e-12f ? side.Normalized() : right;
                sa = sb = side * half;
            } else {
                // Other shapes are squares spanned by the camera's right and up axes, so they face
                // the view.
                a = p.position - up * half;
                b = p.position + up * half;
                sa = sb = right * half;
            }
            const ParticleVertex q[4] = {{a - sa, 0, 0, shape, c},
                                         {a + sa, 1, 0, shape, c},
                                         {b + sb, 1, 1, shape, c},
                                         {b - sb, 0, 1, shape, c}};
            cd.particles.insert(cd.particles.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
        }
    }
}

}  // namespace

std::vector<Vector3> BuildLineRibbon(const std::vector<Vector3>& points, float width, bool loop,
                                     Vector3 eye) {
    std::vector<Vector3> tris;
    const size_t n = points.size();
    // Closing the loop takes at least 3 points: 3 points give 3 segments, the last from point 2
    // back to 0. With no points n - 1 wraps to a huge value, which is why the loop also tests n >=
    // 2.
    const size_t segments = loop && n > 2 ? n : n - 1;
    const float half = width / 2;
    for (size_t i = 0; n >= 2 && i < segments; ++i) {
        Vector3 a = points[i], b = points[(i + 1) % n];
        Vector3 dir = b - a;
        if (dir.SqrMagnitude() < 1e-12f) continue;
        Vector3 side = Vector3::Cross(dir, (a + b) * 0.5f - eye);
        // A segment pointing straight at the eye has no sideways direction, so world up is tried.
        // A vertical segment defeats that as well and uses world right.
        if (side.SqrMagnitude() < 1e-12f) side = Vector3::Cross(dir, Vector3::Up());
        if (side.SqrMagnitude() < 1e-12f) side = Vector3::Cross(dir, Vector3::Right());
        side = side.Normalized() * half;
        tris.insert(tris.end(), {a - side, a + side, b + side, a - side, b + side, b - side});
    }
    return tris;
}

std::vector<CameraDraw> CollectSceneDraws(const Runtime& runtime, int width, int height,
                                          MeshCache& meshes) {
    std::vector<CameraDraw> out;
    auto cams = ActiveCamerasInDrawOrder(runtime);
    if (cams.empty()) return out;
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    std::vector<MeshDraw> all = GatherMeshes(runtime, meshes);
    std::vector<ParticleEmitter*> emitters;
    for (ParticleEmitter* e : runtime.FindObjectsOfType<ParticleEmitter>())
        if (e->isActiveAndEnabled() && !e->particles().empty()) emitters.push_back(e);
    for (Camera* cam : cams) {
        CameraDraw cd = SetUpCamera(*cam, aspect);
        Vector3 fwd = cam->transform().forward();
        for (const MeshDraw& d : all) {
            // Each camera needs its own viewDepth, so the draw is copied; the mesh itself stays
            // shared through its pointer.
            MeshDraw copy = d;
            // The model matrix's translation column is the object's origin, so sorting goes by
            // that point and not by the middle of the mesh.
            Vector3 center{d.model.at(0, 3), d.model.at(1, 3), d.model.at(2, 3)};
            copy.viewDepth = Vector3::Dot(center - cd.position, fwd);
            (d.material.transparent() ? cd.transparent : cd.opaque).push_back(std::move(copy));
        }
        // Farthest first, so nearer transparent surfaces blend over those behind. Equal depths
        // keep their gathering order, which avoids flicker between them.
        std::stable_sort(
            cd.transparent.begin(), cd.transparent.end(),
            [](const MeshDraw& a, const MeshDraw& b) { return a.viewDepth > b.viewDepth; });
        AddLines(runtime, cd);
        AddDecals(runtime, cd);
        AddParticles(emitters, *cam, cd);
        out.push_back(std::move(cd));
    }
    return out;
}

}  // namespace engine::render
