// SPDX-License-Identifier: MIT
#pragma once
// Walk and idle for a body made of rigid limbs on a small bone hierarchy:
// legs and arms swing about their hip and shoulder joints (x axis), in
// opposite phase, and the hips bob twice per stride; standing still the body
// breathes (a slow rise of the hips) and the arms hang with a slight sway.
//
// It is driven by the speed of its own object over the ground, measured from
// the object's world position each frame, so it plays the same on the owner
// (moved by the locomotion) and on every other peer (moved by the transform
// sync). A jump of more than kTeleportMetres in one frame (a teleport) counts
// as no motion. The state is "Walk" or "Idle" (currentStateName), with a
// small hysteresis so that a body slowing to a stop does not flicker.
// The bones' rest poses are their poses at Start; the animator writes only
// the swing rotations and the hips' height. Main thread only.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine::character {

class LimbAnimator : public Component {
  public:
    static constexpr const char* kIdleState = "Idle";
    static constexpr const char* kWalkState = "Walk";
    static constexpr float kTeleportMetres = 2;            // per frame
    static constexpr float kWalkEnterSpeed = 0.3f;         // m/s: Idle -> Walk above this
    static constexpr float kWalkLeaveSpeed = 0.15f;        // m/s: Walk -> Idle below this
    static constexpr float kSpeedSmoothSeconds = 0.12f;    // the measured speed eases over this

    Ref<Object> hips, leftArm, rightArm, leftLeg, rightLeg;
    float strideMetres = 1.3f;        // ground covered by one full cycle (two steps)
    float fullSwingSpeed = 1.6f;      // m/s at which the swing reaches its full size
    float legSwingDegrees = 30;
    float armSwingDegrees = 24;
    float bobMetres = 0.035f;
    float breathMetres = 0.008f;
    float breathSeconds = 3.6f;       // one breath
    float idleArmSwayDegrees = 3;

    std::string_view currentStateName() const { return walking_ ? kWalkState : kIdleState; }
    // The smoothed speed over the ground, m/s.
    float speed() const { return speed_; }
    // 0 .. 1 of a cycle; the left leg is furthest forward at 0.25.
    float phase() const { return phase_; }

    void Start() override;
    void LateUpdate() override;

  private:
    void Pose(float swing, float breath);

    bool started_ = false;
    Vector3 lastPosition_{};
    float speed_ = 0;
    float speedVelocity_ = 0;
    float phase_ = 0;
    float weight_ = 0;  // 0 idle .. 1 full stride
    float clock_ = 0;   // seconds, for breathing
    bool walking_ = false;
    Vector3 hipsRest_{};
};

}  // namespace engine::character
