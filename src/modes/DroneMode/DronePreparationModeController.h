// SPDX-License-Identifier: MIT
#pragma once
// The drone preparation mode ("drone-preparation-mode" in the program's
// scene): entered above the person view, it shows a translucent drone where
// the person looks at the ground, probes around and above that spot and says
// whether the drone may take off there; confirming enters the drone
// simulation mode at the spot. It keeps no state and is not restored. The
// probing runs on the owner's copy only. Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "src/input/InputProxy.h"
#include "src/modes/Mode.h"
#include "src/ui/localization/LocalizedText.h"

namespace Velmara3D::Modes::PersonViewMode {
class PersonViewModeController;
}

namespace Tolvik::VavodIdudazore {

inline constexpr const char* kDronePreparationModeId = "drone-preparation-mode";
inline constexpr const char* kDroneSimulationModeId = "drone-simulation-mode";

// Result codes of the take-off check.
enum class TakeOffVerdict : int {
    TooFar = 0,              // nothing suitable hit, or the surface is too steep
    HorizontalObstacle = 1,  // something within the safe radius around the spot
    Bump = 2,                // no ground under part of the footprint, or uneven ground
    UpperObstacle = 4,       // something above the footprint lower than the free height
    TooClose = 5,            // the spot is nearer than minRayDistance
    Ready = 10,
};

// The text id of a result code; codes outside the table give the text of 0.
const char* TakeOffVerdictText(int code);

class DronePreparationModeController : public Velmara3D::Modes::Mode {
  public:
    // A hit surface faces up when its normal's dot product with the world up is above this.
    static constexpr float kFacingUpDot = 0.8f;
    // A footprint ray may stop this much short of the free height before it counts as blocked.
    static constexpr float kUpperTolerance = 0.1f;  // metres

    engine::Ref<engine::Object> droneTransformCenter;
    engine::Ref<engine::Object> realDroneTransform;
    std::vector<engine::Ref<engine::render::MeshRenderer>> droneMeshes;
    engine::render::Material normalMaterial;
    engine::render::Material errorMaterial;
    float maxRayDistance = 2;            // metres
    float minRayDistance = 0;            // metres
    engine::Vector3 droneExtent{0.5f, 0.2f, 0.5f};  // half size of the footprint (x and z used)
    float droneTakeOffSafeRadius = 1;    // metres
    float horizontalSteps = 30;          // degrees, positive
    int upperSafeDistance = 3;           // metres
    float verticalSteps = 8;             // metres, positive
    int _state = 0;
    engine::physics::LayerMask layerMask = engine::physics::kDefaultRaycastLayers;
    float maxBumpAllowed = 0.03f;        // metres
    engine::Ref<engine::Object> droneModel;
    engine::Ref<Velmara3D::InputManagement::InputSystem::InputProxy> inputProxy;
    engine::Color normalColor{1, 1, 1, 1};
    engine::Color errorColor{1, 0.3f, 0.3f, 1};
    engine::Ref<Velmara3D::UI::Basic::Localization::LocalizedText> resultText;
    bool allow = false;
    engine::Ref<engine::ui::Button> allowButton;
    bool previousThirdPersonViewState = true;

    // The person view this mode runs above, or null.
    Velmara3D::Modes::PersonViewMode::PersonViewModeController* ParentMode() const;
    // Leaves this mode for the simulation mode at the preview's pose; nothing unless allowed.
    void Submit();
    // Leaves this mode, giving the person view its perspective back.
    void Quit();
    // The result code of a take-off at `position` (see TakeOffVerdict). Probes
    // the physics world of this object; 0 without one or with a non-positive
    // step setting (a step of 0 would never finish the probes).
    int ValidateTakeOffPosition(engine::Vector3 position) const;
    // The result code for this frame's view ray: 0 without a hit or on a
    // surface that does not face up, 5 nearer than minRayDistance, else the
    // take-off check at the hit point.
    int JudgeViewHit(const engine::physics::RaycastHit* hit) const;
    // The name of the first setting that would make the probes divide by zero
    // or never end, or none when all are usable. Checked when the scene is built.
    std::optional<std::string> InvalidSetting() const;

    // Shows the owner's preview and panel (built hidden, so no other peer shows them).
    void OnModeInitializedAsLocalPlayer(const Velmara3D::Modes::ModeParameter& parameter) override;
    void OnDisableInput() override {}
    void OnEnableInput() override {}
    std::optional<std::string> SerializeModeState() override { return std::nullopt; }
    void DeserializeModeState(const std::optional<std::string>&) override {}

    void Start() override;
    void Update() override;

  private:
    void ShowResult();
};

}  // namespace Tolvik::VavodIdudazore
