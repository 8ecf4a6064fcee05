// SPDX-License-Identifier: MIT
#pragma once
// The drone's four status lights. The owner's copy derives the state each
// frame (SevereError when crashed; else idle or flying, in the GPS or the
// attitude colour) and shares it (`lightState`, owner to server, range-checked
// there); every peer draws the pattern with the two blink curves, front pair
// and rear pair, into the renderers' emissive colour times `emission`.
// A NetworkBehaviour of the drone's networked object. Main thread only.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/replication/NetworkBehaviour.h"

namespace engine::render {
class MeshRenderer;
}

namespace Tolvik::VavodIdudazore {

class DroneController;
class DroneAdvancedController;

class DroneLights : public engine::net::NetworkBehaviour {
  public:
    enum class LightState { UsingGps = 0, AttiMode = 1, IdleGps = 2, IdleAtti = 3, SevereError = 4 };
    static constexpr int kLightStateCount = 5;

    static inline const engine::net::RemoteCall<LightState> kCmdSetLightState{
        "System.Void Tolvik.VavodIdudazore.DroneLights::CmdSetLightState(Tolvik.VavodIdudazore.DroneLights.LightState)",
        engine::net::CallKind::Command};

    DroneLights();

    using Renderers = std::vector<engine::Ref<engine::render::MeshRenderer>>;
    Renderers lightLF, lightRF, lightRB, lightLB;
    engine::Ref<DroneController> controller;
    engine::Ref<DroneAdvancedController> advancedController;
    float emission = 1;
    // The wire form is the enumeration's number as a variable-length integer.
    engine::net::SyncVar<LightState> lightState{LightState::IdleGps};
    float _time = 0;
    engine::AnimationCurve slowFlicking, doubleFlicking;

    // The owner's state for the current flight state.
    LightState DeriveState() const;
    // Front and rear colours for a state at time `time` (alpha 1); false for
    // a value outside the enumeration (nothing is drawn).
    bool Colors(LightState state, float time, engine::Color& front, engine::Color& rear) const;
    static bool ValidState(LightState state);
    // One frame (what Update does).
    void FrameStep(float dt);

    void Update() override;

  private:
    void ServerSetLightState(engine::net::NetworkConnection* sender, LightState state);
    bool sentOnce_ = false;
    LightState lastSent_ = LightState::IdleGps;
};

}  // namespace Tolvik::VavodIdudazore
