// SPDX-License-Identifier: MIT
#include "engine/render/CollectSceneDraws.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Decal.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"

namespace engine::render {
namespace {

Vector3 SafeInverse(Vector3 s) {
    auto inv = [](float v) { return std::fabs(v) > 1e-8f ? 1.0f / v : 0.0f; };
    return {inv(s.x), inv(s.y), inv(s.z)};
}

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
        d.normalMatrix = Matrix4::Rotate(q) * Matrix4::Scale(SafeInverse(s));
        d.material = r->material;
        out.push_back(std::move(d));
    }
    return out;
}

CameraDraw SetUpCamera(Camera& cam, float aspect) {
    cam.SetAspect(aspect);
    CameraDraw cd;
    const Transform& t = cam.transform();
    cd.position = t.position();
    cd.view = cam.worldToCameraMatrix();
    float nearZ = std::max(cam.nearClipPlane, 1e-4f);
    float farZ = std::max(cam.farClipPlane, nearZ * 1.001f);
    cd.projection =
        Matrix4::Perspective(std::clamp(cam.fieldOfView, 1.0f, 179.0f), aspect, nearZ, farZ);
    cd.clearFlags = cam.clearFlags;
    cd.clearColor = cam.clearColor;
    cd.antialiasing = cam.antialiasingMode;
    return cd;
}

void AddLines(const Runtime& runtime, CameraDraw& cd) {
    for (LineRenderer* l : runtime.FindObjectsOfType<LineRenderer>()) {
        if (!l->isActiveAndEnabled() || l->positions.size() < 2 || l->color.a <= 0) continue;
        std::vector<Vector3> pts = l->positions;
        if (!l->useWorldSpace)
            for (Vector3& p : pts) p = l->transform().TransformPoint(p);
        cd.lines.push_back({BuildLineRibbon(pts, l->width, l->loop, cd.position), l->color});
    }
}

void AddDecals(const Runtime& runtime, CameraDraw& cd) {
    for (Decal* d : runtime.FindObjectsOfType<Decal>()) {
        if (!d->isActiveAndEnabled() || d->fadeFactor <= 0) continue;
        const Transform& t = d->transform();
        Vector3 s = Vector3::Scale(t.lossyScale(), {d->size.x, d->size.y, 1});
        Color c = d->color;
        c.a *= std::clamp(d->fadeFactor, 0.0f, 1.0f);
        if (c.a <= 0) continue;
        cd.decals.push_back({Matrix4::TRS(t.position(), t.rotation(), s), d->picture, c});
    }
}

}  // namespace

std::vector<Vector3> BuildLineRibbon(const std::vector<Vector3>& points, float width, bool loop,
                                     Vector3 eye) {
    std::vector<Vector3> tris;
    const size_t n = points.size();
    const size_t segments = loop && n > 2 ? n : n - 1;
    const float half = width / 2;
    for (size_t i = 0; n >= 2 && i < segments; ++i) {
        Vector3 a = points[i], b = points[(i + 1) % n];
        Vector3 dir = b - a;
        if (dir.SqrMagnitude() < 1e-12f) continue;
        Vector3 side = Vector3::Cross(dir, (a + b) * 0.5f - eye);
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
    for (Camera* cam : cams) {
        CameraDraw cd = SetUpCamera(*cam, aspect);
        Vector3 fwd = cam->transform().forward();
        for (const MeshDraw& d : all) {
            MeshDraw copy = d;
            Vector3 center{d.model.at(0, 3), d.model.at(1, 3), d.model.at(2, 3)};
            copy.viewDepth = Vector3::Dot(center - cd.position, fwd);
            (d.material.transparent() ? cd.transparent : cd.opaque).push_back(std::move(copy));
        }
        std::stable_sort(
            cd.transparent.begin(), cd.transparent.end(),
            [](const MeshDraw& a, const MeshDraw& b) { return a.viewDepth > b.viewDepth; });
        AddLines(runtime, cd);
        AddDecals(runtime, cd);
        out.push_back(std::move(cd));
    }
    return out;
}

}  // namespace engine::render
