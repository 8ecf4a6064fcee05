// SPDX-License-Identifier: MIT
#include "src/input/touch/TouchLookPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

// Turns drags into camera rotation through two pieces of shared state: _isActive, set by an
// accepted press and cleared by the release, and cameraController, kept filled by a routine that
// Start launches. Only the press is tested against the screen region, so a drag may wander out of
// it and still turn the camera.
void TouchLookPanel::SetSensitivity(float newSensitivity) {
    sensitivity = engine::Mathf::Clamp(newSensitivity, kMinSensitivity, kMaxSensitivity);
}

void TouchLookPanel::Start() { StartRoutine(FindCameraController()); }

engine::Routine TouchLookPanel::FindCameraController() {
    engine::Log::Info("TouchLookPanel: 开始持续查找主相机和 CameraController...");
    while (true) {
        bool saidNoCamera = false;
        while (!cameraController) {
            if (engine::render::Camera* camera = engine::render::MainCamera(runtime())) {
                cameraController =
                    camera->object().GetComponent<engine::character::CameraController>();
                if (cameraController) {
                    engine::Log::Info("TouchLookPanel: 成功找到 CameraController 组件。");
                    break;
                }
            } else if (!saidNoCamera) {
                engine::Log::Info("TouchLookPanel: 未找到主相机，继续尝试...");
                saidNoCamera = true;
            }
            co_await engine::Seconds(kSearchIntervalSeconds);
        }
        // Sleeps while the reference is valid; once it reads empty, the outer loop begins a new
        // search with a fresh saidNoCamera.
        co_await engine::Until([this] { return !cameraController; });
    }
}

void TouchLookPanel::OnPointerDown(engine::ui::PointerEventData& data) {
    // Cleared first so that a rejected press cannot continue an earlier drag.
    _isActive = false;
    if (data.pointerCurrentRaycast.get() != gameObject()) return;  // another element took it
    // A ratio of 0.5 on a screen 1920 wide rejects x below 960.
    if (data.position.x < (1 - rightScreenRatio) * static_cast<float>(engine::Screen::width))
        return;
    _isActive = true;
    _previousPosition = data.position;
}

void TouchLookPanel::OnDrag(engine::ui::PointerEventData& data) {
    engine::character::CameraController* controller = cameraController.get();
    if (!_isActive || !controller) return;
    const engine::Vector2 delta = data.position - _previousPosition;
    _previousPosition = data.position;
    // A step of (20, 10) at sensitivity 0.1 with invertY gives Rotate(2, -1).
    controller->Rotate(delta.x * sensitivity, sensitivity * (invertY ? -delta.y : delta.y));
}

void TouchLookPanel::OnPointerUp(engine::ui::PointerEventData&) { _isActive = false; }
