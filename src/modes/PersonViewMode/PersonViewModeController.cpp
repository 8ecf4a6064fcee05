// SPDX-License-Identifier: MIT
#include "src/modes/PersonViewMode/PersonViewModeController.h"

#include <nlohmann/json.hpp>

#include "engine/character/CharacterLocomotionHandler.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "src/app/CameraActivationManager.h"
#include "src/input/ProxyInputSystem.h"
#include "src/modes/ModesManager.h"
#include "src/modes/PersonViewMode/PersonViewModeCentralInteraction.h"
#include "src/modes/PoseJson.h"
#include "src/ui/widgets/StatusBar.h"
#include "src/world/minimap/MapManager.h"

namespace Velmara3D::Modes::PersonViewMode {
namespace {

using Json = nlohmann::ordered_json;
using Modes::ReadRotation;
using Modes::ReadVector;
using Modes::RotationJson;
using Modes::VectorJson;


}  // namespace

// Runs the walking person's mode, with most of the work on the owner's copy. Start splits the
// cases: the owner's copy gets a map marker and input, while other copies lose their locomotion
// components, so code that needs the body must cope with its absence. Each frame Update calls
// SyncUserInfoStep on every copy, then on the owner's sets the prompt canvas, camera, physics hold
// and marker. SetInput stores the flag that, together with isCurrentMode, decides that hold.
// Position, rotation and perspective travel as JSON between SerializeModeState and
// DeserializeModeState.
bool PersonViewModeController::IsThirdPersonView() const {
    auto* camera = cameraController.get();
    // Without a camera rig the answer is third person, so SerializeModeState writes `view` as true
    // for such a copy.
    return !camera || !camera->firstPerson();
}

void PersonViewModeController::SetThirdPersonView(bool thirdPersonView) {
    // The camera takes a first-person flag, hence the negation; without a rig the request is
    // dropped.
    if (auto* camera = cameraController.get()) camera->SetPerspective(!thirdPersonView, false);
}

// Null once the locomotion component is destroyed, so callers check the result and should not keep
// it across frames.
engine::Transform* PersonViewModeController::BodyTransform() const {
    auto* body = characterLocomotion.get();
    return body ? &body->transform() : nullptr;
}

// `hit` is written only on success: after a miss, or without a body or physics world, it keeps the
// caller's old value. PersonBoxCast clears it first.
bool PersonViewModeController::PersonRayCast(float maxDistance, engine::physics::LayerMask rayMask,
                                             engine::physics::RaycastHit& hit) const {
    auto* body = characterLocomotion.get();
    engine::physics::PhysicsWorld* world = body ? engine::physics::PhysicsWorld::Of(body->object()) : nullptr;
    if (!world) return false;
    engine::Vector3 direction = body->LookDirection();
    const float length = direction.Magnitude();
    // A look direction of almost no length becomes the zero vector, which avoids dividing by a
    // number near zero.
    direction = length > kMinLookDirectionLength ? direction / length : engine::Vector3{};
    std::optional<engine::physics::RaycastHit> found = world->Raycast(body->LookPosition(), direction, maxDistance, rayMask);
    if (!found) return false;
    hit = *found;
    return true;
}

bool PersonViewModeController::PersonBoxCast(engine::Vector3 halfExtents, engine::Quaternion orientation,
                                             float maxDistance, engine::physics::LayerMask rayMask,
                                             engine::physics::RaycastHit& hit) const {
    hit = {};
    auto* body = characterLocomotion.get();
    engine::physics::PhysicsWorld* world = body ? engine::physics::PhysicsWorld::Of(body->object()) : nullptr;
    if (!world) return false;
    // Triggers are ignored here, so a trigger volume does not block the box.
    std::optional<engine::physics::RaycastHit> found =
        world->BoxCast(body->LookPosition(), halfExtents, body->LookDirection(), orientation, maxDistance,
                       engine::physics::QueryFilter(rayMask, engine::physics::QueryTriggerInteraction::Ignore));
    if (!found) return false;
    hit = *found;
    return true;
}

void PersonViewModeController::Start() {
    ModeStart();
    auto* body = characterLocomotion.get();
    // Taken while the locomotion component still exists; the branch for other copies destroys it
    // further down.
    _playerRigidBody = engine::Ref<engine::physics::Rigidbody>(body ? body->body() : nullptr);
    if (isOwned()) {
        if (auto* map = World::MapManager::Instance) {
            // The index means something only to the map that issued it, so that map is kept beside
            // it and Update and OnDestroy do not ask for Instance again.
            _miniMapSignIndex = map->CreateMapObject(miniMapSignTemplate);
            _miniMapRegistry = engine::Ref<World::MapManager>(map);
        }
        // The character walks on what the input layer lets through.
        if (body)
            if (auto* handler = body->GetComponent<engine::character::CharacterLocomotionHandler>())
                if (auto* input = InputManagement::InputSystem::ProxyInputSystem::Instance) handler->input = input;
        SetStatusLine();
        return;
    }
    engine::Log::Info("[PersonViewModeController.Start] isOwned is false, Destroy components...");
    if (body) {
        // The handler is found through the body, so it goes first. Once the body's component is
        // destroyed too, BodyTransform returns null on this copy.
        if (auto* handler = body->GetComponent<engine::character::CharacterLocomotionHandler>()) runtime().Destroy(handler);
        runtime().Destroy(body);
    }
    if (engine::Object* preview = playerPreviewCamera.get()) preview->SetActive(false);
}

void PersonViewModeController::Update() {
    SyncUserInfoStep();
    if (!isOwned()) return;
    if (auto* probe = centralInteraction.get())
        if (auto* canvas = probe->mainCanvas.get()) {
            ModesManager* stack = modesManager.get();
            Mode* current = stack ? stack->CurrentMode() : nullptr;
            // Under a child mode the prompt canvas stays up only if that child sets
            // useParentRaycastPrompt; otherwise it is hidden until this mode is current again.
            canvas->object().SetActive(isCurrentMode || (current && current->useParentRaycastPrompt));
        }
    // The rig is switched on each frame while the mode is active, so a hidden rig comes back by
    // itself. The camera is activated only when another one is current, which avoids a repeated
    // activation every frame.
    if (isActive)
        if (auto* rig = cameraController.get()) {
            rig->object().SetActive(true);
            auto* cameras = CameraManagements::CameraActivationManager::Instance;
            if (cameras && rig->camera() && cameras->CurrentCamera() != rig->camera()) cameras->ActivateCamera(rig->camera());
        }
    // Held while a child mode is current, unless that child walks the person
    // (it asked for this mode's input).
    if (auto* rb = _playerRigidBody.get()) {
        const bool held = !isCurrentMode && !_inputEnabled;
        // Compared first, so the rigid body is switched only when the answer changes: a child mode
        // with input off makes it kinematic once, and SetInput(true) or this mode's return frees
        // it at the next Update.
        if (rb->isKinematic() != held) rb->SetKinematic(held);
    }
    // The marker follows the body's position and its yaw only; it keeps its last data when the
    // body is gone.
    if (auto* map = _miniMapRegistry.get())
        if (engine::Transform* body = BodyTransform())
            map->ProvideObjectData(_miniMapSignIndex,
                                   World::PlayerSignMiniMapElementData{body->position(), body->eulerAngles().y, {}});
}

void PersonViewModeController::OnDestroy() {
    if (_miniMapSignIndex < 0) return;  // a copy that made no marker removes none
    if (auto* map = _miniMapRegistry.get()) map->DestroyMapObject(_miniMapSignIndex);
    // Marks the marker as removed, so a second call returns at the top.
    _miniMapSignIndex = -1;
}

void PersonViewModeController::OnModeInitializedAsLocalPlayer(const ModeParameter&) {
    // The owner's camera rig and canvas are built hidden, so that no other peer ever shows them.
    if (engine::Object* own = nonPlayerObject.get()) own->SetActive(true);
    // The camera is activated here already, so the owner's view does not wait for the first
    // Update.
    if (auto* rig = cameraController.get()) {
        rig->object().SetActive(true);
        auto* cameras = CameraManagements::CameraActivationManager::Instance;
        if (cameras && rig->camera()) cameras->ActivateCamera(rig->camera());
    }
}

void PersonViewModeController::OnReactivate() {
    if (auto* rig = cameraController.get()) {
        rig->object().SetActive(true);
        if (engine::Object* first = rig->object().GetChild(0)) first->SetActive(true);
        // Applies the perspective the camera already has: the negated third-person answer is its
        // own first-person flag. The camera itself is activated by Update while the mode is
        // active.
        rig->SetPerspective(!IsThirdPersonView(), true);
    }
    SetStatusLine();
}

// Sets walking and interaction input together: the input layer's proxy and this mode's interaction
// proxy. The flag is stored even if neither proxy exists, because Update reads it to decide
// whether the body is held while a child mode is current.
void PersonViewModeController::SetInput(bool enabled) {
    _inputEnabled = enabled;
    if (auto* input = InputManagement::InputSystem::ProxyInputSystem::Instance)
        if (auto* proxy = input->inputProxy.get()) proxy->isInputEnabled = enabled;
    if (auto* proxy = interactionProxy.get()) proxy->isInputEnabled = enabled;
}

void PersonViewModeController::SetStatusLine() const {
    // Other players' person views start on this peer too; the status line is this user's.
    if (!isOwned()) return;
    if (auto* status = UI::Basic::StatusBar::instance) status->constantStatusText = kPersonViewStatusText;
}

// The active model is asked first, because copies on other peers lose their body in Start. With
// neither model nor body, the sign's place is `shift` from the world's origin.
engine::Vector3 PersonViewModeController::PlayerSignWorldSpaceLocation() const {
    auto* models = modelManager.get();
    engine::Object* model = models ? models->activeModel() : nullptr;
    if (model) return model->transform().position() + shift;
    engine::Transform* body = BodyTransform();
    return (body ? body->position() : engine::Vector3{}) + shift;
}

// Writes `position` and `rotation` in the text forms of VectorJson and RotationJson, and `view` as
// true for third person. A copy without a body writes the zero position and the identity rotation.
// The keys must match those DeserializeModeState reads.
std::optional<std::string> PersonViewModeController::SerializeModeState() {
    engine::Transform* body = BodyTransform();
    Json state;
    state["position"] = VectorJson(body ? body->position() : engine::Vector3{});
    state["rotation"] = RotationJson(body ? body->rotation() : engine::Quaternion::Identity());
    state["view"] = IsThirdPersonView();
    return state.dump(2);
}

// Each field is applied as soon as it is read, so an error keeps what came before it: with a good
// `view` and `position` but an unreadable `rotation`, the perspective and place change and the old
// rotation stays.
void PersonViewModeController::DeserializeModeState(const std::optional<std::string>& text) {
    try {
        // An absent state takes the same way out as malformed text: it is caught below and logged,
        // and nothing is changed.
        if (!text) throw std::invalid_argument("no state");
        Json state = Json::parse(*text);
        // at() throws for a missing key, and get<bool>() for a value of another type; both end in
        // the catch below.
        SetThirdPersonView(state.at("view").get<bool>());
        auto* body = characterLocomotion.get();
        engine::Transform* t = BodyTransform();
        const engine::Vector3 position = ReadVector(state.at("position").get<std::string>());
        // The body takes position and rotation in one call, so the present rotation goes along
        // with the new position. `t` belongs to the same body and cannot be null in this branch.
        if (body)
            body->SetPositionAndRotation(position, t->rotation());
        else if (t)
            t->SetPosition(position);
        const engine::Quaternion rotation = ReadRotation(state.at("rotation").get<std::string>());
        // Now the other half: the rotation is new and the position is read back from the
        // transform.
        if (body)
            body->SetPositionAndRotation(t->position(), rotation);
        else if (t)
            t->SetRotation(rotation);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[PersonViewModeController.DeserializeModeState] 反序列化失败: ") + e.what());
    }
}

}  // namespace Velmara3D::Modes::PersonViewMode
