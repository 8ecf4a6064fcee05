// SPDX-License-Identifier: MIT
#include "scenes/AutomationHooks.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/automation/ScriptHooks.h"
#include "engine/core/Runtime.h"
#include "engine/replication/NetworkIdentity.h"
#include "scenes/SiteProps.h"
#include "src/modes/Props/DoorStateController.h"
#include "src/modes/Mode.h"
#include "src/modes/ModesManager.h"
#include "src/modes/PersonViewMode/PersonViewModeController.h"
#include "src/multiplayer/MultiplayerManager.h"
#include "src/multiplayer/NetworkModeName.h"

namespace Velmara3D::Scenes {
namespace {

using engine::automation::NetworkModeRequest;
using engine::automation::NetworkModeStatus;
using engine::automation::ScriptHooks;
using Multiplayer::MultiplayerManager;
using Multiplayer::NetworkMode;

// Keeps two cases apart: nullopt means there is no mode manager to ask, while an empty string
// means the manager exists but no mode is current.
std::optional<std::string> CurrentModeId() {
    Modes::ModesManager* modes = Modes::ModesManager::Instance();
    if (!modes) return std::nullopt;
    const Modes::Mode* current = modes->CurrentMode();
    return current ? current->modeId : std::string();
}

// True means that the switch was requested, not that the mode is now current; CurrentModeId tells
// that. `why` is written on failure only and must not be null.
bool EnterMode(const std::string& modeId, std::string* why) {
    Modes::ModesManager* modes = Modes::ModesManager::Instance();
    if (!modes) {
        *why = "there is no local player to enter \"" + modeId + "\"";
        return false;
    }
    const auto& templates = modes->modeTemplates;
    // The id is checked against the player's own templates first, so that an unknown mode gives
    // the script a reason instead of going on to GotoMode.
    if (std::none_of(templates.begin(), templates.end(),
                     [&](const auto& t) { return t.modeId == modeId; })) {
        *why = "the local player has no mode \"" + modeId + "\"";
        return false;
    }
    modes->GotoMode(modeId);
    return true;
}

// The owner's person view (on the local player's path) with a camera rig.
Modes::PersonViewMode::PersonViewModeController* Person(std::string* why) {
    Modes::ModesManager* modes = Modes::ModesManager::Instance();
    // Walks from the current mode up through its parents, so the person view is also found while
    // another mode is stacked on it. One that lacks its camera rig or its locomotion is passed
    // over, which lets callers use both without checking.
    for (Modes::Mode* mode = modes ? modes->CurrentMode() : nullptr; mode; mode = mode->parentMode.get())
        if (auto* person = dynamic_cast<Modes::PersonViewMode::PersonViewModeController*>(mode))
            if (person->cameraController && person->characterLocomotion) return person;
    *why = modes ? "the local player is not in the person view" : "there is no local player to turn";
    return nullptr;
}

// Angles are in degrees, as LookAt passes them to the same rig call. Person has already written
// the reason when it returns null.
bool Look(float yaw, float pitch, std::string* why) {
    auto* person = Person(why);
    if (person) person->cameraController->SetYawPitch(yaw, pitch);
    return person != nullptr;
}

// Yaw about +y from +z towards +x, pitch down positive: from the camera in
// first-person view, from the person's eyes in third-person view (the camera
// then looks over the person at the point).
bool LookAt(engine::Vector3 target, std::string* why) {
    auto* person = Person(why);
    if (!person) return false;
    auto* rig = person->cameraController.get();
    const auto& body = *person->characterLocomotion;
    // The origin has to match the view: the rig's own position in first person, else the body's
    // position raised by its eye height.
    const engine::Vector3 eyes = rig->firstPerson() ? rig->LookPosition()
                                                    : body.transform().position() + engine::Vector3::Up() * body.eyeHeight;
    const engine::Vector3 d = target - eyes;
    // Horizontal distance, the base of the pitch triangle. For d = (3, -5, 4) it is 5, which gives
    // a yaw of about 36.9 degrees and a pitch of 45, looking down.
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    // Both parts must be tiny before the call is refused. A point straight overhead has no
    // horizontal distance but still a valid pitch of -90; its yaw then comes out as 0.
    if (flat < 1e-4f && std::fabs(d.y) < 1e-4f) {
        *why = "the point to look at is where the eyes are";
        return false;
    }
    // Degrees per radian, since atan2 answers in radians.
    constexpr float kDegrees = 57.29578f;
    rig->SetYawPitch(std::atan2(d.x, d.z) * kDegrees, -std::atan2(d.y, flat) * kDegrees);
    return true;
}

// The site door whose networked object has the scene id of `doorId` (the
// same on every peer), inactive ones included.
std::optional<engine::automation::DoorReading> ReadDoor(engine::Runtime& rt, const std::string& doorId) {
    // Doors are matched by the id derived from the name, so the reading does not depend on object
    // names or on the search order.
    const uint64_t sceneId = SiteToggleSceneId(doorId);
    for (DoorStateController* door : rt.FindObjectsOfType<DoorStateController>(true)) {
        const auto* identity = door->object().GetComponent<engine::net::NetworkIdentity>();
        // A door without a network identity cannot be matched and is skipped; the first match ends
        // the search.
        if (!identity || identity->sceneId != sceneId) continue;
        engine::automation::DoorReading reading{*door->isOn, {}};
        for (const auto& leaf : door->doors) {
            const engine::Object* o = leaf.get();
            // A missing leaf still adds an entry, the identity rotation, so that index i in the
            // reading stays leaf i of the door.
            reading.leaves.push_back(o ? o->transform().localRotation() : engine::Quaternion::Identity());
        }
        return reading;
    }
    return std::nullopt;
}

// Maps a script's request to the mode the manager reports once it is reached; NetworkModeStatusOf
// compares against it. The single-player case shares the return after the switch, so every path
// yields a value.
NetworkMode TargetOf(NetworkModeRequest request) {
    switch (request) {
        case NetworkModeRequest::Host:
            return NetworkMode::MultiplayerHost;
        case NetworkModeRequest::Join:
            return NetworkMode::MultiplayerClient;
        case NetworkModeRequest::SinglePlayerHost:
            break;
    }
    return NetworkMode::SinglePlayerHost;
}

// Only Join uses `address`, and SinglePlayerHost ignores `port` too. True means that the start was
// called; a script learns the outcome by polling NetworkModeStatusOf.
bool StartNetworkMode(NetworkModeRequest request, const std::string& address, uint16_t port,
                      std::string* why) {
    MultiplayerManager* road = MultiplayerManager::Instance;
    if (!road) {
        *why = "this scene has no network modes";
        return false;
    }
    switch (request) {
        case NetworkModeRequest::SinglePlayerHost:
            road->StartSinglePlayerMode(false);
            break;
        case NetworkModeRequest::Host:
            road->StartPublicHostMode(port);
            break;
        case NetworkModeRequest::Join:
            road->StartMultiplayerMode(address, port);
            break;
    }
    return true;
}

// Compares the manager's present mode with the requested one and remembers nothing between calls.
// If the manager has gone, both flags are false and the text says why, so a waiting script does
// not take it for success.
NetworkModeStatus NetworkModeStatusOf(NetworkModeRequest request) {
    const MultiplayerManager* road = MultiplayerManager::Instance;
    if (!road) return {false, false, "no network mode (the scene has gone)"};
    return {road->inConnection, road->currentNetworkMode == TargetOf(request),
            Multiplayer::NetworkModeName(road->currentNetworkMode)};
}

}  // namespace

// Stores plain functions that hold no scene objects, so the hooks stay valid when the scene and
// its managers are replaced.
void InstallAutomationHooks() {
    ScriptHooks::currentModeId = CurrentModeId;
    ScriptHooks::enterMode = EnterMode;
    ScriptHooks::startNetworkMode = StartNetworkMode;
    ScriptHooks::networkModeStatus = NetworkModeStatusOf;
    ScriptHooks::look = Look;
    ScriptHooks::lookAt = LookAt;
    ScriptHooks::readDoor = ReadDoor;
}

}  // namespace Velmara3D::Scenes
