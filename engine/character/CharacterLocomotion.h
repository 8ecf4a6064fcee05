// SPDX-License-Identifier: MIT
#pragma once
// The walking character: a capsule that walks against the physics world,
// pulled by gravity, climbing slopes up to kMaxSlopeDegrees and steps up to
// kMaxStepHeightMetres, sliding along walls, falling off edges and landing.
// It moves its object's transform itself each fixed step (collide and slide
// with the world's casts), so the transform is the truth: writing it (a
// teleport, a restored state) is where the next step starts.
//
// The object's position is the character's feet (the capsule's bottom), its
// yaw the heading. At Awake the locomotion makes sure its object has a
// CapsuleCollider (radius, height) and a Rigidbody driven by this controller
// (Rigidbody.h), both on kCharacterLayer, so rays and dynamic bodies see the
// character. While that body is kinematic (a child mode is current, the
// body is held) the character neither walks nor falls.
//
// Input: `rawInputVector` (strafe right, forward; each -1..1, length capped
// at 1) is the walking wish, relative to the reference yaw: the camera
// controller's yaw when one views the character (the body then turns toward
// where it walks in third-person view and faces the view in first-person
// view), else the body's own heading (which then stays as it is). It is
// written each frame by the locomotion handler (or touch controls) and read
// at each fixed step. Without a physics world it does not move.
// Main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/character/Ability.h"
#include "engine/character/CharacterLimits.h"
#include "engine/character/LookSource.h"
#include "engine/physics/PhysicsLayers.h"

namespace engine::physics {
class CapsuleCollider;
class Rigidbody;
}  // namespace engine::physics

namespace engine::character {

class CameraController;

class CharacterLocomotion : public Component, public LookSource {
  public:
    // ---- configuration (read at each step; the capsule's at Awake)
    float radius = kCapsuleRadiusMetres;
    float height = kCapsuleHeightMetres;
    float eyeHeight = kEyeHeightMetres;
    float walkSpeed = kWalkSpeedMetresPerSecond;
    float turnSpeed = kTurnSpeedDegreesPerSecond;
    float maxSlopeDegrees = kMaxSlopeDegrees;
    float maxStepHeight = kMaxStepHeightMetres;
    float skinWidth = kSkinWidthMetres;
    // What the capsule collides with (triggers never block it).
    physics::LayerMask collisionMask = physics::kAllLayers & ~physics::LayerBit(kCharacterLayer);
    // Multiplies walkSpeed (abilities such as a faster gait set it).
    float speedMultiplier = 1;

    // ---- input
    Vector2 rawInputVector;

    // ---- state
    bool grounded() const { return grounded_; }
    // World velocity of the last step (m/s), vertical speed included.
    Vector3 velocity() const { return velocity_; }
    // Horizontal speed of the last step (m/s), for animation.
    float horizontalSpeed() const;
    // Normal of the ground under the feet (up when airborne).
    Vector3 groundNormal() const { return groundNormal_; }
    // Whether the body is held (its Rigidbody is kinematic).
    bool held() const;
    physics::CapsuleCollider* capsule() const;
    physics::Rigidbody* body() const;

    // The heading (Euler y, degrees) and the yaw that input is relative to.
    float yaw() const;
    float ReferenceYaw() const;

    // Sets the feet's world position and the heading at once (a teleport):
    // vertical speed and grounding are reset, the camera places itself at
    // the new place in its next update without easing.
    void SetPositionAndYaw(Vector3 position, float yawDegrees);
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    // Moves the capsule by `displacement` against the world (collide and
    // slide, steps up and down); returns how far it moved. Used by the
    // step; offered for tests and scripted movement.
    Vector3 Move(Vector3 displacement);
    // Sends the character upward at `speed` m/s (a jump): it leaves the
    // ground at the next step and gravity brings it back. Nothing happens
    // while the body is held.
    void Launch(float speed);

    // ---- look: the camera controller's view when one is set, else the eyes
    // (eye height above the feet, along the heading).
    const LookSource& lookSource() const;
    Vector3 LookPosition() const override;
    Vector3 LookDirection() const override;
    // Set by CameraController::SetCharacter.
    Ref<CameraController> cameraController;

    // ---- abilities (components on this object)
    template <class T>
    T* GetAbility() const {
        return GetComponent<T>();
    }
    // Starts the ability when it is enabled, not active and CanStartAbility
    // agrees; true when it started. Stopping likewise. By type: the first
    // ability of that type on this object (false when there is none).
    bool TryStartAbility(Ability& ability);
    bool TryStopAbility(Ability& ability);
    template <class T>
    bool TryStartAbility() {
        T* a = GetAbility<T>();
        return a && TryStartAbility(*a);
    }
    template <class T>
    bool TryStopAbility() {
        T* a = GetAbility<T>();
        return a && TryStopAbility(*a);
    }
    template <class T>
    bool IsAbilityActive() const {
        T* a = GetAbility<T>();
        return a && a->isActive();
    }
    Event<Ability&> onAbilityStarted;
    Event<Ability&> onAbilityStopped;
    // Raised when the character lands (true) or leaves the ground (false).
    Event<bool> onGrounded;

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;

  private:
    class EyeLook : public LookSource {
      public:
        explicit EyeLook(const CharacterLocomotion& c) : c_(c) {}
        Vector3 LookPosition() const override;
        Vector3 LookDirection() const override;

      private:
        const CharacterLocomotion& c_;
    };
    void StepMovement(float dt);
    void FaceMovement(Vector3 direction, float dt);
    // Turns the body and remembers the heading written.
    void SetHeading(float yawDegrees);
    // First-person view: the body takes the view's yaw, unless its heading
    // was written from outside since, which the view then takes.
    void FaceView(CameraController& cam);

    EyeLook eyes_{*this};
    bool grounded_ = false;
    Vector3 velocity_{};
    float verticalSpeed_ = 0;
    Vector3 groundNormal_{0, 1, 0};
    float writtenYaw_ = 0;
};

}  // namespace engine::character
