// SPDX-License-Identifier: MIT
#include "src/drone/DroneLights.h"

#include "engine/core/Runtime.h"

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/replication/NetworkIdentity.h"
#include "engine/replication/NetworkManager.h"
#include "src/drone/DroneAdvancedController.h"
#include "src/drone/DroneController.h"

namespace Tolvik::VavodIdudazore {

namespace {

const engine::Color kRed{1, 0, 0, 1};
const engine::Color kGreen{0, 1, 0, 1};
const engine::Color kYellow{1, 0.92156863f, 0.015686275f, 1};
// Painting black is how a light is switched off; the renderer itself stays enabled.
const engine::Color kOff{0, 0, 0, 1};

// Entries whose reference resolves to null are skipped, so a list may be empty or only partly
// hooked up.
void Paint(const DroneLights::Renderers& list, engine::Color c) {
    for (auto& r : list)
        if (auto* m = r.get()) m->SetEmissiveColor(c);
}

}  // namespace

DroneLights::DroneLights() {
    RegisterSync(lightState);
    RegisterCall(kCmdSetLightState, &DroneLights::ServerSetLightState);
}

// Relies on the states being numbered from 0 without gaps, so a new state must also raise
// kLightStateCount or the server will refuse it.
bool DroneLights::ValidState(LightState s) {
    const int v = static_cast<int>(s);
    return v >= 0 && v < kLightStateCount;
}

// A crash overrides everything else. Without a controller the drone counts as locked and not in
// attitude mode, which gives IdleGps. Only Attitude is tested, so GpsP shows the GPS colours.
DroneLights::LightState DroneLights::DeriveState() const {
    const auto* a = advancedController.get();
    if (a && a->isCrashed) return LightState::SevereError;
    const auto* c = controller.get();
    const bool locked = !c || c->aircraftState == DroneController::AircraftState::Locked;
    const bool atti = c && c->dronePositingMode == DronePositingMode::Attitude;
    if (atti) return locked ? LightState::IdleAtti : LightState::AttiMode;
    return locked ? LightState::IdleGps : LightState::UsingGps;
}

bool DroneLights::Colors(LightState state, float time, engine::Color& front, engine::Color& rear) const {
    // With the curves from AddDroneFlight, UsingGps at 0.25 s is green all round; at 0.75 s the
    // front is red and the rear dark.
    const bool slow = slowFlicking.Evaluate(time) > 0.5f;
    const bool dbl = doubleFlicking.Evaluate(time) > 0.5f;
    switch (state) {
        case LightState::UsingGps:
            front = slow ? kRed : kGreen;
            rear = slow ? kOff : kGreen;
            return true;
        case LightState::AttiMode:
            front = slow ? kRed : kYellow;
            rear = slow ? kOff : kYellow;
            return true;
        case LightState::IdleGps:
            front = kRed;
            rear = dbl ? kGreen : kOff;
            return true;
        case LightState::IdleAtti:
            front = kRed;
            rear = dbl ? kYellow : kOff;
            return true;
        case LightState::SevereError:
            front = kRed;
            rear = kRed;
            return true;
    }
    // The colours are left untouched here, so the caller must not use them after a false result.
    return false;
}

void DroneLights::Update() { FrameStep(static_cast<float>(runtime().time().deltaTime)); }

// A copy that is neither offline nor owned skips the first block and just draws the shared
// `lightState`.
void DroneLights::FrameStep(float dt) {
    const auto* id = identity();
    const bool offline = !id || !id->spawned();
    if (offline || isOwned()) {
        const LightState s = DeriveState();
        // Offline or on the server the value is written directly; a client that owns the drone has
        // to ask the server by command.
        if (offline || isServer()) {
            lightState = s;
        } else if (!sentOnce_ || s != lastSent_) {
            lightState = s;  // shown at once on the owner's copy
            // The state is recorded only after a successful send, so a failed one is tried again
            // next frame, while an unchanged state is not sent twice.
            if (SendCommand(kCmdSetLightState, s)) {
                sentOnce_ = true;
                lastSent_ = s;
            }
        }
    }
    engine::Color front, rear;
    if (Colors(*lightState, _time, front, rear)) {
        auto scaled = [this](engine::Color c) { return engine::Color{c.r * emission, c.g * emission, c.b * emission, c.a * emission}; };
        Paint(lightLF, scaled(front));
        Paint(lightRF, scaled(front));
        Paint(lightRB, scaled(rear));
        Paint(lightLB, scaled(rear));
    }
    // Each peer counts its own time from 0, so the blinks of two peers need not be in step.
    _time += dt;
}

// Runs on the server. A refused value leaves `lightState` as it was, and a null sender is logged
// as connection 0.
void DroneLights::ServerSetLightState(engine::net::NetworkConnection* sender, LightState state) {
    if (!ValidState(state)) {
        if (auto* m = identity() ? identity()->manager() : nullptr)
            m->LogPeerFault(sender, "[DroneLights] refused light state " + std::to_string(static_cast<int>(state)) +
                                        " from connection " + std::to_string(sender ? sender->connectionId() : 0) +
                                        ".");
        return;
    }
    lightState = state;
}

}  // namespace Tolvik::VavodIdudazore
