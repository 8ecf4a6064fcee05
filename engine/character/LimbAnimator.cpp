// SPDX-License-Identifier: MIT
#include "engine/character/LimbAnimator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"
#include "engine/math/SmoothDamp.h"

namespace engine::character {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

void Swing(const Ref<Object>& bone, float degrees) {
    if (Object* b = bone.get()) b->transform().SetLocalRotation(Quaternion::Euler({degrees, 0, 0}));
}

}  // namespace

void LimbAnimator::Start() {
    lastPosition_ = transform().position();
    if (Object* h = hips.get()) hipsRest_ = h->transform().localPosition();
    started_ = true;
}

void LimbAnimator::LateUpdate() {
    const float dt = static_cast<float>(runtime().time().deltaTime);
    if (!started_ || dt <= 0) return;
    const Vector3 now = transform().position();
    Vector3 step = now - lastPosition_;
    lastPosition_ = now;
    step.y = 0;
    float measured = step.Magnitude() / dt;
    if (step.Magnitude() > kTeleportMetres) measured = 0;
    speed_ = std::max(0.0f, SmoothDamp(speed_, measured, speedVelocity_, kSpeedSmoothSeconds, kNoSpeedLimit, dt));
    if (walking_ && speed_ < kWalkLeaveSpeed) walking_ = false;
    else if (!walking_ && speed_ > kWalkEnterSpeed) walking_ = true;

    // The swing grows with the speed and fades out over a few tenths of a
    // second after stopping, so the limbs come to rest instead of snapping.
    const float target = walking_ ? std::clamp(speed_ / fullSwingSpeed, 0.0f, 1.0f) : 0.0f;
    weight_ += (target - weight_) * std::min(1.0f, dt * 8);
    if (walking_ || weight_ > 0.01f) {
        const float cycles = (walking_ ? std::max(speed_, kWalkEnterSpeed) : fullSwingSpeed * 0.5f) / strideMetres;
        phase_ = std::fmod(phase_ + cycles * dt, 1.0f);
    }
    clock_ = std::fmod(clock_ + dt, breathSeconds);
    Pose(weight_, 1 - weight_);
}

void LimbAnimator::Pose(float swing, float breath) {
    const float s = std::sin(phase_ * kTwoPi);
    const float sway = std::sin(clock_ / breathSeconds * kTwoPi);
    // Euler x turns +z (forward) toward -y: a negative angle lifts a limb forward.
    Swing(leftLeg, -s * legSwingDegrees * swing);
    Swing(rightLeg, s * legSwingDegrees * swing);
    Swing(leftArm, s * armSwingDegrees * swing + sway * idleArmSwayDegrees * breath);
    Swing(rightArm, -s * armSwingDegrees * swing - sway * idleArmSwayDegrees * breath);
    if (Object* h = hips.get()) {
        // Highest as a leg passes under the body, twice per cycle.
        const float bob = (std::cos(phase_ * 2 * kTwoPi) + 1) * 0.5f * bobMetres * swing - bobMetres * 0.5f * swing;
        const float rise = (sway + 1) * 0.5f * breathMetres * breath;
        h->transform().SetLocalPosition(hipsRest_ + Vector3{0, bob + rise, 0});
    }
}

}  // namespace engine::character
