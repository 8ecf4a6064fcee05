// SPDX-License-Identifier: MIT
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"

namespace engine::render {

namespace {

// Turns a camera's transform and lens settings into matrices, screen points, rays and visibility
// tests, using the current Screen size for the aspect ratio. Each camera adds itself to a shared
// list while it lives. ActiveCamerasInDrawOrder filters and sorts that list for one runtime, and
// MainCamera takes its last entry.
float ScreenAspect() {
    return Screen::height > 0
               ? static_cast<float>(Screen::width) / static_cast<float>(Screen::height)
               : 1.0f;
}

}  // namespace

Camera::Camera() { all_.push_back(this); }

// The constructor's entry must still be in the list, since erasing the end iterator is undefined.
Camera::~Camera() { all_.erase(std::find(all_.begin(), all_.end(), this)); }

Matrix4 Camera::worldToCameraMatrix() const {
    return Matrix4::View(transform().position(), transform().rotation());
}

Matrix4 Camera::projectionMatrix() const {
    float nearZ = std::max(nearClipPlane, 1e-4f);
    // Keeps far strictly beyond near, because equal planes would leave no depth range to divide
    // by.
    float farZ = std::max(farClipPlane, nearZ * 1.001f);
    return Matrix4::Perspective(std::clamp(fieldOfView, 1.0f, 179.0f), ScreenAspect(), nearZ, farZ);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 view = worldToCameraMatrix().MultiplyPoint(world);
    Vector4 clip = projectionMatrix().Multiply({view.x, view.y, view.z, 1});
    // A point level with the eye has w near 0, so a tiny divisor stands in to avoid dividing by
    // zero.
    float w = std::fabs(clip.w) > 1e-8f ? clip.w : 1e-8f;
    return {(clip.x / w + 1) / 2 * static_cast<float>(Screen::width),
            (clip.y / w + 1) / 2 * static_cast<float>(Screen::height), view.z};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    float nx = Screen::width > 0 ? screen.x / static_cast<float>(Screen::width) * 2 - 1 : 0;
    float ny = Screen::height > 0 ? screen.y / static_cast<float>(Screen::height) * 2 - 1 : 0;
    // Dividing by 360 halves the angle while converting to radians: 60 degrees becomes 30, whose
    // tangent is about 0.577.
    float tanHalf = std::tan(std::clamp(fieldOfView, 1.0f, 179.0f) * 3.14159265f / 360.0f);
    Vector3 local{nx * tanHalf * ScreenAspect(), ny * tanHalf, 1};
    Vector3 dir = transform().TransformDirection(local.Normalized());
    float nearZ = std::max(nearClipPlane, 1e-4f);
    // The unnormalized `local` has z = 1, so scaling it by nearZ lands on the near plane for every
    // pixel, not on a sphere.
    Vector3 origin = transform().position() + transform().TransformDirection(local * nearZ);
    return {origin, dir};
}

bool Camera::BoxInView(Vector3 center, Vector3 size) const {
    Matrix4 vp = projectionMatrix() * worldToCameraMatrix();
    // Outside only when every corner lies beyond the same clip plane.
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose the corner: i = 5 gives +x, -y, +z.
        Vector3 p{center.x + size.x * ((i & 1) ? 0.5f : -0.5f),
                  center.y + size.y * ((i & 2) ? 0.5f : -0.5f),
                  center.z + size.z * ((i & 4) ? 0.5f : -0.5f)};
        Vector4 c = vp.Multiply({p.x, p.y, p.z, 1});
        outside[0] += c.x < -c.w;
        outside[1] += c.x > c.w;
        outside[2] += c.y < -c.w;
        outside[3] += c.y > c.w;
        outside[4] += c.z < -c.w;
        outside[5] += c.z > c.w;
    }
    for (int n : outside)
        if (n == 8) return false;
    return true;
}

std::vector<Camera*> ActiveCamerasInDrawOrder(const Runtime& runtime) {
    std::vector<Camera*> cams;
    for (Camera* c : Camera::All())
        if (c->isActiveAndEnabled() && &c->runtime() == &runtime) cams.push_back(c);
    std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        // Instance ids settle equal depths, so the result doesn't depend on the order of the
        // shared list.
        return a->GetInstanceID() < b->GetInstanceID();
    });
    return cams;
}

Camera* MainCamera(const Runtime& runtime) {
    auto cams = ActiveCamerasInDrawOrder(runtime);
    return cams.empty() ? nullptr : cams.back();
}

}  // namespace engine::render
