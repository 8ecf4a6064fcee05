// SPDX-License-Identifier: MIT
#pragma once
// The character's camera rig, on the camera's object: first-person view from
// the eyes, or third-person view from behind and above the character, with a
// smooth switch between the two and a sphere cast that pulls the third-person
// camera in front of whatever would come between it and the character (so
// it never looks through a wall). Yaw and pitch are the view's own; the
// locomotion walks relative to the yaw. It is the look source of its
// character: LookPosition is the camera's position, LookDirection its
// forward.
//
// Each LateUpdate it places its object (after the character has moved). In
// first-person view it hides the character's models (ModelManager) on this
// peer only. Look input comes through Rotate (the locomotion handler, touch
// panels). Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/character/CharacterLimits.h"
#include "engine/character/LookSource.h"
#include "engine/physics/PhysicsLayers.h"

namespace engine::render {
class Camera;
}

namespace engine::character {

class CharacterLocomotion;

class CameraController : public Component, public LookSource {
  public:
    // ---- configuration
    // Pitch limits, degrees (positive looks down).
    float minPitch = -80;
    float maxPitch = 80;
    // Third-person view: the point orbited, from the feet (metres, in the
    // view's yaw frame: x right, y up, z forward), and the distance behind it.
    Vector3 thirdPersonPivot{0.35f, 1.65f, 0};
    float thirdPersonDistance = 2.5f;
    float minThirdPersonDistance = 1.0f;
    float maxThirdPersonDistance = 6.0f;
    // First-person view: the eyes sit at the locomotion's eye height, this
    // far forward of the capsule's axis (metres).
    float firstPersonForwardOffset = 0.1f;
    // Seconds a smooth switch of perspective takes.
    float switchSeconds = 0.4f;
    // Radius of the anti-clipping sphere cast, and what it collides with
    // (triggers are ignored; characters are left out).
    float collisionRadius = 0.2f;
    physics::LayerMask collisionMask =
        physics::kDefaultRaycastLayers & ~physics::LayerBit(kCharacterLayer);

    // The character viewed; registers this rig as its camera controller
    // (and un-registers from the previous one). Null lets go.
    void SetCharacter(CharacterLocomotion* character);
    CharacterLocomotion* character() const { return character_.get(); }

    // The perspective: `firstPerson` true for the eyes' view. `instant`
    // jumps there; otherwise the camera moves there over switchSeconds.
    // firstPerson() reads the view switched to (the target of a switch
    // under way).
    void SetPerspective(bool firstPerson, bool instant);
    bool firstPerson() const { return firstPerson_; }
    // 0 in third-person view, 1 in first-person view, between while switching.
    float perspectiveBlend() const { return blend_; }
    Event<bool> onPerspectiveChanged;  // the new firstPerson()

    // Turns the view: `horizontal` degrees to the right, `vertical` degrees
    // up; the pitch stays within its limits.
    void Rotate(float horizontal, float vertical);
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }
    void SetYawPitch(float yawDegrees, float pitchDegrees);
    // Zoom of the third-person view: `delta` metres closer (positive) or
    // farther, within the distance limits.
    void Zoom(float delta);

    // The camera on this object, or null.
    render::Camera* camera() const;
    Vector3 LookPosition() const override;
    Vector3 LookDirection() const override;

    // Places the camera now (LateUpdate does it every frame).
    void UpdateCamera(float dt);

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    Vector3 FirstPersonPosition() const;
    Vector3 ThirdPersonPosition(Vector3 pivot) const;
    void ApplyModelVisibility();

    Ref<CharacterLocomotion> character_;
    bool firstPerson_ = false;
    float blend_ = 0;  // 0 third person .. 1 first person
    float yaw_ = 0;
    float pitch_ = 10;
    float clippedDistance_ = -1;  // the distance the last cast allowed
    bool modelsHidden_ = false;
};

}  // namespace engine::character
