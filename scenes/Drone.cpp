// SPDX-License-Identifier: MIT
#include "scenes/Drone.h"

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/LoadAudioClip.h"
#include "engine/character/CharacterLimits.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/Camera.h"
#include "engine/replication/BodySync.h"
#include "engine/replication/NetworkIdentity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/DroneFlightScreen.h"
#include "scenes/DroneModel.h"
#include "scenes/MiniMap.h"
#include "src/app/IngameCamera.h"
#include "src/drone/DroneAdvancedController.h"
#include "src/drone/DroneController.h"
#include "src/drone/DroneFlight.h"
#include "src/drone/DroneLights.h"
#include "src/drone/Gimbal.h"
#include "src/drone/Rotor.h"
#include "src/drone/ui/FollowCamera.h"
#include "src/drone/ui/RotorSound.h"
#include "src/modes/DroneMode/DronePreparationModeController.h"
#include "src/modes/DroneMode/DroneSettingsFunctionWindow.h"
#include "src/modes/DroneMode/DroneSimulationModeController.h"
#include "src/modes/ModeEntryFunctionWindow.h"
#include "src/ui/InterfaceTemplates.h"
#include "src/ui/localization/LocalizedText.h"

namespace Velmara3D::Scenes {
namespace {

using engine::Color;
using engine::Object;
using engine::Vector3;
using engine::ui::Place;
namespace drone = Tolvik::VavodIdudazore;

// Each of these ids is used twice, by a function unit that opens the window and by
// RegisterDroneModeTemplates, which registers it; the two uses have to agree.
constexpr const char* kDroneEntryWindow = "ModeEntryWindow.Drone";
constexpr const char* kDroneModesWindow = "ModeEntryWindow.DroneFlight";
constexpr const char* kPreparationModesWindow = "ModeEntryWindow.DronePreparation";
// Where the preview's drone body sits above the ground (the body box reaches 0.05 m below its centre).
constexpr float kPreviewLift = 0.06f;
// Above the world, below the interface hub.
constexpr int kPreparationCanvasSortingOrder = 5;

// Makes one entry of a function group. The button name may be left out, as the entries for the
// mode windows do.
std::shared_ptr<UI::FunctionUnit> Unit(const char* icon, const char* name, const char* window, Object& target,
                                       const char* buttonName = "") {
    auto unit = std::make_shared<UI::FunctionUnit>();
    unit->icon = icon;
    unit->functionName = name;
    unit->functionWindow = window;
    unit->controlTarget = &target;
    unit->buttonName = buttonName;
    return unit;
}

// Places a button by its bottom centre, x units from the panel's middle and 14 above its lower
// edge. With the offsets -82 and 82 and a width of 150 the pair covers -157 to -7 and 7 to 157,
// which leaves a gap of 14 and fits the 380 wide panel.
engine::ui::Button* PanelButton(Object& parent, const char* name, const char* textId, float x, Color colour) {
    Object* o = engine::ui::CreateUIObject(name, &parent);
    Place(o, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {150, 40}, {x, 14});
    o->AddComponent<engine::ui::Image>()->color = colour;
    auto* button = o->AddComponent<engine::ui::Button>();
    Object* label = engine::ui::CreateUIObject("Label", o);
    engine::ui::GetRectTransform(label)->Stretch();
    auto* text = label->AddComponent<engine::ui::Text>();
    text->fontSize = 18;
    // The label fills the button, so it must not take pointer hits away from the image under it.
    text->raycastTarget = false;
    label->AddComponent<UI::Basic::Localization::LocalizedText>()->text = textId;
    return button;
}

// ---- preparation mode

void PreparationPanel(Object& own, drone::DronePreparationModeController& mode) {
    Object* canvasObject = engine::ui::CreateUIObject("PreparationCanvas", &own);
    canvasObject->AddComponent<engine::ui::Canvas>()->SetSortingOrder(kPreparationCanvasSortingOrder);
    UI::ScaleWithScreen(*canvasObject);
    Object* panel = engine::ui::CreateUIObject("Panel", canvasObject);
    Place(panel, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {380, 110}, {0, 90});
    panel->AddComponent<engine::ui::Image>()->color = {0.05f, 0.06f, 0.08f, 0.75f};
    Object* result = engine::ui::CreateUIObject("Result", panel);
    // Measured from the panel's bottom, the line covers 104 down to 64 and the buttons reach up to
    // 54, so 10 units stay free between them. A taller line or button needs a taller panel.
    Place(result, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {360, 40}, {0, -6});
    auto* text = result->AddComponent<engine::ui::Text>();
    text->fontSize = 20;
    text->raycastTarget = false;
    auto* localized = result->AddComponent<UI::Basic::Localization::LocalizedText>();
    // The text for verdict 0 stands here until the mode writes another one through resultText.
    localized->text = drone::TakeOffVerdictText(0);
    mode.resultText = localized;
    // The click handlers keep this reference by value and test it on each click, so a click that
    // arrives after the mode is gone does nothing.
    engine::Ref<drone::DronePreparationModeController> ref(&mode);
    auto* submit = PanelButton(*panel, "Submit", "mode-drone-confirm", -82, {0.2f, 0.62f, 0.35f, 1});
    submit->onClick.AddListener([ref] {
        if (ref) ref->Submit();
    });
    // Starts disabled: the mode gets the button as allowButton and has to enable it before a spot
    // can be confirmed. Cancel stays usable throughout.
    submit->SetInteractable(false);
    mode.allowButton = submit;
    PanelButton(*panel, "Cancel", "mode-drone-cancel", 82, {0.45f, 0.47f, 0.52f, 1})->onClick.AddListener([ref] {
        if (ref) ref->Quit();
    });
}

// Builder behind kDronePreparationModeTemplate. It sets the probe's numbers and looks first,
// checks them, then builds the preview and the panel under an inactive child.
void BuildPreparation(Object& root) {
    root.AddComponent<engine::net::NetworkIdentity>();
    auto* mode = root.AddComponent<drone::DronePreparationModeController>();
    mode->modeId = drone::kDronePreparationModeId;
    mode->modeDisplayName = "mode-drone-preparation";
    // Above the walking person: its body, view and input stay, so the user looks around for a spot.
    mode->isDependentToParent = true;
    mode->useParentCamera = true;
    mode->requireParentInput = true;
    auto* proxy = root.AddComponent<InputManagement::InputSystem::InputProxy>();
    proxy->interactionType = InputManagement::InputSystem::InteractionType::Game;
    mode->inputProxy = proxy;
    // The probes see the site, not people: a person beside the spot is no obstacle.
    mode->layerMask =
        engine::physics::kDefaultRaycastLayers & ~engine::physics::LayerBit(engine::character::kCharacterLayer);
    // The user points at a spot up to 6 m ahead; nearer than 1.8 m along the ray (about 0.8 m
    // from the person's feet) the rotors would reach the person.
    mode->maxRayDistance = 6;
    mode->minRayDistance = 1.8f;
    // These are half sizes: 0.25 m to each side makes the half-metre footprint. Divided by the
    // verticalSteps of 0.25 that gives two rays along each side, so a change to one value changes
    // the number of rays.
    mode->droneExtent = {0.25f, 0.06f, 0.25f};
    mode->droneTakeOffSafeRadius = 0.5f;
    mode->horizontalSteps = 30;
    mode->upperSafeDistance = 3;
    // Four footprint rays (a 2 x 2 grid over the drone's half metre), so a step under it shows.
    mode->verticalSteps = 0.25f;
    mode->normalMaterial.color = {0.3f, 0.85f, 1, 0.45f};
    mode->normalMaterial.emissiveColor = {0.05f, 0.2f, 0.3f, 1};
    mode->errorMaterial.color = {1, 0.3f, 0.25f, 0.45f};
    mode->errorMaterial.emissiveColor = {0.3f, 0.05f, 0.05f, 1};
    mode->normalColor = {0.55f, 1, 0.6f, 1};
    mode->errorColor = {1, 0.55f, 0.5f, 1};
    // Must follow the settings above, because it looks at the values they leave. A bad value is
    // only logged by name, and the mode is still built.
    if (auto bad = mode->InvalidSetting())
        engine::Log::Error("[Drone] The preparation mode's setting " + *bad + " must be positive.");

    Object* own = Object::Create("OwnerOnly", &root);
    own->SetActive(false);
    mode->nonPlayerObject = own;
    // The preview model and "RealDrone" are both children of this centre, so moving or turning it
    // carries the two together.
    Object* centre = Object::Create("DronePreview", own);
    mode->droneTransformCenter = centre;
    Object* preview = Object::Create("Model", centre);
    // The body box reaches 0.05 m below its centre, so a lift of 0.06 leaves 0.01 m between the
    // preview and the ground.
    preview->transform().SetLocalPosition({0, kPreviewLift, 0});
    DroneModel model = BuildDroneModel(*preview);
    // The mode is given every mesh of the preview, so that a change of look can reach the whole
    // drone and not just one part.
    for (auto* mesh : model.meshes) mode->droneMeshes.emplace_back(mesh);
    // Only the model is hidden; its parent stays as it is, so the centre can be placed before
    // anything is shown.
    preview->SetActive(false);
    mode->droneModel = preview;
    // An empty object with the same lift as the preview. It holds the pose of the drone's body
    // without drawing anything, and it stays active while the model is hidden.
    Object* real = Object::Create("RealDrone", centre);
    real->transform().SetLocalPosition({0, kPreviewLift, 0});
    mode->realDroneTransform = real;
    PreparationPanel(*own, *mode);

    auto group = std::make_shared<UI::FunctionGroup>();
    group->relatedMode = engine::Ref<engine::Component>(mode);
    group->groupName = "mode-drone-preparation";
    group->groupId = "drone-preparation";
    group->functions.push_back(Unit("icons/modes.png", "fw-modes", kPreparationModesWindow, root));
    mode->modeFunctionGroup = group;
}

// ---- simulation mode

void AttachModel(const drone::DroneFlightParts& parts, Object& droneObject) {
    // Dresses the flight parts in the visible model. The flight's own rotor objects and camera
    // head are handed to BuildDroneModel, and the drawn pieces it returns are then wired back to
    // the rotors, lights and camera.
    Object* rotorObjects[4] = {};
    // A missing rotor becomes a null entry instead of closing the gap, so index i means the same
    // rotor here and in the model's hub, blades and disc.
    for (int i = 0; i < 4; ++i) rotorObjects[i] = parts.rotors[i] ? &parts.rotors[i]->object() : nullptr;
    Object* head = parts.gimbal ? parts.gimbal->mainPart.get() : nullptr;
    // The camera head hangs just under the nose, above the body's lowest point.
    if (head && head->parent()) head->parent()->transform().SetLocalPosition({0, -0.035f, 0.075f});
    DroneModel model = BuildDroneModel(droneObject, rotorObjects, head);
    for (int i = 0; i < 4; ++i) {
        drone::Rotor* rotor = parts.rotors[i];
        if (!rotor) continue;
        rotor->rotor = model.hub[i];
        rotor->mainModel = model.blades[i];
        rotor->rotatingModel = model.disc[i];
        // All four rotors get the same upward axis, for the turning part and for its shadow alike.
        rotor->rotorDir = {0, 1, 0};
        rotor->shadowDir = {0, 1, 0};
    }
    if (drone::DroneLights* lights = parts.lights) {
        lights->lightLF = {model.light[0]};
        lights->lightRF = {model.light[1]};
        // The model does not number its lights in the order of these fields: RB takes index 3 and
        // LB index 2. Putting the indices in sequence would exchange the two.
        lights->lightRB = {model.light[3]};
        lights->lightLB = {model.light[2]};
    }
    // The drone camera looks along the head's lens.
    Object* cameraObject = Object::Create("DroneCamera", model.head);
    // The camera is a child of the head, so it turns with it, and it sits 0.03 m forward of the
    // head's centre.
    cameraObject->transform().SetLocalPosition({0, 0, 0.03f});
    auto* camera = cameraObject->AddComponent<engine::render::Camera>();
    // The propellers pass within 0.2 m of the lens; nearer than this nothing is drawn.
    camera->nearClipPlane = 0.3f;
    camera->farClipPlane = 2000;
    cameraObject->AddComponent<CameraManagements::IngameCamera>();
    cameraObject->SetActive(false);  // until the owner makes it current
    // BuildSimulation reads the camera back from here. Without the advanced controller it is not
    // passed on, and the mode lists the external camera only.
    if (parts.advanced) parts.advanced->droneCamera = camera;
}

void MotorSound(const drone::DroneFlightParts& parts, Object& droneObject) {
    auto* audio = droneObject.AddComponent<engine::audio::AudioSource>();
    // A clip that cannot be loaded costs a warning and the sound; the source and RotorSound are
    // added all the same, so the drone still flies.
    if (auto loaded = engine::audio::LoadAudioClip(engine::Application::AssetPath("sounds/rotor_hum.wav")))
        audio->clip = loaded.clip;
    else
        engine::Log::Warning("[Drone] The rotor sound could not be read.");
    audio->loop = true;
    audio->playOnAwake = true;
    // The loop starts playing at once but at volume 0, so nothing is heard until RotorSound sets a
    // level from its curve.
    audio->volume = 0;
    auto* sound = droneObject.AddComponent<drone::RotorSound>();
    for (int i = 0; i < 4; ++i) sound->rotors[static_cast<size_t>(i)] = parts.rotors[i];
    // Quiet and low at rest, louder and higher with power; hover (about 0.6) sits in the middle.
    sound->motorVolumeCurve = engine::AnimationCurve({{0, 0.05f, 0, 0}, {0.6f, 0.45f, 0, 0}, {1, 0.7f, 0, 0}});
    // At hover power the pitch is 1, which plays the clip at its recorded speed; it falls to 0.6
    // at rest and rises to 1.3 at full power.
    sound->motorPitchCurve = engine::AnimationCurve({{0, 0.6f, 0, 0}, {0.6f, 1, 0, 0}, {1, 1.3f, 0, 0}});
}

// Builder behind kDroneSimulationModeTemplate. The drone is a child of the networked root and
// exists on every peer, while the external camera and the flight screen are kept under the
// inactive owner's child.
void BuildSimulation(Object& root) {
    root.AddComponent<engine::net::NetworkIdentity>();
    auto* mode = root.AddComponent<drone::DroneSimulationModeController>();
    mode->modeId = drone::kDroneSimulationModeId;
    mode->modeDisplayName = "mode-drone-simulation";
    // The person stays, holding the remote control, but the drone has the view and the input.
    mode->isDependentToParent = true;
    mode->miniMapSignTemplate = kMiniMapPlayerSignTemplate;  // the arrow the person has too

    Object* droneObject = Object::Create("Drone", &root);
    // Gains, limits, battery and the site's fence; refused values are logged and keep their defaults.
    const drone::DroneTuning tuning = drone::LoadDroneTuningAsset();
    // The returned parts are plain links to what was added to the drone object. The later steps
    // test the controllers before following them, so a part that is missing leaves its feature
    // out.
    drone::DroneFlightParts parts = drone::AddDroneFlight(*droneObject, tuning);
    auto* proxy = droneObject->AddComponent<InputManagement::InputSystem::InputProxy>();
    proxy->interactionType = InputManagement::InputSystem::InteractionType::Game;
    // The same proxy goes to the flight controller, the mode and the flight screen, so they share
    // one source of input; separate proxies would have to be switched together.
    if (parts.controller) parts.controller->inputProxy = proxy;
    mode->mainController = parts.controller;
    mode->advancedController = parts.advanced;
    mode->inputProxy = proxy;
    // Has to run before the next step, because it creates the drone camera and stores it in the
    // advanced controller.
    AttachModel(parts, *droneObject);
    if (parts.advanced && parts.advanced->droneCamera) {
        mode->droneCamera = parts.advanced->droneCamera;
        mode->cameras.emplace_back(parts.advanced->droneCamera.get());
    }
    MotorSound(parts, *droneObject);
    // Other peers see the drone fly: the owner's whole pose, sampled and played back.
    droneObject->AddComponent<engine::net::BodySync>()->fullRotation = true;

    Object* own = Object::Create("OwnerOnly", &root);
    own->SetActive(false);
    mode->nonPlayerObject = own;
    Object* chase = Object::Create("ExternalCamera", own);
    auto* camera = chase->AddComponent<engine::render::Camera>();
    camera->nearClipPlane = 0.05f;
    camera->farClipPlane = 2000;
    chase->AddComponent<CameraManagements::IngameCamera>();
    auto* follow = chase->AddComponent<drone::FollowCamera>();
    // The camera follows the drone object itself, not the camera head, so turning the gimbal does
    // not swing the outside view.
    follow->followTransform = droneObject;
    follow->advancedController = parts.advanced;
    follow->distance = 2.5f;
    follow->smoothTime = 0.2f;
    // Off from the start, like the drone camera, so that neither draws before it is made current.
    chase->SetActive(false);
    mode->externalCamera = camera;
    // The drone camera, if there is one, was entered earlier, so it comes first in the list and
    // the external camera second.
    mode->cameras.emplace_back(camera);
    // Built after AttachModel, so the parts it receives already lead to the finished drone camera.
    mode->droneAppUI = BuildFlightScreen(*own, parts, proxy);

    auto group = std::make_shared<UI::FunctionGroup>();
    group->relatedMode = engine::Ref<engine::Component>(mode);
    group->groupName = "mode-drone-simulation";
    group->groupId = "drone-simulation";
    group->functions.push_back(Unit("icons/drone.png", "fw-drone-settings", drone::kDroneSettingsWindowTemplate, root,
                                    "DroneSettingsButton"));
    group->functions.push_back(Unit("icons/modes.png", "fw-modes", kDroneModesWindow, root));
    mode->modeFunctionGroup = group;
}

}  // namespace

// The window ids and mode templates registered here are named only by string in the builders
// above, so registration has to come before the first mode is created.
void RegisterDroneModeTemplates(engine::Runtime& rt) {
    drone::RegisterDroneSettingsWindowTemplate(rt);
    // The entry window offers the preparation mode alone; no window registered here leads straight
    // to the simulation mode.
    Modes::RegisterModeEntryWindowTemplate(rt, kDroneEntryWindow,
                                           {{drone::kDronePreparationModeId, "mode-drone-preparation"}});
    Modes::RegisterModeEntryWindowTemplate(rt, kPreparationModesWindow, {{"", "mode-go-back"}});
    Modes::RegisterModeEntryWindowTemplate(rt, kDroneModesWindow, {{"", "mode-go-back"}});
    rt.RegisterTemplate(kDronePreparationModeTemplate, BuildPreparation);
    rt.RegisterTemplate(kDroneSimulationModeTemplate, BuildSimulation);
}

// Both modes are listed although only preparation can be picked from a window, so that the
// simulation's id also resolves to a template. Each id must equal the modeId its builder sets.
void AddDroneModes(Modes::ModesManager& modes) {
    modes.modeTemplates.push_back({drone::kDronePreparationModeId, kDronePreparationModeTemplate});
    modes.modeTemplates.push_back({drone::kDroneSimulationModeId, kDroneSimulationModeTemplate});
}

// Both modes carry a network identity on their root, so each template is made known to the network
// manager as well as to the runtime.
void RegisterDroneModeSpawnables(engine::net::NetworkManager& net) {
    net.RegisterSpawnable(kDronePreparationModeTemplate);
    net.RegisterSpawnable(kDroneSimulationModeTemplate);
}

// The target here is the person view, not a mode's root as in the units above, because this button
// is used before a drone mode exists.
std::shared_ptr<UI::FunctionUnit> DroneFunctionUnit(engine::Object& personView) {
    return Unit("icons/drone.png", "mode-drone", kDroneEntryWindow, personView, "DroneButton");
}

}  // namespace Velmara3D::Scenes
