// SPDX-License-Identifier: MIT
#pragma once
// The overview: every player's root mode ("overview-mode"), a bird's-eye
// orbit camera over the site with switchable groups of focal-point signs.
// It keeps no state of its own in the player state. Its camera rig is the
// owner-only part of the mode object (gone on every other peer). Main
// thread only.

#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "src/modes/Mode.h"
#include "src/modes/OverviewMode/SignManager.h"

namespace Velmara3D::Modes::OverviewMode {

inline constexpr const char* kOverviewModeId = "overview-mode";
// The status line while the overview is the owner's current view.
inline constexpr const char* kOverviewStatusText = "fp-ov";

class OverviewModeController : public Mode {
  public:
    engine::Ref<SignManager> signManager;
    engine::Ref<engine::render::Camera> overviewCamera;
    engine::Ref<engine::Object> goBackButton;
    bool _goBackButtonHided = false;

    void OnModeInitializedAsLocalPlayer(const ModeParameter& parameter) override;
    void OnReactivate() override;
    void OnDisableInput() override {}
    void OnEnableInput() override {}
    std::optional<std::string> SerializeModeState() override { return std::string(); }
    void DeserializeModeState(const std::optional<std::string>&) override {}

    // Hides the back button once the overview is the initial mode (only
    // where a local player exists to ask), and on the owner's peer sets the
    // status line. No user-id sync: the overview shows no name sign.
    void Update() override;

  private:
    void ActivateOverviewCamera();
};

}  // namespace Velmara3D::Modes::OverviewMode
