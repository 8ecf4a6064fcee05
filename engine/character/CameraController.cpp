// SPDX-License-Identifier: MIT
#include "engine/character/CameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/character/CharacterLocomotion.h"
#include "engine/character/ModelManager.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

namespace engine::character {

namespace {

// Gap kept between the anti-clipping sphere and what it hit (metres).
constexpr float kClipGapMetres = 0.05f;
// Above this blend the camera is at the eyes and the models are hidden.
constexpr float kHideModelsBlend = 0.8f;

// Smoothstep for a blend from 0 to 1: it starts and ends with zero slope, so the camera eases in
// and out. 0.25 gives about 0.16, 0.5 gives 0.5 and 0.75 about 0.84.
float Ease(float t) { return t * t * (3 - 2 * t); }

}  // namespace

void CameraController::SetCharacter(CharacterLocomotion* character) {
    if (CharacterLocomotion* old = character_.get(); old && old != character) {
        // Cleared only if the old character still points to this rig; another rig may have
        // registered with it since.
        if (old->cameraController.get() == this) old->cameraController = {};
        if (modelsHidden_)
            if (auto* models = old->GetComponent<ModelManager>()) models->SetModelsVisible(true);
        // The new character is taken to have visible models, so ApplyModelVisibility below
        // compares against that and hides them if the view calls for it.
        modelsHidden_ = false;
    }
    character_ = Ref<CharacterLocomotion>(character);
    if (!character) return;
    character->cameraController = Ref<CameraController>(this);
    // The view starts along the character's heading; the pitch is kept.
    yaw_ = character->yaw();
    ApplyModelVisibility();
}

void CameraController::SetPerspective(bool firstPerson, bool instant) {
    const bool changed = firstPerson_ != firstPerson;
    firstPerson_ = firstPerson;
    // Without a jump the blend stays where it is, and UpdateCamera moves it from there, even when
    // a switch is reversed halfway.
    if (instant || switchSeconds <= 0) blend_ = firstPerson ? 1.0f : 0.0f;
    // Raised after the fields are set, so a listener that reads firstPerson() gets the new value.
    // Asking for the current perspective raises nothing.
    if (changed) onPerspectiveChanged.Invoke(firstPerson_);
    ApplyModelVisibility();
}

void CameraController::Rotate(float horizontal, float vertical) {
    // Pitch is positive downwards, so turning up subtracts.
    SetYawPitch(yaw_ + horizontal, pitch_ - vertical);
}

void CameraController::SetYawPitch(float yawDegrees, float pitchDegrees) {
    // Yaw wraps into 0 up to 360 (370 becomes 10, -10 becomes 350), while pitch stops at its
    // limits.
    yaw_ = Mathf::Repeat(yawDegrees, 360.0f);
    pitch_ = std::clamp(pitchDegrees, minPitch, maxPitch);
}

void CameraController::Zoom(float delta) {
    thirdPersonDistance =
        std::clamp(thirdPersonDistance - delta, minThirdPersonDistance, maxThirdPersonDistance);
}

render::Camera* CameraController::camera() const { return GetComponent<render::Camera>(); }

Vector3 CameraController::LookPosition() const { return transform().position(); }
Vector3 CameraController::LookDirection() const { return transform().forward(); }

// Needs a character; UpdateCamera checks for one before calling. The forward offset uses yaw
// alone, so looking up or down does not shift the eyes.
Vector3 CameraController::FirstPersonPosition() const {
    CharacterLocomotion* c = character_.get();
    const Vector3 ahead = Quaternion::Euler(0, yaw_, 0) * Vector3::Forward();
    return c->transform().position() + Vector3::Up() * c->eyeHeight + ahead * firstPersonForwardOffset;
}

Vector3 CameraController::ThirdPersonPosition(Vector3 pivot) const {
    const Vector3 back = -(Quaternion::Euler(pitch_, yaw_, 0) * Vector3::Forward());
    CharacterLocomotion* c = character_.get();
    physics::PhysicsWorld* world = physics::PhysicsWorld::Of(c->object());
    float distance = thirdPersonDistance;
    if (world) {
        physics::QueryFilter f(collisionMask, physics::QueryTriggerInteraction::Ignore);
        f.ignoreBody = c->body();
        if (auto hit = world->SphereCast(pivot, collisionRadius, back, distance, f))
            distance = std::max(0.0f, hit->distance - kClipGapMetres);
    }
    return pivot + back * distance;
}

void CameraController::UpdateCamera(float dt) {
    CharacterLocomotion* c = character_.get();
    if (!c) return;
    const float target = firstPerson_ ? 1.0f : 0.0f;
    // Handled apart because the step below divides by switchSeconds. With 0.4 s, a frame of 0.02 s
    // moves the blend by 0.05, so a full switch takes 20 such frames.
    if (switchSeconds <= 0)
        blend_ = target;
    else
        blend_ = Mathf::MoveTowards(blend_, target, dt / switchSeconds);

    const Vector3 feet = c->transform().position();
    const Quaternion view = Quaternion::Euler(pitch_, yaw_, 0);
    Vector3 pos = FirstPersonPosition();
    // Fully in first person the third-person position has no weight, so its casts are skipped.
    if (blend_ < 1) {
        // The pivot sits beside the head: pulled in when a wall is closer.
        const Vector3 head = feet + Vector3::Up() * thirdPersonPivot.y;
        Vector3 pivot = feet + Quaternion::Euler(0, yaw_, 0) * thirdPersonPivot;
        if (auto* world = physics::PhysicsWorld::Of(c->object())) {
            physics::QueryFilter f(collisionMask, physics::QueryTriggerInteraction::Ignore);
            f.ignoreBody = c->body();
            const Vector3 side = pivot - head;
            const float len = side.Magnitude();
            // A pivot straight above the feet coincides with the head and leaves no direction to
            // cast in.
            if (len > 1e-4f)
                if (auto hit = world->SphereCast(head, collisionRadius, side, len, f))
                    pivot = head + side.Normalized() * std::max(0.0f, hit->distance - kClipGapMetres);
        }
        // The third-person end is worked out afresh each time, so the camera keeps clear of
        // obstacles at that end while the switch runs; the path between the two ends is not cast.
        pos = Vector3::Lerp(ThirdPersonPosition(pivot), pos, Ease(blend_));
    }
    transform().SetPositionAndRotation(pos, view);
    ApplyModelVisibility();
}

void CameraController::ApplyModelVisibility() {
    CharacterLocomotion* c = character_.get();
    if (!c) return;
    // Going to first person, the models vanish only once the blend reaches the threshold; going
    // back, they reappear at once because firstPerson_ is already false.
    const bool hide = firstPerson_ && blend_ >= kHideModelsBlend;
    // Calls the model manager only on a change, as this runs on every camera update.
    if (hide == modelsHidden_) return;
    modelsHidden_ = hide;
    if (auto* models = c->GetComponent<ModelManager>()) models->SetModelsVisible(!hide);
}

// A zero time step places the camera before its first LateUpdate without advancing a smooth
// switch.
void CameraController::Start() { UpdateCamera(0); }

void CameraController::LateUpdate() { UpdateCamera(static_cast<float>(runtime().time().deltaTime)); }

// Letting go shows the character's models again if this rig had hidden them, and clears its link
// to the rig.
void CameraController::OnDestroy() { SetCharacter(nullptr); }

}  // namespace engine::character
