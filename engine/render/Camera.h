// SPDX-License-Identifier: MIT
#pragma once
// A view into the 3-D scene: a perspective projection from the object's
// transform looking along its forward axis (+z, left-handed, y up).
//
// A camera draws while it is active and enabled (isActiveAndEnabled): code
// that keeps exactly one camera active (the camera activation manager)
// toggles the object or the component, nothing else. When several cameras
// are active they draw in ascending `depth` (creation order breaks ties), each
// clearing to its own `clearColor` when `clearFlags` asks; the last one is the
// view that the interface draws over. Plain data read by the render system at
// the Render stage; main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/AntialiasingMode.h"
#include "engine/render/Matrix4.h"
#include "engine/render/Ray.h"

namespace engine {
class Runtime;
}

namespace engine::render {

enum class CameraClearFlags { SolidColor, DepthOnly, Nothing };

class Camera : public Component {
  public:
    Camera();
    ~Camera() override;
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    // Vertical field of view, degrees; kept within 1..179 when drawn.
    float fieldOfView = 60;
    // Distances of the near and far clipping planes, metres (near > 0).
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color clearColor = Color::FromBytes(49, 77, 121);
    AntialiasingMode antialiasingMode = AntialiasingMode::None;
    // Drawing order among active cameras; higher draws later (on top).
    int depth = 0;
    // Multiplies the colours of everything this camera draws (not its clear
    // colour), as a photographer's exposure: above 1 brightens a dark scene.
    float exposure = 1;

    // Width over height of the surface this camera last drew to (16:9 before).
    float aspect() const { return aspect_; }
    void SetAspect(float a) { aspect_ = a; }

    // The matrices this camera draws with on the current screen
    // (engine::Screen): world to view, and view to GL clip space.
    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;

    // Screen pixels of a world point (origin bottom-left, y up) on the current
    // screen; z is the distance in front of the camera in metres (negative
    // behind it, where x and y mean nothing).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // The ray from the near plane through a screen pixel, pointing away from
    // the camera.
    Ray ScreenPointToRay(Vector2 screen) const;
    // Whether any part of the axis-aligned box (centre, full size in metres)
    // may be inside the view (a conservative test: a box near a corner of the
    // view may pass while just outside).
    bool BoxInView(Vector3 center, Vector3 size) const;

    // Every camera that exists, of any runtime, in no particular order: many
    // parts ask for the main camera every frame, and walking the scenes for
    // it each time cost a large share of the frame.
    static const std::vector<Camera*>& All() { return all_; }

  private:
    float aspect_ = 16.0f / 9.0f;
    static inline std::vector<Camera*> all_;  // main thread only, like the scene
};

// The active cameras of every loaded scene in drawing order (ascending depth,
// then creation order). Empty when none is active.
std::vector<Camera*> ActiveCamerasInDrawOrder(const Runtime& runtime);
// The camera drawn last (the one the user looks through), or null.
Camera* MainCamera(const Runtime& runtime);

}  // namespace engine::render
