// SPDX-License-Identifier: MIT
#pragma once
// The person view ("person-view-mode"): the user walks through the site as
// a person, in first- or third-person view. Entered above the overview; the
// parent of the modes that borrow its view ray, perspective and body. The
// character (locomotion, camera rig, model switcher) is part of the mode
// object; the owner's copy walks, runs the camera, the probe and the minimap
// marker, while every other peer's copy only shows the body (it loses the
// locomotion and its input at start and is moved by the body sync).
//
// Mode state: "position", "rotation" (the body's, in the engine's JSON form
// of a vector and a rotation, as strings) and "view" (third person). Main
// thread only.

#include <optional>
#include <string>

#include "engine/character/CameraController.h"
#include "engine/character/CharacterLocomotion.h"
#include "engine/character/ModelManager.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "src/input/InputProxy.h"
#include "src/modes/Mode.h"
#include "src/world/minimap/IMapFocusableMode.h"
#include "src/world/minimap/MapManager.h"

namespace Velmara3D::Modes::PersonViewMode {

class PersonViewModeCentralInteraction;

inline constexpr const char* kPersonViewModeId = "person-view-mode";
inline constexpr const char* kPersonViewStatusText = "fp-pv";
// A look direction this short or shorter counts as none.
inline constexpr float kMinLookDirectionLength = 1e-5f;

class PersonViewModeController : public Mode, public World::IMapFocusableMode {
  public:
    engine::Ref<engine::character::CameraController> cameraController;
    engine::Ref<engine::character::CharacterLocomotion> characterLocomotion;
    engine::Ref<PersonViewModeCentralInteraction> centralInteraction;
    engine::Ref<engine::Object> playerPreviewCamera;
    // Layers of the view ray: everything a ray sees but the characters (in
    // third-person view the ray starts behind the person's own body).
    engine::physics::LayerMask defaultRaycastLayerMask =
        engine::physics::kDefaultRaycastLayers & ~engine::physics::LayerBit(engine::character::kCharacterLayer);
    engine::Ref<engine::character::ModelManager> modelManager;
    engine::Vector3 shift{0, 1.9f, 0};
    engine::Ref<InputManagement::InputSystem::InputProxy> interactionProxy;
    std::string miniMapSignTemplate;
    // Registry id of the owner's marker; -1 while none was made.
    int _miniMapSignIndex = -1;
    engine::Ref<engine::physics::Rigidbody> _playerRigidBody;
    // The registry that holds the marker (the one that was current at start).
    engine::Ref<World::MapManager> _miniMapRegistry;

    // Third-person view: the camera's view is not the eyes'. Writing it
    // switches smoothly. Without a camera rig it reads true and writes nothing.
    bool IsThirdPersonView() const;
    void SetThirdPersonView(bool thirdPersonView);
    void SwitchToPerspective(bool thirdPersonView) { SetThirdPersonView(thirdPersonView); }

    // The view ray from the body's look position along its look direction,
    // up to `maxDistance` metres, against `rayMask` (trigger colliders as the
    // world's setting says). False without a body or a physics world.
    bool PersonRayCast(float maxDistance, engine::physics::RaycastHit& hit) const {
        return PersonRayCast(maxDistance, defaultRaycastLayerMask, hit);
    }
    bool PersonRayCast(float maxDistance, engine::physics::LayerMask rayMask, engine::physics::RaycastHit& hit) const;
    // A box swept along the view ray, trigger colliders ignored; false with an
    // empty hit without a body.
    bool PersonBoxCast(engine::Vector3 halfExtents, engine::Quaternion orientation, float maxDistance,
                       engine::physics::LayerMask rayMask, engine::physics::RaycastHit& hit) const;
    // The character body's transform; null without a body.
    engine::Transform* BodyTransform() const;
    int GetFocusElementID() const override { return _miniMapSignIndex; }

    void OnModeInitializedAsLocalPlayer(const ModeParameter& parameter) override;
    void OnReactivate() override;
    void OnDisableInput() override { SetInput(false); }
    void OnEnableInput() override { SetInput(true); }
    std::optional<std::string> SerializeModeState() override;
    bool HasPlayerSign() const override { return true; }
    engine::Vector3 PlayerSignWorldSpaceLocation() const override;
    // Errors are logged; what was applied before an error stays.
    void DeserializeModeState(const std::optional<std::string>& state) override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void SetInput(bool enabled);
    void SetStatusLine() const;
    bool _inputEnabled = false;
};

}  // namespace Velmara3D::Modes::PersonViewMode
