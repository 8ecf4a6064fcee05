// SPDX-License-Identifier: MIT
#include "scenes/PersonViewTemplate.h"
#include "scenes/Drone.h"
#include "scenes/MiniMap.h"
#include "scenes/Social.h"
#include "scenes/Stickers.h"

#include <memory>

#include "engine/character/CameraController.h"
#include "engine/character/CreateCharacter.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/replication/BodySync.h"
#include "engine/replication/NetworkIdentity.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/AvatarStudio.h"
#include "scenes/Avatars.h"
#include "src/app/IngameCamera.h"
#include "src/input/InputProxy.h"
#include "src/modes/ModeEntryFunctionWindow.h"
#include "src/modes/OrienteeringMode/OrienteeringModeController.h"
#include "src/modes/PersonViewMode/PersonViewModeCentralInteraction.h"
#include "src/modes/PersonViewMode/PersonViewModeController.h"
#include "src/modes/PersonViewMode/PersonViewSettingsFunctionWindow.h"
#include "src/modes/PersonViewMode/Teleport.h"
#include "src/ui/localization/LocalizedText.h"
#include "src/world/environment/TimeSettingsFunctionWindow.h"
#include "src/world/environment/WeatherSettingsFunctionWindow.h"

namespace Velmara3D::Scenes {
namespace {

using engine::Object;
using engine::Vector3;
using engine::ui::Place;
using Modes::PersonViewMode::PersonViewModeCentralInteraction;
using Modes::PersonViewMode::PersonViewModeController;

// RegisterPersonViewTemplate registers a window template under this name, and the "fw-modes" unit
// in BuildPersonView opens it by the same name. Both uses go through the constant, so that they
// cannot drift apart.
constexpr const char* kPersonViewModesWindow = "ModeEntryWindow.PersonView";
// Above the world and the mode canvases' neighbours, below the interface hub.
constexpr int kInteractionCanvasSortingOrder = 5;

// The preset teleport points, named by the text ids of their places.
struct PresetPoint {
    const char* name;
    Vector3 position;
    // In degrees about the vertical axis: BuildPersonView passes it as the y of the point's Euler
    // angles.
    float yaw;
};
// The first entry shares its constants with the body's creation, so teleporting to the gate
// returns a person to the starting pose. Teleport receives the points in this order.
constexpr PresetPoint kPresetPoints[] = {
    {"site-fp-gate", {kPersonStartX, 0, kPersonStartZ}, kPersonStartYaw},
    {"site-fp-plaza", {0, 0, -20}, 0},
    {"site-fp-canteen-door", {28, 0, 50}, 0},
};

// A face and arms on the character's capsule, so that others see a person
// and which way it faces.
void DressBody(Object& body) {
    // The parts hang under the model object, not under the body, so hiding or turning the model
    // takes them along. A body without this path stays undressed, and building goes on.
    Object* model = body.Find("Models/Default");
    if (!model) return;
    struct Part {
        const char* name;
        Vector3 position, size;
        engine::Color colour;
    };
    // Positions are local to the model. The visor sits at z = 0.26, on the side that faces forward
    // at yaw 0, and the two arms mirror each other at x = -0.36 and x = 0.36.
    const Part parts[] = {
        {"Visor", {0, 1.58f, 0.26f}, {0.36f, 0.12f, 0.1f}, {0.1f, 0.12f, 0.16f, 1}},
        {"LeftArm", {-0.36f, 1.05f, 0}, {0.1f, 0.62f, 0.14f}, {0.22f, 0.42f, 0.72f, 1}},
        {"RightArm", {0.36f, 1.05f, 0}, {0.1f, 0.62f, 0.14f}, {0.22f, 0.42f, 0.72f, 1}},
    };
    for (const Part& p : parts) {
        Object* o = Object::Create(p.name, model);
        o->transform().SetLocalPosition(p.position);
        o->transform().SetLocalScale(p.size);
        o->AddComponent<engine::render::MeshRenderer>()->SetColor(p.colour);
    }
}

// The dot, the default prompt, the root of the targets' own panels and the
// on-screen interaction button, on a canvas of the owner's.
void BuildInteractionCanvas(Object& parent, PersonViewModeCentralInteraction& probe) {
    // The probe finds nothing by name: each piece it drives is handed to it as a pointer here, so
    // a piece that is replaced or rebuilt must be assigned to the probe again.
    Object* canvasObject = engine::ui::CreateUIObject("InteractionCanvas", &parent);
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    canvas->SetSortingOrder(kInteractionCanvasSortingOrder);
    probe.mainCanvas = canvas;

    Object* dot = engine::ui::CreateUIObject("InteractionDot", canvasObject);
    Place(dot, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {8, 8});
    // The dot covers the middle of the screen, so both its image and its group let pointer
    // raycasts through. Otherwise it would catch presses meant for what lies beneath it.
    dot->AddComponent<engine::ui::Image>()->raycastTarget = false;
    auto* dotGroup = dot->AddComponent<engine::ui::CanvasGroup>();
    // The dot is hidden by its alpha while its object stays active, unlike the prompt and the
    // button below, which start as inactive objects. That is why the probe gets the group and not
    // the object.
    dotGroup->alpha = 0;
    dotGroup->blocksRaycasts = false;
    probe.interactionDot = dotGroup;

    Object* prompt = engine::ui::CreateUIObject("DefaultInteractionPanel", canvasObject);
    // The panel hangs by its top edge, 40 below the screen's centre. Being 40 high, it covers 40
    // to 80 below the centre and leaves the 8 by 8 dot uncovered.
    Place(prompt, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {320, 40}, {0, -40});
    auto* back = prompt->AddComponent<engine::ui::Image>();
    back->color = {0.08f, 0.09f, 0.11f, 0.8f};
    back->raycastTarget = false;
    Object* label = engine::ui::CreateUIObject("Text", prompt);
    engine::ui::GetRectTransform(label)->Stretch();
    auto* text = label->AddComponent<engine::ui::Text>();
    text->fontSize = 20;
    text->raycastTarget = false;
    probe.defaultInteractionText = label->AddComponent<UI::Basic::Localization::LocalizedText>();
    prompt->SetActive(false);
    probe.defaultInteractionPanel = prompt;

    // Stretched over the whole canvas, so that a target's own panel placed under it is laid out
    // against the full screen.
    Object* panels = engine::ui::CreateUIObject("CustomPanels", canvasObject);
    engine::ui::GetRectTransform(panels)->Stretch();
    probe.customPanelRoot = panels;

    Object* button = engine::ui::CreateUIObject("MobileInteractionButton", canvasObject);
    Place(button, {1, 0}, {1, 0}, {1, 0}, {140, 56}, {-40, 160});
    // This image keeps its raycastTarget, unlike those of the dot and the prompt, because it has
    // to catch the press. Its label gives it up below, so that a press on the words reaches the
    // button.
    button->AddComponent<engine::ui::Image>()->color = {0.22f, 0.6f, 0.86f, 0.9f};
    Object* buttonLabel = engine::ui::CreateUIObject("Text", button);
    engine::ui::GetRectTransform(buttonLabel)->Stretch();
    auto* buttonText = buttonLabel->AddComponent<engine::ui::Text>();
    buttonText->fontSize = 18;
    buttonText->raycastTarget = false;
    probe.mobileInteractionText = buttonLabel->AddComponent<UI::Basic::Localization::LocalizedText>();
    button->SetActive(false);
    probe.mobileInteractionButton = button;
}

// `name` is a text id and `window` the name of a window template, which must be registered
// separately. Callers pass the mode's root as `target`, which ties the opened window to that
// instance of the mode.
std::shared_ptr<UI::FunctionUnit> Unit(const char* icon, const char* name, const char* window, Object& target) {
    auto unit = std::make_shared<UI::FunctionUnit>();
    unit->icon = icon;
    unit->functionName = name;
    unit->functionWindow = window;
    unit->controlTarget = &target;
    return unit;
}

// The same tree is built whether or not the peer owns the player. The difference lies in
// nonPlayerObject, whose contents stay inactive until it is switched on. Objects are created
// before the components that point to them: the body before the camera rig, and the probe before
// its canvas.
void BuildPersonView(Object& root) {
    root.AddComponent<engine::net::NetworkIdentity>();
    auto* mode = root.AddComponent<PersonViewModeController>();
    mode->modeId = Modes::PersonViewMode::kPersonViewModeId;
    mode->modeDisplayName = "fp-pv";
    mode->miniMapSignTemplate = kMiniMapPlayerSignTemplate;
    auto* probe = root.AddComponent<PersonViewModeCentralInteraction>();
    // The mode and the probe refer to each other, so both components must exist before either link
    // is set.
    probe->controller = mode;
    mode->centralInteraction = probe;
    auto* interaction = root.AddComponent<InputManagement::InputSystem::InputProxy>();
    interaction->interactionType = InputManagement::InputSystem::InteractionType::Game;
    mode->interactionProxy = interaction;

    // The body gets neither input nor a camera of its own. The view comes from the rig under
    // OwnerOnly instead, so another peer's copy of the body brings no active camera with it.
    Object* body = engine::character::CreateCharacter(
        &root, {.name = "Body", .position = {kPersonStartX, 0, kPersonStartZ}, .yawDegrees = kPersonStartYaw,
                .input = nullptr, .withCamera = false});
    // Looks up the model object that CreateCharacter has just made, so it cannot run earlier.
    DressBody(*body);
    AttachAvatar(root, *body);
    auto* locomotion = body->GetComponent<engine::character::CharacterLocomotion>();
    // Other peers see the body walk: the owner's pose, sampled and played back.
    auto* sync = body->AddComponent<engine::net::BodySync>();
    // The lambda holds a Ref and tests it on each call: once the locomotion component is gone, the
    // speed reads 0 instead of going through a dangling pointer.
    engine::Ref<engine::character::CharacterLocomotion> walker(locomotion);
    sync->speedSource = [walker] { return walker ? walker->horizontalSpeed() : 0.0f; };
    mode->characterLocomotion = locomotion;
    mode->modelManager = body->GetComponent<engine::character::ModelManager>();

    // What only the owner keeps: the camera rig and the interaction canvas.
    Object* own = Object::Create("OwnerOnly", &root);
    // Switched off before anything is put in it, so the camera and the canvas are created under an
    // inactive parent and do not take over the screen while the mode is being built.
    own->SetActive(false);
    mode->nonPlayerObject = own;
    Object* rigObject = Object::Create("PersonCamera", own);
    auto* camera = rigObject->AddComponent<engine::render::Camera>();
    camera->farClipPlane = 2000;
    camera->nearClipPlane = 0.1f;
    rigObject->AddComponent<CameraManagements::IngameCamera>();
    auto* rig = rigObject->AddComponent<engine::character::CameraController>();
    rig->SetCharacter(locomotion);
    // Uses the same yaw as the body's creation, with level pitch, so the first view looks the way
    // the body faces.
    rig->SetYawPitch(kPersonStartYaw, 0);
    mode->cameraController = rig;
    mode->cameras.emplace_back(camera);
    // The canvas goes under the owner's object while the probe itself sits on the root, so the
    // probe can exist on a peer where its canvas is inactive.
    BuildInteractionCanvas(*own, *probe);

    auto* teleport = root.AddComponent<PreviewVersion::Teleport>();
    // The body is moved, not the root: the teleport points are children of the root and would
    // travel along with it.
    teleport->target = body;
    Object* points = Object::Create("TeleportPoints", &root);
    for (const PresetPoint& p : kPresetPoints) {
        Object* point = Object::Create(p.name, points);
        // Set as a world position, so a point lands on its site coordinates wherever the root
        // stands at this moment.
        point->transform().SetPosition(p.position);
        point->transform().SetEulerAngles({0, p.yaw, 0});
        teleport->positions.emplace_back(point);
    }

    auto group = std::make_shared<UI::FunctionGroup>();
    group->relatedMode = engine::Ref<engine::Component>(mode);
    group->groupName = "fp-pv";
    group->groupId = "person-view";
    group->functions.push_back(Unit("icons/person-view.png", "fw-person-view-settings",
                                    Modes::PersonViewMode::kPersonViewSettingsWindowTemplate, root));
    group->functions.push_back(Unit("icons/modes.png", "fw-modes", kPersonViewModesWindow, root));
    // The time and weather units can come back null. The group then simply has no entry for them,
    // and no null pointer enters the list.
    if (auto unit = World::Environment::TimeWindowUnit(root.runtime())) group->functions.push_back(unit);
    if (auto unit = World::Environment::WeatherWindowUnit(root.runtime())) group->functions.push_back(unit);
    group->functions.push_back(ChatFunctionUnit(root));
    group->functions.push_back(MapFunctionUnit(root));
    group->functions.push_back(AvatarFunctionUnit(root));
    group->functions.push_back(StickersFunctionUnit(root));
    group->functions.push_back(DroneFunctionUnit(root));
    // The mode shares ownership, so the group outlives this function.
    mode->modeFunctionGroup = group;
}

}  // namespace

void RegisterPersonViewTemplate(engine::Runtime& rt, const std::string& templateId) {
    Modes::PersonViewMode::RegisterPersonViewSettingsWindowTemplate(rt);
    // Each pair is a mode id and the text id shown for it. The window is registered here because
    // the mode's "fw-modes" unit refers to it by name alone.
    Modes::RegisterModeEntryWindowTemplate(rt, kPersonViewModesWindow,
                                           {{Modes::OrienteeringMode::kOrienteeringModeId, "mode-orienteering"},
                                            {"", "mode-go-back"}});
    rt.RegisterTemplate(templateId, BuildPersonView);
}

}  // namespace Velmara3D::Scenes
